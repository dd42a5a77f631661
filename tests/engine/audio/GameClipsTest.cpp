// Every sound the game names is shipped in assets/Sounds, loads, is heard and does not clip;
// the looping ones loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

struct Expected {
  const char* name;
  bool loops;
  double minSeconds, maxSeconds;
};

const Expected kClips[] = {
    {"TX_bgm", true, 20, 30},
    {"YX_Sn_Upgrade", false, 0.1, 3},
    {"TX_Sn_rewardGet", false, 0.1, 3},
    {"TX_Sn_showPop", false, 0.05, 2},
    {"TX_Sn_getReward", false, 0.1, 3},
    {"TX_Sn_LevelUp", false, 0.1, 3},
    {"TX_Sn_SceneUnlock", false, 0.1, 3},
    {"TX_Sn_orderFinish", false, 0.1, 3},
    {"TX_Sn_research", false, 0.1, 3},
    {"YX_button", false, 0.02, 0.5},
    {"YX_Sn_Footstep", true, 0.2, 3},
    {"YX_Sn_Conveyor", true, 0.5, 5},
    {"YX_Sn_TreeShake", false, 0.1, 2},
    {"YX_Sn_Machine", false, 0.1, 2},
    {"YX_Sn_Ambient", true, 2, 20},
};

}  // namespace

TEST(GameClipsTest, EveryNamedClipIsAudibleAndWithinFullScale) {
  ClipLibrary library(48000);
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    auto clip = library.Get(e.name);
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);

    // Through the mixing function, as the device would hear it.
    Mixer mixer(48000);
    mixer.Play(clip, AudioBus::Sound, 1, false);
    std::vector<float> out(std::size_t(clip->frames()) * 2);
    mixer.Render(out.data(), static_cast<int>(clip->frames()));
    double sum = 0, peak = 0;
    for (float s : out) {
      sum += double(s) * s;
      peak = std::max(peak, double(std::fabs(s)));
    }
    double rms = std::sqrt(sum / out.size());
    EXPECT_GT(rms, 0.01) << "too quiet";
    EXPECT_GT(peak, 0.2);
    EXPECT_LT(peak, 0.95) << "would clip when mixed with the music";

    if (e.loops) {
      // The step across the seam is no larger than the steps inside the clip.
      float largest = 0;
      for (std::size_t i = 2; i < out.size(); i += 2) largest = std::max(largest, std::fabs(out[i] - out[i - 2]));
      EXPECT_LE(std::fabs(out[0] - out[out.size() - 2]), largest);
    }
  }
}
