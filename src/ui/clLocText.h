#pragma once
// Shows one of the localised tables (clLocStrings) in the text on its object, in the current
// language, on its first frame. Menus and popups put it on their fixed captions.
//
//   { "type": "clLocText", "table": "cLST_SUB_GAME_OVER_DESC_SCORE" }
#include <string>

#include "engine/scene/SceneObject.h"
#include "src/profile/clLocStrings.h"

class clLocText : public engine::Component {
 public:
  std::string table;
  // The table of that name, or null for a name it does not know.
  static const clLocStrings::Texts* mFindTable(const std::string& aName);

 protected:
  void onStart() override;
};
