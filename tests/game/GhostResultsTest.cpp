// What the results screen says about the race against the ghost, and the link its "challenge a
// friend" button hands on.
#include <gtest/gtest.h>

#include "engine/input/Clipboard.h"
#include "src/race/clChallengeLink.h"
#include "src/race/clGhostBook.h"
#include "src/ui/clGhostResults.h"
#include "support/HeadlessGame.h"

namespace {
// Builds the outcome of a finished race. pStage keeps its default here, so a test that looks up a
// stage sets it afterwards.
clGhostRace::stResult result(clGhostRace::enGhost aGhost, float aTime, float aGhostTime,
                             bool aNewBest = false, float aOldBest = 0) {
  clGhostRace::stResult r;
  r.pFinished = true;
  r.pGhost = aGhost;
  r.pTime = aTime;
  r.pGhostTime = aGhostTime;
  r.pNewBest = aNewBest;
  r.pOldBest = aOldBest;
  return r;
}
}  // namespace

TEST(GhostResults, TheLineSaysWhoWasFasterAndByHowMuch) {
  using enGhost = clGhostRace::enGhost;
  // Each row pairs an outcome with its exact line: 19.5 s against 20.0 s gives 0.50 s. The times
  // are whole, half or quarter seconds, which floats hold exactly, so the two decimals do not hang
  // on rounding. With neither a ghost nor a new best the line is empty.
  const struct {
    clGhostRace::stResult r;
    const char* line;
  } cases[] = {
      {result(enGhost::Challenge, 19.5f, 20.0f), "you beat your friend by 0.50 s"},
      {result(enGhost::Challenge, 20.25f, 20.0f), "your friend was 0.25 s faster"},
      {result(enGhost::Challenge, 20.0f, 20.0f), "a tie with your friend"},
      {result(enGhost::Best, 19.5f, 20.0f, true, 20.0f), "new best! 0.50 s faster"},
      {result(enGhost::Best, 21.0f, 20.0f), "1.00 s behind your best"},
      {result(enGhost::None, 21.0f, 0, true, 0), "new best: race your ghost next time"},
      {result(enGhost::None, 21.0f, 0), ""},
      {clGhostRace::stResult{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(clGhostResults::mGhostLine(c.r), c.line);
}

TEST(GhostResults, TheButtonHandsOnTheStagesBestEvenAfterASlowerRace) {
  testing_support::HeadlessGame game;
  clGhostRecorder rec;
  rec.mBegin(2, 3);
  // 121 frames at 60 per second end at exactly 2.0 s, the time handed to mFinish.
  for (int f = 0; f <= 120; ++f) rec.mAddFrame(float(f) / 60.0f, {0, -2, -0.16f * float(f)}, 0);
  const clGhostRun best = rec.mFinish(true, 2.0f);
  ASSERT_TRUE(clGhostBook::mGet().mOffer(best));
  // This 2.5 s race is not offered to the book, so the link has to come from the 2.0 s best stored
  // for its stage.
  clGhostRace::stResult slower = result(clGhostRace::enGhost::Best, 2.5f, 2.0f);
  slower.pStage = 2;
  const std::string link = clGhostResults::mChallengeLink(slower);
  std::string why;
  auto back = clChallengeLink::mDecode(link, 0, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, best);
  slower.pStage = 5;
  EXPECT_EQ(clGhostResults::mChallengeLink(slower), "") << "no best on that stage: no button";

  // On the desktop the link goes to the clipboard.
  std::string copied;
  engine::clipboard::setSink([&](const std::string& aText) {
    copied = aText;
    return true;
  });
  EXPECT_EQ(engine::clipboard::shareLink("title", link), engine::clipboard::Shared::Copied);
  EXPECT_EQ(copied, link);
  // The sink captures the local string by reference, so it is removed before that string goes out
  // of scope.
  engine::clipboard::setSink(nullptr);
}
