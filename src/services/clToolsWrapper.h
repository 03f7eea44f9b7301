#pragma once
// Platform switch for local notifications; no platform of this game schedules any.
#include <string>

class clToolsWrapper {
 public:
  static void mAddNotification(const std::string& aTitle, const std::string& aBody,
                               const std::string& aCancelLabel, const std::string& aFirstLabel,
                               const std::string& aSecondLabel);
};
