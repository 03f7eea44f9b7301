/*
 * Races a recorded ghost beside the player and settles the result. onLateUpdate follows the state
 * of the clEngine next to it: once the race is in Process, mBegin picks the run to race and starts
 * the recorder, then mRecordFrame moves the ghost and samples the player until Victory or Defeat,
 * when mFinish compares times and offers the recording to clGhostBook. mRecycle returns to Wait
 * for another race. The last result and the win counts are statics, so they outlive the component.
 */
#include "src/race/clGhostRace.h"

#include <cctype>
#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/profile/clLocStrings.h"
#include "src/race/clChallengeLink.h"
#include "src/race/clEngine.h"
#include "src/race/clGhostBook.h"
#include "src/race/clPlayer.h"
#include "src/race/clRacerWardrobe.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clPopupManager.h"

namespace {
clGhostRace::stResult gLast;
int gGhostRaces = 0, gGhostWins = 0;
std::string gPage;

QUORVANE_PROCESS_STATE(gLast, gGhostRaces, gGhostWins, gPage) { clGhostRace::mResetCounts(); }

std::string seconds(float aTime) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", double(aTime));
  return text;
}
}  // namespace

const clGhostRace::stResult& clGhostRace::mLastResult() { return gLast; }
int clGhostRace::mGhostRaces() { return gGhostRaces; }
int clGhostRace::mGhostWins() { return gGhostWins; }
void clGhostRace::mResetCounts() {
  gLast = {};
  gGhostRaces = gGhostWins = 0;
  gPage.clear();
}
void clGhostRace::mSetPageAddress(const std::string& aAddress) { gPage = aAddress; }
const std::string& clGhostRace::mPageAddress() { return gPage; }

std::string clGhostRace::mSummaryLine() {
  if (gGhostRaces == 0) return {};
  return "against the ghost: " + std::to_string(gGhostWins) + " of " + std::to_string(gGhostRaces) + " won";
}

std::string clGhostRace::mFormatResult(const stResult& aResult) {
  const std::string you = seconds(aResult.pTime), them = seconds(aResult.pGhostTime);
  // The tie test uses the times before they are rounded for the text: 41.231 against 41.234 prints
  // as 41.23 s twice and still names a winner.
  const bool tie = aResult.pTime == aResult.pGhostTime;
  if (aResult.pGhost == enGhost::Challenge)
    return "Race against your friend: you " + you + ", your friend " + them + ": " +
           (tie                 ? "a tie"
            : aResult.mFaster() ? "you were faster"
                                : "your friend was faster");
  if (aResult.pGhost == enGhost::Best)
    return "Race against your best: you " + you + ", your best " + them + ": " +
           (tie                 ? "a tie"
            : aResult.mFaster() ? "you were faster"
                                : "your best was faster");
  return {};
}

