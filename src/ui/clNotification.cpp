/*
 * Typed reads of a notification's optional payload: a missing table, a missing key or a value of
 * the other kind returns false and leaves the caller's output as it was.
 */
#include "src/ui/clNotification.h"

bool clNotification::mTryGetString(const std::string& aKey, std::string& aOut) const {
  if (!pData) return false;
  auto it = pData->find(aKey);
  if (it == pData->end()) return false;
  const std::string* s = std::get_if<std::string>(&it->second);
  if (!s) return false;
  aOut = *s;
  return true;
}

bool clNotification::mTryGetInt(const std::string& aKey, int32_t& aOut) const {
  if (!pData) return false;
  auto it = pData->find(aKey);
  if (it == pData->end()) return false;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  if (!v) return false;
  aOut = *v;
  return true;
}
