#include "src/profile/clStoreAtlasContainer.h"

engine::Ref<clStoreAtlasContainer> clStoreAtlasContainer::instance;  // kept across resets: a weak handle
