#pragma once
// What a results screen says about ghosts: one line on the race against the ghost (the best run
// on the stage, or a friend's) and, once the stage has a best, the "challenge a friend" button
// that hands its link on (the share sheet on the web page where the browser has one, else the
// clipboard). Sits beside the results screen's own component; it listens for its own button.
//
//   { "type": "clGhostResults", "txtGhost": "@Main/Ghost:TextMesh",
//     "pChallenge": "@Main/Challenge", "txtChallenge": "@Main/Challenge/Caption:TextMesh" }
//   pChallenge: a button whose touchUpNotification is "NTF_BTN_CHALLENGE"
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "src/race/clGhostRace.h"

class clGhostResults : public engine::Component {
 public:
  inline static const std::string cNTF_BTN_CHALLENGE = "NTF_BTN_CHALLENGE";
  inline static const std::string cCAPTION = "challenge\na friend";

  engine::Ref<engine::TextMesh> txtGhost;
  engine::Ref<engine::SceneObject> pChallenge;
  engine::Ref<engine::TextMesh> txtChallenge;

  // "you beat your friend by 0.42 s", "0.66 s behind your best", "new best! 0.42 s faster" ...
  static std::string mGhostLine(const clGhostRace::stResult& aResult);
  // The link the button hands on for aResult's stage: its stage's best, or empty.
  static std::string mChallengeLink(const clGhostRace::stResult& aResult);

  void NTF_BTN_CHALLENGE();

 protected:
  void onStart() override;
  void onDestroy() override;
};
