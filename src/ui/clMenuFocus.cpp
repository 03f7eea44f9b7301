#include "src/ui/clMenuFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/profile/clSwipeControl.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clPopupManager.h"

namespace {
using engine::Input;
using engine::KeyCode;
using engine::PadButton;

bool usable(const clMenuTouchComponent& b) {
  return b.isInputEnabled && b.touchEventsEnabled && !b.useGameCamera && b.isActiveAndEnabled() &&
         !b.object().destroyRequested();
}
engine::Vector2 placeOf(const clMenuTouchComponent& b) {
  const engine::Vector3 p = b.transform().position();
  return {p.x, p.y};
}

// The live carousel of the shown menu, if any.
clSwipeControl* liveCarousel() {
  clSwipeControl* c = clSwipeControl::lastKnownInstance.get();
  return c && c->isInputEnabled && c->isActiveAndEnabled() && !c->blocks.empty() ? c : nullptr;
}

// The frame's thickness and its gap around the button, in world units of the menu camera.
constexpr float cFRAME_THICKNESS = 0.06f;
constexpr float cFRAME_GAP = 0.07f;
}  // namespace

std::vector<clMenuTouchComponent*> clMenuFocus::mCandidates(const clMenuManager* aManager) {
  // A sub-menu on its way out keeps its buttons for half a second; they are not the menu shown.
  auto leaving = [aManager](const clMenuTouchComponent& b) {
    if (!aManager) return false;
    const engine::Transform* root = &aManager->transform();
    const engine::Transform* t = &b.transform();
    while (t->parent() && t->parent() != root) t = t->parent();
    if (t->parent() != root || !t->object().getComponent<clSubMenu>()) return false;
    return !aManager->pSubMenu || &aManager->pSubMenu->transform() != t;
  };
  // The world z of a button: smaller is nearer the menu camera, which looks along +z.
  float nearest = 1e30f;
  std::vector<clMenuTouchComponent*> live;
  for (const auto& b : clMenuTouchComponent::mLive())
    if (b && usable(*b) && !leaving(*b)) {
      live.push_back(b.get());
      nearest = std::min(nearest, b->transform().position().z);
    }
  std::vector<clMenuTouchComponent*> out;
  for (clMenuTouchComponent* b : live)
    if (b->transform().position().z <= nearest + 0.5f) out.push_back(b);
  return out;
}

clMenuTouchComponent* clMenuFocus::mDefault(const std::vector<clMenuTouchComponent*>& aCandidates) {
  clMenuTouchComponent* best = nullptr;
  for (clMenuTouchComponent* b : aCandidates)
    if (b->enterKey) return b;
  for (clMenuTouchComponent* b : aCandidates) {
    if (!best) {
      best = b;
      continue;
    }
    const engine::Vector2 p = placeOf(*b), q = placeOf(*best);
    if (p.y > q.y + 0.3f || (std::fabs(p.y - q.y) <= 0.3f && p.x < q.x)) best = b;
  }
  return best;
}

