#pragma once
// The news popup (POPUP_ID_NEWSFEED): one of the maker's other games, with its picture
// ("newsfeed.jpg" in the state folder, when the news feed fetched one) and its title. Button A
// ("get now") answers 0, which the menu manager turns into opening the entry's store page.
//
//   { "type": "clPopupNewsfeed", "pivot": "@Pivot:clMenuPositionComponent",
//     "newsFeedImage": "@Pivot/Picture:SpriteRenderer", "txtTitle": "@Pivot/Title:TextMesh",
//     "buttonA": "@Pivot/ButtonA:clMenuTouchComponent", "buttonB": "@Pivot/ButtonB:clMenuTouchComponent" }
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clPopup.h"

class clPopupNewsfeed : public clPopup {
 public:
  static constexpr int cPHOTO_SIZE = 512;
  // The largest picture file read.
  static constexpr size_t cMAX_PICTURE_BYTES = size_t(8) << 20;

  engine::Ref<engine::SpriteRenderer> newsFeedImage;
  engine::Ref<engine::TextMesh> txtTitle;  // the entry's game title
  engine::Ref<clMenuTouchComponent> buttonA;
  engine::Ref<clMenuTouchComponent> buttonB;

  // The texts are fixed in the template.
  void SetCaption(const std::string&) override {}
  void SetMessage(const std::string&) override {}
  void SetButtonAText(const std::string&) override {}
  void SetButtonBText(const std::string&) override {}
  void SetButtonANotification(const std::string& n) override { mWireButton(buttonA.get(), n); }
  void SetButtonBNotification(const std::string& n) override { mWireButton(buttonB.get(), n); }

  // The picture file on the sprite (its size kept to the sprite's frame); nothing without one.
  static void mApplyProfilePicture(engine::SpriteRenderer* aSpriteRenderer);
  // The picture file as a texture, or empty when there is none or it does not decode.
  static engine::TexturePtr mApplyProfilePicture();
  void NTF_BTN_GET_NOW();

 protected:
  void onStart() override;
};
