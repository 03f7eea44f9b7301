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
  // The picture is decoded on a worker: it joins the popup when it is ready, no frame waits.
  if (clGameRefs::pNewsManager) {
    auto picture = clGameRefs::pNewsManager->mPicture();
    startRoutine([this, picture]() -> engine::Wait {
      if (picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return engine::Wait::nextFrame();
      mApplyProfilePicture(newsFeedImage.get());
      return engine::Wait::done();
    });
  }
  if (txtTitle && clGameRefs::pNewsManager) txtTitle->text = clGameRefs::pNewsManager->mGetGameTitle();
}

engine::TexturePtr clPopupNewsfeed::mApplyProfilePicture() {
  if (!clGameRefs::pNewsManager) return nullptr;
  auto picture = clGameRefs::pNewsManager->mPicture();
  picture.wait();  // callers that must not wait poll mPicture() first (see onStart)
  std::shared_ptr<const engine::Image> image = picture.get();
  return image ? std::make_shared<engine::Texture>(*image) : nullptr;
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
