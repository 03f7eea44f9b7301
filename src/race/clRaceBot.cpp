#include "src/race/clRaceBot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clItem.h"
#include "src/race/clEngine.h"
#include "src/race/clPlayer.h"
#include "src/race/clRaceScene.h"
#include "src/race/clRaceTally.h"

using engine::Vector3;

// ==== choosing a line ==========================================================================
//
// The bot tries every pair of headings (a short first leg, then a long second one) and walks
// each line in small steps, moving what it saw moving. A line scores the distance it makes down
// the course, plus what it picks up, minus a large cost where it would run into something solid
// or a bank (the line ends there) and a small one where it would bump the rival. The first leg
// of the best pair is the heading to steer.

namespace {

constexpr float kFirstLeg = 5.0f;    // world units
constexpr float kSecondLeg = 27.0f;  // together about three seconds at cruising speed
constexpr float kStep = 1.0f;
constexpr float kHeadingStep = 7.5f;
constexpr float kSolidMargin = 0.35f;  // kept beyond touching
constexpr float kHitCost = 25.0f;
constexpr float kRivalCost = 3.0f;
constexpr float kTurnCost = 0.01f;  // per degree: among equal lines, the straighter
constexpr float kChangeCost =
    0.015f;  // per degree away from the last choice: less dithering between two sides

float rewardOf(clRaceBot::stSeen::enKind aKind) {
  using K = clRaceBot::stSeen::enKind;
  switch (aKind) {
    case K::Boost:
      return 8.0f;  // ten units/s more, fading over a second
    case K::Cake:
      return 5.0f;  // thrown at the rival, and it cannot throw it back
    case K::Tomato:
      return 5.0f;
    case K::Multiplier:
      return 2.5f;
    case K::Board:
      return 2.0f;
    case K::Coin:
      return 1.5f;  // a row of them is worth a small detour
    case K::Solid:
      return 0.0f;
  }
  return 0.0f;
}

Vector3 headingDirection(float aDegrees) {
  float r = aDegrees * engine::mathf::kDeg2Rad;
  return {-std::sin(r), 0, -std::cos(r)};
}

float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Walk {
  Vector3 pPosition;
  float pTime = 0;
  float pScore = 0;
  bool pHit = false;
  bool pBumped = false;
  std::vector<char> pTaken;  // per seen object
};

struct World {
  const clRaceBot::stSelf& pSelf;
  const std::vector<clRaceBot::stSeen>& pSeen;
  std::vector<float> pReach;            // per object: the racer's centre closer than this touches it
  std::vector<std::vector<int>> pBins;  // per unit of z down the course: the objects that may be there
  float pTop = 0;                       // z of the first bin's upper edge
  Vector3 pRival, pRivalVelocity;
  float pSpeed;
  float pGreed = 1.0f;
};

// Walks aLength along aHeading from aWalk's end, adding to its score. Every heading the bot
// tries runs down the course (towards -z), so each step lands in a later bin.
void walkLeg(const World& aWorld, Walk& aWalk, float aHeading, float aLength) {
  const Vector3 dir = headingDirection(aHeading);
  const float r = aWorld.pSelf.pRadius;
  const float bank = clRaceBot::cWATER_HALF_WIDTH - r - kSolidMargin;
  const float bump = 2 * r + 0.3f;
  for (float s = kStep; s <= aLength + 1e-3f && !aWalk.pHit; s += kStep) {
    aWalk.pPosition += dir * kStep;
    aWalk.pTime += kStep / aWorld.pSpeed;
    const Vector3 p = aWalk.pPosition;
    if (std::fabs(p.x) > bank && std::fabs(p.x) > std::fabs(aWorld.pSelf.pPosition.x)) {
      aWalk.pHit = true;
      break;
    }
    const int bin = int(aWorld.pTop - p.z);
    if (bin >= 0 && bin < int(aWorld.pBins.size())) {
      for (int i : aWorld.pBins[size_t(bin)]) {
        const clRaceBot::stSeen& o = aWorld.pSeen[size_t(i)];
        const Vector3 c = o.pCenter + o.pVelocity * aWalk.pTime;
        const float dx = p.x - c.x, dz = p.z - c.z;
        const float reach = aWorld.pReach[size_t(i)];
        if (dx * dx + dz * dz >= reach * reach) continue;
        if (o.pKind == clRaceBot::stSeen::enKind::Solid) {
          aWalk.pHit = true;
          break;
        }
        if (!aWalk.pTaken[size_t(i)]) {
          aWalk.pTaken[size_t(i)] = 1;
          aWalk.pScore += rewardOf(o.pKind) * aWorld.pGreed;
        }
      }
    }
    if (aWalk.pHit) break;
    if (!aWalk.pBumped) {
      const Vector3 q = aWorld.pRival + aWorld.pRivalVelocity * aWalk.pTime;
      if ((p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z) < bump * bump) {
        aWalk.pBumped = true;
        aWalk.pScore -= kRivalCost;
      }
    }
    aWalk.pScore += -dir.z * kStep;  // distance made down the course
  }
  if (aWalk.pHit) aWalk.pScore -= kHitCost;
}

}  // namespace

