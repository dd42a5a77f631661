// A hook connected in one runtime answers there and is gone with it.
#include <gtest/gtest.h>


#include "engine/scene/RuntimeHook.h"

namespace {

engine::RuntimeHook<int(int)> twice;

TEST(RuntimeHook, BelongsToTheRuntimeThatConnectedIt) {
  EXPECT_FALSE(twice);  // no runtime
  {
    engine::Runtime first;
    EXPECT_FALSE(twice);
    EXPECT_EQ(twice(4), 0);  // unconnected: the neutral answer
    twice = [](int v) { return v * 2; };
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice(4), 8);
    twice = nullptr;
    EXPECT_FALSE(twice);
    twice = [](int v) { return v * 3; };
  }
  EXPECT_FALSE(twice);
  engine::Runtime second;
  EXPECT_FALSE(twice);  // nothing left of the first game
}

}  // namespace
