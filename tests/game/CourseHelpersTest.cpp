// Particle effects that end themselves, the level objects' effect operations, the floating text,
// the frame-time read-out and the menu animation components the course uses.
#include "CourseFixture.h"
#include "src/objects/clMonoBase.h"
#include "src/ui/clMenuColorFader.h"
#include "src/ui/clMenuGauge.h"
#include "src/ui/clMenuScaler.h"
#include "src/ui/clSpring2D.h"
#include "src/util/clAutoDestructParticleSystem.h"
#include "src/util/clFPS.h"
#include "src/util/clTextParticle.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// The Ref turns false once the object is destroyed, which is how the tests see the end of an
// effect. The two plain pointers may be used only while the object is alive.
struct Effect {
  engine::Ref<engine::SceneObject> object;
  engine::ParticleSystem* system = nullptr;
  clAutoDestructParticleSystem* autoDestruct = nullptr;
};
// One system (duration 1, lifetime 0.5) under a self-destructing effect object.
Effect makeEffect(engine::Scene& scene, bool loop, bool withSystem = true) {
  Effect e;
  engine::SceneObject* o = scene.createObject("Effect");
  // The object stays inactive while it is put together, so the component starts with its record
  // and settings in place.
  o->setActive(false);
  clParticleData data;
  if (withSystem) {
    e.system = o->addComponent<engine::ParticleSystem>();
    e.system->duration = 1;
    e.system->startLifetime = 0.5f;
    e.system->loop = loop;
    data.particleSystem = e.system;
    data.autoDestruct = !loop;  // a looping effect ends only when told to
  }
  e.autoDestruct = o->addComponent<clAutoDestructParticleSystem>();
  // The record is added even without a system; that empty record is what the dead-from-the-start
  // test needs.
  e.autoDestruct->particles.push_back(data);
  o->setActive(true);
  e.object = o;
  return e;
}
}  // namespace

TEST_F(CourseFixture, AnEffectRemovesItselfAfterItsEstimatedLife) {
  Effect e = makeEffect(*scene, false);
  // At exactly 1.5 s the effect is still there; only the next frame, past the estimate, removes
  // it.
  step(0.25f, 6);  // 1.5 s = duration + lifetime
  EXPECT_TRUE(e.object);
  step(0.25f);
  EXPECT_FALSE(e.object);
}

TEST_F(CourseFixture, KillLoopLetsALoopingEffectRunOut) {
  Effect e = makeEffect(*scene, true);
  // The 2.5 s are well past the 1.5 s at which a non-looping effect would have gone.
  step(0.25f, 10);
  EXPECT_TRUE(e.object) << "a looping system without auto-destruct goes on";
  e.autoDestruct->KillLoop(0.5f);
  EXPECT_FALSE(e.system->loop);
  EXPECT_EQ(e.system->emission.rateOverTime, 0);
  // If this call counted, the effect would last 5 s more and the check two frames later would
  // fail.
  e.autoDestruct->KillLoop(5.0f);  // a second request changes nothing
  step(0.25f, 2);
  EXPECT_FALSE(e.object) << "ends 0.5 s after the call, whatever its own duration";
}

TEST_F(CourseFixture, KillLoopWithoutTimeEndsAtTheNewEstimate) {
  Effect e = makeEffect(*scene, true);
  // One second has passed, so the end lies at 1 + 1.5 = 2.5 s. The six frames below reach exactly
  // that time, and the seventh goes past it.
  step(0.25f, 4);
  e.autoDestruct->KillLoop();  // now + duration 1 + lifetime 0.5
  step(0.25f, 6);
  EXPECT_TRUE(e.object);
  step(0.25f);
  EXPECT_FALSE(e.object);
}

TEST_F(CourseFixture, ARecordWithoutASystemIsDeadFromTheStart) {
  engine::LogCapture log;
  Effect e = makeEffect(*scene, false, false);
  EXPECT_TRUE(e.autoDestruct->particles[0].IsDead());
  // The warning is expected once, written when the object becomes active and before any frame has
  // run.
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                       "Warning: No Particle System Attached! System Disabled."),
            1);
  step(0.016f);
  EXPECT_FALSE(e.object);
}

namespace {
// Exposes the protected effect operations of the level-object base.
struct Probe : clMonoBase {
  using clMonoBase::mFireParticle;
  using clMonoBase::mKillAllParticles;
  using clMonoBase::mKillParticle;
};
}  // namespace

