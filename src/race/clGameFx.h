#pragma once
// Haptic feedback of the game: a roll of pulses (endless or a number of them) and single pulses.
// The desktop has no haptics, so the pulses produce nothing; the roll's settings are kept so
// that a device backend can drive them.
//
//   { "type": "clGameFx" }
#include "engine/scene/Component.h"
#include "src/services/clIOSTools.h"

class clGameFx : public engine::Component {
 public:
  enum class eHapticRollMode : int { DISABLED = -1, ENDLESS = 0, TARGET_COUNT = 1 };
  using ImpactFeedback = clIOSTools::ImpactFeedback;

  static engine::Ref<clGameFx> instance;
  eHapticRollMode hapticRollMode = eHapticRollMode::DISABLED;
  float hapticRollElapsedTime = 0;
  float hapticRollTargetTime = 0;  // seconds between pulses
  int hapticRollCounter = 0;
  int hapticRollTargetCount = 0;
  bool hapticWithSound = false;
  ImpactFeedback hapticRollIntensity = ImpactFeedback::Light;
  bool processPositiveDeath = false;
  float positiveDeathElapsedTime = 0;

  // All act on the live instance; nothing happens when there is none.
  static void StartHapticRoll(eHapticRollMode mode, float interval, int theCount, ImpactFeedback theIntensity,
                              bool withSound);
  static void StopHapticRoll();
  static void ChangeHapticRollIntensity(ImpactFeedback theIntensity);
  static void HapticSingle(ImpactFeedback theIntensity);

 protected:
  void onCreate() override;
  void onUpdate() override {}

 private:
  void HapticSound(ImpactFeedback /*feedback*/) {}
};
