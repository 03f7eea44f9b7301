#include "src/race/RaceComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/race/clEnemy.h"
#include "src/race/clEngine.h"
#include "src/race/clGameFx.h"
#include "src/race/clInterface.h"
#include "src/race/clMainCamera.h"
#include "src/race/clPaddleSplashes.h"
#include "src/race/clPlayer.h"
#include "src/race/clRaceBot.h"
#include "src/race/clRaceRecycler.h"
#include "src/race/clRaceScene.h"
#include "src/race/clRaceTally.h"
#include "src/race/clRacerShowcase.h"

namespace game {

// One table for every race type. Each entry lists the template keys the type reads; keys name
// the component's public fields (object and component references are relative template paths).
void registerRaceComponents([[maybe_unused]] engine::ComponentRegistry& r) {
  // --- race engine --------------------------------------------------------------------------------
  // clEngine ("Game/Engine"): no keys; it builds the course and the racers on its first frame.
  r.define<clEngine>("clEngine");

  // clPaddleSplashes (on each character): no keys; it finds "SplashL" and "SplashR" below it.
  r.define<clPaddleSplashes>("clPaddleSplashes");

  // --- player racer -------------------------------------------------------------------------------
  // clPlayer: pAnimator, pCollider (the trigger sphere, on the real transform's object), pReal,
  // pVisual, pRank (shapes in clRacerParts.h), pTomato (the splash, hidden until a hit).
  r.define<clPlayer>("clPlayer")
      .field("pAnimator", &clPlayer::pAnimator)
      .field("pCollider", &clPlayer::pCollider)
      .field("pReal", &clPlayer::pReal)
      .field("pVisual", &clPlayer::pVisual)
      .field("pRank", &clPlayer::pRank)
      .field("pTomato", &clPlayer::pTomato);
  // clPlayerCollider: pCollider (the sphere), pPlayerScript (the racer).
  r.define<clPlayerCollider>("clPlayerCollider")
      .field("pCollider", &clPlayerCollider::pCollider)
      .field("pPlayerScript", &clPlayerCollider::pPlayerScript);

  // --- rival racer --------------------------------------------------------------------------------
  // clEnemy ("Game/Enemies/Enemy_00".."Enemy_03"): pAnimator, pCollider (the trigger sphere, on
  // the real transform's object), pReal, pVisual, pRank (shapes in clRacerParts.h), pTomato (the
  // splash, hidden until a hit), pParticles (from clMonoBase).
  r.define<clEnemy>("clEnemy")
      .base<clMonoBase>()
      .field("pAnimator", &clEnemy::pAnimator)
      .field("pCollider", &clEnemy::pCollider)
      .field("pReal", &clEnemy::pReal)
      .field("pVisual", &clEnemy::pVisual)
      .field("pRank", &clEnemy::pRank)
      .field("pTomato", &clEnemy::pTomato);
  // clEnemyCollider: pCollider (the sphere), pEnemyScript (the rival).
  r.define<clEnemyCollider>("clEnemyCollider")
      .field("pCollider", &clEnemyCollider::pCollider)
      .field("pEnemyScript", &clEnemyCollider::pEnemyScript);
  // clRacerShowcase ("Scenes/Racers", the racer gallery): pRacers (racer templates), pSpacing, pRowGap,
  // pPoseTime (seconds per pose), pCaption (a TextMesh naming the pose).
  r.define<clRacerShowcase>("clRacerShowcase")
      .field("pRacers", &clRacerShowcase::pRacers)
      .field("pSpacing", &clRacerShowcase::pSpacing)
      .field("pRowGap", &clRacerShowcase::pRowGap)
      .field("pPoseTime", &clRacerShowcase::pPoseTime)
      .field("pCaption", &clRacerShowcase::pCaption);

  // --- race camera, interface and effects ---------------------------------------------------------
  // clMainCamera: pDistZ (z from the player's racer while following), pAR (layout aspect).
  r.define<clMainCamera>("clMainCamera")
      .field("pDistZ", &clMainCamera::pDistZ)
      .field("pAR", &clMainCamera::pAR);
  // clInterface: the parts of the "Game/Interface" template, all references inside it.
  r.define<clInterface>("clInterface")
      .field("pivotTop", &clInterface::pivotTop)
      .field("txtLevelCurrent", &clInterface::txtLevelCurrent)
      .field("txtLevelNext", &clInterface::txtLevelNext)
      .field("txtPoints", &clInterface::txtPoints)
      .field("colorLevelBaseDefault", &clInterface::colorLevelBaseDefault)
      .field("colorLevelBaseCompleted", &clInterface::colorLevelBaseCompleted)
      .field("colorLevelTextCompleted", &clInterface::colorLevelTextCompleted)
      .field("srNextLevelBase", &clInterface::srNextLevelBase)
      .field("srGoalFlag", &clInterface::srGoalFlag)
      .field("gaugeProgress", &clInterface::gaugeProgress)
      .field("profitInformer", &clInterface::profitInformer)
      .field("markerPlayer", &clInterface::markerPlayer)
      .field("markerRival", &clInterface::markerRival)
      .field("gaugeStartX", &clInterface::gaugeStartX)
      .field("gaugeLength", &clInterface::gaugeLength)
      .field("txtCountdown", &clInterface::txtCountdown)
      .field("pauseButton", &clInterface::pauseButton)
      .field("txtOutcomeBold", &clInterface::txtOutcomeBold)
      .field("txtOutcomeRegular", &clInterface::txtOutcomeRegular)
      .field("faderOutcomeBold", &clInterface::faderOutcomeBold)
      .field("faderOutcomeRegular", &clInterface::faderOutcomeRegular)
      .field("faderTutorial", &clInterface::faderTutorial)
      .field("faderTutorialBase", &clInterface::faderTutorialBase);
  // clGameFx: no keys.
  r.define<clGameFx>("clGameFx");

  // --- steering bot -------------------------------------------------------------------------------
  // clRaceBot: pReactionDelay (seconds from a look to the hand), pAimError (degrees); the race
  // scene adds it for --autoplay. clRaceTally: pRaceLimit (races before the program ends, 0 plays
  // on); the race scene adds it for --races N.
  r.define<clRaceBot>("clRaceBot")
      .field("pReactionDelay", &clRaceBot::pReactionDelay)
      .field("pAimError", &clRaceBot::pAimError);
  r.define<clRaceTally>("clRaceTally").field("pRaceLimit", &clRaceTally::pRaceLimit);

  // --- race scene ---------------------------------------------------------------------------------
  // clRaceScene ("Scenes/Race"): no keys; the stage comes from the launch option "stage".
  r.define<clRaceScene>("clRaceScene");
  // clRaceRecycler: no keys; on the first scene's root (and added by the race scene), it keeps the
  // engine, the racers and the interface from one race to the next.
  r.define<clRaceRecycler>("clRaceRecycler");
}

}  // namespace game
