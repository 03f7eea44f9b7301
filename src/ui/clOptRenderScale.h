#pragma once
// The options menu's picture row: one button that steps the render scale through automatic and
// the fixed scales (auto, 100%, 85%, 71%, auto ...), a caption that shows the choice, and the
// choice kept in the save folder at once. Self-contained: it listens for its own button, and says
// the caption again in a language the player has just switched to.
//
//   { "type": "clOptRenderScale", "txtValue": "@ScaleCaption:TextMesh" }
//   on an object beside a button whose touchUpNotification is "NTF_BTN_RENDER_SCALE"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"

class clOptRenderScale : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> txtValue;

  void NTF_BTN_RENDER_SCALE();
  // The choice after aFixed (0: automatic).
  static float mNextChoice(float aFixed);
  // What the caption says for aFixed: "picture: auto", "picture: 85%".
  static std::string mCaption(float aFixed);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  int mShownLanguage = -1;  // the language the caption was last made in
  void mShowCaption();
};
