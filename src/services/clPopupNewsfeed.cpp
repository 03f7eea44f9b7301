#include "src/services/clPopupNewsfeed.h"

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "src/core/clGameRefs.h"
#include "src/services/clNewsManager.h"

void clPopupNewsfeed::onStart() {
  clPopup::onStart();
  mCheckElements({bool(pivot), bool(buttonA), bool(buttonB)});
  mApplyProfilePicture(newsFeedImage.get());
  if (txtTitle && clGameRefs::pNewsManager) txtTitle->text = clGameRefs::pNewsManager->mGetGameTitle();
}

engine::TexturePtr clPopupNewsfeed::mApplyProfilePicture() {
  const std::string path = engine::files::statePath() + clNewsManager::cPICTURE_FILENAME;
  if (!engine::files::exists(path)) return nullptr;
  std::string error;
  auto bytes = engine::files::readBytes(path, cMAX_PICTURE_BYTES, &error);
  std::optional<engine::Image> picture = bytes ? engine::image::decode(*bytes, &error) : std::nullopt;
  if (!picture) {
    engine::log("WARNING: the news picture cannot be shown: " + error);
    return nullptr;
  }
  return std::make_shared<engine::Texture>(std::move(*picture));
}

// The picture becomes the sprite, a world unit across (the frame's scale sizes it): a texture
// laid over the frame's own sprite would be cut to that sprite's part of its atlas.
void clPopupNewsfeed::mApplyProfilePicture(engine::SpriteRenderer* aSpriteRenderer) {
  if (!aSpriteRenderer) return;
  if (engine::TexturePtr tex = mApplyProfilePicture())
    aSpriteRenderer->sprite = engine::Sprite::fromTexture(tex, float(std::max(tex->width(), 1)));
}

void clPopupNewsfeed::NTF_BTN_GET_NOW() {
  if (clGameRefs::pNewsManager) engine::url::open(clGameRefs::pNewsManager->pStoreURL);
}
