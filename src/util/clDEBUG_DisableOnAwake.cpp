/*
 * Switches the owning object off from its own creation hook.
 */
#include "src/util/clDEBUG_DisableOnAwake.h"

#include "engine/scene/SceneObject.h"

void clDEBUG_DisableOnAwake::onCreate() { object().setActive(false); }
