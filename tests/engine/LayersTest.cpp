/*
 * Walks the shared layer name table through its states: built-in names alone, a batch with clashes
 * added, then a reset that takes the batch out again.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Layers.h"

using namespace engine;

TEST(Layers, TheProgramNamesItsOwnLayersAndClashesAreRefused) {
  logging::setStderr(false);
  LogCapture log;
  EXPECT_EQ(layers::nameToLayer("Ground"), -1);  // the scene layer knows only its built-ins
  EXPECT_EQ(layers::nameToLayer("UI"), layers::kUI);
  // Entries stand or fall alone: 8 keeps "Ground" against the later 9, and 10 still registers
  // after three refusals.
  layers::nameLayers({{8, "Ground"}, {9, "Ground"}, {5, "Menu"}, {32, "Sky"}, {10, "Player"}});
  EXPECT_EQ(layers::nameToLayer("Ground"), 8);
  EXPECT_EQ(layers::layerToName(9), "");
  EXPECT_EQ(layers::layerToName(5), "UI");
  EXPECT_EQ(layers::nameToLayer("Sky"), -1);
  // The unknown "Lava" adds no bit and no error line.
  EXPECT_EQ(layers::mask({"Ground", "Player", "Lava"}), layers::bit(8) | layers::bit(10));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"ERROR: layer name 'Ground' is already layer 8",
                                      "ERROR: layer 5 is already named 'UI'",
                                      "ERROR: layer 32 'Sky' is not a layer number 0..31 with a name"}));
  layers::resetLayerNames();
  EXPECT_EQ(layers::nameToLayer("Ground"), -1);
  logging::setStderr(true);
}