float clRaceBot::mChooseHeading(const stSelf& aSelf, const std::vector<stSeen>& aSeen, Vector3 aRival,
                                Vector3 aRivalVelocity, float aGreed) {
  World world{aSelf, aSeen, {}, {}, 0, aRival, aRivalVelocity, std::max(aSelf.pSpeed, 6.0f), aGreed};
  const float horizon = (kFirstLeg + kSecondLeg) / world.pSpeed;
  world.pTop = aSelf.pPosition.z + 1.0f;
  world.pBins.resize(size_t(kFirstLeg + kSecondLeg) + 2);
  world.pReach.reserve(aSeen.size());
  for (size_t i = 0; i < aSeen.size(); ++i) {
    const stSeen& o = aSeen[i];
    float reach = o.pRadius + aSelf.pRadius;
    if (o.pKind == stSeen::enKind::Solid) {
      // Only going deeper counts: a racer already touching a rock may slide away from it.
      reach = std::min(reach + kSolidMargin, flatDistance(aSelf.pPosition, o.pCenter) - 0.05f);
    }
    world.pReach.push_back(reach);
    const float spread = reach + std::fabs(o.pVelocity.z) * horizon;
    const int first = std::max(0, int(world.pTop - (o.pCenter.z + spread)));
    const int last = std::min(int(world.pBins.size()) - 1, int(world.pTop - (o.pCenter.z - spread)));
    for (int b = first; b <= last; ++b) world.pBins[size_t(b)].push_back(int(i));
  }

  Walk start;
  start.pPosition = {aSelf.pPosition.x, 0, aSelf.pPosition.z};
  start.pTaken.assign(aSeen.size(), 0);

  float best = aSelf.pHeading;
  float bestScore = -1e30f;
  for (float h1 = -cMAX_HEADING; h1 <= cMAX_HEADING + 1e-3f; h1 += kHeadingStep) {
    Walk first = start;
    walkLeg(world, first, h1, kFirstLeg);
    float legScore = first.pScore;
    if (!first.pHit) {
      float bestSecond = -1e30f;
      for (float h2 = -cMAX_HEADING; h2 <= cMAX_HEADING + 1e-3f; h2 += kHeadingStep) {
        Walk second = first;
        second.pScore = 0;
        walkLeg(world, second, h2, kSecondLeg);
        bestSecond = std::max(bestSecond, second.pScore - std::fabs(h2 - h1) * kTurnCost * 0.5f);
      }
      legScore += bestSecond;
    }
    legScore -= std::fabs(h1 - aSelf.pHeading) * kTurnCost + std::fabs(h1 - aSelf.pPlan) * kChangeCost;
    if (legScore > bestScore) {
      bestScore = legScore;
      best = h1;
    }
  }
  return best;
}

// ==== looking at the course =====================================================================

