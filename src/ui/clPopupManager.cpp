/*
 * Carries a popup from request to removal. A request runs mBegin, which creates the instance and
 * gives it an id, then sets texts and button notifications, and ends in mFinish, which puts the
 * popup on the list; until then no lookup by id finds it. A button press comes back as a
 * notification holding the id as text, and mOnButton finds the popup, posts its result and removes
 * it. popupList is the shared state: it decides which ids are live and how far forward the next
 * popup goes. Initialize has to run first, since it registers for the button notifications.
 */
#include "src/ui/clPopupManager.h"

#include <cerrno>
#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/ui/clNotificationCenter.h"

namespace {
// The decimal text of a popup id as a 32-bit integer; anything else reads as 0.
int parseId(const std::string& aText) {
  if (aText.empty()) return 0;
  // strtol does not clear errno when it succeeds, so an older error would make a good id read as
  // 0.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(aText.c_str(), &end, 10);
  // The end test rejects trailing text: "12" gives 12, "12x" gives 0. The range test matters where
  // long has 64 bits. Ids start at 1, so 0 matches no requested popup.
  if (errno != 0 || end == aText.c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return 0;
  return int(v);
}

// Initialize and onDestroy both walk this table, so each name registered is also withdrawn; a
// further button needs its entry here.
const std::string* const cBUTTON_NAMES[] = {&clPopupManager::NTF_BTN_CANCEL, &clPopupManager::NTF_BTN_A,
                                            &clPopupManager::NTF_BTN_B, &clPopupManager::NTF_BTN_C,
                                            &clPopupManager::NTF_BTN_D};
}  // namespace

// Restarts the ids at 1 and forgets listed popups without destroying them, so it belongs before
// the first request.
void clPopupManager::Initialize() {
  popupGUID_Generator = 0;
  popupList.clear();
  for (const std::string* name : cBUTTON_NAMES) clNotificationCenter::AddObserver(this, *name);
}

void clPopupManager::onDestroy() {
  for (const std::string* name : cBUTTON_NAMES) clNotificationCenter::RemoveObserver(this, *name);
}

// --- requests -----------------------------------------------------------------------------------

clPopup* clPopupManager::mBegin(int aTypeID, const std::string& aResultNotification) {
  ++popupGUID_Generator;  // a failed request uses up its id too
  clPopup* popup = mInstantiatePopup(aTypeID);
  if (!popup) return nullptr;
  popup->managerRef = this;
  popup->popupType = aTypeID;
  popup->resultNotificationName = aResultNotification;
  // RequestPopupNoButtons overwrites these defaults, so it has to set its own values after this
  // call.
  popup->autoDismiss = false;
  popup->autoDismissTime = 0;
  popup->autoDismissElapsedTime = 0;
  popup->popupID = popupGUID_Generator;
  return popup;
}

// The id returned is what RequestDismissPopUp and RemovePopupByID take. A request that fails
// returns -1 and never gets here.
int clPopupManager::mFinish(clPopup& aPopup, bool aWithShadow) {
  if (aWithShadow) aPopup.AttachShadow();
  popupList.emplace_back(&aPopup);
  return aPopup.popupID;
}

int clPopupManager::RequestPopupOK(int typeID, const std::string& caption, const std::string& message,
                                   const std::string& btnText, const std::string& resultNotification,
                                   bool withShadow) {
  clPopup* p = mBegin(typeID, resultNotification);
  if (!p) return -1;
  p->SetCaption(caption);
  p->SetMessage(message);
  p->SetButtonAText(btnText);
  p->SetButtonANotification(NTF_BTN_A);
  return mFinish(*p, withShadow);
}

int clPopupManager::RequestPopupYesNo(int typeID, const std::string& caption, const std::string& message,
                                      const std::string& btnAText, const std::string& btnBText,
                                      const std::string& resultNotification, bool withShadow) {
  clPopup* p = mBegin(typeID, resultNotification);
  if (!p) return -1;
  p->SetCaption(caption);
  p->SetMessage(message);
  p->SetButtonAText(btnAText);
  p->SetButtonANotification(NTF_BTN_A);
  p->SetButtonBText(btnBText);
  p->SetButtonBNotification(NTF_BTN_B);
  return mFinish(*p, withShadow);
}

int clPopupManager::RequestPopupYesNoCancel(int typeID, const std::string& caption,
                                            const std::string& message, const std::string& btnAText,
                                            const std::string& btnBText, const std::string& btnCText,
                                            const std::string& resultNotification) {
  clPopup* p = mBegin(typeID, resultNotification);
  if (!p) return -1;
  p->SetCaption(caption);
  p->SetMessage(message);
  p->SetButtonAText(btnAText);
  p->SetButtonANotification(NTF_BTN_A);
  p->SetButtonBText(btnBText);
  p->SetButtonBNotification(NTF_BTN_B);
  p->SetButtonCText(btnCText);
  p->SetButtonCNotification(NTF_BTN_C);
  return mFinish(*p, true);
}

int clPopupManager::RequestPopupCoinPacks(int typeID, const std::string& resultNotification) {
  clPopup* p = mBegin(typeID, resultNotification);
  if (!p) return -1;
  p->SetButtonANotification(NTF_BTN_A);
  p->SetButtonBNotification(NTF_BTN_B);
  p->SetButtonCNotification(NTF_BTN_C);
  p->SetButtonDNotification(NTF_BTN_D);
  p->SetButtonSelfCancelNotification(NTF_BTN_CANCEL);
  return mFinish(*p, true);
}

int clPopupManager::RequestPopupNoButtons(int typeID, const std::string& caption, const std::string& message,
                                          const std::string& resultNotification, bool autoDismiss,
                                          float autoDismissAfterElapsedTime) {
  clPopup* p = mBegin(typeID, resultNotification);
  if (!p) return -1;
  p->autoDismiss = autoDismiss;
  p->autoDismissTime = autoDismissAfterElapsedTime;
  p->SetCaption(caption);
  p->SetMessage(message);
  return mFinish(*p, true);
}

clPopup* clPopupManager::mInstantiatePopup(int aTypeID) {
  // The sign is tested before the cast, because a negative type would turn into a huge size_t.
  const bool known = aTypeID >= 0 && size_t(aTypeID) < pPopupDefinitions.size() &&
                     !pPopupDefinitions[size_t(aTypeID)].empty();
  engine::Ref<engine::SceneObject> o;
  if (known) o = engine::instantiate(cPOPUP_FOLDER + pPopupDefinitions[size_t(aTypeID)], &transform());
  if (!o) {
    engine::log("ERROR: Unable to instantiate requested popup of type index: " + std::to_string(aTypeID));
    return nullptr;
  }
  clPopup* popup = o->getComponent<clPopup>();
  if (!popup) {
    engine::log("ERROR: Unable to get popup component out of prefab instance: " + o->name());
    return nullptr;
  }
  // Depth: just in front of the newest popup that is in front of the start depth.
  float z = POPUP_DEFAULT_START_Z_ORDER;
  // Searches from newest to oldest. With no match the popup gets -5 - 1 = -6; if the newest match
  // lies at -6, the next one gets -7. Removed popups are off the list and no longer count.
  for (auto it = popupList.rbegin(); it != popupList.rend(); ++it) {
    if (*it && (*it)->zOrder < POPUP_DEFAULT_START_Z_ORDER) {
      z = (*it)->zOrder;
      break;
    }
  }
  popup->SetZorder(z - 1);
  return popup;
}

// --- answers and removal ------------------------------------------------------------------------

clPopup* clPopupManager::GetPopupInstanceByID(int id) const {
  for (const engine::Ref<clPopup>& p : popupList)
    if (p && p->popupID == id) return p.get();
  return nullptr;
}

void clPopupManager::mOnButton(const clNotification& n, int aResult, const char* aButtonName) {
  std::string text;
  n.mTryGetString(NTF::KEY_DATA_STR, text);
  const int id = parseId(text);
  clPopup* popup = GetPopupInstanceByID(id);
  if (!popup) {
    engine::log(std::string("WARNING: Notification for ") + aButtonName +
                " press on popup that was not found. id = " + std::to_string(id));
    return;
  }
  // The result is posted before the removal, so its handlers can still find the popup by id.
  // Afterwards the raw pointer is not used again: the reference and a fresh lookup must agree
  // first. An empty result name posts nothing, but the popup still goes.
  engine::Ref<clPopup> keep = popup;
  if (!popup->resultNotificationName.empty())
    clNotificationCenter::PostNotification(this, popup->resultNotificationName,
                                           clNotification::Data{{HASH_RESULT, int32_t(aResult)}});
  // A result handler may have dismissed it already.
  if (keep && GetPopupInstanceByID(id) == keep.get()) RemovePopupInstance(keep.get());
}

bool clPopupManager::RemovePopupInstance(clPopup* instance) {
  auto it = popupList.begin();
  while (it != popupList.end() && it->get() != instance) ++it;
  // A null instance could match a list entry whose reference is empty, so it is rejected here too.
  if (it == popupList.end() || !instance) {
    engine::log("WARNING: popup was not found in popup list! Instance not destroyed...");
    return false;
  }
  // Taken off the list before Cleanup, so a lookup or second removal made during it no longer
  // finds this popup.
  popupList.erase(it);
  instance->Cleanup();
  engine::SceneObject& o = instance->object();
  o.transform().setParent(nullptr);
  engine::destroy(&o);
  return true;
}

// Removes the popup without posting its result notification, unlike a button press.
bool clPopupManager::RequestDismissPopUp(int theID) {
  if (clPopup* p = GetPopupInstanceByID(theID)) return RemovePopupInstance(p);
  engine::log("WARNING: Attempt to dismiss inexistent popup with id: " + std::to_string(theID));
  return false;
}

// Like RequestDismissPopUp, but an unknown id returns false without a log line.
bool clPopupManager::RemovePopupByID(int targetID) {
  clPopup* p = GetPopupInstanceByID(targetID);
  return p && RemovePopupInstance(p);
}
