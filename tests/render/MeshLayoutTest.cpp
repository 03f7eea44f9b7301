// What a mesh hands the driver: shared corners, and for faceted meshes drawn flat-coloured one
// vertex a face where the picture allows it. Each drawn triangle must keep its corners' positions
// in the same turning order, and the corner the colour is taken from (the last) must carry the
// face's normal, or the picture would change.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"
#include "engine/render/internal/MeshLayout.h"

using namespace engine;

namespace {
Vector3 at(const MeshLayout& l, uint32_t v, int offset) {
  const float* f = &l.vertices[size_t(v) * 8 + size_t(offset)];
  return {f[0], f[1], f[2]};
}
// Whether triangle t of the layout is triangle t of the mesh turned (a, b, c -> b, c, a ...).
bool sameTriangle(const Mesh& m, const MeshLayout& l, size_t t) {
  for (int turn = 0; turn < 3; ++turn) {
    bool all = true;
    for (int k = 0; k < 3; ++k)
      all = all &&
            at(l, l.indices[t * 3 + size_t(k)], 0) == m.positions[m.indices[t * 3 + size_t((k + turn) % 3)]];
    if (all) return true;
  }
  return false;
}
}  // namespace

TEST(MeshLayoutTest, FacetedShapesShareCornersAndCloseEachFaceWithItsNormal) {
  const std::vector<std::pair<const char*, std::function<MeshPtr()>>> shapes = {
      {"box",
       [] {
         return Mesh::box({1, 2, 3});
       }},
      {"sphere", [] { return Mesh::sphere(0.5f, 12); }},
      {"cylinder", [] { return Mesh::cylinder(0.5f, 2, 8); }},
      {"torus", [] { return Mesh::torus(1, 0.3f, 16, 8); }},
      {"cone", [] { return Mesh::cone(1, 2, 7); }},
      {"grid", [] { return Mesh::grid(4, 8, 4, 8); }},
  };
  for (const auto& [name, makeShape] : shapes) {
    SCOPED_TRACE(name);
    MeshPtr m = makeShape();
    MeshLayout l = flatLayout(*m);
    ASSERT_TRUE(l.flat);
    ASSERT_EQ(l.indices.size(), m->indices.size());
    // Fewer vertices than corners: at most one a face and a few more.
    EXPECT_LT(l.vertices.size() / 8, m->indices.size() / 2);
    for (size_t t = 0; t < m->indices.size() / 3; ++t) {
      ASSERT_TRUE(sameTriangle(*m, l, t)) << "triangle " << t;
      EXPECT_EQ(at(l, l.indices[t * 3 + 2], 3), m->normals[m->indices[t * 3]]) << "triangle " << t;
    }
  }
}

TEST(MeshLayoutTest, SharedLayoutKeepsEveryCornerAsItWas) {
  // A smooth-shaded ridge, with one corner listed twice (the copy shares its vertex).
  auto m = std::make_shared<Mesh>();
  m->positions = {{0, 0, 0}, {0, 1, 1}, {1, 0, 0}, {0, 1, 1}, {0, 0, 2}};
  m->uvs = {{0, 0}, {0, 1}, {1, 0}, {0, 1}, {0, 2}};
  m->indices = {0, 1, 2, 3, 4, 2};
  m->computeSmoothNormals();
  m->normals[3] = m->normals[1];
  for (MeshLayout l : {sharedLayout(*m), flatLayout(*m)}) {
    EXPECT_FALSE(l.flat);  // no face has one normal
    ASSERT_EQ(l.indices.size(), m->indices.size());
    EXPECT_EQ(l.vertices.size() / 8, 4u);
    for (size_t i = 0; i < m->indices.size(); ++i) {
      const uint32_t src = m->indices[i], v = l.indices[i];
      EXPECT_EQ(at(l, v, 0), m->positions[src]);
      EXPECT_EQ(at(l, v, 3), m->normals[src]);
      EXPECT_EQ(l.vertices[size_t(v) * 8 + 6], m->uvs[src].x);
      EXPECT_EQ(l.vertices[size_t(v) * 8 + 7], m->uvs[src].y);
    }
  }
}

TEST(MeshLayoutTest, AnIndexOutOfRangeIsNotFollowed) {
  Mesh m;
  m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  m.normals.assign(3, Vector3(0, 0, -1));
  m.indices = {0, 1, 2, 0, 2, 7};
  MeshLayout l = flatLayout(m);
  EXPECT_FALSE(l.flat);
  ASSERT_EQ(l.indices.size(), 6u);
  EXPECT_EQ(l.indices[5], 7u);
  EXPECT_EQ(l.vertices.size(), 3u * 8);
}
