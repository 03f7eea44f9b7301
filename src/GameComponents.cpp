#include "src/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/objects/clCourseComponents.h"
#include "src/profile/clProfileManager.h"
#include "src/race/RaceComponents.h"
#include "src/services/clAdManager.h"
#include "src/services/clSoundManager.h"
#include "src/services/clTakeStoreScreenshots.h"
#include "src/ui/clNotificationCenter.h"

namespace game {

void registerGameComponents() {
  [[maybe_unused]] engine::ComponentRegistry& r = engine::ComponentRegistry::global();
  // Each game subsystem adds its types here as it arrives.

  // Game state, profile, sound, notification bus and device services.
  r.define<clNotificationCenter>("clNotificationCenter");
  r.define<clProfileManager>("clProfileManager");
  r.define<clSoundManager>("clSoundManager")
      .message("UMSG_PAUSE_SOUND", &clSoundManager::UMSG_PAUSE_SOUND)
      .message("UMSG_RESUME_SOUND", &clSoundManager::UMSG_RESUME_SOUND);
  r.define<clTakeStoreScreenshots>("clTakeStoreScreenshots");
  r.define<clAdManager>("clAdManager").field("pRequest", &clAdManager::pRequest).field("pBannerHidden", &clAdManager::pBannerHidden);

  // The course: level data, managers, level objects, hazards, items and their helpers.
  registerCourseComponents(r);

  // The race: engine, racers, camera, interface, bot.
  registerRaceComponents(r);
}

}  // namespace game
