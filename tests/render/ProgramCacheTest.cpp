// The shader programs kept between runs: a second start draws the same picture from the kept
// binaries, and a damaged or foreign file only costs a compile.
#include <gtest/gtest.h>

#include <cstring>

#include "RenderSupport.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct Drawn {
  Image picture;
  int fromCache = -1;
};

// A lit box, a textured box and a sprite (every program the backend has) in a fresh context.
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

uint64_t fnv1a(const uint8_t* p, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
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
  EXPECT_EQ(second.fromCache, 3);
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
  auto resum = [](std::vector<uint8_t> b) {
    uint64_t sum = fnv1a(b.data(), b.size() - 8);
    std::memcpy(b.data() + b.size() - 8, &sum, 8);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"torn", std::vector<uint8_t>(kept.begin(), kept.begin() + long(kept.size() / 2))},
      {"not ours", std::vector<uint8_t>(64, 0x5a)},
  };
  auto altered = kept;
  altered[12] ^= 0x20;  // inside the driver's name, sum made good
  cases.push_back({"another driver's", resum(altered)});
  altered = kept;
  altered[altered.size() - 40] ^= 0xff;  // inside the last program's binary, sum made good
  cases.push_back({"a binary the driver refuses", resum(altered)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(files::writeAtomic(file, c.bytes));
    Drawn d = drawWith(file);
    EXPECT_LT(d.fromCache, 3);
    EXPECT_EQ(d.picture.pixels, good.picture.pixels);
    EXPECT_EQ(drawWith(file).fromCache, 3) << "the file was written again";
  }
}
