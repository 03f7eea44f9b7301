// The render scale: the automatic controller against frames whose cost follows the pixels
// drawn, the player's setting, and the scaled picture itself (the scene stretched over the
// frame, the interface drawn sharp on top).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RenderSupport.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScale.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/internal/GlBackend.h"
#include "engine/scene/Layers.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
constexpr double kBudget = 1.0 / 60.0;

struct Outcome {
  int down = 0, up = 0, over = 0;  // steps, and frames over the budget
  float lowest = 1, last = 1;
};
// Feeds `frames` frames whose cost (in budgets) is fixedPart + pixelPart * scale^2, plus `extra`
// for frame i, and counts what the controller did.
Outcome simulate(RenderScale& rs, int frames, float fixedPart, float pixelPart,
                 const std::function<float(int)>& extra = nullptr) {
  Outcome r;
  const int down0 = rs.stepsDown(), up0 = rs.stepsUp();
  for (int i = 0; i < frames; ++i) {
    const float s = rs.scale();
    const float load = fixedPart + pixelPart * s * s + (extra ? extra(i) : 0.0f);
    r.over += load > 1.0f;
    rs.frame(load * kBudget, kBudget);
    r.lowest = std::min(r.lowest, rs.scale());
  }
  r.down = rs.stepsDown() - down0;
  r.up = rs.stepsUp() - up0;
  r.last = rs.scale();
  return r;
}
}  // namespace

