#include "src/objects/clCourseComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/core/clAssetManager.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPathManager.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clCourseViewer.h"
#include "src/objects/clEnvio.h"
#include "src/objects/clHazard.h"
#include "src/objects/clItem.h"
#include "src/ui/clMenuColorFader.h"
#include "src/ui/clMenuGauge.h"
#include "src/ui/clMenuScaler.h"
#include "src/ui/clSpring2D.h"
#include "src/util/clAutoDestructParticleSystem.h"
#include "src/util/clDEBUG_DisableOnAwake.h"
#include "src/util/clFPS.h"
#include "src/util/clRotateOverTime.h"
#include "src/util/clTextParticle.h"

namespace game {

void registerCourseComponents(engine::ComponentRegistry& r) {
  // --- managers ---------------------------------------------------------------------------------
  r.define<clPlayfield>("clPlayfield").field("pFolder", &clPlayfield::pFolder);
  r.define<clAssetManager>("clAssetManager");
  r.define<clLevelManager>("clLevelManager");
  r.define<clPathManager>("clPathManager");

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

  // --- particle and display helpers -------------------------------------------------------------
  r.define<clAutoDestructParticleSystem>("clAutoDestructParticleSystem")
      .field("autoDestruct", &clAutoDestructParticleSystem::autoDestruct)
      .field("overrideLayer", &clAutoDestructParticleSystem::overrideLayer)
      .field("sortingLayerName", &clAutoDestructParticleSystem::sortingLayerName)
      .field("particles", &clAutoDestructParticleSystem::particles);
  r.define<clTextParticle>("clTextParticle")
      .field("lifeTime", &clTextParticle::lifeTime)
      .field("fadeOutTime", &clTextParticle::fadeOutTime)
      .field("txtText", &clTextParticle::txtText)
      .field("colorFader", &clTextParticle::colorFader);
  r.define<clRotateOverTime>("clRotateOverTime")
      .field("rotationVector", &clRotateOverTime::rotationVector)
      .field("randomDirection", &clRotateOverTime::randomDirection)
      .field("local", &clRotateOverTime::local);
  r.define<clFPS>("clFPS");
  r.define<clDEBUG_DisableOnAwake>("clDEBUG_DisableOnAwake");

  // --- menu animation components ----------------------------------------------------------------
  r.define<clSpring2D>("clSpring2D")
      .field("p0", &clSpring2D::p0)
      .field("p1", &clSpring2D::p1)
      .field("dampFactor", &clSpring2D::dampFactor)
      .field("springForce", &clSpring2D::springForce)
      .field("nearRadius", &clSpring2D::nearRadius);
  r.define<clMenuScaler>("clMenuScaler")
      .field("initialState", &clMenuScaler::initialState)
      .field("style", &clMenuScaler::style)
      .field("scaleSprite", &clMenuScaler::scaleSprite)
      .field("scaledOutScale", &clMenuScaler::scaledOutScale)
      .field("scaledInScale", &clMenuScaler::scaledInScale)
      .field("overshot", &clMenuScaler::overshot)
      .field("proportionalOvershotTime", &clMenuScaler::proportionalOvershotTime)
      .field("interpolationTime", &clMenuScaler::interpolationTime)
      .field("interpolationLoopDelay", &clMenuScaler::interpolationLoopDelay);
  r.define<clMenuColorFader>("clMenuColorFader")
      .field("initialState", &clMenuColorFader::initialState)
      .field("style", &clMenuColorFader::style)
      .field("fadeSprite", &clMenuColorFader::fadeSprite)
      .field("textObject", &clMenuColorFader::textObject)
      .field("fadedOutColor", &clMenuColorFader::fadedOutColor)
      .field("fadedInColor", &clMenuColorFader::fadedInColor)
      .field("lerpRgb", &clMenuColorFader::lerpRgb)
      .field("interpolationTime", &clMenuColorFader::interpolationTime);
  r.define<clMenuGauge>("clMenuGauge")
      .field("target", &clMenuGauge::target)
      .field("gaugeType", &clMenuGauge::gaugeType)
      .field("value", &clMenuGauge::value)
      .field("scaleFull", &clMenuGauge::scaleFull)
      .field("scaleEmpty", &clMenuGauge::scaleEmpty);

  // --- the course viewer ------------------------------------------------------------------------
  r.define<clCourseViewer>("clCourseViewer")
      .field("pCamera", &clCourseViewer::pCamera)
      .field("pSpeed", &clCourseViewer::pSpeed)
      .field("pCourse", &clCourseViewer::pCourse);
}

}  // namespace game
