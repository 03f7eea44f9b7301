// What a camera draws and in which order, checked without a GPU: the queue's sorting, the opaque
// batches and the transparent runs that the GL backend draws one call each.
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/internal/RenderQueue.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {
class RenderQueueTest : public ::testing::Test {
 protected:
  render_test::TestScene ts;
  Camera* cam = ts.make("Camera", {0, 0, -10})->addComponent<Camera>();

  MeshRenderer* mesh(const char* name, float z, MeshPtr m, bool transparent = false) {
    auto* r = ts.make(name, {0, 0, z})->addComponent<MeshRenderer>();
    r->mesh = std::move(m);
    r->transparent = transparent;
    return r;
  }
  SpriteRenderer* sprite(const char* name, float z, SpritePtr sp, std::string layer = "Default",
                         int order = 0) {
    auto* r = ts.make(name, {0, 0, z})->addComponent<SpriteRenderer>();
    r->sprite = std::move(sp);
    r->sortingLayerName = std::move(layer);
    r->sortingOrder = order;
    return r;
  }
  Mat4 viewProj() const {
    Mat4 view, proj;
    cam->viewMatrix(view.m);
    cam->projectionMatrix(proj.m);
    return mul(proj, view);
  }
  static std::vector<std::string> names(const RenderQueue& q) {
    std::vector<std::string> v;
    for (const auto& it : q.transparent()) v.push_back(it.r->object().name());
    return v;
  }
};
}  // namespace

TEST_F(RenderQueueTest, OpaqueNearestFirstTransparentByLayerOrderThenFarToNear) {
  MeshPtr box = Mesh::box({1, 1, 1});
  mesh("FarBox", 8, box);
  mesh("NearBox", 1, box);
  mesh("NoMesh", 0, nullptr);
  SpritePtr dot = Sprite::shape(SpriteShape::Circle, 16);
  sprite("UiNear", 1, dot, "UI");
  sprite("DefaultFar", 9, dot);
  sprite("DefaultNear", 2, dot);
  sprite("DefaultOrder1", 9, dot, "Default", 1);
  sprite("Background", 1, dot, "Background");
  mesh("GlassMid", 5, box, true);
  auto* hidden = sprite("OtherLayer", 3, dot);
  hidden->object().setLayer(layers::kUI);
  cam->cullingMask.value = ~layers::bit(layers::kUI);

  RenderQueue q;
  q.gather(*ts.scene, *cam);
  ASSERT_EQ(q.opaque().size(), 2u) << "a renderer without a mesh draws nothing";
  EXPECT_EQ(q.opaque()[0].r->object().name(), "NearBox");
  EXPECT_EQ(names(q), (std::vector<std::string>{"Background", "DefaultFar", "GlassMid", "DefaultNear",
                                                "DefaultOrder1", "UiNear"}));
}

TEST_F(RenderQueueTest, OpaqueMeshesShareABatchOnlyWithTheSameMeshAndMaterial) {
  MeshPtr box = Mesh::box({1, 1, 1}), ball = Mesh::sphere(0.5f, 8);
  mesh("A", 1, box);
  mesh("B", 2, ball);
  mesh("C", 3, box)->color = Color(1, 0, 0);  // colour is per instance: same batch
  mesh("D", 4, box)->shading = Shading::Unlit;
  mesh("E", 5, box)->wave = {0.2f, 4, 1};
  mesh("F", 6, box)->doubleSided = true;
  mesh("G", 7, box)->propertyBlock().setTexture(Texture::white());
  RenderQueue q;
  q.gather(*ts.scene, *cam);
  MeshBatches b;
  b.build(q.opaque(), viewProj());
  ASSERT_EQ(b.batches().size(), 6u);
  EXPECT_EQ(b.batches()[0].mesh, box.get());
  EXPECT_EQ(b.batches()[0].instanceCount(), 2);
  EXPECT_EQ(b.batches()[1].mesh, ball.get());
  // Built again with fewer meshes, no batch of the last frame is left over.
  ts.scene->find("B")->setActive(false);
  q.gather(*ts.scene, *cam);
  b.build(q.opaque(), viewProj());
  EXPECT_EQ(b.batches().size(), 5u);
  EXPECT_EQ(b.batches()[0].instanceCount(), 2);
}

