/*
 * Turns the last race's result into a ghost line and a challenge link. onStart fills the texts and
 * shows the button only if there is a link; a press arrives through the notification centre, works
 * the link out again and hands it on. Both steps read clGhostRace::mLastResult, so the result has
 * to be in place before this component starts.
 */
#include "src/ui/clGhostResults.h"

#include <cmath>
#include <cstdio>

#include "engine/input/Clipboard.h"
#include "engine/platform/Log.h"
#include "src/profile/clLocStrings.h"
#include "src/race/clChallengeLink.h"
#include "src/race/clGhostBook.h"
#include "src/ui/clNotificationCenter.h"

namespace {
// The sign is dropped, since the caller's wording already says who was faster.
std::string gap(float aSeconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", double(std::fabs(aSeconds)));
  return text;
}
}  // namespace

std::string clGhostResults::mGhostLine(const clGhostRace::stResult& aResult) {
  using enGhost = clGhostRace::enGhost;
  if (!aResult.pFinished) return {};
  const float ahead = aResult.pGhostTime - aResult.pTime;  // > 0: the player was faster
  using L = clLocStrings;
  // A friend's ghost is settled first, so a new best set in such a race goes unmentioned.
  if (aResult.pGhost == enGhost::Challenge) {
    if (ahead > 0) return L::mFormat("you beat your friend by %s", gap(ahead));
    if (ahead < 0) return L::mFormat("your friend was %s faster", gap(ahead));
    return L::mText("a tie with your friend");
  }
  // An old best of 0 counts as none; 60.00 beaten by 59.58 reads "0.42 s faster".
  if (aResult.pNewBest)
    return aResult.pOldBest > 0 ? L::mFormat("new best! %s faster", gap(aResult.pOldBest - aResult.pTime))
                                : L::mText("new best: race your ghost next time");
  if (aResult.pGhost == enGhost::Best) {
    if (ahead < 0) return L::mFormat("%s behind your best", gap(ahead));
    return L::mText("as fast as your best");
  }
  return {};
}

std::string clGhostResults::mChallengeLink(const clGhostRace::stResult& aResult) {
  if (!aResult.pFinished) return {};
  // The result's own link wins over the stage's best run; with neither, the empty string keeps the
  // button hidden.
  if (!aResult.pLink.empty()) return aResult.pLink;
  const clGhostRun* best = clGhostBook::mGet().mBest(aResult.pStage);
  return best ? clChallengeLink::mLink(*best, clGhostRace::mPageAddress()) : std::string();
}

void clGhostResults::onStart() {
  clNotificationCenter::AddObserver(this, cNTF_BTN_CHALLENGE);
  const clGhostRace::stResult& r = clGhostRace::mLastResult();
  if (txtGhost) txtGhost->text = mGhostLine(r);
  if (pChallenge) pChallenge->setActive(!mChallengeLink(r).empty());
  if (txtChallenge) txtChallenge->text = clLocStrings::mText(cCAPTION);
}

void clGhostResults::onDestroy() { clNotificationCenter::RemoveObserver(this, cNTF_BTN_CHALLENGE); }

void clGhostResults::NTF_BTN_CHALLENGE() {
  const std::string link = mChallengeLink(clGhostRace::mLastResult());
  if (link.empty()) return;
  const engine::clipboard::Shared how = engine::clipboard::shareLink("Race my run in Quorvane", link);
  switch (how) {
    case engine::clipboard::Shared::ShareSheet:
      if (txtChallenge) txtChallenge->text = clLocStrings::mText("shared!");
      engine::log("Challenge link offered to share: " + link);
      break;
    case engine::clipboard::Shared::Copied:
      if (txtChallenge) txtChallenge->text = clLocStrings::mText("link\ncopied!");
      engine::log("Challenge link copied to the clipboard: " + link);
      break;
    // Neither way was available, so the caption sends the player to the log, where the link is
    // written.
    case engine::clipboard::Shared::None:
      if (txtChallenge) txtChallenge->text = clLocStrings::mText("see the log");
      engine::log("challenge: " + link);
      break;
  }
}
