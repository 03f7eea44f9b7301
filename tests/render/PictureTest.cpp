// Offscreen pictures: each drawing feature that can really fail is drawn and sampled.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/internal/GlApi.h"
#include "engine/render/internal/GlBackend.h"
#include "engine/render/internal/OverlayComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "support/TempFolder.h"

using namespace engine;
using render_test::channelDiff;

namespace {
// Gives each test its own offscreen scene of 160 x 120 pixels. A test adds a camera and objects,
// calls frame() to draw and read back one picture, and samples it with at() or by pixel.
class PictureTest : public ::testing::Test {
 protected:
  render_test::TestScene ts{RenderMode::Offscreen, 160, 120};
  // Stands 10 units back from the origin, so that objects placed around the origin are in view.
  Camera* camera(bool ortho, Color bg = Color::black()) {
    auto* c = ts.make("Camera", {0, 0, -10})->addComponent<Camera>();
    c->orthographic = ortho;
    c->backgroundColor = bg;
    return c;
  }
  // Steps the scene first, so changes made to components since the last call show in the picture.
  // A failed capture gives an empty image, which valid() reports.
  Image frame() {
    ts.step();
    auto img = ts.render->capture();
    return img ? *img : Image();
  }
  // Pixel at a screen point (origin bottom left).
  static Color at(const Image& img, Vector3 screen) {
    // Image rows count from the top and screen points from the bottom, so the y is turned over:
    // screen y 3 is row 116 of 120.
    return img.pixel(int(screen.x), img.height - 1 - int(screen.y));
  }
};
}  // namespace

TEST_F(PictureTest, AColouredMeshWhereTheCameraLooks) {
  REQUIRE_GPU(ts);
  Camera* cam = camera(false, Color(0, 0, 1));
  auto* mr = ts.make("Box", {0, 0, 0})->addComponent<MeshRenderer>();
  mr->mesh = Mesh::box({2, 2, 2});
  mr->color = Color(1, 0, 0);
  mr->shading = Shading::Unlit;
  Image img = frame();
  ASSERT_TRUE(img.valid());
  EXPECT_LT(channelDiff(at(img, {80, 60, 0}), Color(1, 0, 0)), 0.02f);
  EXPECT_LT(channelDiff(at(img, {3, 3, 0}), Color(0, 0, 1)), 0.02f) << "the background is the clear colour";
  // Lit: the face towards the light is brighter than the ambient-only colour.
  mr->shading = Shading::Lit;
  Image lit = frame();
  Color c = at(lit, {80, 60, 0});
  // Only a range is checked, because the exact shade depends on the light. Green stays near 0,
  // since lighting scales the box's pure red.
  EXPECT_GT(c.r, 0.2f);
  EXPECT_LT(c.r, 1.0f);
  EXPECT_LT(c.g, 0.05f);
  // A layer outside the culling mask is not drawn.
  mr->object().setLayer(layers::kUI);
  // The mask keeps only the default layer, so the box, now on the UI layer, is left out while the
  // camera still clears to blue.
  cam->cullingMask.value = layers::bit(layers::kDefault);
  EXPECT_LT(channelDiff(at(frame(), {80, 60, 0}), Color(0, 0, 1)), 0.02f);
}

// A floor far longer than the view is drawn only in the parts the camera sees, opaque or
// transparent, with no hole where the parts meet.
TEST_F(PictureTest, ABigMeshDrawnInPartsLeavesNoHoles) {
  REQUIRE_GPU(ts);
  Camera* cam = camera(false, Color(0, 0, 1));
  cam->transform().setPosition({0, 6, -10});
  cam->transform().setEulerAngles({35, 0, 0});
  auto* floor = ts.make("Floor", {0, 0, 0})->addComponent<MeshRenderer>();
  floor->mesh = Mesh::grid(60, 800, 6, 400);
  floor->color = Color(1, 0, 0);
  floor->shading = Shading::Unlit;
  const int64_t all = int64_t(floor->mesh->indices.size() / 3);
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    // Both ways of drawing use the same mesh and view, so only the transparent flag differs
    // between the two passes.
    floor->transparent = transparent;
    Image img = frame();
    ASSERT_TRUE(img.valid());
    // Only the lower part of the picture is sampled, where a camera tilted 35 degrees down sees
    // floor. The 16 rows of 18 points make 288 samples, and a gap between parts would show the
    // blue background.
    for (int y = 2; y < 50; y += 3)
      for (int x = 2; x < 160; x += 9)
        ASSERT_LT(channelDiff(at(img, {float(x), float(y), 0}), Color(1, 0, 0)), 0.02f) << x << "," << y;
    // Drawing the whole floor would also leave no holes, so this proves that the unseen parts were
    // skipped: fewer than a quarter of the triangles may be drawn.
    EXPECT_LT(ts.render->backend()->stats().meshTriangles, all / 4);
  }
}

