/*
 * Holds the settings of a haptic roll in one component that its static methods reach through a
 * shared handle. Starting, stopping or retuning a roll just rewrites fields; no pulse is produced
 * here.
 */
#include "src/race/clGameFx.h"

engine::Ref<clGameFx> clGameFx::instance;  // kept across resets: a weak handle

void clGameFx::onCreate() {
  instance = this;
  hapticRollMode = eHapticRollMode::DISABLED;
}

void clGameFx::StartHapticRoll(eHapticRollMode mode, float interval, int theCount,
                               ImpactFeedback theIntensity, bool withSound) {
  if (!instance) return;
  clGameFx& fx = *instance;
  fx.hapticRollMode = mode;
  fx.hapticRollTargetTime = interval;
  fx.hapticRollTargetCount = theCount;
  fx.hapticRollIntensity = theIntensity;
  fx.hapticWithSound = withSound;
  // Starting over a running roll begins afresh: elapsed time and pulse count both return to zero.
  fx.hapticRollElapsedTime = 0;
  fx.hapticRollCounter = 0;
}

void clGameFx::StopHapticRoll() {
  if (instance) instance->hapticRollMode = eHapticRollMode::DISABLED;
}

void clGameFx::ChangeHapticRollIntensity(ImpactFeedback theIntensity) {
  if (instance) instance->hapticRollIntensity = theIntensity;
}

void clGameFx::HapticSingle(ImpactFeedback /*theIntensity*/) {}
