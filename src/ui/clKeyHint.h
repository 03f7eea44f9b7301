#pragma once
// A caption that names its button's key ("resume (Esc)", "retry (R)") only where a key can be
// pressed: on a desktop, while the player's last press was not a finger's. On a phone, or while
// a desktop's touch screen is in use, it reads without the key ("resume", "retry"). Both are
// English texts that the text mesh shows in the player's language.
//
//   { "type": "clKeyHint", "plain": "resume" }  on a label whose text is "resume (Esc)"
#include <string>

#include "engine/scene/Component.h"

class clKeyHint : public engine::Component {
 public:
  std::string plain;  // the caption without its key

  // Whether keyboard hints help the player now.
  static bool mKeysAtHand();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  std::string mWithKey;  // the label's own text
};
