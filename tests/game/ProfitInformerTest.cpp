// Floating profit texts: placement in a stack, the pool running out, and one text's life of
// showing, rising and fading, then going back to the pool.
#include <gtest/gtest.h>

#include "../support/HeadlessGame.h"
#include "src/ui/clProfitInformer.h"

using engine::Vector3;

namespace {

class ProfitInformerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject* o = game.scene().createObject("Informer");
    informer = o->addComponent<clProfitInformer>();
    // Two elements make up the whole pool, so a third text at the same time finds no free one.
    // They are linked in before the first frame, after which they are parked at x 3000 with empty
    // text.
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject* e = game.scene().createObject("Element", &o->transform());
      auto* text = e->addComponent<engine::TextMesh>();
      auto* element = e->addComponent<clProfitInformerElement>();
      element->txtInfo = text;
      informer->elements.push_back(element);
    }
    game.step();
  }
  clProfitInformerElement& element(int i) { return *informer->elements[i]; }
  Vector3 at(int i) { return element(i).transform().localPosition(); }

  testing_support::HeadlessGame game;
  clProfitInformer* informer = nullptr;
};

TEST_F(ProfitInformerTest, TextsStackUpAndAFullPoolShowsNothing) {
  EXPECT_EQ(clProfitInformer::instance.get(), informer);
  EXPECT_EQ(at(0), Vector3(3000, 0, 0));
  EXPECT_EQ(element(0).txtInfo->text, "");
  informer->TryInform("+100", {1, 2, 9}, engine::Color(1, 0.5f, 0, 0.2f), 1);
  informer->TryInform("+200", {1, 2, 9}, engine::Color::white(), 1);
  // Each text sits 0.3 higher than the one before, starting one step above the point asked: 2 +
  // 0.3, then 2 + 0.6. The z asked, 9, is dropped for 0.01 per place.
  EXPECT_EQ(at(0), Vector3(1, 2.3f, 0.01f));
  EXPECT_EQ(at(1), Vector3(1, 2.6f, 0.02f));
  EXPECT_EQ(element(0).txtInfo->color, engine::Color(1, 0.5f, 0, 1));  // the alpha asked is ignored
  EXPECT_EQ(element(1).txtInfo->text, "+200");
  informer->TryInform("+300", {0, 0, 0}, engine::Color::white(), 1);
  EXPECT_EQ(informer->activeElementCount, 2);
  EXPECT_EQ(element(0).txtInfo->text, "+100");
}

TEST_F(ProfitInformerTest, ATextStaysThenRisesFadingAndReturnsToThePool) {
  informer->TryInform("+50", {0, 0, 0}, engine::Color::white(), 0.5f);
  const Vector3 start = at(0);
  // At 60 frames a second the 0.5 s of showing last 30 frames. 29 + 8 = 37 frames is about 0.12 s
  // into the rise, and 37 + 15 = 52 frames, or 0.87 s, is past its end at 0.75 s.
  game.step(29);  // under the half second: still
  EXPECT_EQ(element(0).currentState, clProfitInformerElement::STATE_SHOW);
  EXPECT_EQ(at(0), start);
  game.step(8);  // rising
  EXPECT_EQ(element(0).currentState, clProfitInformerElement::STATE_RISE);
  EXPECT_GT(at(0).y, start.y);
  const float a = element(0).txtInfo->color.a;
  EXPECT_LT(a, 1);
  EXPECT_GT(a, 0.5f);
  game.step(15);  // past the quarter second of rising
  EXPECT_EQ(element(0).currentState, clProfitInformerElement::STATE_IDLE);
  EXPECT_EQ(element(0).txtInfo->text, "");
  // A used text waits at x 300, not at the x 3000 of the first frame.
  EXPECT_EQ(at(0), Vector3(300, 0, 0));
  EXPECT_EQ(informer->activeElementCount, 0);
  informer->ElementFinished();  // never below zero
  EXPECT_EQ(informer->activeElementCount, 0);
}

}  // namespace
