/*
 * Shows short floating texts from a fixed pool of elements. A request goes to an idle element,
 * which holds the text still for its duration, lets it rise and fade, then parks itself and
 * reports back through the static instance. The shared count of showing texts goes up in the
 * request and down in that report, and it sets how high the next text is placed.
 */
#include "src/ui/clProfitInformer.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

engine::Ref<clProfitInformer> clProfitInformer::instance;  // kept across resets: a weak handle

namespace {
constexpr float cSTACK_STEP_Y = 0.3f;   // each text showing lifts the next one
constexpr float cSTACK_STEP_Z = 0.01f;  // and draws it a little nearer
constexpr float cRISE_SPEED = 1.0f;     // units per second
const engine::Vector3 cFIRST_PARKING = {3000, 0, 0};
const engine::Vector3 cPARKING = {300, 0, 0};
}  // namespace

void clProfitInformer::onCreate() { instance = this; }

void clProfitInformer::onDestroy() {
  // A newer informer may hold the handle by now, so it is cleared only while it still points here.
  if (instance == this) instance.reset();
}

void clProfitInformer::TryInform(const std::string& txt, engine::Vector3 pos, engine::Color color,
                                 float aDuration) {
  // With no idle element the text is dropped and the count stays as it was.
  for (const engine::Ref<clProfitInformerElement>& e : elements) {
    if (!e || e->currentState != clProfitInformerElement::STATE_IDLE) continue;
    ++activeElementCount;
    const float n = static_cast<float>(activeElementCount);
    // The count already includes this text: the first sits 0.3 above pos, a second 0.6 above it
    // and at z 0.02. The z of pos is not used.
    e->Inform(txt, {pos.x, pos.y + n * cSTACK_STEP_Y, n * cSTACK_STEP_Z}, color, aDuration);
    return;
  }
}

void clProfitInformer::ElementFinished() { activeElementCount = std::max(0, activeElementCount - 1); }

// Parked out of view until the first text; a text informed before this first frame stays.
void clProfitInformerElement::onStart() {
  if (currentState != STATE_IDLE) return;
  if (txtInfo) txtInfo->text.clear();
  transform().setLocalPosition(cFIRST_PARKING);
}

void clProfitInformerElement::Inform(const std::string& txt, engine::Vector3 pos, engine::Color theColor,
                                     float aDuration) {
  currentState = STATE_SHOW;
  elapsedTime = 0;
  pDuration = aDuration;
  if (txtInfo) {
    txtInfo->text = txt;
    txtInfo->color = engine::Color(theColor.r, theColor.g, theColor.b, 1);
  }
  transform().setLocalPosition(pos);
}

void clProfitInformerElement::onUpdate() {
  const float dt = engine::time().deltaTime;
  if (currentState == STATE_SHOW) {
    elapsedTime += dt;
    if (elapsedTime > pDuration) {
      currentState = STATE_RISE;
      // The overshoot carries into the rise: 1.02 s against a duration of 1 starts it at 0.02 s.
      elapsedTime -= pDuration;
    }
  } else if (currentState == STATE_RISE) {
    elapsedTime += dt;
    if (elapsedTime > cRISE_TIME) {
      currentState = STATE_IDLE;
      elapsedTime = 0;
      if (txtInfo) txtInfo->text.clear();
      transform().setLocalPosition(cPARKING);
      if (clProfitInformer::instance) clProfitInformer::instance->ElementFinished();
      return;
    }
    transform().translate({0, cRISE_SPEED * dt, 0}, engine::Space::Self);
    // Alpha falls by 2 per second: 0.1 s into the rise it is 0.8.
    if (txtInfo) txtInfo->color.a = engine::mathf::lerp(1.0f, 0.0f, 2 * elapsedTime);
  }
}
