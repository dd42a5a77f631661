/*
 * Plays keyed animations on a node and the nodes below it, and reads them from a template's JSON.
 * The control calls only set a playback's clock and direction, some showing the frame at once;
 * Advance then moves the clocks, writes the sampled values to the targets and last runs the end
 * callbacks. Both kinds of call share mayPlay_, which must be true for Advance to do anything. The
 * factory at the end parses clips first and adds them to the component in a deferred step, when
 * target paths can be resolved.
 */
#include "engine/ui/AuthoredAnimation.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Finds the first key at or after t and blends towards it from the key before, using the later
// key's ease. With linear keys 0 at time 0 and 1 at time 0.2, t = 0.05 gives f = 0.25 and so 0.25.
// Keys must be in time order.
glm::vec3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    // Two keys at the same time make a jump: at that very time the earlier one holds, and the
    // later one counts from just after it.
    if (t > b.time) continue;
    const float span = b.time - a.time;
    const float f = span > 0 ? Evaluate(b.ease, (t - a.time) / span) : 1.0f;
    return a.value + (b.value - a.value) * f;
  }
  return keys.back().value;
}

// Looks only at each track's last key, which is its latest because ReadTrack refuses keys out of
// order. Without any keys the duration is 0.
float AuthoredClip::Duration() const {
  float d = 0;
  for (const AnimationTrack& t : tracks)
    if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
  return d;
}

// A new clip is stopped, and playOnEnable is looked at only in OnEnable, so a clip added after
// that waits for the next enable or an explicit call.
void AuthoredAnimation::AddClip(AuthoredClip clip) {
  Playback p;
  p.clip = std::move(clip);
  playbacks_.push_back(std::move(p));
}

bool AuthoredAnimation::HasAnimation(std::string_view id) const {
  return std::any_of(playbacks_.begin(), playbacks_.end(), [id](const Playback& p) { return p.clip.id == id; });
}

// Runs f on every playback with that id. f must not add clips, since growing playbacks_ would
// invalidate the loop.
template <typename F>
bool AuthoredAnimation::ForId(std::string_view id, F f) {
  bool any = false;
  for (Playback& p : playbacks_)
    if (p.clip.id == id) {
      f(p);
      any = true;
    }
  if (!any) Log::Warning(gameObject().name() + ": no authored animation \"" + std::string(id) + "\"");
  return any;
}

bool AuthoredAnimation::Play(std::string_view id) {
  mayPlay_ = true;
  return ForId(id, [](Playback& p) {
    // A clip that has run out stays stopped, though the call still answers true. With loops 1 and
    // duration 0.3, elapsed rests at 0.3 after the end: 0.3 < 0.3 and 0 + 1 < 1 are both false.
    // Restart is the way to see it again.
    if (p.elapsed < p.clip.Duration() || p.loopsDone + 1 < p.clip.loops || p.clip.loops < 0) p.direction = 1;
  });
}

bool AuthoredAnimation::Restart(std::string_view id) {
  mayPlay_ = true;
  return ForId(id, [this](Playback& p) {
    p.elapsed = 0;
    p.loopsDone = 0;
    p.direction = 1;
    // Shows the first frame now, so the node does not keep its old pose until the next Advance.
    Apply(p);
  });
}

bool AuthoredAnimation::PlayBackwards(std::string_view id) {
  mayPlay_ = true;
  return ForId(id, [](Playback& p) {
    if (p.elapsed > 0) p.direction = -1;
  });
}

// Leaves elapsed and loopsDone alone, so that Play or PlayBackwards goes on from the same place.
bool AuthoredAnimation::Pause(std::string_view id) {
  return ForId(id, [](Playback& p) { p.direction = 0; });
}

bool AuthoredAnimation::Rewind(std::string_view id) {
  return ForId(id, [this](Playback& p) {
    p.elapsed = 0;
    p.loopsDone = 0;
    p.direction = 0;
    Apply(p);
  });
}

