/*
 * Maps table names given as strings to the clLocStrings members, so that a component can choose
 * its caption by name; an unknown name logs a warning and leaves the text as it was.
 */
#include "src/ui/clLocText.h"

#include <map>

#include "engine/platform/Log.h"
#include "engine/render/TextMesh.h"

const clLocStrings::Texts* clLocText::mFindTable(const std::string& aName) {
  using L = clLocStrings;
  // Built once, on the first call. The macro makes the key and the member's address from one
  // identifier, so the two cannot differ; a table without a QV_LOC line here is not found.
  static const std::map<std::string, const L::Texts*> tables = {
#define QV_LOC(name) {#name, &L::name}
      QV_LOC(cLST_SUB_GAME_OVER_TITLE),
      QV_LOC(cLST_SUB_GAME_OVER_DESC_SCORE),
      QV_LOC(cLST_SUB_GAME_OVER_DESC_BEST),
      QV_LOC(cLST_SUB_GAME_OVER_TAP_TO_RESTART),
      QV_LOC(cLST_SUB_MAIN_TAP_TO_PLAY),
      QV_LOC(cLST_NEW_BEST),
      QV_LOC(cLST_LV),
      QV_LOC(cLST_TAP),
      QV_LOC(cLST_POPUP_BTN_OK),
      QV_LOC(cLST_POPUP_TITLE_ERROR),
      QV_LOC(cLST_POPUP_MSG_NO_INTERNET),
      QV_LOC(cLST_POPUP_TITLE_ALERT),
      QV_LOC(cLST_POPUP_TITLE_OOPS),
      QV_LOC(cLST_POPUP_TITLE_PLEASE_WAIT),
      QV_LOC(cLST_POPUP_MSG_PLEASE_WAIT),
      QV_LOC(cLST_POPUP_TITLE_CONGRATULATIONS),
#undef QV_LOC
  };
  auto it = tables.find(aName);
  return it == tables.end() ? nullptr : it->second;
}

void clLocText::onStart() {
  const clLocStrings::Texts* texts = mFindTable(table);
  if (!texts) {
    engine::log("WARNING: unknown text table " + table + " on " + object().name());
    return;
  }
  if (auto* t = getComponent<engine::TextMesh>()) t->text = clLocStrings::mGet(*texts);
}
