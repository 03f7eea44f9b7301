#pragma once
// Keeps a text within its pill or its column: a text wider than maxWidth (in the object's own
// units) is drawn smaller until it fits; one that fits keeps its size. Every language's words
// differ in length, and a caption that ran into the card's edge or filled its pill is what a
// player saw at a phone's width. Looked at again whenever the text shown changes (a new
// language, a new value).
//
//   { "type": "clFitText", "maxWidth": 3.0 }  beside a TextMesh
#include <string>

#include "engine/scene/Component.h"

class clFitText : public engine::Component {
 public:
  float maxWidth = 0;  // 0: no limit

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  float mSize = 0;      // the text's own size
  std::string mFitted;  // the text last fitted
};