TEST_F(RenderQueueTest, QuadRunsBreakOnTextureBlendModeAndTransparentMeshes) {
  SpritePtr a = Sprite::shape(SpriteShape::Circle, 16);
  TexturePtr other = Texture::white();
  sprite("S1", 9, a);
  sprite("S2", 8, a);
  sprite("S3", 7, a)->propertyBlock().setTexture(other);
  mesh("Glass", 6, Mesh::box({1, 1, 1}), true);
  sprite("S4", 5, a);
  auto* fx = ts.make("Fx", {0, 0, 4})->addComponent<ParticleSystem>();
  fx->additive = true;
  fx->sprite = a;
  fx->emit(3);
  RenderQueue q;
  q.gather(*ts.scene, *cam);
  QuadBatch quads;
  quads.build(q);
  struct Want {
    size_t quads;
    bool mesh, additive;
  };
  const Want want[] = {
      {2, false, false}, {1, false, false}, {0, true, false}, {1, false, false}, {3, false, true}};
  ASSERT_EQ(quads.runs().size(), std::size(want));
  size_t first = 0;
  for (size_t i = 0; i < std::size(want); ++i) {
    const QuadBatch::Run& r = quads.runs()[i];
    EXPECT_EQ(r.quads, want[i].quads) << "run " << i;
    EXPECT_EQ(r.mesh != nullptr, want[i].mesh) << "run " << i;
    EXPECT_EQ(r.additive, want[i].additive) << "run " << i;
    EXPECT_EQ(r.firstQuad, first) << "run " << i;
    first += r.quads;
  }
  EXPECT_EQ(quads.runs()[1].texture, other);
  EXPECT_EQ(quads.vertices().size(), first * 4);
}

