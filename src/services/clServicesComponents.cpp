#include "src/services/clServicesComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/services/clAdManager.h"
#include "src/services/clNewsManager.h"
#include "src/services/clPopupNewsfeed.h"
#include "src/services/clSoundManager.h"
#include "src/services/clTakeStoreScreenshots.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clPopup.h"

namespace game {

// Template keys and messages:
//   clSoundManager    none; messages UMSG_PAUSE_SOUND, UMSG_RESUME_SOUND
//   clTakeStoreScreenshots  none
//   clAdManager       pRequest: { "pBanner", "pInterstitial", "pVideoReward" } (each true or false,
//                     optional); pBannerHidden
//   clPopupNewsfeed   as clPopup; newsFeedImage (SpriteRenderer), txtTitle (TextMesh), buttonA, buttonB;
//                     message NTF_BTN_GET_NOW
//   clNewsManager     pPivot: "@path:clMenuPositionComponent" (the presenter's panel); the catalogue
//                     address comes from the launch setting "news-url"
void registerServicesComponents(engine::ComponentRegistry& r) {
  r.define<clSoundManager>("clSoundManager")
      .message("UMSG_PAUSE_SOUND", &clSoundManager::UMSG_PAUSE_SOUND)
      .message("UMSG_RESUME_SOUND", &clSoundManager::UMSG_RESUME_SOUND);
  r.define<clTakeStoreScreenshots>("clTakeStoreScreenshots");
  r.define<clAdManager>("clAdManager")
      .field("pRequest", &clAdManager::pRequest)
      .field("pBannerHidden", &clAdManager::pBannerHidden);
  r.define<clNewsManager>("clNewsManager").field("pPivot", &clNewsManager::pPivot);
  r.define<clPopupNewsfeed>("clPopupNewsfeed")
      .base<clPopup>()
      .field("newsFeedImage", &clPopupNewsfeed::newsFeedImage)
      .field("txtTitle", &clPopupNewsfeed::txtTitle)
      .field("buttonA", &clPopupNewsfeed::buttonA)
      .field("buttonB", &clPopupNewsfeed::buttonB)
      .message("NTF_BTN_GET_NOW", &clPopupNewsfeed::NTF_BTN_GET_NOW);
}

}  // namespace game