namespace {

float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// The discs a solid collider covers on the water: one for a sphere or an upright capsule, a row
// along a lying capsule, a grid over a box's footprint.
void addSolidDiscs(const engine::Collider& aCollider, std::vector<Vector3>& aCenters,
                   std::vector<float>& aRadii) {
  const engine::Transform& t = aCollider.transform();
  const Vector3 s = t.lossyScale();
  const float maxScale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  switch (aCollider.shape()) {
    case engine::ColliderShape::Sphere: {
      aCenters.push_back(aCollider.worldCenter());
      aRadii.push_back(static_cast<const engine::SphereCollider&>(aCollider).radius * maxScale);
      return;
    }
    case engine::ColliderShape::Capsule: {
      const auto& c = static_cast<const engine::CapsuleCollider&>(aCollider);
      const float radius = c.radius * maxScale;
      if (c.direction == 1) {
        aCenters.push_back(aCollider.worldCenter());
        aRadii.push_back(radius);
        return;
      }
      Vector3 axis = c.direction == 0 ? Vector3::right() : Vector3::forward();
      const float half = std::max(0.0f, c.height * 0.5f - c.radius);
      const Vector3 a = t.transformPoint(c.center - axis * half);
      const Vector3 b = t.transformPoint(c.center + axis * half);
      const int n = std::max(1, int(std::ceil(flatDistance(a, b) / std::max(radius, 0.25f))));
      for (int i = 0; i <= n; ++i) {
        aCenters.push_back(Vector3::lerp(a, b, float(i) / float(n)));
        aRadii.push_back(radius);
      }
      return;
    }
    case engine::ColliderShape::Box: {
      Vector3 lo, hi;
      aCollider.worldBounds(lo, hi);
      const float cell = std::max(0.5f, std::min(hi.x - lo.x, hi.z - lo.z));
      const int nx = std::max(1, int(std::ceil((hi.x - lo.x) / cell)));
      const int nz = std::max(1, int(std::ceil((hi.z - lo.z) / cell)));
      const float dx = (hi.x - lo.x) / float(nx), dz = (hi.z - lo.z) / float(nz);
      for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
          aCenters.push_back({lo.x + dx * (float(i) + 0.5f), 0, lo.z + dz * (float(j) + 0.5f)});
          aRadii.push_back(0.5f * std::hypot(dx, dz));
        }
      return;
    }
    case engine::ColliderShape::Mesh:
      return;  // the ground and the banks: the bot knows the water's width
  }
}

clRaceBot::stSeen::enKind kindOfItem(int aID) {
  using K = clRaceBot::stSeen::enKind;
  switch (aID) {
    case 1:
      return K::Coin;
    case 2:
      return K::Multiplier;
    case 3:
      return K::Board;
    case 4:
      return K::Cake;
    case 5:
      return K::Tomato;
    case 6:
      return K::Boost;
    default:
      return K::Solid;  // not an item the bot goes for
  }
}

clEngine* raceEngine(const engine::SceneObject& aOwner) {
  if (clGameRefs::pEngine && clGameRefs::pEngine->pScript) return clGameRefs::pEngine->pScript.get();
  if (auto* scene = aOwner.getComponent<clRaceScene>()) return scene->mGetEngine();
  return nullptr;
}

}  // namespace

Vector3 clRaceBot::mVelocity(const void* aKey, Vector3 aCenter) {
  const float now = engine::time().time;
  auto it = pLast.find(aKey);
  Vector3 v;
  if (it != pLast.end() && now > it->second.pTime)
    v = (aCenter - it->second.pCenter) / (now - it->second.pTime);
  v.y = 0;
  if (v.magnitude() > 30.0f) v = {};  // a pooled object placed anew, not a motion
  pLast[aKey] = {aCenter, now};
  return v;
}

std::vector<clRaceBot::stSeen> clRaceBot::mLook(const stSelf& aSelf) {
  std::vector<stSeen> seen;
  if (!clGameRefs::pPlayfield) return seen;
  const clPlayfield& field = *clGameRefs::pPlayfield;
  auto ahead = [&](Vector3 p) {
    return p.z < aSelf.pPosition.z + 4.0f && p.z > aSelf.pPosition.z - pLookAhead - 4.0f;
  };

  if (engine::Transform* hazards = field.pFolder.pHazards.get()) {
    const int solid = engine::layers::nameToLayer(clGameDefs::cLAYERMASK_SOLID);
    std::vector<Vector3> centers;
    std::vector<float> radii;
    for (engine::Transform* h : hazards->children()) {
      if (!h->object().activeInHierarchy() || !ahead(h->position())) continue;
      for (engine::Collider* c : h->object().getComponentsInChildren<engine::Collider>()) {
        if (c->isTrigger || !c->isActiveAndEnabled() || c->layer() != solid) continue;
        centers.clear();
        radii.clear();
        addSolidDiscs(*c, centers, radii);
        const Vector3 v = mVelocity(c, c->worldCenter());
        for (size_t i = 0; i < centers.size(); ++i)
          seen.push_back({stSeen::enKind::Solid, centers[i], radii[i], v});
      }
    }
  }
  if (engine::Transform* items = field.pFolder.pItems.get()) {
    for (engine::Transform* t : items->children()) {
      if (!t->object().activeInHierarchy() || !ahead(t->position())) continue;
      clItem* item = t->object().getComponent<clItem>();
      if (!item || !item->mIsEnabled() || !item->mIsIdle()) continue;
      stSeen::enKind kind = kindOfItem(item->pID);
      if (kind == stSeen::enKind::Solid) continue;
      engine::Collider* trigger = nullptr;
      for (engine::Collider* c : t->object().getComponentsInChildren<engine::Collider>())
        if (c->isTrigger && c->isActiveAndEnabled()) trigger = c;
      if (!trigger) continue;  // already taken
      Vector3 lo, hi;
      trigger->worldBounds(lo, hi);
      seen.push_back({kind, (lo + hi) * 0.5f, 0.5f * std::max(hi.x - lo.x, hi.z - lo.z), {}});
    }
  }
  return seen;
}

