// The GL driver loaded ahead on a thread of its own: a context made while that loading runs, and
// one made after it ended, draw as any other.
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/DriverPreload.h"

using namespace engine;
using render_test::channelDiff;

namespace {
void drawsGreen() {
  render_test::TestScene ts{RenderMode::Offscreen, 32, 24};
  REQUIRE_GPU(ts);
  auto* cam = ts.make("Camera", {0, 0, -10})->addComponent<Camera>();
  cam->backgroundColor = Color(0, 1, 0);
  ts.step();
  auto img = ts.render->capture();
  ASSERT_TRUE(img);
  EXPECT_LT(channelDiff(img->pixel(16, 12), Color(0, 1, 0)), 0.02f);
}
}  // namespace

TEST(DriverPreload, ContextsMadeDuringAndAfterTheLoadingDraw) {
  {
    DriverPreload preload;
    drawsGreen();
  }
  drawsGreen();
}
