/*
 * Gives scene layers 8 to 14 their names in a single call, taking the first five from clGameDefs
 * so that code and layer table share one spelling; the last two are literals.
 */
#include "src/core/clGameLayers.h"

#include "engine/scene/Layers.h"
#include "src/core/clGameDefs.h"

namespace game {

void registerGameLayers() {
  engine::layers::nameLayers({{8, clGameDefs::cLAYERMASK_GROUND},
                              {9, clGameDefs::cLAYERMASK_SOLID},
                              {10, clGameDefs::cLAYERMASK_PLAYER},
                              {11, clGameDefs::cLAYERMASK_ENEMY},
                              {12, clGameDefs::cLAYERMASK_TRIGGER},
                              {13, "SwipeControl"},
                              {14, "Menu"}});
}

}  // namespace game
