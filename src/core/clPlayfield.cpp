/*
 * Reads the playfield's folder references from its template and looks them up by element kind. The
 * codec fills pFolder, mGetParentFolder picks from it, and mReset empties the particle folder
 * while leaving the other folders alone.
 */
#include "src/core/clPlayfield.h"

#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"

void engine::FieldCodec<clPlayfield::clTransform>::read(FieldReader& r, clPlayfield::clTransform& out) {
  if (!r.isObject()) {
    r.fail("expected the eight playfield folders");
    return;
  }
  struct Slot {
    const char* name;
    Ref<Transform>* ref;
  };
  const Slot slots[] = {
      {"pPlatforms", &out.pPlatforms},     {"pPlayers", &out.pPlayers},    {"pEnemies", &out.pEnemies},
      {"pHazards", &out.pHazards},         {"pItems", &out.pItems},        {"pProps", &out.pProps},
      {"pProjectiles", &out.pProjectiles}, {"pParticles", &out.pParticles}};
  // The second loop asks only for names it knows, so a misspelt key such as "pItem" would pass
  // silently without this check. The failure is raised on the member itself, which ties the
  // message to the wrong key.
  for (const std::string& key : r.keys()) {
    bool known = false;
    for (const Slot& s : slots) known = known || key == s.name;
    if (!known) r.member(key).fail("not a playfield folder");
  }
  // A folder may be left out of the template; its reference then keeps the value it had.
  for (const Slot& s : slots)
    if (r.has(s.name)) {
      FieldReader m = r.member(s.name);
      FieldCodec<Ref<Transform>>::read(m, *s.ref);
    }
}

void clPlayfield::onCreate() { pTransform = &transform(); }

engine::Transform* clPlayfield::mGetParentFolder(int aType) const {
  switch (aType) {
    case clGameDefs::cGAME_ELEMENT_PLAYER:
      return pFolder.pPlayers.get();
    case clGameDefs::cGAME_ELEMENT_PLATFORM:
      return pFolder.pPlatforms.get();
    case clGameDefs::cGAME_ELEMENT_ITEM:
      return pFolder.pItems.get();
    case clGameDefs::cGAME_ELEMENT_HAZARD:
      return pFolder.pHazards.get();
    case clGameDefs::cGAME_ELEMENT_ENEMY:
      return pFolder.pEnemies.get();
    case clGameDefs::cGAME_ELEMENT_PROP:
      return pFolder.pProps.get();
    case clGameDefs::cGAME_ELEMENT_PROJECTILE:
      return pFolder.pProjectiles.get();
    case clGameDefs::cGAME_ELEMENT_PARTICLE:
      return pFolder.pParticles.get();
    default:
      return nullptr;
  }
}

void clPlayfield::mEnabled(bool aEnabled) { object().setActive(aEnabled); }

void clPlayfield::mReset() {
  engine::Transform* folder = pFolder.pParticles.get();
  if (!folder) return;
  // The loop runs over its own list, so it does not depend on what destroying a child does to the
  // folder's list.
  std::vector<engine::Transform*> children = folder->children();
  for (engine::Transform* c : children) engine::destroy(&c->object());
}
