#pragma once
// A drop shadow for a text: the TextMesh on this object repeats the source text's words and
// layout every frame in its own colour, its alpha scaled by the source's, so the shadow fades
// with the text. Placed as a child of the text, a little offset and behind it.
//
//   { "name": "Shadow", "position": [0.05, -0.06, 0.02],
//     "components": [ { "type": "TextMesh", "sortingOrder": 5 },
//                     { "type": "clTextShadow", "pSource": "@..:TextMesh", "pColor": "#0B253AC0" } ] }
#include "engine/math/Color.h"
#include "engine/render/TextMesh.h"

class clTextShadow : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> pSource;
  engine::Color pColor = {0, 0, 0, 0.75f};

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  engine::Ref<engine::TextMesh> pShadow;
};
