#pragma once
// The options menu's ghost switch: one round button that shows or hides the ghost of the best
// run in races, its caption saying which ("ghosts: on" / "ghosts: off"), the face dimmed while
// they are off. The choice is kept in the ghosts file at once. Self-contained: it listens for its
// own button.
//
//   { "type": "clOptGhosts", "txtValue": "@Caption:TextMesh", "srFace": "@Face:SpriteRenderer" }
//   on a button whose touchUpNotification is "NTF_BTN_GHOSTS"
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"

class clOptGhosts : public engine::Component {
 public:
  inline static const std::string cNTF_BTN_GHOSTS = "NTF_BTN_GHOSTS";

  engine::Ref<engine::TextMesh> txtValue;
  engine::Ref<engine::SpriteRenderer> srFace;

  void NTF_BTN_GHOSTS();
  static std::string mCaption(bool aShown);

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  void mShow();
  engine::Color pFaceColor;
  bool pFaceKept = false;
};
