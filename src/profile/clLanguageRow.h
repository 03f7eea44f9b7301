#pragma once
// The options' language row: a button that reads "language: English" in the language being
// played in and, pressed
// (touch, mouse, Enter or a controller's A), changes to the next language the game offers (the
// system's language first, then English, then the others; clLocStrings::mOfferedLanguages). The
// choice is kept in the profile's language field and takes effect on every text at once.
//
//   { "type": "clLanguageRow", "txtName": "@Name:TextMesh" }   beside a clMenuTouchComponent whose
//   touchUpNotification is "NTF_BTN_LANGUAGE"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"

class clLanguageRow : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> txtName;

  void NTF_BTN_LANGUAGE();
  // Shows "language: " and the current language's name.
  void mShow();

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override { mShow(); }
};
