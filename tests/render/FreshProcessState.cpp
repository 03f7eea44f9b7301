/*
 * Has engine::resetProcessState run before each test of this program.
 */
#include "support/FreshProcessState.h"

#include "engine/scene/ProcessState.h"

QUORVANE_RESET_BEFORE_EACH_TEST(engine::resetProcessState());
