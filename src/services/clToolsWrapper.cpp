#include "src/services/clToolsWrapper.h"

#include "src/services/clAndroidTools.h"

void clToolsWrapper::mAddNotification(const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&) {
  // Only the platform is asked; neither the phone stand-in nor iOS schedules notifications.
  (void)clAndroidTools::mIsAndroid();
}