TEST_F(CourseFixture, LevelObjectsFireAndKillTheirEffects) {
  engine::SceneObject* o = scene->createObject("Probe");
  Probe* p = o->addComponent<Probe>();
  size_t before = scene->objectCount();
  // Neither an empty nor an unknown name may leave an object behind, hence the comparison of
  // object counts.
  p->mFireParticle("", {0, 0, 0}, false);
  p->mFireParticle("NoSuchEffect", {0, 0, 0}, false);
  EXPECT_EQ(scene->objectCount(), before);
  p->mFireParticle("GrabItem", {1, 2, 3}, true);  // local without a holder: left unparented
  engine::SceneObject* loose = scene->find("/GrabItem");
  ASSERT_NE(loose, nullptr);
  p->mKillAllParticles(true);  // no holder: nothing

  engine::SceneObject* holder = scene->createObject("Holder", &o->transform());
  // From here on effects fired with the local flag become children of this holder and take their
  // position relative to it.
  p->pParticles = &holder->transform();
  p->mFireParticle("Multiplier", {0, 1, 0}, true);
  p->mFireParticle("GrabItem", {0, 2, 0}, true);
  ASSERT_EQ(holder->transform().childCount(), 2);
  EXPECT_EQ(holder->transform().child(1)->localPosition(), Vector3(0, 2, 0));
  // With false the effect is not removed at once, so both children are still there after a frame;
  // the call with true below clears them.
  p->mKillParticle("GrabItem", false);  // runs out through its auto-destruct component
  step(0.016f);
  EXPECT_EQ(holder->transform().childCount(), 2);
  p->mKillAllParticles(true);
  // Destroyed objects leave the hierarchy with a frame, so the children are counted after a step.
  step(0.016f);
  EXPECT_EQ(holder->transform().childCount(), 0);
}

TEST_F(CourseFixture, PlayfieldResetEmptiesTheParticleFolder) {
  // The type number 101 selects the particle folder, while 3 has no folder and gives null.
  engine::Transform* folder = playfield->mGetParentFolder(101);
  ASSERT_NE(folder, nullptr);
  for (const char* name : {"Players", "Platforms", "Items", "Hazards", "Enemies", "Props", "Projectiles"})
    EXPECT_NE(playfield->transform().find(name), nullptr) << name;
  EXPECT_EQ(playfield->mGetParentFolder(3), nullptr);
  scene->createObject("Spark", folder);
  scene->createObject("Spark", folder);
  playfield->mReset();
  step(0.016f);
  EXPECT_EQ(folder->childCount(), 0);
}

TEST_F(CourseFixture, ATextParticleFadesAtTwoSecondsAndDiesAtTwoAndAHalf) {
  engine::SceneObject* o = scene->createObject("Text");
  o->setActive(false);
  auto* text = o->addComponent<engine::TextMesh>();
  auto* fader = o->addComponent<clMenuColorFader>();
  auto* tp = o->addComponent<clTextParticle>();
  tp->txtText = text;
  tp->colorFader = fader;
  o->setActive(true);
  engine::Ref<engine::SceneObject> handle = o;
  tp->ActivateWithText("+100");
  EXPECT_EQ(text->text, "+100");
  // Steps of 0.25 s have an exact binary form, so their sum meets 2 s and 2.5 s without rounding
  // error. Seven frames stop just short of the fade, the eighth starts it and the tenth destroys
  // the object.
  step(0.5f / 2, 7);  // 1.75 s
  EXPECT_FALSE(tp->hasfadedOut);
  step(0.25f);
  EXPECT_TRUE(tp->hasfadedOut);
  EXPECT_EQ(fader->currentState, clMenuColorFader::STATE_FADE_OUT);
  step(0.25f);
  EXPECT_TRUE(handle);
  step(0.25f);
  EXPECT_FALSE(handle);
}

TEST_F(CourseFixture, FrameTimeReadOutSmoothsToTheSteadyFrame) {
  clFPS* fps = scene->createObject("FPS")->addComponent<clFPS>();
  // The value is smoothed over time, so many equal frames are needed before it settles on 20 ms,
  // which is 1 / 0.02 = 50 frames a second.
  step(0.02f, 300);
  EXPECT_EQ(fps->mText(), "20.0 ms (50 fps)");
  // Exact halves round away from zero.
  struct Case {
    // 0.03125 s is exactly 31.25 ms, a true half that must give 31.3, and 1 / 2 s = 0.5 must give
    // 1. A frame time of zero gives 0 fps instead of a division by zero.
    float deltaTime;
    const char* text;
  } cases[] = {{0.03125f, "31.3 ms (32 fps)"}, {2.0f, "2000.0 ms (1 fps)"}, {0.0f, "0.0 ms (0 fps)"}};
  for (auto& c : cases) {
    fps->deltaTime = c.deltaTime;
    EXPECT_EQ(fps->mText(), c.text) << c.deltaTime;
  }
}

