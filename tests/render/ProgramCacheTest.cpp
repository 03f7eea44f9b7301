// The shader programs kept between runs: a second start draws the same picture from the kept
// binaries, and a damaged or foreign file only costs a compile.
#include <gtest/gtest.h>

#include <cstring>

#include "RenderSupport.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/internal/Sha256.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/internal/GlBackend.h"
#include "engine/render/internal/ProgramCache.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
// The mesh programs (flat-coloured, smooth for waves, textured), the sprite one and the
// stretched scene's, and the sprite one without its texture read.
constexpr int kPrograms = 6;

struct Drawn {
  Image picture;
  int fromCache = -1;
};

// A lit box, a waving grid, a textured box and a sprite (every program the backend has) in a
// fresh context.
Drawn drawWith(const std::string& cacheFile) {
  render_test::TestScene ts{RenderMode::Offscreen, 96, 64, cacheFile};
  Drawn d;
  if (!ts.render || !ts.render->hasGpu()) {
    ADD_FAILURE() << "no offscreen OpenGL context: " << ts.error;
    return d;
  }
  d.fromCache = ts.render->backend()->programsFromCache();
  auto* cam = ts.make("Camera", {0, 0, -10})->addComponent<Camera>();
  cam->backgroundColor = Color(0, 0, 0.5f);
  auto* lit = ts.make("Lit", {-2, 0, 0})->addComponent<MeshRenderer>();
  lit->mesh = Mesh::box({1.5f, 1.5f, 1.5f});
  lit->color = Color(1, 0.3f, 0.2f);
  auto* waves = ts.make("Waves", {0, -2, 0})->addComponent<MeshRenderer>();
  waves->mesh = Mesh::grid(6, 2, 6, 2);
  waves->wave.amplitude = 0.2f;
  auto* textured = ts.make("Textured", {0, 0, 0})->addComponent<MeshRenderer>();
  textured->mesh = Mesh::box({1.5f, 1.5f, 1.5f});
  textured->texture = Texture::solid(Color(0.2f, 1, 0.4f));
  textured->shading = Shading::Unlit;
  auto* sprite = ts.make("Sprite", {2, 0, 0})->addComponent<SpriteRenderer>();
  sprite->sprite = Sprite::shape(SpriteShape::Circle, 32, 32);
  sprite->color = Color(1, 1, 0);
  ts.step();
  if (auto img = ts.render->capture()) d.picture = *img;
  return d;
}

// The file's last 32 bytes made good again for what comes before them.
std::vector<uint8_t> resum(std::vector<uint8_t> b) {
  Digest sum = sha256(b.data(), b.size() - 32);
  std::memcpy(b.data() + b.size() - 32, sum.data(), 32);
  return b;
}

std::vector<ProgramCache::Entry> entriesOf(const std::vector<uint8_t>& file) {
  std::vector<ProgramCache::Entry> e;
  EXPECT_TRUE(ProgramCache::decode(file, e));
  return e;
}

}  // namespace

TEST(ProgramCache, TheSecondStartLoadsEveryProgramAndDrawsTheSamePicture) {
  testing_support::TempFolder dir;
  std::string file = dir.file("programs.bin");
  Drawn first = drawWith(file);
  ASSERT_TRUE(first.picture.valid());
  EXPECT_EQ(first.fromCache, 0);
  ASSERT_TRUE(files::exists(file));
  Drawn second = drawWith(file);
  EXPECT_EQ(second.fromCache, kPrograms);
  EXPECT_EQ(second.picture.pixels, first.picture.pixels);
  EXPECT_EQ(drawWith("").fromCache, 0) << "no file, nothing kept";
}

