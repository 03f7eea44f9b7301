#pragma once
// The keyboard's and the controller's way through the menus: one button has the focus, shown by a
// bright frame around it; the arrow keys, the d-pad and the left stick move it to the nearest
// button in that direction; Enter, Space and A press it. The focus shows with the first move and
// hides again as soon as the mouse or a finger is used (those press buttons directly).
//
// Only while a sub-menu or a popup is shown (in the race the arrows steer), and only the nearest
// layer of buttons (a popup's buttons cover the sub-menu's); buttons that follow the race camera
// never. Where a swipe carousel is live, left and right and the
// shoulder buttons turn it instead, and up and down move the focus.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

class clMenuTouchComponent;
class clMenuManager;
namespace engine {
class Scene;
}

class clMenuFocus {
 public:
  enum class Move { None, Up, Down, Left, Right };

  // One frame: reads the pointer, the keys and the controller. True when a press or a turn acted.
  bool mUpdate(engine::Scene& aScene, const clMenuManager* aManager);
  // The focused button, null when the focus is hidden.
  clMenuTouchComponent* mFocused() const { return pShown ? pFocus.get() : nullptr; }
  void mHide();

  // The button a move from `from` reaches among the candidates (null: none lies that way).
  static clMenuTouchComponent* mNeighbour(const clMenuTouchComponent& from, Move aMove,
                                          const std::vector<clMenuTouchComponent*>& aCandidates);
  // The buttons of the nearest layer, in the order they were enabled, leaving out those of a
  // sub-menu that is on its way out.
  static std::vector<clMenuTouchComponent*> mCandidates(const clMenuManager* aManager);
  // Where the focus starts: the button Enter presses ("enterKey"), else the top left one.
  static clMenuTouchComponent* mDefault(const std::vector<clMenuTouchComponent*>& aCandidates);

 private:
  Move mReadMove();
  void mShowMarker(engine::Scene& aScene);

  engine::Ref<clMenuTouchComponent> pFocus;
  bool pShown = false;
  bool pStickCentred = true;
  engine::Vector2 pLastMouse{-1e9f, -1e9f};
  engine::Ref<engine::SceneObject> pMarker;
  engine::Ref<clMenuTouchComponent> pMarkerOn;
  float pTime = 0;
};
