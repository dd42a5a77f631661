#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/math/SameBits.h"
#include "engine/nav/ReachSquare.h"
#include "engine/nav/Seeker.h"
#include "engine/nav/TurnConversions.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::string Text(const glm::vec3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
  return buf;
}

// Turns `from` (degrees) towards `to` by at most maxStep, the short way round.
float TurnTowards(float from, float to, float maxStep) {
  float delta = to - from;
  // fmod leaves a difference under a full turn as it is, and it is dear for that.
  if (!(std::abs(delta) < 360.0f)) delta = std::fmod(delta, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  if (std::abs(delta) <= maxStep) return to;
  return from + (delta > 0 ? maxStep : -maxStep);
}

}  // namespace

NavPath Seeker::StartPath(const glm::vec3& start, const glm::vec3& end) const {
  return Navigation::Get().FindPath(start, end, graphMask);
}

void NavAgent::SetDestination(const glm::vec3& destination) {
  destination_ = destination;
  hasDestination_ = true;
  SearchPath();
}

void NavAgent::SetCanMove(bool canMove) {
  canMove_ = canMove;
  WakeWalk();
}

void NavAgent::SetStopped(bool stopped) {
  isStopped_ = stopped;
  WakeWalk();
}

void NavAgent::ClearDestination() {
  hasDestination_ = false;
  path_ = NavPath();
  nextPoint_ = 0;
}

void NavAgent::SearchPath() {
  path_ = NavPath();
  nextPoint_ = 1;
  WakeWalk();
  if (!hasDestination_) return;
  const glm::vec3 here = transform().position();
  if (glm::distance(here, destination_) <= endReachedDistance) {
    // Already there: a detour over the nearest node would walk away and back.
    path_.found = true;
    path_.points = {here, destination_};
    return;
  }
  const Seeker* seeker = GetComponent<Seeker>();
  const int mask = seeker ? seeker->graphMask : kAllNavGraphs;
  path_ = Navigation::Get().FindPath(here, destination_, mask);
  if (!path_.found) {
    Log::Warning("NavAgent on \"" + gameObject().name() + "\": no path from " + Text(here) + " to " +
                 Text(destination_) + " in graph mask " + std::to_string(mask));
  }
}

bool NavAgent::WithinReach() const {
  // distance <= endReachedDistance to the bit, without the root's wait (ReachSquare.h).
  if (!SameBits(reach_.distance, endReachedDistance)) reach_ = {endReachedDistance, ReachSquare(endReachedDistance)};
  const glm::vec3 way = destination_ - transform().position();
  return glm::dot(way, way) <= reach_.square;
}

bool NavAgent::reachedEndOfPath() const {
  return path_.found && nextPoint_ >= static_cast<int>(path_.points.size());
}

float NavAgent::remainingDistance() const {
  if (!path_.found) return 0;
  const auto& pts = path_.points;
  if (nextPoint_ >= static_cast<int>(pts.size())) return 0;
  float d = glm::distance(transform().position(), pts[nextPoint_]);
  for (std::size_t i = nextPoint_ + 1; i < pts.size(); ++i) d += glm::distance(pts[i - 1], pts[i]);
  return d;
}

void NavAgent::Teleport(const glm::vec3& p) {
  transform().SetPosition(p);
  path_ = NavPath();
  nextPoint_ = 0;
  velocity_ = glm::vec3(0.0f);
}

void NavAgent::Update() {
  velocity_ = glm::vec3(0.0f);
  // Standing, it would only zero the velocity again each frame: it sleeps until woken by
  // whatever gives it a path or lets it move (SearchPath, SetStopped, SetCanMove).
  if (!canMove_ || isStopped_ || !path_.found || nextPoint_ >= static_cast<int>(path_.points.size())) {
    SleepHook(FrameHookId::Update);
    return;
  }
  const float dt = Time::deltaTime();
  if (dt > 0) Walk(dt);
}

void NavAgent::Walk(float dt) {
  const auto& pts = path_.points;
  Transform& t = transform();
  const glm::vec3 start = t.position();
  glm::vec3 pos = start;
  float step = maxSpeed * dt;
  while (step > 0 && nextPoint_ < static_cast<int>(pts.size())) {
    const glm::vec3 target = pts[nextPoint_];
    const float d = glm::distance(pos, target);
    // A hair's breadth short of a corner counts as there, so that rounding does not cost a frame.
    if (d <= step + 1e-4f) {
      pos = target;
      step = std::max(0.0f, step - d);
      ++nextPoint_;
    } else {
      pos += (target - pos) * (step / d);
      step = 0;
    }
  }
  if (pos == start) return;
  velocity_ = (pos - start) / dt;
  if (updateRotation && (velocity_.x != 0 || velocity_.z != 0)) MoveFacingWalkingDirection(t, pos, dt);
  else t.SetPosition(pos);
}

void NavAgent::MoveFacingWalkingDirection(Transform& t, const glm::vec3& pos, float dt) {
  // The turn reads nothing that the move changes (rotations, the parent), so it is worked out
  // first and both are set at once.
  if (!heading_.known || !SameBits(velocity_.x, heading_.x) || !SameBits(velocity_.z, heading_.z))
    heading_ = {true, velocity_.x, velocity_.z, glm::degrees(std::atan2(velocity_.x, velocity_.z))};
  // As eulerAngles(), turned, and SetEulerAngles(): the conversions shared by all walkers, the
  // step remembered.
  const glm::quat rotation = t.rotation();
  const float maxStep = rotationSpeed * dt;
  if (!turn_.known || !SameBits(rotation, turn_.rotation) || !SameBits(heading_.degrees, turn_.heading) ||
      !SameBits(maxStep, turn_.maxStep)) {
    if (!conversions_) conversions_ = &Runtime::Current().System<TurnConversions>();
    glm::vec3 euler = conversions_->Euler(rotation);
    euler.y = TurnTowards(euler.y, heading_.degrees, maxStep);
    turn_ = {true, rotation, heading_.degrees, maxStep, conversions_->Rotation(euler)};
  }
  // Setting the rotation it already has would only mark the object and everything below it as turned.
  const Transform* parent = t.parent();
  const glm::quat parentRotation = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
  if (set_.known && SameBits(set_.rotation, turn_.turned) && set_.parent == parent &&
      SameBits(set_.parentRotation, parentRotation) && SameBits(set_.local, t.localRotation())) {
    t.SetPosition(pos);
    return;
  }
  t.SetPositionAndRotation(pos, turn_.turned);
  set_ = {true, parent, parentRotation, turn_.turned, t.localRotation()};
}

namespace {

Component* MakeSeeker(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* s = go.AddComponent<Seeker>();
  ReadField(f, "graphMask", s->graphMask, ctx);
  return s;
}

Component* MakeNavAgent(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* a = go.AddComponent<NavAgent>();
  ReadField(f, "maxSpeed", a->maxSpeed, ctx);
  ReadField(f, "endReachedDistance", a->endReachedDistance, ctx);
  ReadField(f, "rotationSpeed", a->rotationSpeed, ctx);
  ReadField(f, "updateRotation", a->updateRotation, ctx);
  bool canMove = a->canMove(), isStopped = a->isStopped();
  ReadField(f, "canMove", canMove, ctx);
  ReadField(f, "isStopped", isStopped, ctx);
  a->SetCanMove(canMove);
  a->SetStopped(isStopped);
  return a;
}

}  // namespace

SW_REGISTER_COMPONENT(Seeker, MakeSeeker);
SW_REGISTER_COMPONENT(NavAgent, MakeNavAgent);

}  // namespace engine
