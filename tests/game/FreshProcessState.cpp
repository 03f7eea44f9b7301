/*
 * Hooks the game's process-wide reset in ahead of each test.
 */
#include "support/FreshProcessState.h"

#include "src/GameProcessState.h"

QUORVANE_RESET_BEFORE_EACH_TEST(game::resetProcessState());
