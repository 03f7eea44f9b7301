#pragma once
// Shrinks an element on screens narrower than the layout's: its scale follows the menu camera's
// view width, never growing past the scale it was made with. The interface is laid out for a
// 3:4 portrait view 7.5 units wide; a 9:16 phone shows 5.6, and the window may be resized.
//
//   { "type": "clMenuFitToWidth", "referenceWidth": 7.5 }
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class clMenuFitToWidth : public engine::Component {
 public:
  float referenceWidth = 7.5f;  // view width in world units the element was laid out for

  float mFitScale() const;  // 1 on a wide enough view, less on a narrower one

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  engine::Vector3 pBaseScale = engine::Vector3::one();
  float pApplied = 1;
};
