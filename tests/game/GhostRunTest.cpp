// Recorded runs, the ghosts file and challenge links: what is kept and sent is the run that was
// raced, and what comes from outside is refused with a short reason instead of being trusted.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/platform/Deflate.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "src/race/clChallengeLink.h"
#include "src/race/clGhostBook.h"
#include "src/race/clGhostRun.h"
#include "support/HeadlessGame.h"

namespace {

// A run as a racer makes one: down the course (-z) at about 10 units a second, weaving.
clGhostRun weavingRun(float aSeconds, int aStage = 0, uint32_t aTimeMs = 20000) {
  clGhostRecorder rec;
  rec.mBegin(aStage, 7);
  // The last frame is included, so 5 seconds give 301 frames. The race time is passed separately
  // in aTimeMs: a test can make a run faster or slower without changing how many samples it has.
  for (int f = 0; f <= int(aSeconds * 60); ++f) {
    const float t = float(f) / 60.0f;
    const float heading = 30.0f * std::sin(t * 0.9f) + 10.0f * std::sin(t * 3.1f);
    rec.mAddFrame(t, {6.0f * std::sin(t * 0.7f), -2.0f + 0.1f * std::sin(t), -10.0f * t}, heading);
  }
  clGhostRun run = rec.mFinish(true, float(aTimeMs) / 1000.0f);
  return run;
}

}  // namespace

TEST(GhostRun, TheRecorderKeepsTwentySamplesASecondBetweenTheFrames) {
  clGhostRecorder rec;
  rec.mBegin(2, 5);
  // Frames at 30 per second moving 1 unit along x each: samples fall between two frames.
  for (int f = 0; f <= 30; ++f) rec.mAddFrame(float(f) / 30.0f, {float(f), -2, 0}, float(f));
  // The race time is kept in whole milliseconds, so 1.234 s becomes 1234, whatever the time of the
  // last frame.
  const clGhostRun run = rec.mFinish(true, 1.234f);
  ASSERT_EQ(run.pSamples.size(), 21u);  // 0, 0.05, ..., 1.0 s
  EXPECT_EQ(run.pStage, 2);
  EXPECT_EQ(run.pLook, 5);
  EXPECT_TRUE(run.pWon);
  EXPECT_EQ(run.pTimeMs, 1234u);
  for (size_t k = 0; k < run.pSamples.size(); ++k) {
    const clGhostRun::stPose p = clGhostRun::mPose(run.pSamples[k]);
    // The racer moves 30 units a second and samples are 1/20 s apart, so sample 3 (0.15 s) belongs
    // at x = 4.5, halfway between frames 4 and 5. The tolerance is one storage step, as a stored
    // sample is rounded to such steps.
    EXPECT_NEAR(p.pPosition.x, 30.0f * float(k) / 20.0f, clGhostRun::cPOSITION_STEP) << k;
    EXPECT_NEAR(p.pHeading, 30.0f * float(k) / 20.0f, clGhostRun::cHEADING_STEP) << k;
  }
  // Between samples the pose is interpolated; outside them it holds the ends.
  EXPECT_NEAR(run.mPoseAt(0.525f).pPosition.x, 15.75f, 0.07f);
  EXPECT_NEAR(run.mPoseAt(-1).pPosition.x, 0.0f, 1e-4f);
  EXPECT_NEAR(run.mPoseAt(99).pPosition.x, 30.0f, 1e-4f);
  // NaN compares false with every bound, so a plain range check would not catch it. It must read
  // as the start of the run, like a negative time.
  EXPECT_NEAR(run.mPoseAt(NAN).pPosition.x, 0.0f, 1e-4f);
}

