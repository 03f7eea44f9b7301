#include "engine/scene/ProcessState.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Random.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebDownload.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"

namespace engine {

void resetCoreState() {
  time() = Time{};
  launch::clear();
  setClock(nullptr);
  random::reset();
  clearTemplateCache();
  layers::resetLayerNames();
  resources::setRoots({});
  files::setApplicationName("");
  files::setSavePath("");
  files::setStatePath("");
  downloadSettings() = DownloadSettings{};
  url::setLauncher({});
  url::setOpeningOff("");
}

}  // namespace engine