// The camera at z = -10 looks along +z with a 60 degree view, a square picture and a far plane
// at 100: a unit box is drawn only when some of it is inside that view.
TEST_F(RenderQueueTest, MeshesWhollyOutsideTheViewAreLeftOut) {
  cam->fieldOfView = 60;
  cam->aspectOverride = 1;
  cam->farClipPlane = 100;
  struct Case {
    const char* name;
    Vector3 at;
    bool drawn;
  } cases[] = {
      {"ahead", {0, 0, 0}, true},
      {"behind the camera", {0, 0, -13}, false},
      {"beyond the far plane", {0, 0, 95}, false},
      {"straddling the far plane", {0, 0, 89.6f}, true},
      {"off to the right", {20, 0, 0}, false},
      {"half in at the right edge", {5.9f, 0, 0}, true},  // the view is 5.77 wide each side here
      {"below the picture", {0, -7, 0}, false},
  };
  MeshPtr box = Mesh::box({1, 1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* r = mesh(c.name, 0, box);
    r->transform().setPosition(c.at);
    RenderQueue q;
    q.gather(*ts.scene, *cam);
    EXPECT_EQ(q.opaque().size(), c.drawn ? 1u : 0u);
    r->object().setActive(false);
  }
}

TEST_F(RenderQueueTest, AWavesReachAndAMeshWithoutBoundsKeepItDrawn) {
  cam->fieldOfView = 60;
  cam->aspectOverride = 1;
  // A flat sheet just below the picture's bottom edge (5.77 down at z = 0) rises into it on its waves.
  MeshRenderer* water = mesh("Water", 0, Mesh::box({1, 0.01f, 1}));
  water->transform().setPosition({0, -6.5f, 0});
  RenderQueue q;
  q.gather(*ts.scene, *cam);
  EXPECT_TRUE(q.opaque().empty());
  water->wave = {1.0f, 4, 1};
  q.gather(*ts.scene, *cam);
  EXPECT_EQ(q.opaque().size(), 1u);
  // A mesh made by hand without computeBounds is never left out.
  auto bare = std::make_shared<Mesh>();
  bare->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  bare->indices = {0, 1, 2};
  water->object().setActive(false);
  mesh("Bare", 0, bare)->transform().setPosition({50, 0, 0});
  q.gather(*ts.scene, *cam);
  EXPECT_EQ(q.opaque().size(), 1u);
}

// A long grid is cut into chunks; with the camera at z = -10 looking along +z (far plane 100),
// only chunks near the view are kept, and every triangle in the view is among them.
TEST_F(RenderQueueTest, ABigMeshKeepsOnlyThePartsInTheView) {
  cam->fieldOfView = 60;
  cam->aspectOverride = 1;
  cam->farClipPlane = 100;
  MeshPtr river = Mesh::grid(8, 600, 4, 300);  // 2400 triangles in rows along z
  ASSERT_FALSE(river->chunks.empty());
  MeshRenderer* r = mesh("River", 0, river);
  r->transform().setPosition({0, -2, 0});
  RenderQueue q;
  MeshBatches b;
  auto drawn = [&](const MeshBatch& batch, size_t index) {
    if (!batch.partial) return true;
    for (const IndexRange& p : batch.parts)
      if (index >= p.first && index < p.first + p.count) return true;
    return false;
  };
  q.gather(*ts.scene, *cam);
  b.build(q.opaque(), viewProj());
  ASSERT_EQ(b.batches().size(), 1u);
  const MeshBatch& batch = b.batches()[0];
  ASSERT_TRUE(batch.partial);
  size_t kept = 0;
  for (size_t i = 0; i < river->indices.size(); ++i) {
    float z = river->positions[river->indices[i]].z;
    if (z > -9 && z < 85) {
      EXPECT_TRUE(drawn(batch, i)) << "a triangle in view at z " << z;
    } else if (z < -20 || z > 110) {
      EXPECT_FALSE(drawn(batch, i)) << "a triangle far out of view at z " << z;
    }
    kept += drawn(batch, i);
  }
  EXPECT_LT(kept, river->indices.size() / 4);
  for (size_t i = 1; i < batch.parts.size(); ++i)
    EXPECT_GT(batch.parts[i].first, batch.parts[i - 1].first + batch.parts[i - 1].count)
        << "adjacent parts join";

  // Drawn whole: two instances of it, or triangles changed after its bounds were made.
  mesh("River2", 0, river)->transform().setPosition({0, -2, 50});
  q.gather(*ts.scene, *cam);
  b.build(q.opaque(), viewProj());
  ASSERT_EQ(b.batches().size(), 1u);
  EXPECT_FALSE(b.batches()[0].partial);
  ts.scene->find("River2")->setActive(false);
  river->indices.resize(river->indices.size() / 2);
  q.gather(*ts.scene, *cam);
  b.build(q.opaque(), viewProj());
  EXPECT_FALSE(b.batches()[0].partial);
}

// A big flat quad of a picture with a white middle is cut into four borders and the middle, which
// is drawn without its texture; the pieces cover the quad exactly and keep its picture's uvs.
TEST(SolidMiddleTest, BigFlatQuadsAreCutOthersStayWhole) {
  const Vector2 uv0{0.25f, 0.5f}, uv1{0.5f, 0.75f}, inset{0.1f, 0.2f};
  struct Case {
    const char* what;
    Vector3 a, b, c, d;
    Vector2 inset;
    float least;
    bool cut;
  };
  const Case cases[] = {
      {"big and flat", {-3, -2, 1}, {-3, 2, 1}, {3, 2, 1}, {3, -2, 1}, inset, 4, true},
      {"mirrored", {3, 2, 1}, {3, -2, 1}, {-3, -2, 1}, {-3, 2, 1}, inset, 4, true},
      {"middle too small", {-3, -2, 1}, {-3, 2, 1}, {3, 2, 1}, {3, -2, 1}, inset, 20, false},
      {"turned", {-3, -2, 1}, {-2, 2, 1}, {3, 2, 1}, {2, -2, 1}, inset, 4, false},
      {"tilted away", {-3, -2, 1}, {-3, 2, 2}, {3, 2, 2}, {3, -2, 1}, inset, 4, false},
      {"no white middle", {-3, -2, 1}, {-3, 2, 1}, {3, 2, 1}, {3, -2, 1}, {-1, -1}, 4, false},
      {"in perspective",
       {-3, -2, 1},
       {-3, 2, 1},
       {3, 2, 1},
       {3, -2, 1},
       inset,
       std::numeric_limits<float>::infinity(),
       false},
  };
  const TexturePtr tex = Texture::white();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    QuadBatch q;
    q.solidMiddleArea = k.least;
    q.use(tex, false);
    q.solidQuad(k.a, k.b, k.c, k.d, uv0, uv1, 0xff00ff00u, k.inset);
    q.quad(k.a, k.b, k.c, k.d, uv0, uv1, 0xff00ff00u);  // the next quad of the same picture
    q.finish();
    const auto& runs = q.runs();
    const auto& v = q.vertices();
    if (!k.cut) {
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_EQ(runs[0].quads, 2u);
      EXPECT_FALSE(runs[0].solid);
      continue;
    }
    // The borders with the picture, the middle alone, then the next quad with the picture again.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].quads, 4u);
    EXPECT_TRUE(runs[1].solid && runs[1].quads == 1 && !runs[1].texture);
    EXPECT_TRUE(!runs[2].solid && runs[2].quads == 1 && runs[2].texture == tex);
    // The five pieces tile the quad: their areas add up, each lies inside it, and every corner's
    // uv is where that point of the whole quad has it.
    const float x0 = std::min(k.a.x, k.d.x), x1 = std::max(k.a.x, k.d.x);
    const float y0 = std::min(k.a.y, k.b.y), y1 = std::max(k.a.y, k.b.y);
    float area = 0;
    for (size_t p = 0; p < 5; ++p) {
      const QuadVertex* c = &v[p * 4];
      area += std::fabs((c[3].x - c[0].x) * (c[1].y - c[0].y));
      for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(c[i].x >= x0 && c[i].x <= x1 && c[i].y >= y0 && c[i].y <= y1 && c[i].z == k.a.z);
        const float fx = (c[i].x - k.a.x) / (k.d.x - k.a.x), fy = (c[i].y - k.a.y) / (k.b.y - k.a.y);
        EXPECT_NEAR(c[i].u, uv0.x + (uv1.x - uv0.x) * fx, 1e-6f);
        EXPECT_NEAR(c[i].v, uv0.y + (uv1.y - uv0.y) * fy, 1e-6f);
        EXPECT_EQ(c[i].color, 0xff00ff00u);
      }
    }
    EXPECT_NEAR(area, (x1 - x0) * (y1 - y0), 1e-4f);
    // The middle is the picture's white part: inset in from every side.
    const QuadVertex* m = &v[16];
    EXPECT_NEAR(std::fabs(m[3].x - m[0].x), (x1 - x0) * (1 - 2 * inset.x), 1e-5f);
    EXPECT_NEAR(std::fabs(m[1].y - m[0].y), (y1 - y0) * (1 - 2 * inset.y), 1e-5f);
  }
}
