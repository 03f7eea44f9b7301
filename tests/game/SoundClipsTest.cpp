#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "src/core/clGameDefs.h"

// The clips the sound generator writes at build time.
namespace {
struct ClipsTest : ::testing::Test {
  void SetUp() override {
    engine::resources::setRoots({QUORVANE_GENERATED_RESOURCES, QUORVANE_SOURCE_RESOURCES});
  }
  // The largest step between neighbouring samples, over the whole clip.
  static int largestStep(const std::vector<int16_t>& s) {
    int m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
  }
};
}  // namespace

TEST_F(ClipsTest, EffectsAreShortAndStartAndEndInSilence) {
  auto clips = engine::AudioClip::loadFolder(clGameDefs::cFOLDER_SOUNDS);
  ASSERT_EQ(clips.size(), clGameDefs::cSOUND_NAMES.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    const auto& c = *clips[i];
    EXPECT_EQ(c.name(), clGameDefs::cSOUND_NAMES[i]);
    EXPECT_GT(c.length(), 0.04f) << c.name();
    EXPECT_LE(c.length(), 1.6f) << c.name();
    const auto& d = c.data();
    EXPECT_EQ(d.front(), 0) << c.name();
    EXPECT_EQ(d.back(), 0) << c.name();
    // The last 2 ms fade to nothing: no click where the clip stops.
    const size_t tail = static_cast<size_t>(c.frequency() / 500);
    for (size_t k = d.size() - tail; k < d.size(); ++k) EXPECT_LT(std::abs(d[k]), 3000) << c.name();
    int peak = 0;
    for (int16_t v : d) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 16000) << c.name();  // audible
  }
}

TEST_F(ClipsTest, MusicLoopsWithoutASeam) {
  auto music = engine::AudioClip::loadFolder(clGameDefs::cFOLDER_MUSICS);
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[clGameDefs::cMUSIC_DEFAULT]->name(), "00_Default");
  EXPECT_EQ(music[clGameDefs::cMUSIC_GAME]->name(), "01_Game");
  for (const auto& m : music) {
    const auto& d = m->data();
    EXPECT_GT(m->length(), 8.0f) << m->name();
    // Going from the last sample back to the first is no bigger a step than the piece makes
    // anywhere inside itself.
    const int wrap = std::abs(d.front() - d.back());
    EXPECT_LE(wrap, largestStep(d)) << m->name();
    EXPECT_LT(wrap, 4000) << m->name();
  }
}