// Greedy wrapping that counts bytes. At width 24, "The challenge link is damaged or cut short"
// breaks before "damaged", since 21 + 1 + 7 is 29, and gives two lines. A word longer than the
// width gets a line of its own, uncut.
std::string clGhostRace::mWrap(const std::string& aText, size_t aWidth) {
  std::string out, line;
  size_t at = 0;
  while (at < aText.size()) {
    size_t end = aText.find(' ', at);
    if (end == std::string::npos) end = aText.size();
    const std::string word = aText.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > aWidth) {
      out += (out.empty() ? "" : "\n") + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  return out;
}

// The reason the log gives, in the player's words and language: the details of a damaged link
// (which byte, which field) stay in the log.
std::string clGhostRace::mPlayerReason(const std::string& aWhy) {
  if (aWhy.empty()) return {};
  static const std::string cSTAGE = "the challenge link is for stage ";
  if (aWhy.rfind(cSTAGE, 0) == 0) {
    // If the digits run to the end of the text, end is npos; the count below is then huge and
    // substr clips it to what is left.
    const size_t end = aWhy.find_first_not_of("0123456789", cSTAGE.size());
    return clLocStrings::mFormat("the challenge link is for stage %s, which this game does not have",
                                 aWhy.substr(cSTAGE.size(), end - cSTAGE.size()));
  }
  if (aWhy.rfind("the challenge link is damaged", 0) == 0)
    return clLocStrings::mText("the challenge link is damaged or cut short");
  if (aWhy.rfind("cannot read the challenge file", 0) == 0)
    return clLocStrings::mText("the challenge file could not be read");
  return clLocStrings::mText(aWhy);
}

// A link the game was started with that cannot be raced: said once, over the first menu, so that
// a player who opened it in the browser knows why the normal game began.
void clGhostRace::mShowChallengeProblem() {
  clMenuManager* menus = clMenuManager::GetInstance();
  // These tests come before mTakeChallengeProblem because taking the reason also erases it; taken
  // before the main menu is up, it would be lost.
  if (!menus || !menus->pPopupManager || menus->activeSubMenuIndex != clMenuManager::SUB_IDX_MAIN_MENU)
    return;
  std::string why = mPlayerReason(clGhostBook::mTakeChallengeProblem());
  if (why.empty()) return;
  // why is not empty here, so it has a first character; the cast is needed because toupper is
  // undefined for negative char values.
  why[0] = char(std::toupper(static_cast<unsigned char>(why[0])));
  menus->pPopupManager->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "friend's challenge", mWrap(why, 24),
                                       clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "", true);
}

void clGhostRace::mRecycle() {
  pPrgCtrl = enPrgCtrl::Wait;
  pGhostKind = enGhost::None;
  pTime = 0;
  pRecorder = {};
  pGhostRun.reset();
  // Hidden, not destroyed, so that mBegin can use it again for a run with the same look.
  if (pGhost) pGhost->mHide();
}

void clGhostRace::onDestroy() {
  if (pGhost) engine::destroy(&pGhost->object());
}

void clGhostRace::onLateUpdate() {
  clEngine* race = getComponent<clEngine>();
  if (!race) return;
  switch (pPrgCtrl) {
    case enPrgCtrl::Wait:
      mShowChallengeProblem();
      // The countdown is passed over: clock and recording wait for Process and for a player to
      // exist.
      if (race->pPrgCtrl != clEngine::enPrgCtrl::Process || !race->pPlayer) break;
      mBegin(*race);
      pPrgCtrl = enPrgCtrl::Race;
      // This first sample falls at time 0: mBegin has zeroed pTime, and deltaTime is added from
      // the next frame on.
      mRecordFrame(*race);
      break;
    case enPrgCtrl::Race:
      pTime += engine::time().deltaTime;
      // Recorded before the end is tested, so the frame that ends the race is still in the run
      // mFinish closes.
      mRecordFrame(*race);
      if (race->pPrgCtrl == clEngine::enPrgCtrl::Victory || race->pPrgCtrl == clEngine::enPrgCtrl::Defeat) {
        mFinish(*race);
        pPrgCtrl = enPrgCtrl::Done;
      }
      break;
    case enPrgCtrl::Done:
      // The ghost glides on to the end of its run.
      pTime += engine::time().deltaTime;
      if (pGhost && pGhostRun) {
        clPlayer* player = race->pPlayer.get();
        // The zero vector just fills the variable; without a racer mFollow is given null, not a
        // position at the origin.
        const engine::Vector3 at =
            player && player->pReal.pTransform ? player->pReal.pTransform->position() : engine::Vector3{};
        pGhost->mFollow(*pGhostRun, pTime, player && player->pReal.pTransform ? &at : nullptr);
      }
      break;
  }
}

