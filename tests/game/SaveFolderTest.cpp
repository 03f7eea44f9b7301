// The save folder as a hostile place: what stands at a save file's name may be anything, and the
// game must start, log what it found and keep the player's progress.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "src/profile/clProfileManager.h"
#include "src/services/clSoundManager.h"
#include "support/HeadlessGame.h"

namespace fs = std::filesystem;

namespace {
// Puts unsuitable things at the names of the save files, starts the profile and sound managers,
// and checks their log lines, their values and what is left in the folder. Three situations are
// covered: something that is no regular file, a profile that cannot be read, and temporaries left
// by interrupted saves. The managers look at the folder when they start, so a test must prepare it
// before calling startProfile() or startSound().
struct SaveFolderTest : ::testing::Test {
  testing_support::HeadlessGame game;
  std::string profile() const { return game.savedFile("profiles.dat"); }
  clProfileManager* startProfile() {
    return game.instantiate("Managers/ProfileManager")->getComponent<clProfileManager>();
  }
  clSoundManager* startSound() {
    // mLoadAudio returns false until the loading is done, so frames are stepped until it reports
    // true.
    clSoundManager* s = game.instantiate("Managers/SoundManager")->getComponent<clSoundManager>();
    while (!s->mLoadAudio()) game.step();
    return s;
  }
};
}  // namespace

TEST_F(SaveFolderTest, WhatIsNoRegularFileGivesTheDefaultsAndALogLine) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
  };
  // Six passes: each of the three kinds stands once at each name, while the other manager finds no
  // file of its own.
  for (const auto& c : cases) {
    for (const char* name : {"profiles.dat", "sound.dat"}) {
      std::string path = game.savedFile(name);
      c.make(path);
      // Opened before the managers start, because the line looked for is written during their
      // start.
      engine::LogCapture log;
      clProfileManager* p = startProfile();
      clSoundManager* s = startSound();
      EXPECT_TRUE(log.containsText(std::string("it is ") + c.what + ", not a regular file"))
          << c.what << " " << name;
      EXPECT_EQ(p->mGetStageNumberDisplay(), 1);
      EXPECT_FALSE(s->mGetMusicCapabilities());
      // Saving never writes into it nor replaces it, and the game goes on.
      p->mSetStageNumberDisplay(4);
      // Saving the profile fails only when the obstacle stands at its own name; one at sound.dat
      // does not concern it.
      EXPECT_EQ(p->mSaveData(), std::string(name) != "profiles.dat");
      s->mSetMusicCapabilities(true, true);
      game.step(3);
      // symlink_status does not follow links, so the device case is judged by the link itself and
      // would show if a regular file had taken its place.
      fs::file_status st = fs::symlink_status(path);
      EXPECT_NE(st.type(), fs::file_type::regular) << c.what << " " << name;
      fs::remove_all(path);
      // Whichever manager was not blocked may have written its file; left there, it would be found
      // by the next pass.
      fs::remove(game.savedFile("profiles.dat"));
      fs::remove(game.savedFile("sound.dat"));
    }
  }
}

TEST_F(SaveFolderTest, AnUnreadableProfileIsKeptAsideBeforeTheFirstSave) {
  const std::vector<uint8_t> cases[] = {
      std::vector<uint8_t>(30, 9),                                     // damaged: ends early
      std::vector<uint8_t>(engine::files::kMaxSavedFileBytes + 1, 9),  // far longer than a profile
  };
  for (const auto& bytes : cases) {
    ASSERT_TRUE(engine::files::writeAtomic(profile(), bytes));
    engine::LogCapture log;
    clProfileManager* p = startProfile();
    EXPECT_TRUE(log.containsText("clProfiles::mLoadData -> Exception: "));
    EXPECT_TRUE(
        log.contains("clProfiles::mInitiate -> kept the unreadable profile as " + profile() + ".bad"));
    ASSERT_TRUE(p->mSaveData());
    // The save wrote a complete new profile, while the unreadable bytes are kept unchanged beside
    // it.
    EXPECT_EQ(engine::files::readBytes(profile())->size(), 101u);
    EXPECT_EQ(engine::files::readBytes(profile() + ".bad"), bytes);
    // The new profile reads back on the next start, and nothing more is kept aside.
    engine::LogCapture again;
    startProfile();
    EXPECT_FALSE(again.containsText("kept the unreadable"));
    // Cleared so that the second case has to produce its own .bad file.
    fs::remove(profile() + ".bad");
  }
}

TEST_F(SaveFolderTest, TemporariesOfInterruptedSavesAreRemovedAtStart) {
  // One leftover for the profile and two for the sound settings: each manager must remove and
  // count only those of its own file, hence the 1 and 2 in the log lines.
  for (const char* name : {".profiles.dat.tmp-Ab12Cd", ".sound.dat.tmp-Ab12Cd", ".sound.dat.tmp-xY98zW"})
    ASSERT_TRUE(engine::files::writeAtomic(game.savedFile(name), std::string("half")));
  engine::LogCapture log;
  startProfile();
  startSound();
  EXPECT_TRUE(log.contains("clProfiles::mInitiate -> removed 1 temporary file(s) of an interrupted save"));
  EXPECT_TRUE(
      log.contains("clSoundManager::mInitiate -> removed 2 temporary file(s) of an interrupted save"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(game.saveDir())) left.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  // Both managers have written their own file by now, although the test never asked for a save.
  EXPECT_EQ(left, (std::vector<std::string>{"profiles.dat", "sound.dat"}));
}