TEST_F(CourseFixture, SpringComesToRestExactlyOnItsTarget) {
  clSpring2D* s = scene->createObject("Spring")->addComponent<clSpring2D>();
  // SetP1 places the moving point and SetP0 sets where it should come to rest.
  s->SetP1({0, 0});
  s->SetP0({1, 0});
  int frames = 0;
  // The frame limit keeps a spring that never settles from hanging the test.
  while (!s->IsIdle() && frames < 2000) {
    step(1.0f / 60);
    s->Process();
    ++frames;
    if (!s->IsIdle()) {
      bool close = Vector2::distance(s->p1, s->pTarget) <= s->tolerance;
      bool slow = std::fabs(s->energy.x) < s->tolerance && std::fabs(s->energy.y) < s->tolerance;
      EXPECT_FALSE(close && slow) << "rest as soon as both hold";
    }
  }
  EXPECT_TRUE(s->IsIdle());
  // Exact equality holds because the spring jumps to the target and drops its energy when it
  // rests, rather than staying within the tolerance.
  EXPECT_EQ(s->p1, Vector2(1, 0));
  EXPECT_EQ(s->energy, Vector2(0, 0));
}

TEST_F(CourseFixture, SpringStepsAreCappedAndKeepMovingWhilePaused) {
  // Each call uses a new spring and a single step, so the results depend only on the frame time
  // and the time scale. The scale is global and is set back to 1 before returning.
  auto advance = [&](float frame, float timeScale) {
    clSpring2D* s = scene->createObject("Spring")->addComponent<clSpring2D>();
    s->SetP1({0, 0});
    s->SetP0({1, 0});
    engine::time().timeScale = timeScale;
    step(frame);
    s->Process();
    engine::time().timeScale = 1;
    return s->p1.x;
  };
  float capped = advance(0.1f, 1);
  EXPECT_FLOAT_EQ(advance(0.25f, 1), capped) << "a long frame counts as 0.1 s";
  // force 2, v = 1.6: p1 = (2 + 1.6) * step
  EXPECT_FLOAT_EQ(capped, 3.6f * 0.1f);
  // With time stopped, the 0.05 s frame is replaced by a fixed 0.016 s, which moves the point by
  // 0.0576.
  EXPECT_FLOAT_EQ(advance(0.05f, 0), 3.6f * 0.016f);
}

TEST_F(CourseFixture, ScalerOvershootGrowsPastAndSettles) {
  engine::SceneObject* o = scene->createObject("Badge");
  o->setActive(false);
  auto* sc = o->addComponent<clMenuScaler>();
  sc->style = clMenuScaler::STYLE_OVERSHOT;
  sc->overshot = 0.2f;
  sc->interpolationTime = 1.0f;
  o->setActive(true);
  sc->ScaleIn(false);
  // The growth to 1 + 0.2 takes the whole second, so half a second gives 0.6. The way back from
  // 1.2 to 1 takes another second, and only after it is the scaler idle.
  step(0.25f, 2);
  EXPECT_NEAR(o->transform().localScale().x, 0.6f, 1e-5);
  step(0.25f, 2);
  EXPECT_NEAR(o->transform().localScale().x, 1.2f, 1e-5);
  EXPECT_FALSE(sc->IsIdle());
  step(0.25f, 2);
  EXPECT_NEAR(o->transform().localScale().x, 1.1f, 1e-5);
  step(0.25f, 2);
  EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-5);
  EXPECT_TRUE(sc->IsIdle());
}

