// Proof that a change to the frame changed no behaviour: runs the fully built factory and
// prints, every EVERY frames, a hash of every transform's local and world pose, name and
// activity (depth-first over the scene). Two builds that print the same lines played the
// same game.
//
//   world_pose_hash [FRAMES=12000] [EVERY=600]
//
// With EVERY 0 it only runs the frames (in RunMeasuredFrames, for callgrind's
// --toggle-collect) and prints the last hash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FactoryBenchGame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

struct Fnv1a {
  std::uint64_t value = 1469598103934665603ull;
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <typename T>
  void Pod(const T& v) {
    Bytes(&v, sizeof v);
  }
};

void HashTransform(const engine::Transform& t, Fnv1a& h) {
  const engine::GameObject& o = t.gameObject();
  h.Bytes(o.name().data(), o.name().size());
  h.Pod(o.activeSelf());
  h.Pod(o.activeInHierarchy());
  h.Pod(t.localPosition());
  h.Pod(t.localRotation());
  h.Pod(t.localScale());
  h.Pod(t.position());
  h.Pod(t.rotation());
  h.Pod(t.childCount());
  for (const engine::Transform* child : t.children()) HashTransform(*child, h);
}

std::uint64_t SceneHash(engine::Scene& scene) {
  Fnv1a h;
  for (const engine::Transform* root : scene.roots()) HashTransform(*root, h);
  return h.value;
}

}  // namespace

namespace bench {
// Kept out of line so that callgrind can collect exactly these frames.
[[gnu::noinline]] void RunMeasuredFrames(Game& game, int frames) {
  for (int i = 0; i < frames; ++i) game.Step(kFrame);
}
}  // namespace bench

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 12000;
  const int every = argc > 2 ? std::atoi(argv[2]) : 600;
  bench::FactoryBenchGame g(true, "sw_world_pose_hash");
  engine::Scene& scene = g.game->runtime().scene();
  if (every <= 0) {
    bench::RunMeasuredFrames(*g.game, frames);
    std::printf("frame %d: %016llx (%zu objects)\n", frames,
                static_cast<unsigned long long>(SceneHash(scene)), scene.objectCount());
    return 0;
  }
  for (int done = 0; done < frames;) {
    const int step = std::min(every, frames - done);
    bench::RunMeasuredFrames(*g.game, step);
    done += step;
    std::printf("frame %d: %016llx (%zu objects)\n", done, static_cast<unsigned long long>(SceneHash(scene)),
                scene.objectCount());
  }
  return 0;
}