bool AuthoredAnimation::End(std::string_view id) {
  const bool any = ForId(id, [this](Playback& p) {
    p.elapsed = p.clip.Duration();
    // The loop count decides which way a Yoyo clip faces at its end. With loops 2 this gives 1, an
    // odd and so mirrored loop, and the clip rests on its first key; with loops 3 it rests on its
    // last. An endless clip ends as if in its first loop.
    p.loopsDone = std::max(0, p.clip.loops - 1);
    p.direction = 0;
    Apply(p);
  });
  // Run after the loop over the playbacks, because a callback may add clips or control this same
  // id.
  if (any) RunEnd(id);
  return any;
}

void AuthoredAnimation::OnEnd(std::string_view id, Callback callback) {
  // Callbacks are appended to every clip with the id and nothing here removes them, so registering
  // one twice runs it twice.
  ForId(id, [&callback](Playback& p) { p.onEnd.push_back(callback); });
}

bool AuthoredAnimation::IsPlaying(std::string_view id) const {
  return std::any_of(playbacks_.begin(), playbacks_.end(),
                     [id](const Playback& p) { return p.clip.id == id && p.direction != 0; });
}

// In a mirrored Yoyo loop this still counts up from 0, although the animation is shown running
// back.
float AuthoredAnimation::Elapsed(std::string_view id) const {
  for (const Playback& p : playbacks_)
    if (p.clip.id == id) return p.elapsed;
  return 0;
}

void AuthoredAnimation::OnEnable() {
  AnimatedComponent::OnEnable();
  // Also lets a clip that was under way before go on, since its direction is kept unless
  // playOnEnable restarts it.
  mayPlay_ = true;
  for (Playback& p : playbacks_)
    if (p.clip.playOnEnable) {
      p.elapsed = 0;
      p.loopsDone = 0;
      p.direction = 1;
      Apply(p);
    }
}

void AuthoredAnimation::Advance(float scaledDt, float unscaledDt) {
  if (!mayPlay_) return;
  // Cleared before the work and only combined with the result afterwards, so a start requested in
  // between is not lost.
  mayPlay_ = false;
  bool playing = false;
  // Ids are copied and their callbacks held back until every playback has been stepped, as a
  // callback may change playbacks_ under the loop.
  std::vector<std::string> ended;
  for (Playback& p : playbacks_) {
    if (p.direction == 0) continue;
    Step(p, p.clip.unscaledTime ? unscaledDt : scaledDt, ended);
    Apply(p);
    playing = playing || p.direction != 0;
  }
  mayPlay_ = mayPlay_ || playing;  // an end callback below may start one again
  for (const std::string& id : ended) RunEnd(id);
}

void AuthoredAnimation::Step(Playback& p, float dt, std::vector<std::string>& ended) {
  const float duration = p.clip.Duration();
  // Backwards play covers only the current loop: at 0 it stops and forgets the loops done, and it
  // reports no end, so no end callbacks run.
  if (p.direction < 0) {
    p.elapsed -= dt;
    if (p.elapsed <= 0) {
      p.elapsed = 0;
      p.loopsDone = 0;
      p.direction = 0;
    }
    return;
  }
  p.elapsed += dt;
  // A long frame may cross several loops. With duration 0.3 and loops 3, a step of 0.7 from the
  // start leaves 0.4, then 0.1, with loopsDone 2: the third loop, 0.1 seconds in.
  while (p.elapsed >= duration) {
    const bool last = p.clip.loops >= 0 && p.loopsDone + 1 >= p.clip.loops;
    // A clip of no length ends here even when it loops for ever; subtracting a duration of 0 would
    // never leave the while loop. Setting elapsed to the duration makes the last frame exact.
    if (last || duration <= 0) {
      p.elapsed = duration;
      p.direction = 0;
      ended.push_back(p.clip.id);
      return;
    }
    p.elapsed -= duration;
    ++p.loopsDone;
  }
}

