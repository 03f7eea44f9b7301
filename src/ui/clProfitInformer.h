#pragma once
// Floating texts that show for a while, then rise and fade: a pool of elements configured on the
// template; TryInform shows a text on the first idle one.
//
//   { "type": "clProfitInformer", "elements": ["@E0:clProfitInformerElement", "@E1:clProfitInformerElement"]
//   } { "type": "clProfitInformerElement", "txtInfo": "@:TextMesh" }
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/TextMesh.h"

class clProfitInformerElement;

class clProfitInformer : public engine::Component {
 public:
  static engine::Ref<clProfitInformer> instance;
  std::vector<engine::Ref<clProfitInformerElement>> elements;
  float sortZ = 0;  // not used
  int activeElementCount = 0;

  void TryInform(const std::string& txt, engine::Vector3 pos, engine::Color color, float aDuration);
  void ElementFinished();  // one fewer element showing, never below 0

 protected:
  void onCreate() override;
  void onDestroy() override;
};

class clProfitInformerElement : public engine::Component {
 public:
  static constexpr int STATE_IDLE = 0;
  static constexpr int STATE_SHOW = 1;
  static constexpr int STATE_RISE = 2;
  static constexpr float cDEFAULT_Z = 0;
  static constexpr float cRISE_TIME = 0.25f;  // seconds of rising before the text is dropped

  engine::Ref<engine::TextMesh> txtInfo;
  float pDuration = 0;  // seconds to stay still before rising
  int currentState = STATE_IDLE;
  float elapsedTime = 0;

  void Inform(const std::string& txt, engine::Vector3 pos, engine::Color theColor, float aDuration);

 protected:
  void onStart() override;
  void onUpdate() override;
};