TEST_F(CourseFixture, ScalerStylesAtTheEndOfAMove) {
  struct Case {
    clMenuScaler::STYLE style;
    bool scaleIn;
    std::vector<clMenuScaler::STATE> afterEachMove;
  };
  // One frame is as long as one move, so every step ends a move and shows the state chosen next.
  // Looping once means one move there and one back, whichever direction comes first.
  const Case cases[] = {
      {clMenuScaler::STYLE_DEFAULT, true, {clMenuScaler::STATE_IDLE}},
      {clMenuScaler::STYLE_LOOP, true, {clMenuScaler::STATE_SCALE_OUT, clMenuScaler::STATE_SCALE_IN}},
      {clMenuScaler::STYLE_LOOP_ONCE, true, {clMenuScaler::STATE_SCALE_OUT, clMenuScaler::STATE_IDLE}},
      {clMenuScaler::STYLE_LOOP_ONCE, false, {clMenuScaler::STATE_SCALE_IN, clMenuScaler::STATE_IDLE}},
  };
  for (const Case& c : cases) {
    engine::SceneObject* o = scene->createObject("Scaled");
    o->setActive(false);
    auto* sc = o->addComponent<clMenuScaler>();
    sc->style = c.style;
    sc->interpolationTime = 0.25f;
    o->setActive(true);
    c.scaleIn ? sc->ScaleIn(false) : sc->ScaleOut(false);
    for (clMenuScaler::STATE expected : c.afterEachMove) {
      step(0.25f);
      EXPECT_EQ(sc->currentState, expected) << int(c.style);
    }
  }
}

TEST_F(CourseFixture, ColourFaderFadesASpriteFromClearToOpaqueWhite) {
  engine::SceneObject* o = scene->createObject("Shade");
  auto* sprite = o->addComponent<engine::SpriteRenderer>();
  o->setActive(false);
  auto* f = o->addComponent<clMenuColorFader>();
  f->interpolationTime = 1.0f;
  f->style = clMenuColorFader::STYLE_LOOP_ONCE;
  // Activation alone starts the fade in: the sprite turns white with zero alpha, and no call to
  // fade is made.
  o->setActive(true);
  EXPECT_EQ(sprite->color, engine::Color(1, 1, 1, 0));
  step(0.25f, 2);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);
  EXPECT_EQ(sprite->color.r, 1.0f);
  step(0.25f, 2);
  EXPECT_NEAR(sprite->color.a, 1.0f, 1e-5);
  EXPECT_EQ(f->currentState, clMenuColorFader::STATE_FADE_OUT) << "loop once: back out after the fade in";
  step(0.25f, 4);
  EXPECT_NEAR(sprite->color.a, 0.0f, 1e-5);
  EXPECT_TRUE(f->IsIdle());
}

TEST_F(CourseFixture, FaderWithoutTargetAndGaugeClamping) {
  engine::LogCapture log;
  // The missing target is reported as soon as the component is added, without a frame.
  scene->createObject("Bare")->addComponent<clMenuColorFader>();
  EXPECT_TRUE(log.contains("ERROR: No sprite or Textmesh found!"));
  engine::SceneObject* o = scene->createObject("Bar");
  o->addComponent<engine::SpriteRenderer>();
  o->setActive(false);
  auto* g = o->addComponent<clMenuGauge>();
  o->setActive(true);
  // The value is held between 0 and 1, and the horizontal scale follows it.
  g->SetValue(1.5f);
  EXPECT_EQ(g->value, 1.0f);
  EXPECT_EQ(o->transform().localScale().x, 1.0f);
  g->SetValue(-2);
  EXPECT_EQ(g->value, 0.0f);
  EXPECT_EQ(o->transform().localScale().x, 0.0f);
  scene->createObject("NoSprite")->addComponent<clMenuGauge>();
  EXPECT_TRUE(log.containsText("ERROR: No target sprite assigned"));
}

namespace {
struct WarmProbe : clMonoBase {
  using clMonoBase::mWarmUp;
};
}  // namespace

TEST_F(CourseFixture, WarmUpHidesOnceAndNeverAfterTheTitle) {
  engine::SceneObject* o = scene->createObject("Warm");
  WarmProbe* w = o->addComponent<WarmProbe>();
  w->mWarmUp();
  EXPECT_FALSE(o->activeSelf());
  o->setActive(true);
  w->mWarmUp();
  EXPECT_TRUE(o->activeSelf()) << "a second call does nothing";
  // The flag is static and shared by all level objects, so it must go back to false or later tests
  // would skip their warm-up.
  clMonoBase::pWarmUpDone = true;
  engine::SceneObject* late = scene->createObject("Late");
  late->addComponent<WarmProbe>()->mWarmUp();
  EXPECT_TRUE(late->activeSelf());
  clMonoBase::pWarmUpDone = false;
  static_assert(clMonoBase::V == 22 && clMonoBase::X == 23, "there is no W");
}
