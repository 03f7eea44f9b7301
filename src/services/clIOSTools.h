#pragma once
// The iOS entry points. The game leaves the native side empty: every operation does nothing and
// gives a fixed answer.
#include <cstdint>
#include <string>

#include "engine/platform/Image.h"

class clIOSTools {
 public:
  enum class ImpactFeedback : int32_t { Light = 0, Midium = 1, Heavy = 2 };

  static bool mGetNetworkAvailability() { return true; }
  static std::string mGetCountryCode() { return {}; }
  static std::string mGetLanguageCode() { return {}; }
  static int32_t mGetFreeMemory() { return 0; }
  static void mGetProductSKU(const std::string& /*aProduct*/, std::string& /*aSKU*/) {}
  static std::string mGetProductSKU(const std::string& /*aProduct*/) { return {}; }
  static std::string mGetGameCenterID(const std::string& /*aID*/) { return {}; }
  static void mCallFacebook() {}
  static void mAddNotification(const std::string& /*aTitle*/, const std::string& /*aBody*/,
                               const std::string& /*aCancelLabel*/, const std::string& /*aFirstLabel*/,
                               const std::string& /*aSecondLabel*/) {}
  static void mShareMedia(const std::string& /*text*/, const std::string& /*theUrl*/) {}
  static void mShareMedia(const std::string& /*text*/, const std::string& /*theUrl*/,
                          const engine::Image& /*texture*/) {}
  static void mInAppRateSystem() {}
  static void Impact(ImpactFeedback /*feedback*/) {}
};