// ==== the hand on the mouse =====================================================================

void clRaceBot::mRelease() {
  if (pHolding) engine::InputInjector::mouseButton(0, false);
  pHolding = false;
}

void clRaceBot::onDisable() { mRelease(); }

// Keeps the button down and moves the pointer to where the drag gives aHeading. A drag that
// would leave the screen is let go and grabbed again from the middle on the next frame.
void clRaceBot::mSteer(float aHeading, float aUnitsPerPixel) {
  const float w = float(engine::Input::screenWidth()), h = float(engine::Input::screenHeight());
  const engine::Vector2 grab{w * 0.5f, h * 0.3f};  // well inside the lower five sixths
  if (!pHolding) {
    engine::InputInjector::mouseMove(grab);
    engine::InputInjector::mouseButton(0, true);
    pHolding = true;
    pDragStartX = grab.x;
    return;  // the race engine starts the drag from the racer's heading on the next frame
  }
  const float px = pDragStartX - (aHeading - pDragStartHeading) / (cDEGREES_PER_UNIT * aUnitsPerPixel);
  if (px < 1.0f || px > w - 1.0f) {
    mRelease();
    return;
  }
  engine::InputInjector::mouseMove({px, grab.y});
}

bool clRaceBot::mSkillFromName(const std::string& aName, enSkill& aSkill) {
  static const std::pair<const char*, enSkill> cNAMES[] = {{"expert", enSkill::Expert},
                                                           {"novice", enSkill::Novice},
                                                           {"none", enSkill::None},
                                                           {"drift", enSkill::Drift}};
  for (const auto& [name, skill] : cNAMES)
    if (aName == name) {
      aSkill = skill;
      return true;
    }
  return false;
}

void clRaceBot::mSetSkill(enSkill aSkill) {
  pSkill = aSkill;
  if (aSkill == enSkill::Novice) {
    pReactionDelay = 0.3f;
    pAimError = 9.0f;
    pLookAhead = 16.0f;
    pLookInterval = 0.25f;
    pGreed = 0.0f;
  }
}

// The drift: a second into the race the finger goes down in the middle, travels cDRIFT_PIXELS
// to the right over a few frames, and lifts; nothing more.
void clRaceBot::mDrift() {
  if (pRaceClock < cDRIFT_START || pDriftFrame > cDRIFT_FRAMES) return;
  const float w = float(engine::Input::screenWidth()), h = float(engine::Input::screenHeight());
  const engine::Vector2 grab{w * 0.5f, h * 0.3f};
  if (pDriftFrame == 0) {
    engine::InputInjector::mouseMove(grab);
    engine::InputInjector::mouseButton(0, true);
    pHolding = true;
  } else if (pDriftFrame < cDRIFT_FRAMES) {
    engine::InputInjector::mouseMove(
        {grab.x + cDRIFT_PIXELS * float(pDriftFrame) / float(cDRIFT_FRAMES - 1), grab.y});
  } else {
    mRelease();
  }
  ++pDriftFrame;
}

