/*
 * Reads collision meshes from templates, registers the collider types with their fields, and
 * installs a physics world into a scene. The mesh reader is what the MeshCollider field registered
 * here uses. Installing also hands over colliders that were enabled before the world existed.
 */
#include "engine/physics/PhysicsSetup.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

// "mesh": { "vertices": [[x, y, z], ...], "triangles": [...] } | { "heightField": {...} } | { "box": [...] }
void FieldCodec<std::shared_ptr<const CollisionMesh>>::read(FieldReader& r,
                                                            std::shared_ptr<const CollisionMesh>& out) {
  if (!r.isObject()) return r.fail("expected a mesh object");
  std::shared_ptr<CollisionMesh> mesh;
  // The keys are tried in the order box, heightField, then plain vertices and triangles; once one
  // matches, the others are not read.
  if (r.has("box")) {
    Vector3 size;
    FieldReader b = r.member("box");
    FieldCodec<Vector3>::read(b, size);
    mesh = CollisionMesh::box(size);
  } else if (r.has("heightField")) {
    FieldReader h = r.member("heightField");
    // Counts left at 0 make heightField() return an empty mesh, which the valid() check below
    // turns into an error.
    int rows = 0, columns = 0;
    Vector2 cell = Vector2::one();
    std::vector<float> heights;
    FieldReader f = h.member("rows");
    FieldCodec<int>::read(f, rows);
    f = h.member("columns");
    FieldCodec<int>::read(f, columns);
    // cell is optional and defaults to one unit each way.
    if (h.has("cell")) {
      f = h.member("cell");
      FieldCodec<Vector2>::read(f, cell);
    }
    f = h.member("heights");
    FieldCodec<std::vector<float>>::read(f, heights);
    // The second number of cell is the step along z, although it is held in cell.y.
    mesh = CollisionMesh::heightField(rows, columns, cell.x, cell.y, heights);
  } else {
    mesh = std::make_shared<CollisionMesh>();
    FieldReader v = r.member("vertices");
    FieldCodec<std::vector<Vector3>>::read(v, mesh->vertices);
    FieldReader t = r.member("triangles");
    FieldCodec<std::vector<int32_t>>::read(t, mesh->triangles);
  }
  // The mesh is only checked while the reader has no error, so an earlier failure is not followed
  // by a second message about its consequences.
  if (!r.failed() && !mesh->valid()) return r.fail("the mesh has no triangles or an index out of range");
  out = std::move(mesh);
}

// Template keys:
//   Collider          center [x, y, z], isTrigger; the colliders below take these too
//   SphereCollider    radius         BoxCollider  size [x, y, z]
//   CapsuleCollider   radius, height, direction (0 x, 1 y, 2 z)
//   MeshCollider      mesh (as MeshRenderer's)
//   Collider2D        offset [x, y], isTrigger; the 2D colliders below take these too
//   BoxCollider2D     size [x, y]    CircleCollider2D  radius    PolygonCollider2D  points
void registerPhysicsComponents() {
  ComponentRegistry& r = ComponentRegistry::global();
  // center and isTrigger are listed once here, and the 3D types below take them over through
  // base<Collider>().
  r.define<Collider>("Collider").field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
  r.define<SphereCollider>("SphereCollider").base<Collider>().field("radius", &SphereCollider::radius);
  r.define<BoxCollider>("BoxCollider").base<Collider>().field("size", &BoxCollider::size);
  r.define<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
  // The field's type selects the FieldCodec specialization above, so the mesh is checked as it is
  // read.
  r.define<MeshCollider>("MeshCollider").base<Collider>().field("mesh", &MeshCollider::mesh);

  // Same pattern as in 3D: the shared fields sit on the base, and each shape adds its own.
  r.define<Collider2D>("Collider2D")
      .field("offset", &Collider2D::offset)
      .field("isTrigger", &Collider2D::isTrigger);
  r.define<BoxCollider2D>("BoxCollider2D").base<Collider2D>().field("size", &BoxCollider2D::size);
  r.define<CircleCollider2D>("CircleCollider2D")
      .base<Collider2D>()
      .field("radius", &CircleCollider2D::radius);
  r.define<PolygonCollider2D>("PolygonCollider2D")
      .base<Collider2D>()
      .field("points", &PolygonCollider2D::points);
}

PhysicsWorld& installPhysics(Scene& scene) {
  // A second call returns the existing world and skips the adoption.
  if (PhysicsWorld* w = PhysicsWorld::of(scene)) return *w;
  PhysicsWorld& world = *scene.addSystem(std::make_unique<PhysicsWorld>());
  // Colliders enabled earlier found no world in onEnable(), so they would stay unknown without
  // this walk. Those enabled later add themselves.
  world.adoptColliders(scene);
  return world;
}

}  // namespace engine
