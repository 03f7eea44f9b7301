/*
 * Builds triangle meshes from sizes or from a template description, and works out their normals
 * and bounds. The shape builders fill positions, uvs and clockwise indices, several of them
 * through lathe(), and end in finish(), which splits the triangles for the faceted look and takes
 * the bounds. FieldCodec<MeshPtr>::read() checks a description, looks it up in a cache of weak
 * pointers and calls a builder only when no live mesh has the same key. A smooth shape is built
 * faceted first and then welded back together.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

void (*Mesh::releaseHook)(uint32_t, uint32_t, uint32_t, uint32_t) = nullptr;

Mesh::~Mesh() {
  // A mesh that was never uploaded has no vertex array, and without a hook there is nobody to hand
  // the names to.
  if (gpuVao && releaseHook) releaseHook(gpuVao, gpuVbo, gpuIbo, gpuGeneration);
}

void Mesh::computeBounds() {
  hasBounds = !positions.empty();
  if (positions.empty()) {
    boundsMin = boundsMax = {};
    return;
  }
  boundsMin = boundsMax = positions[0];
  for (const Vector3& p : positions) {
    boundsMin = Vector3::min(boundsMin, p);
    boundsMax = Vector3::max(boundsMax, p);
  }
  chunks.clear();
  // Rounded up, so that a partial last chunk counts. 960 triangles are 2880 indices and 15 chunks,
  // which stays below kChunkedFrom and is drawn whole; 1000 triangles are 3000 indices and 16
  // chunks, which is cut.
  const size_t per = kChunkTriangles * 3, count = (indices.size() + per - 1) / per;
  if (count < kChunkedFrom) return;
  chunks.resize(count);
  for (size_t c = 0; c < count; ++c) {
    Chunk& ch = chunks[c];
    // An index past the end is read as the last vertex instead of reading outside positions, which
    // is not empty here. The box starts at the chunk's first corner, so it never includes the
    // origin by accident.
    ch.min = ch.max = positions[std::min<size_t>(indices[c * per], positions.size() - 1)];
    for (size_t i = c * per; i < std::min(indices.size(), (c + 1) * per); ++i) {
      const Vector3& p = positions[std::min<size_t>(indices[i], positions.size() - 1)];
      ch.min = Vector3::min(ch.min, p);
      ch.max = Vector3::max(ch.max, p);
    }
  }
}

// Gives each triangle three vertices of its own, so the indices end up as 0, 1, 2 and so on: a box
// goes from 24 vertices to 36. The old arrays are read until the end, hence the separate new ones.
// Indices must lie within positions; one or two left-over indices after the last full triangle are
// dropped.
void Mesh::makeFaceted() {
  std::vector<Vector3> p, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> idx;
  // Sized once: grown by doubling, a large mesh kept up to twice its size for its lifetime.
  size_t corners = indices.size() / 3 * 3;
  p.reserve(corners);
  n.reserve(corners);
  uv.reserve(corners);
  idx.reserve(corners);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    // Clockwise triangles seen from the front in our left-handed world.
    Vector3 fn = Vector3::cross(b - a, c - a).normalized();
    for (int k = 0; k < 3; ++k) {
      uint32_t src = indices[i + k];
      idx.push_back(static_cast<uint32_t>(p.size()));
      p.push_back(positions[src]);
      n.push_back(fn);
      // A vertex without a uv gets zero, so uvs ends up exactly as long as positions.
      uv.push_back(src < uvs.size() ? uvs[src] : Vector2{});
    }
  }
  positions = std::move(p);
  normals = std::move(n);
  uvs = std::move(uv);
  indices = std::move(idx);
}

// Sums the face normals at each vertex and normalizes at the end. The cross product is left at its
// full length, twice the triangle's area, so large triangles weigh more than small ones. Only
// triangles that share a vertex index are blended; corners that merely lie at the same place are
// not.
void Mesh::computeSmoothNormals() {
  normals.assign(positions.size(), Vector3{});
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    Vector3 fn = Vector3::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) normals[indices[i + k]] += fn;
  }
  for (Vector3& v : normals) v = v.normalized();
}

namespace {
MeshPtr finish(MeshPtr m, bool smooth = false) {
  if (m->uvs.size() != m->positions.size()) m->uvs.resize(m->positions.size());
  if (smooth)
    m->computeSmoothNormals();
  else
    m->makeFaceted();
  // Taken last, from the vertices and indices the mesh will be drawn with, since makeFaceted()
  // replaces both.
  m->computeBounds();
  return m;
}
// Adds a quad a-b-c-d (clockwise seen from the front).
void quadIdx(std::vector<uint32_t>& idx, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // The quad is cut along a-c: corners 0, 1, 2, 3 give the triangles 0, 1, 2 and 0, 2, 3, both
  // with the quad's own winding.
  idx.insert(idx.end(), {a, b, c, a, c, d});
}
// A surface of revolution about y: profile points (radius, y), from bottom to top.
MeshPtr lathe(const std::vector<Vector2>& profile, int segments, bool capBottom, bool capTop) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  const int rings = static_cast<int>(profile.size());
  // Each ring holds segments + 1 points. The last lies on the first but has u = 1 instead of 0, so
  // the texture does not run backwards across the closing segment. A cylinder of 16 segments thus
  // has two rings of 17 points, and at() must step by segments + 1.
  for (int i = 0; i < rings; ++i)
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * mathf::kPi * s / segments;
      m->positions.push_back({profile[i].x * std::cos(a), profile[i].y, profile[i].x * std::sin(a)});
      m->uvs.push_back({float(s) / segments, float(i) / std::max(rings - 1, 1)});
    }
  auto at = [&](int i, int s) { return static_cast<uint32_t>(i * (segments + 1) + s); };
  for (int i = 0; i + 1 < rings; ++i)
    for (int s = 0; s < segments; ++s)
      quadIdx(m->indices, at(i, s), at(i + 1, s), at(i + 1, s + 1), at(i, s + 1));
  // Closes an end ring with a fan around a new centre vertex. A ring of radius 0 is already a
  // point and needs none. The two windings are opposite so that the top faces up and the bottom
  // faces down.
  auto cap = [&](int ring, bool top) {
    if (profile[ring].x <= 0) return;
    uint32_t c = static_cast<uint32_t>(m->positions.size());
    m->positions.push_back({0, profile[ring].y, 0});
    m->uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
      if (top)
        m->indices.insert(m->indices.end(), {c, at(ring, s + 1), at(ring, s)});
      else
        m->indices.insert(m->indices.end(), {c, at(ring, s), at(ring, s + 1)});
    }
  };
  if (capBottom) cap(0, false);
  if (capTop) cap(rings - 1, true);
  return m;
}
}  // namespace

MeshPtr Mesh::box(Vector3 s) {
  auto m = std::make_shared<Mesh>();
  Vector3 h = s * 0.5f;
  // Each face: origin corner, u edge, v edge (clockwise from the outside).
  const Vector3 faces[6][3] = {
      {{-h.x, -h.y, -h.z}, {0, s.y, 0}, {s.x, 0, 0}},  // front (-z)
      {{h.x, -h.y, h.z}, {0, s.y, 0}, {-s.x, 0, 0}},   // back (+z)
      {{-h.x, -h.y, h.z}, {0, s.y, 0}, {0, 0, -s.z}},  // left (-x)
      {{h.x, -h.y, -h.z}, {0, s.y, 0}, {0, 0, s.z}},   // right (+x)
      {{-h.x, h.y, -h.z}, {0, 0, s.z}, {s.x, 0, 0}},   // top (+y)
      {{-h.x, -h.y, h.z}, {0, 0, -s.z}, {s.x, 0, 0}},  // bottom (-y)
  };
  for (auto& f : faces) {
    uint32_t b = static_cast<uint32_t>(m->positions.size());
    // Goes from the origin corner along f[1], across along f[2] and back, so the texture's v
    // follows f[1] and its u follows f[2]. For a box of size 2 the front face is (-1, -1, -1),
    // (-1, 1, -1), (1, 1, -1), (1, -1, -1).
    m->positions.insert(m->positions.end(), {f[0], f[0] + f[1], f[0] + f[1] + f[2], f[0] + f[2]});
    m->uvs.insert(m->uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quadIdx(m->indices, b, b + 1, b + 2, b + 3);
  }
  return finish(m);
}

MeshPtr Mesh::sphere(float r, int seg) {
  std::vector<Vector2> prof;
  // The profile spans half a turn, so half the segments keep the steps even: 16 segments give 8
  // steps of 22.5 degrees, from -90 at the bottom pole to 90 at the top.
  int rings = std::max(seg / 2, 3);
  for (int i = 0; i <= rings; ++i) {
    float a = -mathf::kPi / 2 + mathf::kPi * i / rings;
    prof.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // The cosine of a quarter turn is not exactly zero in floats; setting it closes the poles to a
  // true point.
  prof.front().x = 0;
  prof.back().x = 0;
  return finish(lathe(prof, seg, false, false));
}

MeshPtr Mesh::cylinder(float r, float h, int seg) {
  return finish(lathe({{r, -h / 2}, {r, h / 2}}, seg, true, true));
}

MeshPtr Mesh::cone(float r, float h, int seg) {
  // The tip has radius 0, so only the base needs a cap.
  return finish(lathe({{r, -h / 2}, {0, h / 2}}, seg, true, false));
}

MeshPtr Mesh::capsule(float r, float h, int seg) {
  // A height too small for the two round ends is raised to 2 * r, which gives a sphere; otherwise
  // half would be negative and the ends would cross.
  h = std::max(h, 2 * r);
  std::vector<Vector2> prof;
  int q = std::max(seg / 4, 2);
  // The distance from the centre to where each round end starts. With r = 0.5 and h = 2 it is 0.5:
  // the lower arc runs from y = -1 to -0.5, the upper from 0.5 to 1, and lathe() joins the two
  // arcs with the straight wall.
  float half = h / 2 - r;
  for (int i = 0; i <= q; ++i) {
    float a = -mathf::kPi / 2 + (mathf::kPi / 2) * i / q;
    prof.push_back({r * std::cos(a), -half + r * std::sin(a)});
  }
  for (int i = 0; i <= q; ++i) {
    float a = (mathf::kPi / 2) * i / q;
    prof.push_back({r * std::cos(a), half + r * std::sin(a)});
  }
  prof.front().x = 0;
  prof.back().x = 0;
  return finish(lathe(prof, seg, false, false));
}

MeshPtr Mesh::torus(float R, float r, int seg, int sides) {
  auto m = std::make_shared<Mesh>();
  seg = std::max(seg, 3);
  sides = std::max(sides, 3);
  // The outer loop goes round the ring and the inner one round the tube, both one step past the
  // full turn so that the seams have their own uvs. With R = 2 and r = 0.5 the distance from the
  // axis varies between 1.5 and 2.5.
  for (int i = 0; i <= seg; ++i) {
    float a = 2 * mathf::kPi * i / seg;
    for (int j = 0; j <= sides; ++j) {
      float b = 2 * mathf::kPi * j / sides;
      float rr = R + r * std::cos(b);
      m->positions.push_back({rr * std::cos(a), r * std::sin(b), rr * std::sin(a)});
      m->uvs.push_back({float(i) / seg, float(j) / sides});
    }
  }
  auto at = [&](int i, int j) { return static_cast<uint32_t>(i * (sides + 1) + j); };
  for (int i = 0; i < seg; ++i)
    for (int j = 0; j < sides; ++j)
      quadIdx(m->indices, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  return finish(m);
}

MeshPtr Mesh::grid(float w, float d, int cx, int cz) {
  auto m = std::make_shared<Mesh>();
  // At least one cell keeps the divisions below from dividing by zero; the upper limit bounds the
  // mesh to 512 * 512 * 6 = 1572864 vertices after finish().
  cx = std::clamp(cx, 1, 512);
  cz = std::clamp(cz, 1, 512);
  for (int z = 0; z <= cz; ++z)
    for (int x = 0; x <= cx; ++x) {
      m->positions.push_back({-w / 2 + w * x / cx, 0, -d / 2 + d * z / cz});
      m->uvs.push_back({float(x) / cx, float(z) / cz});
    }
  auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (cx + 1) + x); };
  for (int z = 0; z < cz; ++z)
    for (int x = 0; x < cx; ++x) quadIdx(m->indices, at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z));
  return finish(m);
}

MeshPtr Mesh::plane(float w, float d) { return grid(w, d, 1, 1); }

MeshPtr Mesh::quad(float w, float h) {
  auto m = std::make_shared<Mesh>();
  m->positions = {{-w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, h / 2, 0}, {w / 2, -h / 2, 0}};
  m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return finish(m);
}

MeshPtr Mesh::heightField(int rows, int cols, float cellX, float cellZ, const std::vector<float>& heights) {
  auto m = std::make_shared<Mesh>();
  // Fewer than two points a side make no cell, and the uvs divide by cols - 1 and rows - 1.
  rows = std::max(rows, 2);
  cols = std::max(cols, 2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Heights are stored row by row: with 4 columns, row 2 column 1 is heights[9]. Heights
      // missing at the end count as 0.
      size_t i = size_t(r) * cols + c;
      m->positions.push_back({c * cellX, i < heights.size() ? heights[i] : 0.0f, r * cellZ});
      m->uvs.push_back({float(c) / (cols - 1), float(r) / (rows - 1)});
    }
  auto at = [&](int r, int c) { return static_cast<uint32_t>(r * cols + c); };
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c)
      quadIdx(m->indices, at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c + 1));
  return finish(m);
}

// ---- template descriptions --------------------------------------------------------------------

void FieldCodec<MeshPtr>::read(FieldReader& r, MeshPtr& out) {
  // Weak pointers leave the ownership to the users of a mesh: once the last one lets go it is
  // freed, lock() gives null and the next read builds it again under the same key.
  static std::map<std::string, std::weak_ptr<Mesh>>
      cache;  // kept across resets: by description, the same in every test
  if (r.isNull()) {
    out = nullptr;
    return;
  }
  if (!r.isObject()) {
    r.fail("expected a mesh description such as { \"box\": [1, 1, 1] }");
    return;
  }
  int segments = 16;
  bool smooth = false;
  std::string shape;
  std::string key;
  // Options and shape may come in any order: the first key that is not an option names the shape,
  // and a second such key is an error.
  for (const std::string& k : r.keys()) {
    FieldReader m = r.member(k);
    if (k == "segments") {
      FieldCodec<int>::read(m, segments);
      if (segments > 1024) m.fail("at most 1024 segments (got " + std::to_string(segments) + ")");
    } else if (k == "smooth")
      m.read(smooth);
    else if (shape.empty())
      shape = k;
    else {
      m.fail("a mesh has one shape (found '" + shape + "' and '" + k + "')");
      return;
    }
  }
  if (shape.empty()) {
    r.fail("a mesh needs a shape");
    return;
  }
  FieldReader v = r.member(shape);
  float f[4] = {0, 0, 0, 0};
  // Reads the shape's sizes into f. A bare number counts as a list of one, so a sphere's 0.5 lands
  // in f[0], while a box given as 2 is refused because it needs three numbers.
  auto floats = [&](size_t lo, size_t hi) {
    if (v.isNumber()) {
      double d = 0;
      v.read(d);
      f[0] = static_cast<float>(d);
      return lo <= 1;
    }
    return v.readFloats(f, lo, hi);
  };
  // Counts from 129 to 1024 are accepted but built with 128. Clamping before the key is made lets
  // descriptions with 200 and 128 segments share one mesh.
  segments = std::clamp(segments, 3, 128);
  MeshPtr made;
  key = shape + ":" + std::to_string(segments) + (smooth ? "s" : "f") + ":";
  if (shape == "heightField") {
    if (!v.isObject()) {
      v.fail("expected { rows, columns, cell, heights }");
      return;
    }
    int rows = 0, cols = 0;
    Vector2 cell{1, 1};
    std::vector<float> heights;
    FieldReader rr = v.member("rows"), cc = v.member("columns"), ce = v.member("cell"),
                hh = v.member("heights");
    FieldCodec<int>::read(rr, rows);
    FieldCodec<int>::read(cc, cols);
    if (v.has("cell")) FieldCodec<Vector2>::read(ce, cell);
    FieldCodec<std::vector<float>>::read(hh, heights);
    if (r.failed()) return;
    // The two minimums are tested first, so both counts are positive when they are multiplied, and
    // the product is taken in size_t rather than int.
    if (rows < 2 || cols < 2 || heights.size() != size_t(rows) * cols) {
      v.fail("a height field needs rows, columns >= 2 and rows * columns heights");
      return;
    }
    made = Mesh::heightField(rows, cols, cell.x, cell.y, heights);
    if (smooth) made->computeSmoothNormals();
    out = made;
    return;  // height fields are not shared: each carries its own data
  }
  struct Shape {
    const char* name;
    size_t lo, hi;
  } shapes[] = {{"box", 3, 3},   {"sphere", 1, 1}, {"cylinder", 2, 2}, {"capsule", 2, 2}, {"cone", 2, 2},
                {"torus", 2, 2}, {"plane", 2, 2},  {"quad", 2, 2},     {"grid", 4, 4}};
  const Shape* found = nullptr;
  for (auto& s : shapes)
    if (shape == s.name) found = &s;
  if (!found) {
    v.fail("unknown mesh shape '" + shape + "'");
    return;
  }
  if (!floats(found->lo, found->hi)) {
    if (!r.failed()) v.fail("wrong sizes for a " + shape);
    return;
  }
  // Sizes the shape does not use stay 0, so a faceted sphere of radius 0.5 has the key
  // "sphere:16f:0.500000,0.000000,0.000000,0.000000,". Sizes that print alike to six decimals
  // share a mesh.
  for (int i = 0; i < 4; ++i) key += std::to_string(f[i]) + ",";
  if (auto cached = cache[key].lock()) {
    out = cached;
    return;
  }
  if (shape == "box")
    made = Mesh::box({f[0], f[1], f[2]});
  else if (shape == "sphere")
    made = Mesh::sphere(f[0], segments);
  else if (shape == "cylinder")
    made = Mesh::cylinder(f[0], f[1], segments);
  else if (shape == "capsule")
    made = Mesh::capsule(f[0], f[1], segments);
  else if (shape == "cone")
    made = Mesh::cone(f[0], f[1], segments);
  else if (shape == "torus")
    made = Mesh::torus(f[0], f[1], std::max(segments, 3), std::max(segments / 2, 3));
  else if (shape == "plane")
    made = Mesh::plane(f[0], f[1]);
  else if (shape == "quad")
    made = Mesh::quad(f[0], f[1]);
  else
    made = Mesh::grid(f[0], f[1], static_cast<int>(f[2]), static_cast<int>(f[3]));
  if (smooth) {
    // Smooth shading needs shared vertices: rebuild the index welding by position.
    std::vector<Vector3> p;
    // Each corner is mapped to the first kept point that lies approximately at the same place, or
    // becomes a new one: the 36 corners of a box weld to 8. The search is linear, so its cost
    // grows with corners times distinct points.
    std::vector<uint32_t> idx;
    for (uint32_t i : made->indices) {
      Vector3 q = made->positions[i];
      uint32_t k = 0;
      for (; k < p.size(); ++k)
        if (Vector3::approximately(p[k], q)) break;
      if (k == p.size()) p.push_back(q);
      idx.push_back(k);
    }
    made->positions = std::move(p);
    made->indices = std::move(idx);
    // Corners with different uvs have been merged, and a smooth shape carries zero uvs throughout.
    // The bounds and chunks from finish() still hold, to within the welding tolerance, because the
    // triangles keep their order and places.
    made->uvs.assign(made->positions.size(), Vector2{});
    made->computeSmoothNormals();
  }
  made->key = key;
  cache[key] = made;
  out = made;
}

}  // namespace engine
