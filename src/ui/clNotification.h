#pragma once
// One posted event: who posted it, its name, and an optional table of values.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class clNotification {
 public:
  using Value = std::variant<std::string, int32_t>;
  using Data = std::map<std::string, Value>;

  engine::Ref<engine::Component> pSender;
  std::string pName;
  std::optional<Data> pData;  // absent unless given

  clNotification() = default;  // an empty notification (a handler called without one)
  clNotification(engine::Ref<engine::Component> aSender, std::string aName)
      : pSender(std::move(aSender)), pName(std::move(aName)) {}
  clNotification(engine::Ref<engine::Component> aSender, std::string aName, std::optional<Data> aData)
      : pSender(std::move(aSender)), pName(std::move(aName)), pData(std::move(aData)) {}

  // The payload value under aKey when it is present and of that kind.
  bool mTryGetString(const std::string& aKey, std::string& aOut) const;
  bool mTryGetInt(const std::string& aKey, int32_t& aOut) const;
};
