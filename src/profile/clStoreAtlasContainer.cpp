/*
 * Defines the static reference that onCreate points at the container.
 */
#include "src/profile/clStoreAtlasContainer.h"

engine::Ref<clStoreAtlasContainer> clStoreAtlasContainer::instance;
