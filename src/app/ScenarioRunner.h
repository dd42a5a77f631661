#pragma once
// Runs a scenario script: one command per line, '#' at the start of a line makes it a
// comment. Every command prints one line of JSON when it has finished and flushes it; the
// first failing command prints "line N: what failed" to standard error and the run stops
// with status 2.

#include <iosfwd>
#include <string>
#include <vector>

#include "core/ScenarioCommands.h"

struct ScenarioLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;
  std::string rest;
};

// Splits the script into commands. Unknown commands are errors found before anything runs
// ("line N: unknown command ..."), so a broken script touches nothing.
bool ParseScenario(const std::string& text, std::vector<ScenarioLine>& lines, std::string& error);

// The interactive session (--interactive): one command per line of `in`, each answered at
// once with one flushed line of JSON; a failing or unknown command answers
// {"ok":false,"error":"..."} and the session goes on. It ends with `quit` or the end of the
// input. Blank lines and comments answer {"ok":true}, so a driver can count its answers.
void RunInteractive(ScenarioHost& host, std::istream& in, std::ostream& out);

// Answers the exit status: 0 when every command passed (or `quit` ended it), 2 on failure.
int RunScenario(const std::vector<ScenarioLine>& lines, ScenarioHost& host, std::ostream& out,
                std::ostream& err);