TEST_F(PictureTest, SpritesLandAtTheirScreenPointsInSortingOrder) {
  REQUIRE_GPU(ts);
  Camera* cam = camera(true);
  // Half the view is 3 units high, so 120 pixels cover 6 units and a one-unit square is 20 pixels
  // across.
  cam->orthographicSize = 3;
  auto sprite = [&](Vector3 pos, Color col, int order) {
    auto* sr = ts.make("Sprite", pos)->addComponent<SpriteRenderer>();
    sr->sprite = Sprite::shape(SpriteShape::Square, 32, 32);  // one unit across
    sr->color = col;
    sr->sortingOrder = order;
    return sr;
  };
  sprite({2, 1, 0}, Color(0, 1, 0), 0);
  // Two overlapping squares: the higher order wins whatever the creation order.
  sprite({-2, -1, 0}, Color(1, 1, 0), 5);
  // Made after the yellow square at the same place but with a lower order, so creation order alone
  // would put it on top. It is kept for the property block below.
  SpriteRenderer* under = sprite({-2, -1, 0}, Color(1, 0, 1), 1);
  Image img = frame();
  ASSERT_TRUE(img.valid());
  EXPECT_LT(channelDiff(at(img, cam->worldToScreenPoint({2, 1, 0})), Color(0, 1, 0)), 0.02f);
  // This point is 0.8 from the square's centre and so outside its half width of 0.5.
  EXPECT_LT(channelDiff(at(img, cam->worldToScreenPoint({2.8f, 1, 0})), Color(0, 0, 0)), 0.02f);
  EXPECT_LT(channelDiff(at(img, cam->worldToScreenPoint({-2, -1, 0})), Color(1, 1, 0)), 0.02f);
  // Same order: the one nearer the camera along its axis is drawn last, whatever was made first.
  sprite({0, 2, -1}, Color(0, 1, 1), 0);
  // Made last but further off: from a camera at z -10 it is 11 units away, and the cyan one is 9.
  sprite({0, 2, 1}, Color(1, 0, 0), 0);
  EXPECT_LT(channelDiff(at(frame(), cam->worldToScreenPoint({0, 2, 0})), Color(0, 1, 1)), 0.02f);
  // A property block swaps the texture of one renderer only: a transparent one hides it.
  MaterialPropertyBlock block;
  block.setTexture(Texture::solid(Color(1, 1, 1, 0)));
  under->setPropertyBlock(block);
  // Order 9 lifts it over the yellow square's 5, so yellow can only still show if the block's
  // clear texture took effect.
  under->sortingOrder = 9;
  EXPECT_LT(channelDiff(at(frame(), cam->worldToScreenPoint({-2, -1, 0})), Color(1, 1, 0)), 0.02f);
}

TEST_F(PictureTest, TextIsDrawnInsideItsBoundsOnly) {
  REQUIRE_GPU(ts);
  Camera* cam = camera(true);
  cam->orthographicSize = 3;
  auto* tm = ts.make("Text", {0, 0, 0})->addComponent<TextMesh>();
  tm->text = "HH\nHH";
  tm->characterSize = 1.5f;
  tm->anchor = TextAnchor::MiddleCenter;
  tm->alignment = TextAlignment::Center;
  tm->color = Color(1, 1, 1);
  Image img = frame();
  ASSERT_TRUE(img.valid());
  // The bounds are in the text's own units, but the object sits at the origin without a turn, so
  // their corners can be used as world points.
  Rect b = tm->localBounds();
  Vector3 lo = cam->worldToScreenPoint({b.x, b.y, 0}),
          hi = cam->worldToScreenPoint({b.x + b.width, b.y + b.height, 0});
  int inside = 0, outside = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float sy = float(img.height - 1 - y);
      bool lit = img.pixel(x, y).r > 0.5f;
      // One pixel of slack on each side allows for glyph edges that fall between pixels.
      bool in = x >= lo.x - 1 && x <= hi.x + 1 && sy >= lo.y - 1 && sy <= hi.y + 1;
      (in ? inside : outside) += lit;
    }
  EXPECT_GT(inside, 150) << "the glyphs cover part of their box";
  // A single lit pixel beyond the box fails the test, so the bounds must hold all the text.
  EXPECT_EQ(outside, 0);
  // Colour applies to the glyphs.
  tm->color = Color(0, 1, 0);
  Image green = frame();
  bool anyGreen = false;
  // The row lies 8 pixels below the middle, in the second line of text, because the middle itself
  // can fall in the gap between the two lines.
  for (int x = 0; x < green.width; ++x)
    anyGreen |= channelDiff(green.pixel(x, green.height / 2 + 8), Color(0, 1, 0)) < 0.05f;
  EXPECT_TRUE(anyGreen);
}