void clGhostRace::mBegin(clEngine& /*aRace*/) {
  pTime = 0;
  const int stage = clGameData::pStage.pNumber;
  // Recording starts whether or not there is a ghost; otherwise a stage could never gain its first
  // best run.
  pRecorder.mBegin(stage, clRacerWardrobe::mChosenProduct());
  pGhostRun.reset();
  pGhostKind = enGhost::None;
  clGhostBook& book = clGhostBook::mGet();
  // A friend's run for this stage goes first and ignores mShowGhosts, which hides just the
  // player's own best. A challenge for another stage falls through to that best.
  if (const clGhostRun* friendRun = clGhostBook::mChallenge(); friendRun && friendRun->pStage == stage) {
    // A copy, because the ghost is still followed after the race, when mOffer may already have
    // replaced the stored best.
    pGhostRun = *friendRun;
    pGhostKind = enGhost::Challenge;
  } else if (const clGhostRun* best = book.mBest(stage); best && book.mShowGhosts()) {
    pGhostRun = *best;
    pGhostKind = enGhost::Best;
  }
  if (!pGhostRun) {
    if (pGhost) pGhost->mHide();
    return;
  }
  // The ghost made for an earlier race is kept while it wears the same look.
  if (pGhost && pGhost->pLook != clGhostRacer::mWornLook(pGhostRun->pLook)) {
    engine::destroy(&pGhost->object());
    pGhost = {};
  }
  if (!pGhost) pGhost = clGhostRacer::mCreate(pGhostRun->pLook, &transform());
  // Stages count from 0 in the data and from 1 in the log: stage 4 is reported as 5.
  engine::log(std::string("Ghost: racing ") +
              (pGhostKind == enGhost::Challenge ? "a friend's run" : "your best") + " on stage " +
              std::to_string(stage + 1) + " (" + seconds(pGhostRun->mRaceTime()) + ")");
}

void clGhostRace::mRecordFrame(clEngine& aRace) {
  clPlayer* player = aRace.pPlayer.get();
  const bool racer = player && player->pReal.pTransform;
  const engine::Vector3 at = racer ? player->pReal.pTransform->position() : engine::Vector3{};
  if (pGhost && pGhostRun) pGhost->mFollow(*pGhostRun, pTime, racer ? &at : nullptr);
  // Ghost and recorder share the same pTime. A frame without a racer adds no sample, though the
  // clock has moved on.
  if (racer) pRecorder.mAddFrame(pTime, at, player->pAngles.pMesh.y);
}

void clGhostRace::mFinish(clEngine& aRace) {
  const bool won = clGameData::pGame.pEndState == clGameData::enGameEnd::Victory;
  // The time kept is the engine's pRaceTime, which stops at the move step that reached the goal;
  // pTime here advances by whole frames.
  const clGhostRun run = pRecorder.mFinish(won, aRace.pRaceTime);
  stResult r;
  r.pFinished = true;
  r.pGhost = pGhostKind;
  r.pTime = run.mRaceTime();  // as kept: whole milliseconds
  r.pStage = run.pStage;
  // A race without a ghost leaves both counts alone, so mSummaryLine stays empty until a ghost has
  // been raced.
  if (pGhostRun) {
    r.pGhostTime = pGhostRun->mRaceTime();
    ++gGhostRaces;
    if (r.mFaster()) ++gGhostWins;
    engine::log(mFormatResult(r));
  }
  clGhostBook& book = clGhostBook::mGet();
  const clGhostRun* old = book.mBest(run.pStage);
  // The old time must be read before mOffer, which overwrites the very map entry old points to;
  // afterwards it would give the new time. 0 means the stage had no best.
  r.pOldBest = old ? old->mRaceTime() : 0.0f;
  if (book.mOffer(run)) {
    r.pNewBest = true;
    r.pLink = clChallengeLink::mLink(run, gPage);
    engine::log("Ghost: a new best on stage " + std::to_string(run.pStage + 1) + ": " + seconds(r.pTime));
    engine::log("challenge: " + r.pLink);
  }
  gLast = r;
}
