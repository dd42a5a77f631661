#pragma once
// The Euler conversions of turning walkers, remembered for all of them. Walkers turning
// between the same headings at the same speed pass through the same rotations bit for bit
// (nine in ten conversions of a factory's walkers repeat one made before), and a look-up is
// far cheaper than the trigonometry. Answers are exactly QuatToEuler's and EulerToQuat's,
// keyed by the bits of the argument. One per Runtime: `Runtime::Current().System<TurnConversions>()`.

#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

class TurnConversions final : public FrameSystem {
 public:
  glm::vec3 Euler(const glm::quat& rotation) { return euler_.Get(rotation); }    // QuatToEuler(rotation)
  glm::quat Rotation(const glm::vec3& degrees) { return rotation_.Get(degrees); }  // EulerToQuat(degrees)

 private:
  // An open-addressed table of answers by the argument's bits; emptied when half full, a
  // bound for a game that turns its walkers through ever new rotations.
  template <typename Key, typename Value, Value (*Convert)(const Key&)>
  class Memo {
   public:
    Value Get(const Key& key) {
      Bits bits;
      std::memcpy(bits.word, &key, sizeof bits.word);
      std::size_t i = SlotOf(bits);
      for (; slots_[i].used; i = (i + 1) & (kSlots - 1))
        if (slots_[i].key == bits) return slots_[i].value;
      if (count_ >= kSlots / 2) {
        slots_.assign(kSlots, Slot{});
        count_ = 0;
        i = SlotOf(bits);
      }
      ++count_;
      slots_[i] = {bits, Convert(key), true};
      return slots_[i].value;
    }

   private:
    static constexpr int kWords = sizeof(Key) / sizeof(std::uint32_t);
    static constexpr std::size_t kSlots = 8192;  // a power of two
    struct Bits {
      std::uint32_t word[kWords];
      bool operator==(const Bits&) const = default;
    };
    struct Slot {
      Bits key{};
      Value value{};
      bool used = false;
    };
    static std::size_t SlotOf(const Bits& b) {
      std::uint64_t h = 0;
      for (int w = 0; w < kWords; ++w) h = (h ^ b.word[w]) * 0x9E3779B97F4A7C15ull;
      return static_cast<std::size_t>(h >> 51);  // the top 13 bits: 0..kSlots-1
    }
    std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
    std::size_t count_ = 0;
  };

  Memo<glm::quat, glm::vec3, QuatToEuler> euler_;
  Memo<glm::vec3, glm::quat, EulerToQuat> rotation_;
};

}  // namespace engine