// A web page's WebGL context can be lost and given back with every GL object gone. Here the
// loss is played by deleting every object the frame made; once the backend is told the context
// is back, the same picture (mesh, textured sprite, text, clear colour) is drawn again.
TEST_F(PictureTest, AfterALostContextComesBackTheSamePictureIsDrawn) {
  REQUIRE_GPU(ts);
  Camera* cam = camera(true, Color(0.2f, 0.3f, 0.4f));
  cam->orthographicSize = 3;
  auto* box = ts.make("Box", {-1.5f, 0, 2})->addComponent<MeshRenderer>();
  box->mesh = Mesh::box({1, 1, 1});
  box->color = Color(1, 0, 0);
  box->shading = Shading::Unlit;
  auto* sr = ts.make("Sprite", {1.5f, 1, 0})->addComponent<SpriteRenderer>();
  sr->sprite = Sprite::shape(SpriteShape::Circle, 32, 32);
  sr->color = Color(0, 1, 0);
  auto* tm = ts.make("Text", {0, -1.5f, 0})->addComponent<TextMesh>();
  tm->text = "Quorvane";
  tm->anchor = TextAnchor::MiddleCenter;
  tm->color = Color(1, 1, 0);
  Image before = frame();
  ASSERT_TRUE(before.valid());

  for (GLuint id = 1; id < 4096; ++id) {
    glDeleteTextures(1, &id);
    glDeleteBuffers(1, &id);
    glDeleteVertexArrays(1, &id);
    glDeleteSamplers(1, &id);
    glDeleteFramebuffers(1, &id);
    glDeleteRenderbuffers(1, &id);
    if (glIsProgram(id)) glDeleteProgram(id);
  }
  glGetError();
  std::string error;
  ASSERT_TRUE(ts.render->backend()->contextRestored(&error)) << error;
  Image after = frame();
  ASSERT_TRUE(after.valid());
  ASSERT_EQ(after.width, before.width);
  float worst = 0;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x)
      worst = std::max(worst, channelDiff(before.pixel(x, y), after.pixel(x, y)));
  EXPECT_LT(worst, 0.02f);
  EXPECT_LT(channelDiff(at(after, cam->worldToScreenPoint({1.5f, 1, 0})), Color(0, 1, 0)), 0.02f)
      << "the sprite";
  EXPECT_LT(channelDiff(at(after, cam->worldToScreenPoint({-1.5f, 0, 0})), Color(1, 0, 0)), 0.02f)
      << "the mesh";
}

TEST_F(PictureTest, OverlayTintCoversEveryCameraAndDeeperItemsGoUnder) {
  REQUIRE_GPU(ts);
  camera(false, Color(1, 1, 1));
  auto* black = ts.make("Fade")->addComponent<ScreenOverlay>();
  black->color = Color(0, 0, 0, 0.5f);
  // The lower depth is drawn later, so this half-transparent black ends up over the red although
  // it was made first.
  black->depth = -10;
  auto* red = ts.make("Under")->addComponent<ScreenOverlay>();
  red->color = Color(1, 0, 0, 1);
  red->depth = 0;  // drawn first: -10 goes over it
  Image img = frame();
  ASSERT_TRUE(img.valid());
  Color c = img.pixel(80, 60);
  // Opaque red hides the white, and half black then takes it from 1 to 0.5. In the opposite order
  // the red would stay at 1.
  EXPECT_NEAR(c.r, 0.5f, 0.02f);
  EXPECT_NEAR(c.g, 0.0f, 0.02f);
  red->setEnabled(false);
  c = frame().pixel(10, 10);
  EXPECT_NEAR(c.r, 0.5f, 0.02f);
  EXPECT_NEAR(c.g, 0.5f, 0.02f) << "half-black over the white background";
}

