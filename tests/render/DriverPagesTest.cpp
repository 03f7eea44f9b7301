// The driver's compiler code given back: drawing goes on, including states whose code the
// driver has to build after the release.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RenderSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/DriverPages.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::channelDiff;

namespace {
bool llvmMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("/libLLVM") != std::string::npos && line.find(" r-xp ") != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(DriverPages, DrawingGoesOnAfterTheCompilerCodeIsReleased) {
  render_test::TestScene ts{RenderMode::Offscreen, 64, 48};
  REQUIRE_GPU(ts);
  auto* cam = ts.make("Camera", {0, 0, -10})->addComponent<Camera>();
  cam->backgroundColor = Color(0, 0, 1);
  auto* box = ts.make("Box")->addComponent<MeshRenderer>();
  box->mesh = Mesh::box({3, 3, 3});
  box->color = Color(1, 0, 0);
  box->shading = Shading::Unlit;
  ts.step();
  size_t released = releaseDriverCompilerPages();
  if (llvmMapped()) {
    EXPECT_GT(released, 0u);
  }
  // A blended, textured draw the frame before had no code for.
  auto* sprite = ts.make("Sprite", {0, 0, -3})->addComponent<SpriteRenderer>();
  sprite->sprite = Sprite::shape(SpriteShape::Square, 32, 32);
  sprite->color = Color(0, 1, 0, 0.5f);
  ts.step();
  auto img = ts.render->capture();
  ASSERT_TRUE(img);
  EXPECT_LT(channelDiff(img->pixel(32, 24), Color(0.5f, 0.5f, 0)), 0.03f) << "half green over red";
  EXPECT_LT(channelDiff(img->pixel(2, 2), Color(0, 0, 1)), 0.02f);
  EXPECT_EQ(releaseDriverCompilerPages(), released) << "released again, as often as asked";
}
