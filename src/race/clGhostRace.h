#pragma once
// Ghosts in the race, beside the race engine on "Game/Engine": from the start to the outcome it
// records the player's run (clGhostRecorder, twenty samples a second), and it shows a ghost to
// race against: the friend's run of a challenge on its stage, else the best victory kept on this
// stage when ghosts are shown. At the outcome it tells who was faster, keeps a faster victory as
// the stage's new best (clGhostBook) and writes its challenge link to the log
// ("challenge: LINK"). The race against the rival is left exactly as it is.
#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "src/race/clGhostRacer.h"
#include "src/race/clGhostRun.h"
#include "src/race/clRaceRecycler.h"

class clEngine;

class clGhostRace : public engine::Component, public clRecyclable {
 public:
  enum class enPrgCtrl { Wait = 0, Race = 1, Done = 2 };
  enum class enGhost { None = 0, Best = 1, Challenge = 2 };

  // How the last race went against its ghost, for the results screen.
  struct stResult {
    bool pFinished = false;  // a race has reached its outcome
    enGhost pGhost = enGhost::None;
    float pTime = 0;        // the player's race time
    float pGhostTime = 0;   // the ghost's race time
    bool pNewBest = false;  // the race became its stage's best
    float pOldBest = 0;     // the best before it (0: none)
    std::string pLink;      // the challenge link of the race's run when it is the best
    int pStage = 0;
    bool mFaster() const { return pGhost != enGhost::None && pTime < pGhostTime; }
  };

  enPrgCtrl pPrgCtrl = enPrgCtrl::Wait;
  enGhost pGhostKind = enGhost::None;
  float pTime = 0;  // seconds since the start of the race
  clGhostRecorder pRecorder;
  std::optional<clGhostRun> pGhostRun;  // the run the ghost follows
  engine::Ref<clGhostRacer> pGhost;

  void mRecycle() override;

  static const stResult& mLastResult();
  // The --races summary's line: races run against a ghost and how many of them were won
  // (the player faster than the ghost).
  static int mGhostRaces();
  static int mGhostWins();
  static std::string mSummaryLine();  // empty when no race had a ghost
  static void mResetCounts();
  // The address a link made now points to (the web page sets its own).
  static void mSetPageAddress(const std::string& aAddress);
  static const std::string& mPageAddress();

  // aText broken into lines of at most aWidth characters, at spaces.
  static std::string mWrap(const std::string& aText, size_t aWidth);

  // Why a friend's link cannot be raced, as the player reads it (the log's reason aWhy, in the
  // player's language, without the details).
  static std::string mPlayerReason(const std::string& aWhy);

  // One line on a race against a ghost, as the log shows it.
  static std::string mFormatResult(const stResult& aResult);

 protected:
  void onLateUpdate() override;
  void onDestroy() override;

 private:
  void mShowChallengeProblem();
  void mBegin(clEngine& aRace);
  void mRecordFrame(clEngine& aRace);
  void mFinish(clEngine& aRace);
};