TEST(RenderScaleTest, HoldsTheFrameRateDownToTheFloor) {
  struct Case {
    const char* what;
    float fixedPart, pixelPart;  // in budgets
    float lowest, highest;       // where the scale settles
  } cases[] = {
      {"room to spare: full scale, never a step", 0.1f, 0.4f, 1.0f, 1.0f},
      {"a big window: 1.7 budgets at full scale", 0.1f, 1.6f, RenderScale::kFloor, 0.86f},
      {"more than half the pixels can save: the floor", 0.2f, 4.0f, RenderScale::kFloor, RenderScale::kFloor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderScale rs;
    Outcome first = simulate(rs, 120, c.fixedPart, c.pixelPart);
    EXPECT_GE(first.lowest, RenderScale::kFloor);
    Outcome held = simulate(rs, 3600, c.fixedPart, c.pixelPart);  // a minute after it settled
    EXPECT_GE(held.last, c.lowest - 1e-4f);
    EXPECT_LE(held.last, c.highest + 1e-4f);
    if (c.fixedPart + c.pixelPart * RenderScale::kFloor * RenderScale::kFloor < 0.85f) {
      EXPECT_EQ(held.over, 0) << "a frame over the budget once settled";
      EXPECT_LE(held.down + held.up, 4) << "the scale pumps";
    }
    if (c.pixelPart < 0.5f) {
      EXPECT_EQ(first.down + held.down, 0);
    }
  }
}

TEST(RenderScaleTest, ReactsWithinAFewFramesAndIgnoresOneSlowFrame) {
  RenderScale rs;
  simulate(rs, 60, 0.1f, 0.5f);
  // One frame three budgets long (a page fault, another program) is no reason to draw less.
  Outcome spike = simulate(rs, 60, 0.1f, 0.5f, [](int i) { return i == 5 ? 2.5f : 0.0f; });
  EXPECT_EQ(spike.down, 0);
  EXPECT_EQ(rs.scale(), 1.0f);
  // The window grows to three times the pixels: within a few frames the scale is down.
  Outcome grown = simulate(rs, 12, 0.1f, 1.5f);
  EXPECT_GE(grown.down, 1);
  EXPECT_LE(grown.over, 4);
}

TEST(RenderScaleTest, ComesBackUpWhenThereIsRoom) {
  RenderScale rs;
  simulate(rs, 300, 0.1f, 1.6f);
  ASSERT_LT(rs.scale(), 0.9f);
  Outcome back = simulate(rs, 1200, 0.1f, 0.4f);  // the window made small again
  EXPECT_EQ(back.last, 1.0f);
  EXPECT_EQ(back.over, 0);
}

// A cost that jumps past the budget right above some scale (the driver's bins filling up):
// each step up across it is taken back, and the wait before the next try grows, so the picture
// changes size only now and then instead of every few frames.
TEST(RenderScaleTest, AStepUpTakenBackWaitsLongerBeforeTheNextTry) {
  RenderScale rs;
  auto cliff = [&](int) { return rs.scale() > 0.8f ? 0.6f : 0.0f; };
  simulate(rs, 600, 0.1f, 0.6f, cliff);
  Outcome minute = simulate(rs, 3600, 0.1f, 0.6f, cliff);
  EXPECT_LE(minute.up, 6);
  EXPECT_LE(minute.over, 3 * minute.up + 2);
}

// From frame intervals (a web page) a step up is a try: frames on time for a while allow one,
// missed frames after it take it back.
TEST(RenderScaleTest, FromIntervalsStepsDownOnMissedFramesAndTriesUpLater) {
  RenderScale rs;
  rs.setSignal(RenderScale::Signal::Interval);
  // A page that draws on time at 0.8 and misses every other frame above it.
  int frame = 0;
  auto interval = [&] { return rs.scale() > 0.8f && ++frame % 2 ? 2.0f : 1.0f; };
  for (int i = 0; i < 3600; ++i) rs.frame(interval() * kBudget, kBudget);
  EXPECT_LE(rs.scale(), 0.86f);
  EXPECT_LE(rs.stepsUp(), 8);
  // Every frame on time: no step down, and up to full in the end.
  RenderScale calm;
  calm.setSignal(RenderScale::Signal::Interval);
  for (int i = 0; i < 600; ++i) calm.frame(kBudget * 1.02, kBudget);
  EXPECT_EQ(calm.stepsDown(), 0);
  EXPECT_EQ(calm.scale(), 1.0f);
}

// From intervals a step down is taken back for good only when it made the frames slower: a page
// on a software WebGL, nearly every frame on time at full scale but every frame missed below it
// (the smaller scene's stretch costs more than its pixels save). A page whose smaller scene is on
// time keeps it, even with a long frame (a hitch) while the step is being checked.
TEST(RenderScaleTest, FromIntervalsAStepDownThatMakesFramesSlowerIsTakenBackForGood) {
  struct Case {
    const char* what;
    std::function<float(float scale, int frame, int sinceDown)> interval;  // in budgets
    bool takenBack;
  } cases[] = {
      {"slower below full scale",
       [](float s, int f, int) { return s < 1.0f ? 2.0f : (f % 40 < 2 ? 2.0f : 1.0f); }, true},
      {"on time below 0.8, a hitch after each step down",
       [](float s, int f, int since) { return since == 9 ? 4.0f : (s > 0.8f && f % 2 ? 2.0f : 1.0f); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderScale rs;
    rs.setSignal(RenderScale::Signal::Interval);
    int downs = 0, since = 0;
    for (int f = 0; f < 3600; ++f, ++since) {
      rs.frame(c.interval(rs.scale(), f, since) * kBudget, kBudget);
      if (rs.stepsDown() != downs) downs = rs.stepsDown(), since = 0;
    }
    EXPECT_EQ(rs.scalingDoesNotPay(), c.takenBack);
    if (c.takenBack) {
      EXPECT_EQ(rs.scale(), 1.0f);
      EXPECT_EQ(rs.stepsDown(), 1);
    } else {
      EXPECT_LE(rs.scale(), 0.86f);
    }
  }
}

TEST(RenderScaleTest, AFixedScaleIgnoresTheFrames) {
  RenderScale rs;
  rs.setFixed(0.85f);
  simulate(rs, 300, 0.2f, 4.0f);
  EXPECT_FLOAT_EQ(rs.scale(), 0.85f);
  EXPECT_FALSE(rs.automatic());
  rs.setFixed(0);
  EXPECT_TRUE(rs.automatic());
  EXPECT_EQ(rs.scale(), 1.0f);
}

TEST(RenderScaleTest, TheSettingFile) {
  struct Case {
    const char* text;
    float scale;  // -1: refused
  } cases[] = {{"auto", 0}, {"AUTO\n", 0}, {"85", 0.85f}, {"100%", 1.0f}, {"70", 0.7f}, {"69", -1},
               {"101", -1}, {"0.85", -1},  {"", -1},      {"85 85", -1},  {"-85", -1},  {"1e2", -1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(parseRenderScale(c.text), c.scale) << '"' << c.text << '"';

  testing_support::TempFolder dir;
  files::setSavePath(dir.path);
  renderScale() = RenderScale{};
  renderScale().setFixed(0.85f);
  ASSERT_TRUE(saveRenderScaleSetting());
  renderScale() = RenderScale{};
  loadRenderScaleSetting();
  EXPECT_FLOAT_EQ(renderScale().fixed(), 0.85f);
  // A file that says something else is ignored: the scale is automatic.
  ASSERT_TRUE(files::writeAtomic(renderScaleSettingFile(), std::string("fast please")));
  renderScale() = RenderScale{};
  loadRenderScaleSetting();
  EXPECT_TRUE(renderScale().automatic());
  files::setSavePath("");
  renderScale() = RenderScale{};
}

// Both kinds of frame: with a depth buffer (a web page's canvas) and without (a desktop window,
// where the scene keeps its depth in a picture of its own).
constexpr bool kFrameDepths[] = {true, false};
// The kind of frame, and the world's camera over a blue background.
Camera* blueWorld(render_test::TestScene& ts, bool frameDepth) {
  ts.render->backend()->setFrameDepth(frameDepth);
  auto* world = ts.make("World", {0, 0, -10})->addComponent<Camera>();
  world->backgroundColor = Color(0, 0, 1);
  return world;
}

// Drawn at half scale: the scene still covers the whole frame (stretched, not in a corner), and
// a sprite of the orthographic camera on top has edges as hard as at full scale.
TEST(RenderScaleTest, TheSceneIsStretchedAndTheInterfaceStaysSharp) {
  for (bool frameDepth : kFrameDepths) {
    SCOPED_TRACE(frameDepth ? "frame with depth" : "frame without depth");
    render_test::TestScene ts{RenderMode::Offscreen, 160, 120};
    REQUIRE_GPU(ts);
    auto* world = blueWorld(ts, frameDepth);
    world->cullingMask.value = layers::bit(layers::kDefault);
    // A red box over the right half of the view.
    auto* box = ts.make("Box", {4, 0, 0})->addComponent<MeshRenderer>();
    box->mesh = Mesh::box({8, 20, 1});
    box->color = Color(1, 0, 0);
    box->shading = Shading::Unlit;
    auto* ui = ts.make("Ui", {0, 0, -10})->addComponent<Camera>();
    ui->orthographic = true;
    ui->depth = 1;
    ui->clearFlags = CameraClearFlags::Depth;
    ui->cullingMask.value = layers::bit(layers::kUI);
    auto* label = ts.make("Label", {-2.5f, 2.5f, 0});
    label->setLayer(layers::kUI);
    label->transform().setLocalScale({1.37f, 1.37f, 1});
    auto* sr = label->addComponent<SpriteRenderer>();
    sr->sprite = Sprite::fromTexture(Texture::white(), 4.0f);  // hard edges, one unit across
    sr->color = Color(1, 1, 1);

    auto frameAt = [&](float scale) {
      renderScale().setFixed(scale);
      ts.step();
      auto img = ts.render->capture();
      return img ? *img : Image();
    };
    const Image full = frameAt(1.0f);
    const Image half = frameAt(0.5f);
    renderScale() = RenderScale{};
    ASSERT_EQ(half.width, 160);
    ASSERT_EQ(half.height, 120);
    EXPECT_EQ(ts.render->backend()->stats().sceneWidth, 80);
    EXPECT_EQ(ts.render->backend()->stats().sceneHeight, 60);
    // The top right corner is the box's: the picture reaches the frame's far corner.
    EXPECT_LT(render_test::channelDiff(half.pixel(155, 5), Color(1, 0, 0)), 0.02f);
    EXPECT_LT(render_test::channelDiff(half.pixel(5, 115), Color(0, 0, 1)), 0.02f);
    // Around the sprite (over the scene's plain blue) every pixel is what the full-scale frame has.
    int differing = 0, white = 0;
    for (int y = 8; y < 52; ++y)
      for (int x = 28; x < 72; ++x) {
        const Color a = full.pixel(x, y), b = half.pixel(x, y);
        white += a.g > 0.99f;
        differing += render_test::channelDiff(a, b) > 0.01f;
      }
    EXPECT_GT(white, 100);
    EXPECT_EQ(differing, 0) << "the interface is blurred by the scale";
  }
}

// Every frame at a lower scale draws the scene anew: the box moved between two frames shows
// where it is now, not where the first scaled frame had it.
TEST(RenderScaleTest, EachScaledFrameDrawsTheSceneAnew) {
  for (bool frameDepth : kFrameDepths) {
    SCOPED_TRACE(frameDepth ? "frame with depth" : "frame without depth");
    render_test::TestScene ts{RenderMode::Offscreen, 160, 120};
    REQUIRE_GPU(ts);
    blueWorld(ts, frameDepth);
    auto* boxObject = ts.make("Box", {4, 0, 0});
    auto* box = boxObject->addComponent<MeshRenderer>();
    box->mesh = Mesh::box({8, 20, 1});
    box->color = Color(1, 0, 0);
    box->shading = Shading::Unlit;
    renderScale().setFixed(0.5f);
    ts.step();
    boxObject->transform().setPosition({-4, 0, 0});
    ts.step();
    ts.step();
    auto img = ts.render->capture();
    renderScale() = RenderScale{};
    ASSERT_TRUE(img);
    EXPECT_LT(render_test::channelDiff(img->pixel(5, 60), Color(1, 0, 0)), 0.02f)
        << "the box is not where it went";
    EXPECT_LT(render_test::channelDiff(img->pixel(155, 60), Color(0, 0, 1)), 0.02f)
        << "the box is still where it was";
  }
}

// A frame without depth draws what one with depth does, at full and at half scale: the scene
// (one box half behind another, faces lit by their side, back faces culled), then an interface
// camera whose meshes need depth of their own, then one of a sprite alone (drawn without depth).
TEST(RenderScaleTest, AFrameWithoutDepthDrawsWhatOneWithDepthDraws) {
  auto draw = [](bool frameDepth, float scale) {
    render_test::TestScene ts{RenderMode::Offscreen, 160, 120};
    if (!ts.render || !ts.render->hasGpu()) return Image();
    ts.render->backend()->setFrameDepth(frameDepth);
    auto* world = ts.make("World", {0, 2, -10})->addComponent<Camera>();
    world->backgroundColor = Color(0, 0, 1);
    world->cullingMask.value = layers::bit(layers::kDefault);
    world->transform().setEulerAngles({10, 0, 0});
    auto box = [&](const char* name, Vector3 at, float size, Color c, SceneObject** made = nullptr) {
      auto* o = ts.make(name, at);
      o->transform().setEulerAngles({20, 35, 0});
      auto* mr = o->addComponent<MeshRenderer>();
      mr->mesh = Mesh::box({size, size, size});
      mr->color = c;
      if (made) *made = o;
    };
    box("Far", {-1, 0, 4}, 3, Color(0, 1, 0));
    box("Near", {1.5f, 0, 0}, 3, Color(1, 0, 0));
    auto* ui = ts.make("Ui", {0, 0, -10})->addComponent<Camera>();
    ui->orthographic = true;
    ui->depth = 1;
    ui->clearFlags = CameraClearFlags::Depth;
    ui->cullingMask.value = layers::bit(layers::kUI);
    SceneObject* front = nullptr;
    SceneObject* back = nullptr;
    box("UiFront", {-5, 3.5f, 0}, 1.5f, Color(1, 1, 0), &front);
    box("UiBack", {-4.3f, 3, 3}, 1.5f, Color(1, 0, 1), &back);
    front->setLayer(layers::kUI);
    back->setLayer(layers::kUI);
    auto* top = ts.make("Top", {0, 0, -10})->addComponent<Camera>();
    top->orthographic = true;
    top->depth = 2;
    top->clearFlags = CameraClearFlags::Depth;
    top->cullingMask.value = layers::bit(layers::kTransparentFX);
    auto* label = ts.make("Label", {4, -3.5f, 0});
    label->transform().setLocalScale({3, 3, 1});
    label->setLayer(layers::kTransparentFX);
    auto* sr = label->addComponent<SpriteRenderer>();
    sr->sprite = Sprite::fromTexture(Texture::white(), 4.0f);
    sr->color = Color(1, 0.5f, 0, 0.5f);
    renderScale().setFixed(scale);
    ts.step();
    auto img = ts.render->capture();
    renderScale() = RenderScale{};
    return img ? *img : Image();
  };
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const Image with = draw(true, scale), without = draw(false, scale);
    ASSERT_TRUE(with.valid() && without.valid()) << "no offscreen OpenGL context";
    int differing = 0, red = 0, green = 0, yellow = 0;
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x) {
        const Color a = with.pixel(x, y);
        // The stretch may round its blend of neighbours a little differently.
        differing += render_test::channelDiff(a, without.pixel(x, y)) > (scale < 1 ? 0.02f : 0.005f);
        red += a.r > 0.3f && a.g < 0.1f && a.b < 0.1f;
        green += a.g > 0.3f && a.r < 0.1f && a.b < 0.1f;
        yellow += a.r > 0.3f && a.g > 0.3f && a.b < 0.1f;
      }
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 100);
    EXPECT_GT(yellow, 50);
    EXPECT_EQ(differing, 0);
  }
}

TEST(RenderScaleTest, ABiggerWindowStartsWhereItDrawsAsManyPixels) {
  RenderScale rs;
  rs.resized(576, 768, 1440, 1920);
  EXPECT_FLOAT_EQ(rs.scale(), RenderScale::kLowestFloor) << "as many pixels as before, but half of each side";
  rs.resized(1440, 1920, 1080, 1440);
  EXPECT_NEAR(rs.scale(), 0.5f * 4 / 3, 1e-3f);
  rs.resized(1080, 1440, 576, 768);
  EXPECT_EQ(rs.scale(), 1.0f);
}

// The floor: half the pixels of a window up to the game's own size; bigger windows down to the
// pixels of the game's own size, never below half of each side.
TEST(RenderScaleTest, TheFloorFollowsTheWindowSize) {
  struct Case {
    int w, h;
    float floor;
  } cases[] = {{576, 768, RenderScale::kFloor},
               {400, 300, RenderScale::kFloor},
               {1080, 1440, 0.5333f},
               {1440, 1920, 0.5f},
               {1920, 1080, 0.5f},
               {0, 768, RenderScale::kFloor}};
  for (const Case& c : cases)
    EXPECT_NEAR(RenderScale::floorFor(c.w, c.h), c.floor, 1e-3f) << c.w << "x" << c.h;
  // A heavy frame in a big window goes down to that floor and no further.
  RenderScale rs;
  rs.setPictureSize(1440, 1920);
  simulate(rs, 600, 0.2f, 8.0f);
  EXPECT_FLOAT_EQ(rs.scale(), 0.5f);
}

// A smaller picture whose stretch costs what the fewer pixels save (a software renderer at a big
// window): the step down is taken back and not tried again until the window's size changes.
TEST(RenderScaleTest, AStepDownThatDoesNotPayIsTakenBackForGood) {
  RenderScale rs;
  auto stretch = [&](int) { return rs.scale() < 1.0f ? 1.0f : 0.0f; };
  Outcome minute = simulate(rs, 3600, 0.2f, 1.2f, stretch);
  EXPECT_EQ(rs.scale(), 1.0f);
  EXPECT_TRUE(rs.scalingDoesNotPay());
  EXPECT_LE(minute.down, 1);
  rs.resized(1440, 1920, 1080, 1440);
  EXPECT_FALSE(rs.scalingDoesNotPay());
  // Where it pays, it stays down.
  RenderScale pays;
  simulate(pays, 600, 0.1f, 1.6f, [&](int) { return pays.scale() < 1.0f ? 0.1f : 0.0f; });
  EXPECT_LT(pays.scale(), 0.9f);
  EXPECT_FALSE(pays.scalingDoesNotPay());
}
