#include "src/profile/clLanguageRow.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clLocStrings.h"
#include "src/profile/clProfileManager.h"
#include "src/ui/clNotificationCenter.h"

void clLanguageRow::onEnable() { clNotificationCenter::AddObserver(this, NTF::BTN_LANGUAGE); }
void clLanguageRow::onDisable() { clNotificationCenter::RemoveObserver(this, NTF::BTN_LANGUAGE); }

void clLanguageRow::mShow() {
  // Built in the language itself: the translator passes it through unchanged.
  if (txtName)
    txtName->text = clLocStrings::mText("language") + ": " +
                    clLocStrings::mLanguageName(clGameData::pLocalization.pLanguageIdx);
}

void clLanguageRow::NTF_BTN_LANGUAGE() {
  const std::vector<int> offered = clLocStrings::mOfferedLanguages(clLocStrings::mSystemLanguage());
  if (offered.empty()) return;
  const int now = clGameData::pLocalization.pLanguageIdx;
  auto it = std::find(offered.begin(), offered.end(), now);
  // From a language that is not offered (none, in practice), the list starts again at its head.
  const int next = it == offered.end() || it + 1 == offered.end() ? offered.front() : *(it + 1);
  clGameData::pLocalization.pLanguageIdx = next;
  engine::log("Language: " + clLocStrings::mLanguageName(next));
  if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
    profile->mSetPrefsLanguage(next);
    profile->mSaveData();
  }
  mShow();
}
