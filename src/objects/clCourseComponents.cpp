#include "src/objects/clCourseComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/objects/clCourseViewer.h"
#include "src/objects/clEnvio.h"
#include "src/objects/clHazard.h"
#include "src/objects/clItem.h"

namespace game {

// Template keys (a type also takes every key of its base):
//   clMonoBase        pParticles: "@path" of the holder of the object's local effects
//   clPlatform, clProp, clWaypoint(_00), clCheckpoint(_00), clHazardBase, clItem: clMonoBase's
//   clEnvio           pMountains, pLand: "@path" of the scenery layers
//   clWater           pRenderer: "@path:MeshRenderer" of the water surface
//   clCube            none
//   clHazard          pMesh: "@path" of the mesh that bobs; pShadow: "@path" of its shadow
//   clHazard_01, clHazard_03, clHazardPatrol (clHazard_05, clHazard_06): pAnimator: "@path:Animator"
//   clHazard_00, _02, _04, _07, _08, _09: clHazard's
//   clItem_00, clItemSpinning (clItem_01, clItem_02): pCollider: "@path:BoxCollider" (the pick-up
//                     trigger)
//   clItem_03         pCollider; pPlane: "@path" of the sign that turns; pText: "@path:TextMesh"
//   clItemProjectile (clItem_04, clItem_05, clItem_06): pMesh: "@path" of the mesh that flies
//   clCourseViewer    pCamera: "@path" of the camera to glide; pSpeed: world units per second;
//                     pCourse: "@path" (read, not used yet)
void registerCourseComponents(engine::ComponentRegistry& r) {
  // --- level objects ----------------------------------------------------------------------------
  r.define<clMonoBase>("clMonoBase").field("pParticles", &clMonoBase::pParticles);
  r.define<clPlatform>("clPlatform").base<clMonoBase>();
  r.define<clProp>("clProp").base<clMonoBase>();
  r.define<clWaypoint>("clWaypoint").base<clMonoBase>();
  r.define<clWaypoint_00>("clWaypoint_00").base<clWaypoint>();
  r.define<clCheckpoint>("clCheckpoint").base<clMonoBase>();
  r.define<clCheckpoint_00>("clCheckpoint_00").base<clCheckpoint>();
  r.define<clEnvio>("clEnvio").field("pMountains", &clEnvio::pMountains).field("pLand", &clEnvio::pLand);
  r.define<clWater>("clWater").field("pRenderer", &clWater::pRenderer);
  r.define<clCube>("clCube");

  // --- hazards ----------------------------------------------------------------------------------
  r.define<clHazardBase>("clHazardBase").base<clMonoBase>();
  r.define<clHazard>("clHazard")
      .base<clHazardBase>()
      .field("pMesh", &clHazard::pMesh)
      .field("pShadow", &clHazard::pShadow);
  r.define<clHazard_00>("clHazard_00").base<clHazard>();
  r.define<clHazard_01>("clHazard_01").base<clHazard>().field("pAnimator", &clHazard_01::pAnimator);
  r.define<clHazard_02>("clHazard_02").base<clHazard>();
  r.define<clHazard_03>("clHazard_03").base<clHazard>().field("pAnimator", &clHazard_03::pAnimator);
  r.define<clHazard_04>("clHazard_04").base<clHazard>();
  r.define<clHazardPatrol>("clHazardPatrol").base<clHazard>().field("pAnimator", &clHazardPatrol::pAnimator);
  r.define<clHazard_05>("clHazard_05").base<clHazardPatrol>();
  r.define<clHazard_06>("clHazard_06").base<clHazardPatrol>();
  r.define<clHazard_07>("clHazard_07").base<clHazard>();
  r.define<clHazard_08>("clHazard_08").base<clHazard>();
  r.define<clHazard_09>("clHazard_09").base<clHazard>();

  // --- items ------------------------------------------------------------------------------------
  r.define<clItem>("clItem").base<clMonoBase>();
  r.define<clItem_00>("clItem_00").base<clItem>().field("pCollider", &clItem_00::pCollider);
  r.define<clItemSpinning>("clItemSpinning").base<clItem>().field("pCollider", &clItemSpinning::pCollider);
  r.define<clItem_01>("clItem_01").base<clItemSpinning>();
  r.define<clItem_02>("clItem_02").base<clItemSpinning>();
  r.define<clItem_03>("clItem_03")
      .base<clItem>()
      .field("pCollider", &clItem_03::pCollider)
      .field("pPlane", &clItem_03::pPlane)
      .field("pText", &clItem_03::pText);
  r.define<clItemProjectile>("clItemProjectile")
      .base<clItemSpinning>()
      .field("pMesh", &clItemProjectile::pMesh);
  r.define<clItem_04>("clItem_04").base<clItemProjectile>();
  r.define<clItem_05>("clItem_05").base<clItem_04>();
  r.define<clItem_06>("clItem_06").base<clItemProjectile>();

  // --- the course viewer ------------------------------------------------------------------------
  r.define<clCourseViewer>("clCourseViewer")
      .field("pCamera", &clCourseViewer::pCamera)
      .field("pSpeed", &clCourseViewer::pSpeed)
      .field("pCourse", &clCourseViewer::pCourse);
}

}  // namespace game