void AuthoredAnimation::Apply(const Playback& p) const {
  const float duration = p.clip.Duration();
  // Every second loop of a Yoyo clip is read from its end: with duration 0.3, loopsDone 1 and
  // elapsed 0.1, the tracks are sampled at 0.2.
  const bool mirrored = p.clip.loopType == AnimationLoopType::Yoyo && p.loopsDone % 2 == 1;
  const float t = mirrored ? duration - p.elapsed : p.elapsed;
  for (const AnimationTrack& track : p.clip.tracks) {
    // An empty path means the animation's own node. A named target that was not found or has since
    // been destroyed gives null, and only that track is skipped.
    GameObject* go = track.targetPath.empty() ? &gameObject() : track.target.Get();
    if (!go || go->IsDestroying()) continue;
    const glm::vec3 v = track.Sample(t);
    switch (track.property) {
      case AnimatedProperty::Position: go->transform().SetLocalPosition(v); break;
      case AnimatedProperty::Scale: go->transform().SetLocalScale(v); break;
      case AnimatedProperty::Rotation: go->transform().SetLocalEulerAngles(v); break;
      case AnimatedProperty::Alpha:
        // A CanvasGroup takes precedence over a Graphic on the same node; with neither, the track
        // has no effect.
        if (auto* group = go->GetComponent<CanvasGroup>()) group->SetAlpha(v.x);
        else if (auto* graphic = go->GetComponent<Graphic>()) graphic->SetAlpha(v.x);
        break;
    }
  }
}

void AuthoredAnimation::RunEnd(std::string_view id) {
  // Works on a copy, because a callback may register others or add clips, which would move the
  // stored lists.
  std::vector<Callback> callbacks;
  for (const Playback& p : playbacks_)
    if (p.clip.id == id) callbacks.insert(callbacks.end(), p.onEnd.begin(), p.onEnd.end());
  WeakRef<AuthoredAnimation> self(this);
  for (const Callback& c : callbacks) {
    // A callback may destroy this component; the remaining callbacks are then dropped.
    if (!self) return;
    if (c) c();
  }
}

