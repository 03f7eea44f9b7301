#pragma once
// Hides its own object as soon as it is created (objects kept in a template for the editor).
#include "engine/scene/Component.h"

class clDEBUG_DisableOnAwake : public engine::Component {
 protected:
  void onCreate() override;
};
