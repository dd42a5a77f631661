#include "engine/scene/Object.h"

#include <vector>

namespace engine {

namespace {

int nextInstanceId = 1;

struct LifeTable {
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> free;  // reused last freed first, while its lines are warm
};

// Never freed: objects may outlive every other static at exit.
LifeTable& Table() {
  static LifeTable* table = new LifeTable;
  return *table;
}

}  // namespace

std::uint32_t LifeSlots::Acquire() {
  LifeTable& t = Table();
  if (!t.free.empty()) {
    const std::uint32_t slot = t.free.back();
    t.free.pop_back();
    return slot;
  }
  t.generations.push_back(0);
  generations = t.generations.data();
  return static_cast<std::uint32_t>(t.generations.size() - 1);
}

void LifeSlots::Release(std::uint32_t slot) {
  LifeTable& t = Table();
  ++t.generations[slot];
  t.free.push_back(slot);
}

Object::Object() : instanceId_(nextInstanceId++), lifeSlot_(LifeSlots::Acquire()), life_(std::make_shared<char>(0)) {}

Object::~Object() { LifeSlots::Release(lifeSlot_); }

}  // namespace engine