// What a damaged file looks like: the sum at the end catches torn and altered files; a binary
// the driver refuses (another driver, an update) is caught by the driver's own check.
TEST(ProgramCache, ADamagedOrForeignFileIsCompiledAgainAndRewritten) {
  testing_support::TempFolder dir;
  std::string file = dir.file("programs.bin");
  Drawn good = drawWith(file);
  ASSERT_TRUE(good.picture.valid());
  const std::vector<uint8_t> kept = files::readBytes(file).value();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"torn", std::vector<uint8_t>(kept.begin(), kept.begin() + long(kept.size() / 2))},
      {"not ours", std::vector<uint8_t>(64, 0x5a)},
  };
  auto altered = kept;
  altered[20] ^= 0x20;  // inside the first entry's driver name, sum made good
  cases.push_back({"another driver's", resum(altered)});
  // A binary damaged but carrying digests that fit it: only the driver's own check is left.
  auto entries = entriesOf(kept);
  entries.back().bytes[entries.back().bytes.size() - 8] ^= 0xff;
  entries.back().binary = ProgramCache::binaryDigest(entries.back());
  cases.push_back({"a binary the driver refuses", ProgramCache::encode(entries)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(files::writeAtomic(file, c.bytes));
    Drawn d = drawWith(file);
    EXPECT_LT(d.fromCache, kPrograms);
    EXPECT_EQ(d.picture.pixels, good.picture.pixels);
    EXPECT_EQ(drawWith(file).fromCache, kPrograms) << "the file was written again";
  }
}

// What crashed the driver inside glProgramBinary at every start, or drew no menu at all: a
// payload damaged under sums made good, and entries moved between programs. Each is refused
// before the driver sees it, the picture is the same, and the file is written again.
TEST(ProgramCache, DamagedOrMovedEntriesNeverReachTheDriver) {
  testing_support::TempFolder dir;
  const std::string file = dir.file("programs.bin");
  Drawn good = drawWith(file);
  ASSERT_TRUE(good.picture.valid());
  const std::vector<uint8_t> kept = files::readBytes(file).value();
  auto zeroed = kept;  // half the file's payload zeroed, its own sum made good
  std::fill(zeroed.begin() + long(zeroed.size() / 2), zeroed.end() - 32, 0);
  auto swapped = entriesOf(kept);
  ASSERT_EQ(swapped.size(), size_t(kPrograms));
  std::swap(swapped[0].bytes, swapped[2].bytes);  // each binary under the other's source
  std::swap(swapped[0].binary, swapped[2].binary);
  const std::string hostile = std::string(QUORVANE_TEST_FIXTURES) +
                              "/hostile/shadercache_mesa22.3.6_llvmpipe_payload_zeroed_crcs_fixed_segv.bin";
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"the payload zeroed", resum(zeroed)},
      {"binaries swapped between programs", ProgramCache::encode(swapped)},
      {"the file that crashed Mesa 22.3.6", files::readBytes(hostile).value()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ProgramCache::Entry> sound;  // the entries left whole are still used
    ProgramCache::decode(c.bytes, sound);
    EXPECT_LT(sound.size(), size_t(kPrograms));
    ASSERT_TRUE(files::writeAtomic(file, c.bytes));
    Drawn d = drawWith(file);
    EXPECT_EQ(d.fromCache, int(sound.size()));
    EXPECT_EQ(d.picture.pixels, good.picture.pixels);
    EXPECT_EQ(drawWith(file).fromCache, kPrograms) << "the file was written again";
  }
}

// A start that dies before its first frame (inside the driver, say) leaves its mark: the next
// start does not trust the file, deletes it and builds the programs again.
TEST(ProgramCache, AStartThatNeverDrewAFrameMakesTheNextOneBuildAgain) {
  testing_support::TempFolder dir;
  const std::string file = dir.file("programs.bin");
  ASSERT_TRUE(drawWith(file).picture.valid());
  EXPECT_FALSE(files::exists(ProgramCache::markFile(file))) << "a start that drew leaves no mark";
  ASSERT_TRUE(files::writeAtomic(ProgramCache::markFile(file), std::string()));
  LogCapture log;
  EXPECT_EQ(drawWith(file).fromCache, 0);
  EXPECT_TRUE(log.containsText("did not reach its first frame"));
  EXPECT_FALSE(files::exists(ProgramCache::markFile(file)));
  EXPECT_EQ(drawWith(file).fromCache, kPrograms);
}

TEST(ProgramCache, ALinkOfTheCachesNameIsReplacedNotWrittenThrough) {
  testing_support::TempFolder dir;
  const std::string mine = dir.file("thesis.txt"), file = dir.file("programs.bin");
  ASSERT_TRUE(files::writeAtomic(mine, std::string("ten pages")));
  std::filesystem::create_symlink(mine, file);
  ASSERT_TRUE(drawWith(file).picture.valid());
  EXPECT_EQ(*files::readText(mine), "ten pages");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(drawWith(file).fromCache, kPrograms);
}
