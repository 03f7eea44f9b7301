#pragma once
// A frame-time read-out in the upper left corner of the debug GUI: smoothed frame time in
// milliseconds and frames per second.
#include <string>

#include "engine/scene/Component.h"

class clFPS : public engine::Component {
 public:
  float deltaTime = 0;  // smoothed frame duration, seconds

  // "16.7 ms (60 fps)"
  std::string mText() const;

 protected:
  void onUpdate() override;
  void onGui() override;
};
