#!/usr/bin/env python3
"""Plays the tutorial of a fresh save as a player would, by reacting to what is on screen.

It talks to `sugarworks --interactive`: while a dialogue is open it taps it, while a finger
points it taps the finger, otherwise it lets time pass. It knows nothing of the tutorial's
order, so reordering the tree does not break it. It succeeds when the tutorial is stored as
complete, the main screen and the top bar are open, no overlay is left and the chocolate chain
goes on producing by itself.

    play_tutorial.py BINARY ASSETS [--save DIR]
"""

import argparse
import json
import subprocess
import sys
import tempfile

OVERLAYS = ("UIGuideMask", "UIDialog", "UIFinger")
GAME_TIME_LIMIT = 600.0   # seconds of game time before the driver gives up
TAP_PAUSE = 0.3           # a prompt player's reaction time


class Game:
    def __init__(self, binary, assets, save):
        self.proc = subprocess.Popen(
            [binary, "--interactive", "--save", save, "--assets", assets, "--seed", "1",
             "--clock", "2026-12-30T10:00:00"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.time = 0.0
        self.taps = 0

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise SystemExit("the game ended while answering: " + command)
            line = line.strip()
            if line.startswith("{"):
                return json.loads(line)

    def advance(self, seconds):
        self.ask("advance %g" % seconds)
        self.time += seconds

    def pages(self):
        return [p["name"] for p in self.ask("pages")["pages"] if p["active"]]

    def stored(self, key):
        return self.ask("get %s int" % key).get("value", 0)

    def tap(self, control):
        answer = self.ask("click " + control)
        self.taps += 1
        return answer

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


def play(game):
    game.advance(9)  # the loading page
    while game.time < GAME_TIME_LIMIT:
        if game.stored("GuideID新手引导") == 1:
            return True
        open_pages = game.pages()
        if "UIDialog" in open_pages:
            game.tap("UIDialog/Btn_Next")
        elif "UIFinger" in open_pages:
            answer = game.tap("UIFinger/btnFinger")
            if answer.get("ok") is False:
                print("the finger cannot be tapped:", answer["error"], file=sys.stderr)
        game.advance(TAP_PAUSE if set(open_pages) & {"UIDialog", "UIFinger"} else 1.0)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("assets")
    parser.add_argument("--save")
    args = parser.parse_args()
    save = args.save or tempfile.mkdtemp(prefix="sugarworks-tutorial-")
    game = Game(args.binary, args.assets, save)
    try:
        if not play(game):
            state = game.ask("state")
            raise SystemExit("the tutorial did not end within %g s of game time; open pages: %s; state: %s"
                             % (GAME_TIME_LIMIT, game.pages(), json.dumps(state, ensure_ascii=False)[:2000]))
        finished_at = game.time
        game.advance(1)
        open_pages = game.pages()
        problems = []
        for page in ("UIMain", "UIMian_TopResources"):
            if page not in open_pages:
                problems.append(page + " is not open")
        left = [p for p in open_pages if p in OVERLAYS]
        if left:
            problems.append("overlays left open: " + ", ".join(left))
        before = game.ask("state")
        game.advance(60)
        after = game.ask("state")
        if json.dumps(after.get("buildings")) == json.dumps(before.get("buildings")) and \
                after.get("money") == before.get("money"):
            problems.append("the chocolate chain stands still after the tutorial")
        if problems:
            raise SystemExit("; ".join(problems))
        print(json.dumps({"tutorial_game_seconds": round(finished_at, 1), "taps": game.taps}))
    finally:
        game.close()


if __name__ == "__main__":
    main()
