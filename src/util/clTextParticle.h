#pragma once
// A floating text that fades out and removes itself: activated with a text, it starts fading
// after fadeOutTime seconds and is destroyed after lifeTime seconds.
#include <string>

#include "engine/render/TextMesh.h"
#include "src/ui/clMenuColorFader.h"

class clTextParticle : public engine::Component {
 public:
  static constexpr int STATE_IDLE = 0;
  static constexpr int STATE_ACTIVE = 1;
  static constexpr int STATE_DEAD = 2;

  float lifeTime = 2.5f;
  float fadeOutTime = 2.0f;
  engine::Ref<engine::TextMesh> txtText;
  engine::Ref<clMenuColorFader> colorFader;
  float elapsedTime = 0;
  int currentState = STATE_IDLE;
  bool hasfadedOut = false;

  void Activate();
  void ActivateWithText(const std::string& theText);

 protected:
  void onStart() override;
  void onUpdate() override;
};
