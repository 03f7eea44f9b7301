#include "engine/render/internal/MeshLayout.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Keys by bit pattern: corners are shared only when the shader would see the very same numbers.
template <size_t N>
struct Bits {
  std::array<uint32_t, N> w;
  bool operator==(const Bits&) const = default;
};
template <size_t N>
struct BitsHash {
  size_t operator()(const Bits<N>& b) const {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : b.w) h = (h ^ v) * 1099511628211ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};
uint32_t bitsOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

struct Corner {
  Vector3 p, n;
  Vector2 uv;
};
Corner cornerOf(const Mesh& m, uint32_t i) {
  return {m.positions[i], i < m.normals.size() ? m.normals[i] : Vector3::up(),
          i < m.uvs.size() ? m.uvs[i] : Vector2{}};
}
void put(std::vector<float>& v, const Corner& c) {
  v.insert(v.end(), {c.p.x, c.p.y, c.p.z, c.n.x, c.n.y, c.n.z, c.uv.x, c.uv.y});
}
Bits<3> key3(Vector3 v) { return {{bitsOf(v.x), bitsOf(v.y), bitsOf(v.z)}}; }
bool indicesValid(const Mesh& m) {
  for (uint32_t i : m.indices)
    if (i >= m.positions.size()) return false;
  return true;
}

}  // namespace

MeshLayout sharedLayout(const Mesh& m) {
  MeshLayout out;
  std::unordered_map<Bits<8>, uint32_t, BitsHash<8>> seen;
  std::vector<uint32_t> remap(m.positions.size(), UINT32_MAX);
  seen.reserve(m.positions.size());
  out.vertices.reserve(m.positions.size() * 8);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    Corner c = cornerOf(m, static_cast<uint32_t>(i));
    Bits<8> k{{bitsOf(c.p.x), bitsOf(c.p.y), bitsOf(c.p.z), bitsOf(c.n.x), bitsOf(c.n.y), bitsOf(c.n.z),
               bitsOf(c.uv.x), bitsOf(c.uv.y)}};
    auto [it, added] = seen.try_emplace(k, static_cast<uint32_t>(out.vertices.size() / 8));
    if (added) put(out.vertices, c);
    remap[i] = it->second;
  }
  out.indices.reserve(m.indices.size());
  // An index out of range stays out of range (the driver draws nothing for it, as before).
  for (uint32_t i : m.indices) out.indices.push_back(i < remap.size() ? remap[i] : i);
  return out;
}

MeshLayout flatLayout(const Mesh& m) {
  const size_t tris = m.indices.size() / 3;
  if (tris == 0 || m.indices.size() % 3 != 0 || !indicesValid(m)) return sharedLayout(m);
  for (size_t t = 0; t < tris; ++t) {
    Vector3 n0 = cornerOf(m, m.indices[t * 3]).n;
    for (int k = 1; k < 3; ++k)
      if (!(key3(cornerOf(m, m.indices[t * 3 + k]).n) == key3(n0))) return sharedLayout(m);
  }
  MeshLayout out;
  out.flat = true;
  // By position: the vertices made there so far (the first one also serves corners that only
  // need the position), and by position and normal the one that can close a face.
  std::unordered_map<Bits<3>, uint32_t, BitsHash<3>> anyAt;
  std::unordered_map<Bits<6>, uint32_t, BitsHash<6>> closing;
  anyAt.reserve(m.positions.size());
  closing.reserve(m.positions.size());
  auto make = [&](const Corner& c) {
    uint32_t v = static_cast<uint32_t>(out.vertices.size() / 8);
    put(out.vertices, c);
    anyAt.try_emplace(key3(c.p), v);
    Bits<3> p = key3(c.p), n = key3(c.n);
    closing.try_emplace(Bits<6>{{p.w[0], p.w[1], p.w[2], n.w[0], n.w[1], n.w[2]}}, v);
    return v;
  };
  auto closingAt = [&](const Corner& c) -> const uint32_t* {
    Bits<3> p = key3(c.p), n = key3(c.n);
    auto it = closing.find(Bits<6>{{p.w[0], p.w[1], p.w[2], n.w[0], n.w[1], n.w[2]}});
    return it == closing.end() ? nullptr : &it->second;
  };
  out.indices.reserve(m.indices.size());
  for (size_t t = 0; t < tris; ++t) {
    Corner c[3] = {cornerOf(m, m.indices[t * 3]), cornerOf(m, m.indices[t * 3 + 1]),
                   cornerOf(m, m.indices[t * 3 + 2])};
    // The closing corner: one that already has a vertex with this face's normal, else one with
    // no vertex yet, else a new vertex at the first corner.
    int last = -1;
    uint32_t closer = 0;
    for (int k = 0; k < 3 && last < 0; ++k)
      if (const uint32_t* v = closingAt(c[k])) last = k, closer = *v;
    for (int k = 0; k < 3 && last < 0; ++k)
      if (!anyAt.contains(key3(c[k].p))) last = k, closer = make(c[k]);
    if (last < 0) last = 0, closer = make(c[0]);
    uint32_t v[3];
    for (int k = 0; k < 3; ++k) {
      if (k == last) {
        v[k] = closer;
        continue;
      }
      auto it = anyAt.find(key3(c[k].p));
      v[k] = it != anyAt.end() ? it->second : make(c[k]);
    }
    // Turned so that the closing corner comes last: a, b, c -> b, c, a or c, a, b.
    const int a = (last + 1) % 3, b = (last + 2) % 3;
    out.indices.insert(out.indices.end(), {v[a], v[b], v[last]});
  }
  return out;
}

}  // namespace engine