namespace {

using nlohmann::json;

// Names must match exactly, in lower case. On no match, out is left as it was.
bool ReadProperty(const std::string& name, AnimatedProperty& out) {
  static const std::pair<const char*, AnimatedProperty> names[] = {{"position", AnimatedProperty::Position},
                                                                   {"scale", AnimatedProperty::Scale},
                                                                   {"rotation", AnimatedProperty::Rotation},
                                                                   {"alpha", AnimatedProperty::Alpha}};
  for (const auto& [n, p] : names)
    if (name == n) return out = p, true;
  return false;
}

// A key's value as three numbers: a number widens by the property's rule.
bool ReadValue(const json& v, AnimatedProperty property, glm::vec3& out) {
  if (v.is_number()) {
    const float x = v.get<float>();
    switch (property) {
      case AnimatedProperty::Scale: out = glm::vec3(x); return true;
      case AnimatedProperty::Rotation: out = {0, 0, x}; return true;
      case AnimatedProperty::Alpha: out = {x, 0, 0}; return true;
      case AnimatedProperty::Position: return false;
    }
  }
  // Alpha takes a single number only. Two numbers leave z at 0 for any other property: [10, 20]
  // becomes (10, 20, 0), and a scale of [1, 1] has a z of 0.
  if (property == AnimatedProperty::Alpha || !v.is_array() || v.size() < 2 || v.size() > 3) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
  return true;
}

// The first error ends the track, and keys read before it stay in place. The property is read
// first because it decides which key values are valid.
void ReadTrack(const json& t, const std::string& where, AnimationTrack& track, FieldContext& ctx) {
  std::string property;
  if (!t.is_object() || !ReadField(t, "property", property, ctx) || !ReadProperty(property, track.property))
    return ctx.Error(where + ": \"property\" must be position, scale, rotation or alpha");
  auto keys = t.find("keys");
  ReadField(t, "target", track.targetPath, ctx);
  if (keys == t.end() || !keys->is_array() || keys->empty()) return ctx.Error(where + ": \"keys\" must be a list of keys");
  for (const json& k : *keys) {
    AnimationKey key;
    auto time = k.find("time");
    auto value = k.find("value");
    // find on a JSON value that is not an object returns end(), so the look-ups above may come
    // before the is_object test.
    if (!k.is_object() || time == k.end() || !time->is_number() || value == k.end() ||
        !ReadValue(*value, track.property, key.value))
      return ctx.Error(where + ": every key needs a \"time\" and a \"value\" that suits " + property);
    key.time = time->get<float>();
    // Sample and Duration both depend on this order. Equal times are allowed and make a jump.
    if (!track.keys.empty() && key.time < track.keys.back().time)
      return ctx.Error(where + ": the keys must be in time order");
    std::string ease;
    if (ReadField(k, "ease", ease, ctx)) {
      auto e = ParseEase(ease);
      if (!e) return ctx.Error(where + ": unknown ease \"" + ease + "\"");
      key.ease = *e;
    }
    track.keys.push_back(key);
  }
}

// Answers the component even when the data is wrong: errors go to ctx, and an animation without an
// id or a track list is left out while the others are still read.
Component* MakeAuthoredAnimation(GameObject& go, const json& f, FieldContext& ctx) {
  auto* anim = go.AddComponent<AuthoredAnimation>();
  auto list = f.find("animations");
  if (list == f.end() || !list->is_array()) {
    ctx.Error("field \"animations\": expected a list of animations");
    return anim;
  }
  // The clips join the component once the whole template exists and their targets are found
  // (before any node of it is active).
  auto clips = std::make_shared<std::vector<AuthoredClip>>();
  for (const json& a : *list) {
    AuthoredClip clip;
    if (!a.is_object() || !ReadField(a, "id", clip.id, ctx) || clip.id.empty()) {
      ctx.Error("field \"animations\": every animation needs an \"id\"");
      continue;
    }
    const std::string where = "animation \"" + clip.id + "\"";
    ReadField(a, "loops", clip.loops, ctx);
    // Only reported; the clip is still read to its end, so that further mistakes in it show up in
    // the same run.
    if (clip.loops == 0 || clip.loops < -1) ctx.Error(where + ": \"loops\" must be -1 or at least 1");
    std::string loopType;
    if (ReadField(a, "loopType", loopType, ctx)) {
      if (loopType == "Yoyo") clip.loopType = AnimationLoopType::Yoyo;
      else if (loopType != "Restart") ctx.Error(where + ": \"loopType\" must be Restart or Yoyo");
    }
    ReadField(a, "unscaledTime", clip.unscaledTime, ctx);
    ReadField(a, "playOnEnable", clip.playOnEnable, ctx);
    auto tracks = a.find("tracks");
    if (tracks == a.end() || !tracks->is_array()) {
      ctx.Error(where + ": expected a list of \"tracks\"");
      continue;
    }
    clip.tracks.resize(tracks->size());
    for (std::size_t i = 0; i < tracks->size(); ++i) ReadTrack((*tracks)[i], where, clip.tracks[i], ctx);
    clips->push_back(std::move(clip));
  }
  // The clips are held by a shared_ptr so that they outlive this function. ctx is captured by
  // reference and anim as a bare pointer, so both must still exist when the deferred step runs.
  ctx.Defer([anim, clips, &ctx](const ReferenceResolver& r) {
    for (AuthoredClip& clip : *clips) {
      for (AnimationTrack& track : clip.tracks) {
        if (track.targetPath.empty()) continue;
        GameObject* target = r.Resolve(track.targetPath);
        // The clip is added all the same; its track keeps an empty target, which Apply passes
        // over.
        if (!target) ctx.Error("animation \"" + clip.id + "\": no object at \"" + track.targetPath + "\"");
        else track.target = WeakRef<GameObject>(target);
      }
      // Moves the clip out of the shared list, so this step can do its work only once.
      anim->AddClip(std::move(clip));
    }
  });
  return anim;
}

}  // namespace

SW_REGISTER_COMPONENT(AuthoredAnimation, MakeAuthoredAnimation);

}  // namespace engine::ui
