// Transparent meshes of one mesh and material that sort next to each other are drawn in one
// instanced draw, still blended far to near; anything sorting between them keeps them apart.
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/GlBackend.h"

using namespace engine;
using render_test::channelDiff;

namespace {
struct Batching : ::testing::Test {
  render_test::TestScene ts{RenderMode::Offscreen, 160, 120};
  MeshPtr square = Mesh::box({4, 4, 0.01f});
  MeshRenderer* glass(const char* name, float z, Color c, MeshPtr mesh) {
    auto* mr = ts.make(name, {0, 0, z})->addComponent<MeshRenderer>();
    mr->mesh = std::move(mesh);
    mr->color = c;
    mr->shading = Shading::Unlit;
    mr->transparent = true;
    return mr;
  }
  Color centre() {
    ts.step();
    auto img = ts.render->capture();
    return img ? img->pixel(80, 60) : Color();
  }
};
}  // namespace

TEST_F(Batching, NeighboursInTheQueueAreOneDrawInTheirOrder) {
  REQUIRE_GPU(ts);
  auto* cam = ts.make("Camera", {0, 0, -10})->addComponent<Camera>();
  cam->backgroundColor = Color::black();
  glass("Far", 2, Color(1, 0, 0, 0.5f), square);
  glass("Near", 0, Color(0, 0, 1, 0.5f), square);
  // Red over black, then blue over that.
  EXPECT_LT(channelDiff(centre(), Color(0.25f, 0, 0.5f)), 0.02f);
  EXPECT_EQ(ts.render->backend()->stats().drawCalls, 1);
  EXPECT_EQ(ts.render->backend()->stats().meshInstances, 2);
  // Another mesh sorting between them: three draws, the same order.
  glass("Middle", 1, Color(0, 1, 0, 0.5f), Mesh::box({4, 4, 0.02f}));
  EXPECT_LT(channelDiff(centre(), Color(0.125f, 0.25f, 0.5f)), 0.02f);
  EXPECT_EQ(ts.render->backend()->stats().drawCalls, 3);
}