TEST_F(PictureTest, ParticlesAreCameraFacingQuadsOfTheirSprite) {
  REQUIRE_GPU(ts);
  Camera* cam = camera(false);
  cam->transform().setEulerAngles({30, 20, 0});  // the quad faces the camera whatever its turn
  // Placed 10 units along the camera's own forward direction, so it lands in the middle of the
  // picture at any turn.
  SceneObject* o = ts.make("Fx", cam->transform().position() + cam->transform().forward() * 10);
  auto* ps = o->addComponent<ParticleSystem>();
  // A system plays on creation, so it is stopped and emptied first; the emit below then leaves
  // exactly one particle.
  ps->stop(true);
  ps->startSpeed = 0;
  ps->startLifetime = 100;
  ps->startSize = 2;
  ps->startColor = Color(1, 0.5f, 0);
  ps->shape.type = EmitShape::Box;
  // A box without size makes the particle start exactly at the object and not somewhere around it.
  ps->shape.size = Vector3::zero();
  ps->sprite = Sprite::shape(SpriteShape::Square, 32, 32);
  ps->emit(1);
  Image img = frame();
  ASSERT_TRUE(img.valid());
  EXPECT_LT(channelDiff(img.pixel(80, 60), Color(1, 0.5f, 0)), 0.03f) << "the particle's centre";
  EXPECT_LT(channelDiff(img.pixel(80 + 40, 60), Color(0, 0, 0)), 0.03f) << "beyond its half size";
  // Going 8 pixels right and 8 up is about 11.3 pixels towards a corner, where a round particle
  // would run out sooner than a square one.
  EXPECT_LT(channelDiff(img.pixel(80 + 8, 60 - 8), Color(1, 0.5f, 0)), 0.03f) << "inside the square sprite";
}

TEST(Offscreen, ScreenshotIsAReadablePng) {
  render_test::TestScene ts(RenderMode::Offscreen, 64, 48);
  REQUIRE_GPU(ts);
  auto* c = ts.make("Camera")->addComponent<Camera>();
  c->backgroundColor = Color(0, 1, 0);
  testing_support::TempFolder folder;
  std::string path = folder.file("shot.png");
  // Asked for one frame later than the next, so the first step must not write the file and the
  // second must.
  ts.render->requestScreenshot(path, ts.nextFrame() + 1);
  ts.step();
  EXPECT_FALSE(ts.render->screenshotWritten());
  ts.step();
  ASSERT_TRUE(ts.render->screenshotWritten());
  auto img = image::loadFile(path);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 64);
  EXPECT_EQ(img->height, 48);
  EXPECT_LT(channelDiff(img->pixel(5, 5), Color(0, 1, 0)), 0.01f);
}

TEST(PngSprite, LoadsFromTheResourcesDrawsUprightAndMissingOnesAreErrors) {
  render_test::TestScene ts(RenderMode::Offscreen, 64, 64);
  REQUIRE_GPU(ts);
  // A 4 x 4 picture: the top half red, the bottom half blue.
  testing_support::TempFolder folder;
  std::string root = folder.path;
  Image pic(4, 4, Color(0, 0, 1));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) pic.setPixel(x, y, Color(1, 0, 0));
  // The template names the picture as Pics/Half, which is looked up under a resource root with
  // .png added.
  std::filesystem::create_directories(root + "/Pics");
  ASSERT_TRUE(image::savePng(pic, root + "/Pics/Half.png"));
  // The roots are shared by the whole process, so the old ones are kept to be put back at the end.
  auto roots = resources::roots();
  resources::setRoots({root});
  // Templates cached under the former roots must not answer for the new ones.
  clearTemplateCache();
  std::string error;
  auto t = parseTemplate(R"({ "name": "P", "components": [
      { "type": "SpriteRenderer", "sprite": { "png": "Pics/Half", "pixelsPerUnit": 2 } } ] })",
                         "P.json", &error);
  ASSERT_TRUE(t) << error;
  Ref<SceneObject> o = instantiate(*t, nullptr, &error);
  ASSERT_TRUE(o) << error;
  auto* sr = o->getComponent<SpriteRenderer>();
  ASSERT_TRUE(sr->sprite);
  // Four pixels at 2 pixels per unit make 2 units.
  EXPECT_FLOAT_EQ(sr->sprite->worldSize().x, 2.0f);
  auto* cam = ts.make("Camera", {0, 0, -10})->addComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 1;  // the 2-unit sprite fills the view
  cam->backgroundColor = Color(0, 1, 0);
  ts.step();
  auto img = ts.render->capture();
  ASSERT_TRUE(img);
  // This reads image rows directly, where row 8 of 64 is near the top and row 56 near the bottom.
  // A picture drawn upside down would swap the two colours.
  EXPECT_LT(channelDiff(img->pixel(32, 8), Color(1, 0, 0)), 0.02f) << "the picture's top row is at the top";
  EXPECT_LT(channelDiff(img->pixel(32, 56), Color(0, 0, 1)), 0.02f);
  logging::setStderr(false);
  auto bad = parseTemplate(
      R"({ "name": "P", "components": [ { "type": "SpriteRenderer", "sprite": "Pics/Nope" } ] })",
      "Missing.json", &error);
  Ref<SceneObject> none;
  // The missing picture may be noticed while parsing or while making the object; both leave the
  // object null and fill the error.
  if (bad) none = instantiate(*bad, nullptr, &error);
  logging::setStderr(true);
  EXPECT_FALSE(none);
  EXPECT_NE(error.find("no picture 'Pics/Nope'"), std::string::npos) << error;
  resources::setRoots(roots);
  // Cleared again after the roots change back, so that nothing loaded from the temporary folder is
  // reused.
  clearTemplateCache();
}

