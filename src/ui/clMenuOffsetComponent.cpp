/*
 * Reads clMenuCamera::isIphoneX just once, so it must be settled before onStart.
 */
#include "src/ui/clMenuOffsetComponent.h"

#include "engine/scene/Transform.h"
#include "src/ui/clMenuCamera.h"

void clMenuOffsetComponent::onStart() {
  if (clMenuCamera::isIphoneX) transform().translate(iPhoneX, engine::Space::Self);
}
