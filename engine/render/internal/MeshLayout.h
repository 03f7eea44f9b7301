#pragma once
// What a mesh hands the driver: its vertices interleaved (position, normal, uv) and its indices,
// with corners that would shade alike shared. A software renderer runs the vertex shader once
// per vertex it is given, so fewer vertices are cheaper frames.
//
// A faceted mesh (every corner of a triangle has the triangle's normal) can share far more when
// the colour is taken from one corner of each face ("flat" in the shader, the last corner in GL
// and GL ES): the corners of a face then need only their positions, and the last one carries the
// face's normal. Drawn with such a shader the picture is the same as with every face's corners
// apart, since lighting depends only on the normal and fog only on the position.
#include <cstdint>
#include <vector>

namespace engine {

struct Mesh;

struct MeshLayout {
  std::vector<float> vertices;  // 8 floats a vertex: position, normal, uv
  std::vector<uint32_t> indices;
  bool flat = false;  // for a shader that takes the colour from each face's last corner
};

// Corners equal in position, normal and uv become one vertex; the triangles keep their order
// and their corners (so index ranges keep meaning the same triangles).
MeshLayout sharedLayout(const Mesh& m);
// For a flat-coloured shader: each triangle's corners turned (winding kept) so that its last
// corner carries its normal, and every other corner any vertex at its position. A mesh that is
// not faceted, or has an index out of range, gets sharedLayout instead (flat false).
MeshLayout flatLayout(const Mesh& m);

}  // namespace engine