// Big interface cards drawn with their white middles apart (without the texture read) give the
// very pixels of the whole quads drawn with the picture, see-through or opaque, in the world's
// depth-tested pass and in an interface camera over it.
TEST(SolidMiddles, DrawTheSamePixelsAsTheWholePicture) {
  render_test::TestScene ts(RenderMode::Offscreen, 320, 240);
  REQUIRE_GPU(ts);
  auto* world = ts.make("World", {0, 0, -10})->addComponent<Camera>();
  world->orthographic = true;
  world->orthographicSize = 3;  // 40 pixels a unit
  world->backgroundColor = Color(0.2f, 0.4f, 0.6f);
  world->cullingMask.value = layers::bit(layers::kDefault);
  auto* ui = ts.make("Interface", {0, 0, -10})->addComponent<Camera>();
  ui->orthographic = true;
  ui->orthographicSize = 3;
  ui->depth = 1;
  ui->clearFlags = CameraClearFlags::Depth;
  ui->cullingMask.value = layers::bit(layers::kUI);
  std::vector<SpriteRenderer*> cards;
  auto card = [&](SpriteShape shape, Vector3 pos, Vector3 scale, Color tint, int layer) {
    auto* o = ts.make("Card", pos);
    o->transform().setLocalScale(scale);
    o->setLayer(layer);
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite = Sprite::shape(shape, 32, 32);  // a unit across
    sr->color = tint;
    sr->sortingOrder = int(cards.size());
    cards.push_back(sr);
  };
  // A mesh behind makes the world's pass test depth.
  auto* box = ts.make("Box", {-2, 1, 5})->addComponent<MeshRenderer>();
  box->mesh = Mesh::box({3, 3, 1});
  box->color = Color(0.9f, 0.8f, 0.1f);
  card(SpriteShape::RoundedRect, {-0.5f, 0, 0}, {6, 4, 1}, Color(1, 0.5f, 0.25f, 0.6f), layers::kDefault);
  card(SpriteShape::Square, {0, 0, 0}, {40, 40, 1}, Color(0.1f, 0.1f, 0.2f, 0.6f), layers::kUI);  // a dim
  card(SpriteShape::RoundedRect, {0.5f, 0.3f, 0}, {5, 3.5f, 1}, Color(1, 1, 1, 1), layers::kUI);
  card(SpriteShape::Circle, {1, -1, 0}, {4, 4, 1}, Color(0.3f, 0.9f, 0.3f, 0.8f), layers::kUI);
  ts.step();
  const int firstDraws = ts.render->backend()->stats().drawCalls;
  ts.render->warmUp();  // as the game does after its first picture
  ts.step();
  const int cutDraws = ts.render->backend()->stats().drawCalls;
  auto cut = ts.render->capture();
  // The same cards through the whole-quad path: a property block with the sprite's own texture.
  for (SpriteRenderer* sr : cards) {
    MaterialPropertyBlock block;
    block.setTexture(sr->sprite->texture);
    sr->setPropertyBlock(block);
  }
  ts.step();
  auto whole = ts.render->capture();
  ASSERT_TRUE(cut && whole);
  EXPECT_GT(cutDraws, ts.render->backend()->stats().drawCalls) << "no middle was drawn apart";
  EXPECT_EQ(firstDraws, ts.render->backend()->stats().drawCalls)
      << "the first picture draws every card whole";
  int differ = 0;
  for (size_t i = 0; i < cut->pixels.size(); ++i) differ += cut->pixels[i] != whole->pixels[i];
  EXPECT_EQ(differ, 0);
}