clMenuTouchComponent* clMenuFocus::mNeighbour(const clMenuTouchComponent& from, Move aMove,
                                              const std::vector<clMenuTouchComponent*>& aCandidates) {
  engine::Vector2 dir;
  switch (aMove) {
    case Move::Up:
      dir = {0, 1};
      break;
    case Move::Down:
      dir = {0, -1};
      break;
    case Move::Left:
      dir = {-1, 0};
      break;
    case Move::Right:
      dir = {1, 0};
      break;
    case Move::None:
      return nullptr;
  }
  const engine::Vector2 origin = placeOf(from);
  clMenuTouchComponent* best = nullptr;
  float bestScore = 1e30f;
  for (clMenuTouchComponent* b : aCandidates) {
    if (b == &from) continue;
    const engine::Vector2 d = placeOf(*b) - origin;
    const float along = d.x * dir.x + d.y * dir.y;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Ahead of the button, within 60 degrees of the direction; a button straight ahead beats a
    // nearer one far off to the side.
    if (along <= 0.05f || across > along * 1.75f) continue;
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  return best;
}

clMenuFocus::Move clMenuFocus::mReadMove() {
  auto pressed = [](KeyCode k, PadButton p) { return Input::getKeyDown(k) || Input::getPadButtonDown(p); };
  if (pressed(KeyCode::UpArrow, PadButton::DpadUp)) return Move::Up;
  if (pressed(KeyCode::DownArrow, PadButton::DpadDown)) return Move::Down;
  if (pressed(KeyCode::LeftArrow, PadButton::DpadLeft)) return Move::Left;
  if (pressed(KeyCode::RightArrow, PadButton::DpadRight)) return Move::Right;
  // The stick moves once each time it is pushed out from the centre.
  const engine::Vector2 s = Input::gamepadLeftStick();
  const float m = std::max(std::fabs(s.x), std::fabs(s.y));
  if (m < 0.3f) pStickCentred = true;
  if (!pStickCentred || m < 0.6f) return Move::None;
  pStickCentred = false;
  if (std::fabs(s.x) > std::fabs(s.y)) return s.x > 0 ? Move::Right : Move::Left;
  return s.y > 0 ? Move::Up : Move::Down;
}

void clMenuFocus::mHide() {
  pShown = false;
  if (pMarker) pMarker->setActive(false);
}

bool clMenuFocus::mUpdate(engine::Scene& aScene, const clMenuManager* aManager) {
  pTime += engine::time().unscaledDeltaTime;
  // The mouse or a finger takes over: the focus hides until the next key or button move.
  const engine::Vector3 mouse = Input::mousePosition();
  const engine::Vector2 mouseNow{mouse.x, mouse.y};
  const bool pointer = Input::touchCount() > 0 || Input::getMouseButtonDown(0) ||
                       (pLastMouse.x > -1e8f && (mouseNow - pLastMouse).magnitude() > 0.5f);
  pLastMouse = mouseNow;
  if (pointer && pShown) mHide();

  // In the race no menu is shown: the arrows and the stick steer, the race's own buttons are the
  // pointer's. The focus waits for a sub-menu or a popup (the pause card is one).
  const bool popup = aManager && aManager->pPopupManager && !aManager->pPopupManager->popupList.empty();
  if (aManager && !aManager->pSubMenu && !popup) {
    mReadMove();  // the stick's centre is still followed
    if (pShown) mHide();
    return false;
  }
  const Move move = mReadMove();
  const std::vector<clMenuTouchComponent*> candidates = mCandidates(aManager);
  clSwipeControl* carousel = liveCarousel();
  bool acted = false;
  int turn = 0;
  if (Input::getPadButtonDown(PadButton::LeftShoulder)) turn = -1;
  if (Input::getPadButtonDown(PadButton::RightShoulder)) turn = 1;
  if (carousel && (move == Move::Left || move == Move::Right)) turn = move == Move::Left ? -1 : 1;
  if (carousel && turn != 0) {
    const int last = int(carousel->blocks.size()) - 1 - std::max(carousel->hintMaxIndex, 0);
    const int first = std::max(carousel->hintMinIndex, 0);
    const int target = std::clamp(carousel->GetActiveIndex() + turn, first, std::max(first, last));
    if (target != carousel->GetActiveIndex()) carousel->TravelToBlockIndex(target);
    acted = true;
  } else if (move != Move::None && !candidates.empty()) {
    clMenuTouchComponent* now = pFocus.get();
    const bool inLayer = now && std::find(candidates.begin(), candidates.end(), now) != candidates.end();
    if (!pShown || !inLayer) {
      pFocus = mDefault(candidates);  // the first move shows where the focus is
    } else if (clMenuTouchComponent* next = mNeighbour(*now, move, candidates)) {
      pFocus = next;
    }
    pShown = true;
  }
  // A new screen or a popup: the focus stays shown, on that screen's own first button.
  if (pShown && !candidates.empty() &&
      (!pFocus || std::find(candidates.begin(), candidates.end(), pFocus.get()) == candidates.end()))
    pFocus = mDefault(candidates);
  if (pShown && pFocus)
    mShowMarker(aScene);
  else if (pMarker)
    pMarker->setActive(false);
  return acted;
}

// A frame of four bars around the focused button (a ring around a round one), a child of the
// button so that it springs and scales with it; a slow pulse says "this one".
void clMenuFocus::mShowMarker(engine::Scene& aScene) {
  clMenuTouchComponent* b = pFocus.get();
  if (!pMarker || pMarkerOn.get() != b) {
    if (pMarker) aScene.destroy(pMarker.get());
    engine::SceneObject* m = aScene.createObject("FocusFrame", &b->transform());
    m->setLayer(b->object().layer());
    m->transform().setLocalPosition({0, 0, -0.05f});
    // Thickness and gap are world units at the button's resting scale; the frame is drawn in the
    // button's own units so that it grows and shrinks with it.
    const engine::Vector3 ls = b->transform().lossyScale();
    const float sx = std::fabs(ls.x) > 1e-4f ? std::fabs(ls.x) : 1;
    const float sy = std::fabs(ls.y) > 1e-4f ? std::fabs(ls.y) : 1;
    int order = 0;
    std::string layerName = "Foreground";
    for (engine::SpriteRenderer* r : b->object().getComponentsInChildren<engine::SpriteRenderer>()) {
      order = std::max(order, r->sortingOrder);
      layerName = r->sortingLayerName;
    }
    // Each piece twice: a dark one under a white one a little thinner, seen on any colour.
    auto piece = [&](engine::SpritePtr sprite, engine::Vector2 at, engine::Vector2 size, engine::Color color,
                     int above) {
      engine::SceneObject* o = aScene.createObject("Bar", &m->transform());
      o->setLayer(b->object().layer());
      o->transform().setLocalPosition({at.x, at.y, 0});
      o->transform().setLocalScale({size.x, size.y, 1});
      auto* r = o->addComponent<engine::SpriteRenderer>();
      r->sprite = std::move(sprite);
      r->color = color;
      r->sortingLayerName = layerName;
      r->sortingOrder = order + above;
    };
    const engine::Color dark(0.11f, 0.11f, 0.23f, 0.9f), light(1.0f, 1.0f, 1.0f, 1.0f);
    if (auto* circle = b->object().getComponent<engine::CircleCollider2D>()) {
      const float s = std::max(sx, sy);
      auto ring = engine::Sprite::shape(engine::SpriteShape::ThinRing, 256, 256.0f);
      // The band is a twelfth of the ring's radius, at its rim.
      auto band = [&](float thickness, engine::Color color, int above) {
        const float outer = circle->radius + (cFRAME_GAP + thickness) / s;
        piece(ring, circle->offset, {2 * outer, 2 * outer}, color, above);
        (void)thickness;
      };
      band(cFRAME_THICKNESS * 1.8f, dark, 5);
      band(cFRAME_THICKNESS, light, 6);
    } else {
      engine::Vector2 size{1, 1}, c{0, 0};
      if (auto* box = b->object().getComponent<engine::BoxCollider2D>()) {
        size = box->size;
        c = box->offset;
      }
      auto square = engine::Sprite::shape(engine::SpriteShape::Square, 128, 128.0f);
      auto frame = [&](float thickness, engine::Color color, int above) {
        const float gx = cFRAME_GAP / sx, gy = cFRAME_GAP / sy, tx = thickness / sx, ty = thickness / sy;
        const float w = size.x + 2 * gx, h = size.y + 2 * gy;
        piece(square, {c.x, c.y + h / 2 + ty / 2}, {w + 2 * tx, ty}, color, above);
        piece(square, {c.x, c.y - h / 2 - ty / 2}, {w + 2 * tx, ty}, color, above);
        piece(square, {c.x - w / 2 - tx / 2, c.y}, {tx, h}, color, above);
        piece(square, {c.x + w / 2 + tx / 2, c.y}, {tx, h}, color, above);
      };
      frame(cFRAME_THICKNESS * 1.8f, dark, 5);
      frame(cFRAME_THICKNESS, light, 6);
    }
    pMarker = m;
    pMarkerOn = b;
  }
  pMarker->setActive(true);
  const float pulse = 1.0f + 0.025f * std::sin(pTime * 6.0f);
  pMarker->transform().setLocalScale({pulse, pulse, 1});
}