TEST(GhostRun, PackingGivesBackTheSameRunAndRefusesWhatItDidNotWrite) {
  const clGhostRun run = weavingRun(30);
  const std::vector<uint8_t> packed = run.mPack();
  auto back = clGhostRun::mUnpack(packed.data(), packed.size());
  ASSERT_TRUE(back);
  // Exact equality is right here: the run already holds its samples in stored form, so packing
  // must lose nothing more.
  EXPECT_EQ(*back, run);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  };
  // One byte less and one byte more are both refused: the bytes must be used up exactly.
  std::vector<uint8_t> otherVersion = packed, cut(packed.begin(), packed.end() - 1), extra = packed;
  // The first byte is the version, and 2 is refused with that number in the reason. The
  // handwritten rows below start with 1 so that they get past this check to the fault they are
  // named for.
  otherVersion[0] = 2;
  extra.push_back(0);
  const std::vector<Case> cases = {
      {"empty", {}, "empty"},
      {"another version", otherVersion, "version 2"},
      {"cut short", cut, "cut short"},
      {"a byte too many", extra, "left over"},
      // A count of 2^40 samples in six bytes: refused before anything is made for it.
      {"a huge count", {1, 0, 0, 1, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x20}, "too many"},
      {"a count the bytes cannot hold", {1, 0, 0, 1, 0, 100, 0, 0, 0, 0}, "cut short"},
      // One sample whose x jumps a million units off the course.
      {"a sample off the course", {1, 0, 0, 1, 0, 1, 0x80, 0x80, 0x80, 0x08, 0, 0, 0}, "off the course"},
      {"an endless varint",
       {1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       "cut short"},
      {"an unknown outcome", {1, 0, 0, 7, 0, 0}, "outcome"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a reason left by the case before cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(clGhostRun::mUnpack(c.bytes.data(), c.bytes.size(), &why)) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
}

TEST(ChallengeLink, AFortySecondRaceFitsInTwoKilobytesAndComesBackWhole) {
  // 41 seconds at 20 samples a second make about 821 samples, a little more than the 40 s race the
  // size target is meant for.
  const clGhostRun run = weavingRun(41, 3, 40123);
  const std::string link = clChallengeLink::mLink(run);
  EXPECT_LE(link.size(), clChallengeLink::cTARGET_LINK_CHARS) << "a 40 s race holds in a 2 KB link";
  // rfind with position 0 can match only at the very start, so this checks the prefix.
  EXPECT_EQ(link.rfind(clChallengeLink::cPAGE_ADDRESS + "#challenge=", 0), 0u) << link;
  // The same run must come out of the whole link, its fragment alone, a link padded with blanks
  // and a newline, the bare value, and another address where the value stands between other
  // parameters. The decoder therefore cannot rely on the page address.
  for (const std::string& text :
       {link, link.substr(link.find('#')), "  " + link + "\n", clChallengeLink::mEncode(run),
        "https://x.example/p/#a=1&challenge=" + clChallengeLink::mEncode(run) + "&b=2"}) {
    std::string why;
    auto back = clChallengeLink::mDecode(text, 13, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, run);
  }
  // A link made in the web page points back at that page.
  EXPECT_EQ(clChallengeLink::mLink(run, "http://localhost:8000/index.html#old")
                .rfind("http://localhost:8000/index.html#challenge=", 0),
            0u);
}

TEST(ChallengeLink, HostileLinksGiveAShortMessageAndNoRun) {
  const clGhostRun run = weavingRun(20, 4);
  const std::string value = clChallengeLink::mEncode(run);
  std::string flipped = value;
  // The replacement always differs from the character there, and it is still a base64url letter.
  // The refusal thus has to come from the damaged contents, not from the alphabet check.
  flipped[value.size() / 2] = flipped[value.size() / 2] == 'A' ? 'B' : 'A';
  std::vector<uint8_t> packedV2 = run.mPack();
  // The version is changed before compression, so the link unpacks normally and only the version
  // check can refuse it.
  packedV2[0] = 9;
  // Zeros unpack to far more than a run may hold: the bound stops the unpacking.
  std::vector<uint8_t> zeros(clChallengeLink::cMAX_RUN_BYTES * 4, 0);
  clGhostRun empty = run;
  empty.pSamples.clear();
  // Wraps arbitrary bytes the way a link carries them, compressed and then base64url, so that bad
  // contents get as far as the checks behind the unpacking.
  auto encode = [](const std::vector<uint8_t>& aBytes) {
    return clChallengeLink::mBase64Url(engine::deflate::compress(aBytes.data(), aBytes.size()));
  };
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // The truncated value is cut at a multiple of four characters (a half of 501 becomes 500), which
  // keeps whole base64 groups and leaves the compressed data as what is incomplete.
  const std::vector<Case> cases = {
      {"no run", "https://quorvane.org/play/#", "holds no run"},
      {"not base64url", "#challenge=abc$def", "not base64url"},
      {"damaged", "#challenge=" + flipped, "damaged"},
      {"truncated", "#challenge=" + value.substr(0, (value.size() / 2) & ~size_t(3)), "damaged or cut short"},
      {"too long", "#challenge=" + std::string(clChallengeLink::cMAX_LINK_CHARS, 'A'), "too long"},
      {"unpacks too big", "#challenge=" + encode(zeros), "holds too much"},
      {"another version", "#challenge=" + encode(packedV2), "another version"},
      {"an empty run", "#challenge=" + encode(empty.mPack()), "empty run"},
      {"a stage the game lacks", "#challenge=" + value, "stage 5, which this game does not have"},
  };
  for (const Case& c : cases) {
    std::string message;
    // With 4 stages the valid indices are 0 to 3, so index 4 is refused, and the message counts
    // from one and says 5. The version and empty-run rows also carry index 4 yet expect their own
    // messages, so those checks must come before the stage check.
    EXPECT_FALSE(clChallengeLink::mDecode(c.text, 4, &message)) << c.name;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    EXPECT_LT(message.size(), 100u) << c.name << ": a short message";
  }
}

TEST(ChallengeLink, TheArgumentIsALinkOrAFileHoldingOne) {
  testing_support::HeadlessGame game;
  const clGhostRun run = weavingRun(10, 1);
  const std::string file = game.savedFile("from-a-friend.txt");
  ASSERT_TRUE(engine::files::writeAtomic(file, clChallengeLink::mLink(run) + "\n"));
  std::string why;
  auto fromFile = clChallengeLink::mDecodeArgument(file, 13, &why);
  ASSERT_TRUE(fromFile) << why;
  EXPECT_EQ(*fromFile, run);
  auto fromLink = clChallengeLink::mDecodeArgument(clChallengeLink::mLink(run), 13, &why);
  ASSERT_TRUE(fromLink) << why;
  // Text that is neither a link nor a readable file is treated as a file name, and the reason says
  // so.
  EXPECT_FALSE(clChallengeLink::mDecodeArgument(game.savedFile("missing.txt"), 13, &why));
  EXPECT_NE(why.find("cannot read the challenge file"), std::string::npos) << why;
}

// --- the ghosts file ------------------------------------------------------------------------------

TEST(GhostBook, KeepsTheFastestVictoryPerStageAcrossARestart) {
  testing_support::HeadlessGame game;
  clGhostBook& book = clGhostBook::mGet();
  EXPECT_EQ(book.mBest(0), nullptr);
  EXPECT_TRUE(book.mShowGhosts());
  const clGhostRun first = weavingRun(5, 0, 21000);
  EXPECT_TRUE(book.mOffer(first));
  // The lost run has the shortest time of all, 19000 ms, so only its outcome can be the reason to
  // refuse it.
  clGhostRun slower = weavingRun(6, 0, 22000), faster = weavingRun(4, 0, 20500),
             lost = weavingRun(3, 0, 19000);
  lost.pWon = false;
  EXPECT_FALSE(book.mOffer(slower)) << "a slower victory is no new best";
  EXPECT_FALSE(book.mOffer(lost)) << "only victories are kept";
  EXPECT_TRUE(book.mOffer(faster));
  EXPECT_TRUE(book.mOffer(weavingRun(5, 3, 25000))) << "each stage has its own best";
  book.mSetShowGhosts(false);

  clGhostBook::mDrop();  // as a new process: read back from the file
  // The book is fetched again after the drop, so it knows just what the file held. The switch was
  // set after the last offer and must have been saved without another one.
  clGhostBook& again = clGhostBook::mGet();
  ASSERT_NE(again.mBest(0), nullptr);
  EXPECT_EQ(*again.mBest(0), faster);
  ASSERT_NE(again.mBest(3), nullptr);
  EXPECT_EQ(again.mBest(3)->pTimeMs, 25000u);
  EXPECT_FALSE(again.mShowGhosts());
}

TEST(GhostBook, ADamagedFileIsKeptAsideAndTheGameGoesOnWithoutGhosts) {
  clGhostBook::stData data;
  data.pBest[2] = weavingRun(5, 2);
  const std::vector<uint8_t> good = clGhostBook::mSerialize(data);
  std::vector<uint8_t> flipped = good;
  // XOR changes exactly one bit, whatever the byte was, so a single wrong bit must be enough to
  // refuse the file.
  flipped[good.size() / 2] ^= 0x10;
  std::vector<uint8_t> otherVersion = good;
  otherVersion[4] = 2;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {{"a flipped bit", flipped},
                                   {"cut short", {good.begin(), good.begin() + long(good.size() / 2)}},
                                   {"another version", otherVersion},
                                   {"not a ghosts file", {'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    // A new game for each case gives it its own save folder, so a file kept aside by an earlier
    // case cannot make this one pass.
    testing_support::HeadlessGame game;
    engine::logging::setStderr(false);
    const std::string path = game.savedFile(clGhostBook::cFILE_NAME);
    // The damaged file has to be in place before mGet, as the book takes its data from it.
    ASSERT_TRUE(engine::files::writeAtomic(path, c.bytes));
    clGhostBook& book = clGhostBook::mGet();
    // The file was made with a best for stage 2, so null here shows that nothing was taken over
    // from the damaged data.
    EXPECT_EQ(book.mBest(2), nullptr) << c.name;
    EXPECT_TRUE(book.mShowGhosts()) << c.name;
    auto kept = engine::files::readBytes(path + ".bad");
    ASSERT_TRUE(kept) << c.name << ": the damaged file is kept aside";
    EXPECT_EQ(*kept, c.bytes) << c.name;
    // The next best is saved in a good file.
    EXPECT_TRUE(book.mOffer(weavingRun(5, 1)));
    auto saved = engine::files::readBytes(path);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(clGhostBook::mParse(*saved)) << c.name;
    engine::logging::setStderr(true);
  }
  // The undamaged bytes do parse, so the refusals above come from the damage and not from what
  // mSerialize writes.
  EXPECT_TRUE(clGhostBook::mParse(good));
}
