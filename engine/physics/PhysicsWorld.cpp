/*
 * Keeps enabled colliders in a Bullet collision world, answers queries against it and turns
 * trigger overlaps into enter and exit hooks. Once per frame beforeUpdate brings the bodies up to
 * date with their transforms, then updateContacts narrows the broadphase pairs to touching ones
 * and compares them with the previous sorted list. Body revisions let a pair reuse its last shape
 * test. A collider moved in steps goes through updateContactsOf instead, which edits the same
 * contact list. 2D colliders sit in a plain list outside Bullet.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/internal/BulletBody.h"

namespace engine {

using physics_detail::Body;
using physics_detail::fromBt;
using physics_detail::toBt;

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {

// An object whose user pointer was never set, such as the local probe objects below, gives null,
// so the filters test for it.
Collider* colliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

// Colliders of one object, or of an object and its descendants, move as one body: no contacts.
bool sameBody(const Collider& a, const Collider& b) {
  // Asked in both directions because either collider may be the ancestor. Two siblings under one
  // parent match neither way and can still be in contact.
  return a.transform().isChildOf(&b.transform()) || b.transform().isChildOf(&a.transform());
}

bool accepts(const Collider* c, uint32_t mask, bool includeTriggers) {
  return c && (mask & layers::bit(c->layer())) != 0 && (includeTriggers || !c->isTrigger);
}

// Broadphase pairs are kept only where a contact can happen: a trigger on one side, two
// different objects, no triangle mesh (meshes are scenery: queries see them, contacts do not).
// Queries do not go through pairs, so they still see everything.
struct ContactPairFilter : btOverlapFilterCallback {
  // Bullet asks this when a pair is about to be created, not on every frame. A later change of
  // isTrigger therefore needs the body taken out and put back, which syncOne does.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Collider* a = colliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Collider* b = colliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || sameBody(*a, *b)) return false;
    if (a->shape() == ColliderShape::Mesh || b->shape() == ColliderShape::Mesh) return false;
    return a->isTrigger || b->isTrigger;
  }
};

// Collects contact points between two objects: whether they touch, and the deepest point seen
// from the first object.
struct PairProbe : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* first = nullptr;
  bool touching = false;
  float deepest = 0;  // most negative distance
  btVector3 normal{0, 0, 0};
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = cp.getDistance();
    // A positive distance is a gap between the shapes; exactly 0 counts as touching.
    if (d > 0) return 0;
    // The first point is taken whatever its depth. Without that test a contact at distance 0 would
    // never beat the initial 0 and would leave the normal unset.
    if (!touching || d < deepest) {
      deepest = d;
      // The manifold normal lies on the second object and points at the first.
      normal = w0->getCollisionObject() == first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    touching = true;
    return 0;
  }
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  uint32_t mask = 0;
  bool triggers = true;
  std::vector<Collider*>* found = nullptr;
  // Replaces Bullet's own group and mask test, so the layer mask and the trigger flag alone decide
  // what is found.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    return o != query && accepts(colliderOf(o), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand over the two objects in either order, so the one that is not the query is
    // picked.
    const btCollisionObject* other =
        w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = colliderOf(other);
    // One collider can report several contact points; the search keeps it in the list once.
    if (c && std::find(found->begin(), found->end(), c) == found->end()) found->push_back(c);
    return 0;
  }
};

struct RayProbe : btCollisionWorld::RayResultCallback {
  uint32_t mask = 0;
  bool triggers = true;
  btVector3 normal{0, 0, 0};
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accepts(colliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // The closest fraction starts at 1, the far end of the ray, and shrinks with each accepted
    // hit. Returning it tells Bullet how much of the ray is still of interest.
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // Some shapes report their normal in local space; the object's rotation turns it into a world
    // normal.
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (4.4 MB, made up
// front); a course has tens of bodies touching at once, and a full pool falls back to the heap.
btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// The older serial fills the high half, so sorting by key orders pairs by older collider, then by
// younger. Serials 3 and 7 give 3 * 2^32 + 7. The arguments must come in ascending order, or one
// pair would have two keys.
uint64_t pairKey(uint64_t lo, uint64_t hi) { return (lo << 32) ^ hi; }

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The order of the Bullet members matters: world is built from the three above it and, as members
// are destroyed in reverse, goes before them.
struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{smallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  ContactPairFilter filter;

  std::vector<Collider*> colliders;      // enabled, in the world or waiting for a usable shape
  std::vector<Collider2D*> colliders2D;  // enabled

  struct Contact {
    uint64_t key;
    Ref<Collider> lo, hi;  // lo is the older collider
  };
  // Result of the last shape test of a pair, valid while both bodies still have the revisions
  // noted here. A seen of 0 marks an entry that was just created, as updateCount is at least 1 by
  // the time it is stored.
  struct PairState {
    uint32_t revLo = 0, revHi = 0;
    bool touching = false;
    uint32_t seen = 0;
  };
  std::vector<Contact> contacts;      // sorted by key
  std::vector<Contact> pendingExits;  // ended by a disable or a destruction
  std::unordered_map<uint64_t, PairState> pairs;
  uint32_t updateCount = 0;
  ContactStats stats;

  Impl() { world.getPairCache()->setOverlapFilterCallback(&filter); }

  // Ended and new pairs between two lists sorted by key.
  static void changes(const std::vector<Contact>& before, const std::vector<Contact>& now,
                      std::vector<Contact>& exits, std::vector<Contact>& enters);
  // Hooks for ended pairs, then for new ones; of a pair, the older collider's object first.
  static void deliverAll(const std::vector<Contact>& exits, const std::vector<Contact>& enters);

  // Does nothing for a body already in the world or without a usable shape, so callers need not
  // check. The trigger flag is noted because the pair filter will judge the body by it.
  void insert(Collider& c) {
    Body& b = *c.body_;
    if (b.inWorld || !b.usable) return;
    b.triggerInWorld = c.isTrigger;
    world.addCollisionObject(&b.object);
    b.inWorld = true;
    // Must follow addCollisionObject, which creates the broadphase handle that setBounds writes
    // to.
    setBounds(b);
    // A new revision makes cached results for this body's pairs stale, so they are tested again.
    ++b.revision;
  }
  void setBounds(Body& b) {
    b.boundsMoved = false;
    btVector3 lo, hi;
    b.broadphaseBounds(lo, hi);
    broadphase.setAabb(b.object.getBroadphaseHandle(), lo, hi, &dispatcher);
  }
  // Takes the body out of Bullet but leaves the contact list alone; remove ends the contacts
  // itself through endContactsOf.
  void extract(Collider& c) {
    Body& b = *c.body_;
    if (!b.inWorld) return;
    world.removeCollisionObject(&b.object);
    b.inWorld = false;
  }

  void endContactsOf(const Collider& c) {
    // The ended contacts are parked in pendingExits and no hook runs here; the next updateContacts
    // delivers them. remove_if keeps the order of the rest, so the list stays sorted by key.
    auto it = std::remove_if(contacts.begin(), contacts.end(), [&](Contact& k) {
      if (k.lo.rawPointer() != &c && k.hi.rawPointer() != &c) return false;
      pendingExits.push_back(k);
      return true;
    });
    contacts.erase(it, contacts.end());
  }

  void sync() {
    const size_t n = colliders.size();
    for (size_t i = 0; i < n; ++i) {
      // The walk is bound by memory latency: ask for the next colliders' lines early.
      if (i + 2 < n) __builtin_prefetch(colliders[i + 2]);
      if (i + 1 < n) __builtin_prefetch(colliders[i + 1]->body_.get());
      syncOne(*colliders[i]);
    }
  }
  void syncOne(Collider& c) {
    Body& b = *c.body_;
    b.sync();
    // The collider stays in the colliders list, so a later sync puts it back once its shape is
    // usable.
    if (!b.usable) {
      extract(c);
      return;
    }
    // After this the body is no longer in the world, so the branch below inserts it again with the
    // new flag.
    if (b.inWorld && b.triggerInWorld != c.isTrigger) extract(c);  // pairs must be rebuilt
    if (!b.inWorld) {
      insert(c);
    } else if (b.boundsMoved) {
      setBounds(b);
    }
  }

  bool touching(Collider& lo, Collider& hi) {
    return touching(lo.body_->object, *lo.body_, lo.shape() == ColliderShape::Mesh, hi);
  }
  // Whether the shape of a (placed as oa, with body a's shape) touches collider b where the
  // world has it.
  bool touching(btCollisionObject& oa, const Body& a, bool aMesh, Collider& b) {
    btCollisionObject& ob = b.body_->object;
    if (!aMesh && b.shape() != ColliderShape::Mesh) {
      // Bounding spheres apart: no turn of either shape can make them touch.
      float reach = a.boundRadius + b.body_->boundRadius;
      if ((oa.getWorldTransform().getOrigin() - ob.getWorldTransform().getOrigin()).length2() > reach * reach)
        return false;
    }
    btVector3 aMin, aMax, bMin, bMax;
    oa.getCollisionShape()->getAabb(oa.getWorldTransform(), aMin, aMax);
    ob.getCollisionShape()->getAabb(ob.getWorldTransform(), bMin, bMax);
    // Second cheap rejection, and the first one for meshes; only pairs with overlapping boxes pay
    // for the exact test.
    if (!TestAabbAgainstAabb2(aMin, aMax, bMin, bMax)) return false;
    PairProbe probe;
    probe.first = &oa;
    world.contactPairTest(&oa, &ob, probe);
    return probe.touching;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Bodies belong to their colliders, which may outlive this world. They are taken out while the
// Bullet world still exists, and the cleared back pointers keep a later disable or destructor from
// calling into a dead world.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : impl_->colliders) {
    impl_->extract(*c);
    c->world_ = nullptr;
  }
  for (Collider2D* c : impl_->colliders2D) c->world_ = nullptr;
}

// Adding twice is harmless, and a collider held by another world leaves that one first, so it is
// in one world at a time.
void PhysicsWorld::add(Collider& c) {
  if (c.world_ == this) return;
  if (c.world_) c.world_->remove(c);
  c.world_ = this;
  impl_->colliders.push_back(&c);
  Body& b = *c.body_;
  b.sync(false);  // a mesh set just after the collider was added is not an error yet
  // Without a usable shape the collider just waits in the list; each sync tries again.
  if (b.usable) impl_->insert(c);
}

// Runs on disable and again from the destructor; the second call finds world_ already cleared or
// is skipped. Contacts it was part of end here, but their exit hooks wait for the next
// updateContacts.
void PhysicsWorld::remove(Collider& c) {
  if (c.world_ != this) return;
  impl_->extract(c);
  auto& v = impl_->colliders;
  v.erase(std::remove(v.begin(), v.end(), &c), v.end());
  impl_->endContactsOf(c);
  c.world_ = nullptr;
}

void PhysicsWorld::add(Collider2D& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  impl_->colliders2D.push_back(&c);
}

void PhysicsWorld::remove(Collider2D& c) {
  if (c.world_ != this) return;
  auto& v = impl_->colliders2D;
  v.erase(std::remove(v.begin(), v.end(), &c), v.end());
  c.world_ = nullptr;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::collider2DCount() const { return static_cast<int>(impl_->colliders2D.size()); }

void PhysicsWorld::beforeUpdate(Scene&) {
  // Must come before the contact update, whose shape tests use the poses stored in the bodies.
  syncTransforms();
  updateContacts();
}

void PhysicsWorld::syncTransforms() { impl_->sync(); }

void PhysicsWorld::syncTransform(Collider& c) {
  if (c.world_ == this) impl_->syncOne(c);
}

namespace {
void adoptTree(Transform& t, std::vector<Collider*>& out3, std::vector<Collider2D*>& out2) {
  SceneObject& o = t.object();
  // Stopping here skips the whole subtree, since nothing below an inactive object is active in the
  // hierarchy.
  if (!o.isAlive() || !o.activeInHierarchy()) return;
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* c3 = dynamic_cast<Collider*>(c.get()))
      out3.push_back(c3);
    else if (auto* c2 = dynamic_cast<Collider2D*>(c.get()))
      out2.push_back(c2);
  }
  for (Transform* child : t.children()) adoptTree(*child, out3, out2);
}
}  // namespace

// Gathers the colliders of the whole scene first and registers them afterwards. Those already in
// this world are ignored by add, so calling it again adds no duplicates.
void PhysicsWorld::adoptColliders(Scene& scene) {
  std::vector<Collider*> found3;
  std::vector<Collider2D*> found2;
  for (SceneObject* root : scene.roots()) adoptTree(root->transform(), found3, found2);
  for (Collider* c : found3) add(*c);
  for (Collider2D* c : found2) add(*c);
}

// --- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, bool includeTriggers) const {
  float len = direction.magnitude();
  // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths. A
  // direction too short to normalise finds nothing.
  if (!std::isfinite(len) || len < 1e-8f || !(maxDistance > 0) || !finite(origin)) return false;
  // Bullet needs a finite end point, so an infinite ray is cut at 1e6 units.
  float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  // Dividing by len means the direction need not be a unit vector. Direction (0, 0, 2) with a
  // maxDistance of 10 ends 10 units along z, and a hit at fraction 0.25 then has a distance of
  // 2.5.
  Vector3 to = origin + direction * (reach / len);
  RayProbe probe;
  probe.mask = layerMask;
  probe.triggers = includeTriggers;
  // With no flags set Bullet does not filter back faces, so a mesh triangle can be hit from either
  // side.
  probe.m_flags = 0;
  impl_->world.rayTest(toBt(origin), toBt(to), probe);
  if (!probe.hasHit()) return false;
  float f = probe.m_closestHitFraction;
  hit.point = origin + (to - origin) * f;
  // A zero normal is passed on as it is, since normalising it would divide by zero.
  hit.normal = fromBt(probe.normal.length2() > 0 ? probe.normal.normalized() : probe.normal);
  hit.distance = reach * f;
  hit.collider = colliderOf(probe.m_collisionObject);
  return true;
}

// Fills results with up to capacity colliders that touch the sphere and returns how many were
// written. Bad arguments, NaN included, give 0.
int PhysicsWorld::overlapSphere(Vector3 center, float radius, Collider** results, int capacity,
                                uint32_t layerMask, bool includeTriggers) const {
  if (!results || capacity <= 0 || !(radius >= 0) || !std::isfinite(radius) || !finite(center)) return 0;
  // A radius of 0 is allowed and acts as a tiny sphere, close to a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  std::vector<Collider*> found;
  SphereOverlap probe;
  probe.query = &query;
  probe.mask = layerMask;
  probe.triggers = includeTriggers;
  probe.found = &found;
  impl_->world.contactTest(&query, probe);
  // Sorting by creation order makes the result independent of Bullet's visiting order. If five are
  // found and capacity is 3, the three oldest are returned and nothing tells the caller that two
  // were left out.
  std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
  int n = std::min(capacity, static_cast<int>(found.size()));
  for (int i = 0; i < n; ++i) results[i] = found[static_cast<size_t>(i)];
  return n;
}

bool PhysicsWorld::computePenetration(Collider& a, Vector3 posA, Quaternion rotA, Collider& b, Vector3 posB,
                                      Quaternion rotB, Vector3& direction, float& distance) {
  // Cleared before any early return, so a false result comes with a zero direction and distance.
  direction = {};
  distance = 0;
  if (!finite(posA) || !finite(posB)) return false;
  Vector3 pa, sa, pb, sb;
  Quaternion ra, rb;
  // Only the scale is used from the transforms; position and rotation come from the arguments.
  physics_detail::worldPose(a.transform(), pa, ra, sa);
  physics_detail::worldPose(b.transform(), pb, rb, sb);
  Body& ba = *a.body_;
  Body& bb = *b.body_;
  if (!ba.ensureShape(sa) || !bb.ensureShape(sb)) return false;
  // Probe copies at the asked poses: the colliders' own objects stay where the world has them.
  btCollisionObject oa, ob;
  oa.setCollisionShape(ba.shape.get());
  ob.setCollisionShape(bb.shape.get());
  oa.setWorldTransform(ba.placed(posA, rotA, sa));
  ob.setWorldTransform(bb.placed(posB, rotB, sb));
  PairProbe probe;
  probe.first = &oa;
  // kept across resets: a scratch world for one pair at a time, emptied after each probe
  static btDefaultCollisionConfiguration config(smallPools());
  static btCollisionDispatcher dispatcher(&config);
  static btDbvtBroadphase broadphase;
  static btCollisionWorld world(&dispatcher, &broadphase, &config);
  world.contactPairTest(&oa, &ob, probe);
  // Shapes that merely touch, with a depth of 0, are not penetrating and give false.
  if (!probe.touching || probe.deepest >= 0 || probe.normal.length2() < 1e-12f) return false;
  // The probe's normal points from b towards a, so moving a by direction * distance pushes it out
  // at the deepest point. A deepest value of -0.2 gives a distance of 0.2.
  direction = fromBt(probe.normal.normalized());
  distance = -probe.deepest;
  return true;
}

// --- contacts --------------------------------------------------------------------------------

size_t PhysicsWorld::contactCount() const { return impl_->contacts.size(); }
PhysicsWorld::ContactStats PhysicsWorld::lastContactStats() const { return impl_->stats; }

bool PhysicsWorld::inContact(const Collider& a, const Collider& b) const {
  // Putting the older serial first makes the answer the same for either order of arguments.
  uint64_t lo = std::min(a.serial(), b.serial()), hi = std::max(a.serial(), b.serial());
  uint64_t key = pairKey(lo, hi);
  for (auto& k : impl_->contacts)
    if (k.key == key && k.lo && k.hi) return true;
  return false;
}

namespace {
void deliver(SceneObject& to, Collider& other, bool enter) {
  // Hooks may add, remove or destroy components, so the walk runs over a copy of references. Each
  // is checked again just before its call, and delivery stops once the other collider is gone.
  std::vector<Ref<Component>> receivers;
  for (auto& c : to.components()) receivers.emplace_back(c.get());
  Ref<Collider> otherRef(&other);
  for (auto& r : receivers) {
    if (!otherRef) return;
    if (!r || !r->isActiveAndEnabled()) continue;
    if (enter)
      ComponentHooks::triggerEnter(*r, other);
    else
      ComponentHooks::triggerExit(*r, other);
  }
}
}  // namespace

// Finds the pairs touching now, compares them with the stored list and runs the hooks. Bodies must
// be synced first. Pairs of step-moved colliders are carried over rather than tested.
void PhysicsWorld::updateContacts() {
  Impl& m = *impl_;
  ++m.updateCount;
  m.world.computeOverlappingPairs();

  std::vector<Impl::Contact> current;
  btBroadphasePairArray& pairs = m.world.getPairCache()->getOverlappingPairArray();
  m.stats = {};
  m.stats.candidatePairs = pairs.size();
  for (int i = 0; i < pairs.size(); ++i) {
    Collider* a = colliderOf(static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject));
    Collider* b = colliderOf(static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
    // Repeated although the filter asked it already, because objects may have been reparented
    // since the pair was created.
    if (!a || !b || sameBody(*a, *b)) continue;
    if (a->contactsInSteps || b->contactsInSteps) continue;  // tested in the owner's steps
    if (a->serial() > b->serial()) std::swap(a, b);
    uint64_t key = pairKey(a->serial(), b->serial());
    Impl::PairState& st = m.pairs[key];
    uint32_t ra = a->body_->revision, rb = b->body_->revision;
    // A shape test runs only for a new pair or after either body's revision changed; two resting
    // bodies cost a map lookup.
    if (st.seen == 0 || st.revLo != ra || st.revHi != rb) {
      st.touching = m.touching(*a, *b);
      ++m.stats.shapeTests;
      st.revLo = ra;
      st.revHi = rb;
    }
    st.seen = m.updateCount;
    if (st.touching) current.push_back({key, Ref<Collider>(a), Ref<Collider>(b)});
  }
  // The contacts of colliders tested in their owners' steps stand as the last step left them.
  for (const Impl::Contact& k : m.contacts)
    if ((k.lo && k.lo->contactsInSteps) || (k.hi && k.hi->contactsInSteps)) current.push_back(k);
  std::sort(current.begin(), current.end(), [](auto& x, auto& y) { return x.key < y.key; });
  // Every 64th update drops cached pairs that were not seen in this one, so the map does not grow
  // with pairs that have drifted apart.
  if ((m.updateCount & 63u) == 0)
    for (auto it = m.pairs.begin(); it != m.pairs.end();)
      it = it->second.seen == m.updateCount ? std::next(it) : m.pairs.erase(it);

  // Taking the list leaves pendingExits empty, so contacts ended by a disable inside a hook below
  // collect there for the next update. Exits found by changes are appended after the pending ones.
  std::vector<Impl::Contact> exits = std::move(m.pendingExits);
  m.pendingExits.clear();
  std::vector<Impl::Contact> enters;
  Impl::changes(m.contacts, current, exits, enters);
  // The new list is stored before any hook runs, so inContact called from a hook sees the current
  // state and a disable there edits the right list.
  m.contacts = std::move(current);
  Impl::deliverAll(exits, enters);
}

// Same comparison for one collider, tested where its transform is now against the others where the
// last sync left them. It can run several times a frame, delivering hooks at each call.
void PhysicsWorld::updateContactsOf(Collider& c) {
  Impl& m = *impl_;
  Body& body = *c.body_;
  if (c.world_ != this || !body.inWorld || c.shape() == ColliderShape::Mesh) return;
  Vector3 p, sc;
  Quaternion r;
  physics_detail::worldPose(c.transform(), p, r, sc);
  if (!finite(p) || !finite(sc) || !std::isfinite(r.x + r.y + r.z + r.w)) return;  // keeps its contacts
  if (!body.ensureShape(sc)) return;
  // A copy of the shape where the transform is now; the collider's own object stays put.
  btCollisionObject probe;
  probe.setCollisionShape(body.shape.get());
  probe.setWorldTransform(body.placed(p, r, sc));
  struct Gather : btBroadphaseAabbCallback {
    std::vector<Collider*> found;
    bool process(const btBroadphaseProxy* proxy) override {
      if (Collider* o = colliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)))
        found.push_back(o);
      return true;
    }
  } gather;
  const btVector3 origin = probe.getWorldTransform().getOrigin();
  // The box is built from the bounding sphere, so it covers the shape at any rotation and may
  // gather too much; the touching test below sorts that out.
  const btVector3 reach(body.boundRadius, body.boundRadius, body.boundRadius);
  m.broadphase.aabbTest(origin - reach, origin + reach, gather);

  std::vector<Impl::Contact> now;
  for (Collider* other : gather.found) {
    if (other == &c || other->shape() == ColliderShape::Mesh || sameBody(c, *other)) continue;
    // Restates the trigger rule here, since a direct broadphase query does not pass through the
    // pair filter.
    if (!c.isTrigger && !other->isTrigger) continue;
    if (!m.touching(probe, body, false, *other)) continue;
    Collider* lo = &c;
    Collider* hi = other;
    if (lo->serial() > hi->serial()) std::swap(lo, hi);
    now.push_back({pairKey(lo->serial(), hi->serial()), Ref<Collider>(lo), Ref<Collider>(hi)});
  }
  std::sort(now.begin(), now.end(), [](auto& x, auto& y) { return x.key < y.key; });

  // Only this collider's contacts are compared with the new ones. Without the split, every contact
  // between other colliders would look ended.
  std::vector<Impl::Contact> before, others;
  for (const Impl::Contact& k : m.contacts)
    (k.lo.rawPointer() == &c || k.hi.rawPointer() == &c ? before : others).push_back(k);
  std::vector<Impl::Contact> exits, enters;
  Impl::changes(before, now, exits, enters);
  others.insert(others.end(), now.begin(), now.end());
  // The appended contacts break the key order that changes relies on, so the list is sorted again
  // before it is stored.
  std::sort(others.begin(), others.end(), [](auto& x, auto& y) { return x.key < y.key; });
  m.contacts = std::move(others);
  Impl::deliverAll(exits, enters);
}

void PhysicsWorld::Impl::changes(const std::vector<Contact>& before, const std::vector<Contact>& now,
                                 std::vector<Contact>& exits, std::vector<Contact>& enters) {
  // Walks both sorted lists side by side. With keys 1, 3 before and 3, 4 now, 1 goes to exits, 3
  // is passed over as unchanged and 4 goes to enters. It appends without clearing the outputs.
  size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      exits.push_back(before[i++]);
    } else if (i == before.size() || now[j].key < before[i].key) {
      enters.push_back(now[j++]);
    } else {
      ++i;
      ++j;
    }
  }
}

void PhysicsWorld::Impl::deliverAll(const std::vector<Contact>& exits, const std::vector<Contact>& enters) {
  for (auto& k : exits) {
    if (!k.lo || !k.hi) continue;  // a destroyed collider cannot be handed to anyone
    deliver(k.lo->object(), *k.hi, false);
    // Checked again because the first delivery may have destroyed either collider.
    if (k.lo && k.hi) deliver(k.hi->object(), *k.lo, false);
  }
  for (auto& k : enters) {
    if (!k.lo || !k.hi) continue;
    deliver(k.lo->object(), *k.hi, true);
    if (k.lo && k.hi) deliver(k.hi->object(), *k.lo, true);
  }
}

// --- 2D --------------------------------------------------------------------------------------

Collider2D* PhysicsWorld::overlapPoint2D(Vector2 point, uint32_t layerMask, Vector3 viewDirection) const {
  Collider2D* best = nullptr;
  float bestDepth = 0;
  for (Collider2D* c : impl_->colliders2D) {
    if ((layerMask & layers::bit(c->layer())) == 0 || !c->overlapPoint(point)) continue;
    float depth = Vector3::dot(c->transform().position(), viewDirection);
    // The smallest depth along the view direction wins; on equal depth the collider created last
    // does. Looking along (0, 0, 1), one at z 2 beats one at z 5.
    if (!best || depth < bestDepth || (depth == bestDepth && c->serial() > best->serial())) {
      best = c;
      bestDepth = depth;
    }
  }
  return best;
}

}  // namespace engine