void clRaceBot::onUpdate() {
  clEngine* race = raceEngine(object());
  clPlayer* player = race ? race->pPlayer.get() : nullptr;
  engine::Transform* real = player ? player->pReal.pTransform.get() : nullptr;
  const bool racing = real && clGameData::pGame.pRunning &&
                      clGameData::pGame.pEndState == clGameData::enGameEnd::Null &&
                      !clGameData::pRacers[0].pReachGoal;
  if (race != pRace) {  // a new race: what moved in the last one says nothing now
    pRace = race;
    pLast.clear();
    pIntents.clear();
    pTarget = 0;
    pChoice = 0;
    pLookTimer = 0;
    pRaceClock = 0;
    pDriftFrame = 0;
  }
  if (!racing) {
    if (real && clGameData::pRacers[0].pReachGoal && !pGoalSeen) {
      // How close the race was, as the player sees it at the line: the rival's lead or lag.
      pGoalSeen = true;
      const float gap = clGameData::pEnemy.pPosition.z - real->position().z;
      engine::log("clRaceBot: at the goal the rival was " + std::to_string(gap) + " units " +
                  (gap >= 0 ? "behind" : "ahead"));
    }
    mRelease();
    return;
  }
  pGoalSeen = false;
  pRaceClock += engine::time().deltaTime;
  if (pSkill == enSkill::None) return;
  if (pSkill == enSkill::Drift) {
    mDrift();
    return;
  }
  // Against a bank or a rock the racer's heading eases on its own: the hand lets go and takes
  // a new grip at once, from the heading it finds (the race engine would go on from it anyway).
  if (pHolding && player->mIsTouchingSolid()) mRelease();

  stSelf self;
  self.pPosition = real->position();
  self.pHeading = wrapDegrees(real->eulerAngles().y);
  self.pSpeed = clGameData::pPlayer.pSpeed;
  if (player->pCollider) self.pRadius = player->pCollider->radius * std::max(1e-3f, real->lossyScale().x);
  if (!pHolding) pDragStartHeading = self.pHeading;

  const float now = engine::time().time;
  pLookTimer -= engine::time().deltaTime;
  if (pLookTimer <= 0) {
    // Every pLookInterval on average, whatever the frame rate.
    pLookTimer = std::max(pLookTimer + pLookInterval, 0.0f);
    ++pLooks;
    std::vector<stSeen> seen = mLook(self);
    const Vector3 rival = clGameData::pEnemy.pPosition;
    const Vector3 rivalVelocity = mVelocity(&clGameData::pEnemy, rival);
    self.pPlan = pChoice;
    pChoice = mChooseHeading(self, seen, rival, rivalVelocity, pGreed);
    float heading = pChoice;
    if (pAimError > 0) heading += std::normal_distribution<float>(0.0f, pAimError)(pRandom);
    pIntents.push_back({now + pReactionDelay, heading});
  }
  while (!pIntents.empty() && pIntents.front().pDue <= now + 1e-4f) {
    pTarget = pIntents.front().pHeading;
    pIntents.pop_front();
  }

  // Pixels to world units as the race engine turns the pointer into a world x.
  float unitsPerPixel = 0;
  if (engine::Camera* cam = race->pCamera.get()) {
    const engine::Vector3 a = cam->screenToWorldPoint({0, 0, 0});
    const engine::Vector3 b = cam->screenToWorldPoint({100, 0, 0});
    unitsPerPixel = (b.x - a.x) / 100.0f;
  }
  if (!(unitsPerPixel > 1e-5f))
    unitsPerPixel = 2.0f * 10.0f / std::max(1.0f, float(engine::Input::screenHeight()));
  mSteer(pTarget, unitsPerPixel);
}

void clRaceBot::mAttachFromLaunchOptions(engine::SceneObject& aScene) {
  if (engine::launch::get("autoplay") && !aScene.getComponent<clRaceBot>()) {
    clRaceBot* bot = aScene.addComponent<clRaceBot>();
    enSkill skill = enSkill::Expert;
    if (auto name = engine::launch::get("bot"); name && !mSkillFromName(*name, skill))
      engine::log("WARNING: clRaceBot -> no bot skill '" + *name + "': the expert plays");
    bot->mSetSkill(skill);
  }
  const int races = engine::launch::getInt("races", 0);
  if (races > 0 && !aScene.getComponent<clRaceTally>())
    aScene.addComponent<clRaceTally>()->pRaceLimit = races;
}
