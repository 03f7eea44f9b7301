/*
 * Runs the sound manager in a headless game and checks it through its channel list and the audio
 * source behind each channel. Channel 0 belongs to music, and a sound takes the lowest free
 * channel from 1 up, which is why tests can name the channel they expect. A fresh manager is
 * silent, so tests that need playback switch the capabilities on first. Plays, stops and pauses
 * show at once, while fades and the volume of a moving emitter advance only with game.step.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "src/core/clGameDefs.h"
#include "src/services/clSoundManager.h"
#include "support/HeadlessGame.h"

namespace {
// The scene in game owns the manager, so the raw pointer is good as long as the fixture lives.
// SetUp loads one, and a test may call make again to see how a second manager reads the saved
// file.
struct SoundTest : ::testing::Test {
  testing_support::HeadlessGame game;
  clSoundManager* sound = nullptr;

  // The manager from its template, loaded over the loader's three frames.
  clSoundManager* make(const std::string& path = "Managers/SoundManager") {
    auto o = game.instantiate(path);
    EXPECT_TRUE(o);
    clSoundManager* s = o->getComponent<clSoundManager>();
    int frames = 0;
    // mLoadAudio is called once a frame and says false until it is done. Two false answers and
    // then true make the two steps expected below.
    while (!s->mLoadAudio()) {
      game.step();
      ++frames;
    }
    EXPECT_EQ(frames, 2);
    return s;
  }
  void SetUp() override { sound = make(); }
  engine::AudioSource& channel(size_t i) { return *sound->pAudio[i].pSource; }
};
}  // namespace

TEST_F(SoundTest, LoadsBothFoldersInIndexOrderAndStartsSilent) {
  ASSERT_EQ(sound->pMusicList.size(), 2u);
  ASSERT_EQ(sound->pSoundList.size(), 17u);
  EXPECT_EQ(sound->pMusicList[clGameDefs::cMUSIC_DEFAULT]->name(), clGameDefs::cMUSIC_NAME_DEFAULT);
  EXPECT_EQ(sound->pMusicList[clGameDefs::cMUSIC_GAME]->name(), clGameDefs::cMUSIC_NAME_GAME);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(sound->pSoundList[static_cast<size_t>(i)]->name(),
              clGameDefs::cSOUND_NAMES[static_cast<size_t>(i)]);
  EXPECT_GE(sound->pAudio.size(), 8u);
  // A first start writes two zero bytes and plays nothing.
  EXPECT_EQ(engine::files::readBytes(game.savedFile("sound.dat")), (std::vector<uint8_t>{0, 0}));
  // Starts at a value no refusal would leave, so the -1 proves that the call wrote to it.
  int32_t id = 5;
  sound->mPlaySound(clGameDefs::cSOUND_POINT, false, id);
  EXPECT_EQ(id, -1);
  sound->mPlayMusic(0, true, 0, 1.0f);
  EXPECT_FALSE(sound->mIsMusicPlaying());
}

TEST_F(SoundTest, SwitchesAreSavedAndReadBack) {
  sound->mSetSoundCapabilities(true);  // toggles on, saves
  sound->mSetMusicCapabilities(true, true);
  EXPECT_EQ(engine::files::readBytes(game.savedFile("sound.dat")), (std::vector<uint8_t>{1, 1}));
  // The first byte is music and the second sound; any non-zero value, here 7, reads as on.
  ASSERT_TRUE(engine::files::writeAtomic(game.savedFile("sound.dat"), std::vector<uint8_t>{0, 7}));
  clSoundManager* again = make();
  EXPECT_FALSE(again->mGetMusicCapabilities());
  EXPECT_TRUE(again->mGetSoundCapabilities());
  // One byte short: the music switch is read, then reading the sound switch fails and is logged.
  // The capture has to exist before make, since the load happens inside it.
  ASSERT_TRUE(engine::files::writeAtomic(game.savedFile("sound.dat"), std::vector<uint8_t>{1}));
  engine::LogCapture log;
  clSoundManager* shortFile = make();
  EXPECT_TRUE(shortFile->mGetMusicCapabilities());  // read before the failure
  EXPECT_TRUE(log.containsText("clSoundManager::mLoadData -> Exception: "));
}

TEST_F(SoundTest, IdsCountUpAndTheFullPoolRefuses) {
  sound->mSetCapabilities(true, true, false);
  std::vector<int32_t> ids;
  // One less than the pool, because channel 0 is kept for music.
  const size_t sounds = sound->pAudio.size() - 1;
  for (size_t i = 0; i < sounds; ++i) {
    int32_t id = 0;
    sound->mPlaySound(clGameDefs::cSOUND_WIN, false, id);
    ids.push_back(id);
  }
  // Ids start at 1 and channels fill in order, so on this fresh manager id and channel number
  // agree. The stop by id 3 below relies on that.
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int32_t>(i + 1));
  engine::LogCapture log;
  int32_t refused = 0;
  sound->mPlaySound(clGameDefs::cSOUND_WIN, false, refused);
  EXPECT_EQ(refused, -1);
  EXPECT_TRUE(log.contains("SoundManager: Need More AudioSource!!!"));
  sound->mStopSound(clGameDefs::cSOUND_WIN, 3);  // by id: frees channel 3
  int32_t next = 0;
  sound->mPlaySound(clGameDefs::cSOUND_MONEY, false, next);
  // With a pool of 8, seven sounds take ids 1 to 7, the refusal gives -1 and this play gets 8, on
  // the freed channel 3.
  EXPECT_EQ(next, static_cast<int32_t>(sounds) + 1);  // the refused play used no id
  EXPECT_EQ(sound->pAudio[3].pID, next);
  // 99 is past the 17 loaded clips, so it is refused although it is a different case from a full
  // pool.
  sound->mPlaySound(99, false, next);
  EXPECT_EQ(next, -1);
  sound->mPlaySound("NoSuchClip");  // silent no-op
}

TEST_F(SoundTest, APoolOfOnlyMusicRefusesEverySound) {
  engine::SceneObject* o = game.scene().createObject("Tiny");
  // One audio source makes a pool of one channel, and that one is the music channel.
  o->addComponent<engine::AudioSource>();
  clSoundManager* tiny = o->addComponent<clSoundManager>();
  // Borrowed clips make index 0 valid, so the refusal can come only from the pool.
  tiny->pSoundList = sound->pSoundList;
  tiny->mSetCapabilities(true, true, false);
  ASSERT_EQ(tiny->pAudio.size(), 1u);
  engine::LogCapture log;
  int32_t id = 0;
  tiny->mPlaySound(0, false, id);
  EXPECT_EQ(id, -1);
  EXPECT_TRUE(log.contains("SoundManager: Need More AudioSource!!!"));
}

TEST_F(SoundTest, StopsAndQueriesByName) {
  sound->mSetCapabilities(true, true, false);
  int32_t a = 0, b = 0;
  sound->mPlaySound(clGameDefs::cSOUND_HIT, false, a);
  sound->mPlaySound(clGameDefs::cSOUND_HIT, false, b);
  EXPECT_TRUE(sound->mIsSoundPlaying(clGameDefs::cSOUND_HIT));
  EXPECT_TRUE(sound->mIsSoundPlaying(clGameDefs::cSOUND_HIT, b));
  EXPECT_NEAR(sound->mGetSoundLength(clGameDefs::cSOUND_HIT), 0.3f, 1e-3f);
  // The length is taken from a clip sitting on a channel, not from the loaded list, so a sound
  // that is not playing gives 0.
  EXPECT_EQ(sound->mGetSoundLength(clGameDefs::cSOUND_BOUNCE), 0.0f);  // on no channel
  sound->mStopSound(clGameDefs::cSOUND_HIT);                           // only the lower channel
  // Stopping by name marks the channel with id -1, whereas the stop without arguments below leaves
  // id 0.
  EXPECT_EQ(sound->pAudio[1].pID, -1);
  EXPECT_EQ(channel(1).clip, nullptr);
  EXPECT_TRUE(channel(2).isPlaying());
  EXPECT_FALSE(sound->mIsSoundPlaying(clGameDefs::cSOUND_HIT, a));
  sound->mStopSound();
  EXPECT_EQ(sound->pAudio[2].pID, 0);
  EXPECT_FALSE(sound->mIsSoundPlaying(clGameDefs::cSOUND_HIT));
}

TEST_F(SoundTest, Volumes) {
  sound->mSetCapabilities(true, true, false);
  sound->mSetSoundVolume(0.5f);
  sound->mPlaySound(clGameDefs::cSOUND_WIN);
  sound->mPlaySound(clGameDefs::cSOUND_WIN);
  // The master volume of 0.5 is a ceiling for the volume by name: 0.8 is ignored, not cut down to
  // 0.5. After the master is raised it reaches both channels holding this clip.
  sound->mSetSoundVolume(clGameDefs::cSOUND_WIN, 0.8f);  // above the master: nothing
  EXPECT_FLOAT_EQ(channel(1).volume, 0.5f);
  sound->mSetSoundVolume(1.0f);
  sound->mSetSoundVolume(clGameDefs::cSOUND_WIN, 0.8f);
  EXPECT_FLOAT_EQ(channel(1).volume, 0.8f);
  EXPECT_FLOAT_EQ(channel(2).volume, 0.8f);
  // Empties the channels so that the next plays land on 1, 2 and 3 again.
  sound->mStopSound();

  sound->mSetSoundVolume(0.5f);
  // The last argument is a percentage of the master volume, held to 0..100: 150 gives 0.5, -10
  // gives 0 and 50 gives 0.25.
  sound->mPlaySound(clGameDefs::cSOUND_WIN, 0.0f, 150.0f);
  EXPECT_FLOAT_EQ(channel(1).volume, 0.5f);
  sound->mPlaySound(clGameDefs::cSOUND_WIN, 0.0f, -10.0f);
  EXPECT_FLOAT_EQ(channel(2).volume, 0.0f);
  sound->mPlaySound(clGameDefs::cSOUND_WIN, 0.0f, 50.0f);
  EXPECT_FLOAT_EQ(channel(3).volume, 0.25f);

  EXPECT_EQ(sound->mGetMusicVolume(), 0.0f);  // no clip on the music channel
  sound->mPlayMusic(0, true, 0, 0.7f);
  EXPECT_FLOAT_EQ(sound->mGetMusicVolume(), 0.7f);
}

TEST_F(SoundTest, PositionalVolume) {
  sound->mSetSoundVolume(0.8f);
  const std::array<float, 4> ranges{10, 10, 10, 10};
  // The x values here fit a straight fall from full volume at 20 to nothing at 30: at 25 that is
  // 0.8 * 5 / 10 = 0.4.
  EXPECT_FLOAT_EQ(sound->mGetSoundVolumeByDistance({25, 0, 0}, 0, ranges), 0.4f);
  EXPECT_FLOAT_EQ(sound->mGetSoundVolumeByDistance({30, 0, 0}, 0, ranges), 0.0f);
  EXPECT_FLOAT_EQ(sound->mGetSoundVolumeByDistance({40, 0, 0}, 2, ranges), 0.0f);
  EXPECT_FLOAT_EQ(sound->mGetSoundVolumeByDistance({0, 0, -9}, 1, ranges), 0.4f);
  // 15 lies 5 below the x of full volume. The third range, 5, applies on that side, so the sound
  // has just faded out; a range of 10 would give 0.4.
  EXPECT_FLOAT_EQ(sound->mGetSoundVolumeByDistance({15, 0, -4}, 0, {10, 10, 5, 10}), 0.0f);  // x side range
  EXPECT_FLOAT_EQ(sound->mGetSoundVolumeByDistance({20, 0, -4}, 4, ranges), 0.0f);

  // A looping positional sound follows its emitter.
  sound->mSetCapabilities(true, true, false);
  engine::SceneObject* emitter = game.scene().createObject("Emitter");
  emitter->transform().setPosition({25, 0, 0});
  int32_t id = 0;
  sound->mPlaySound(clGameDefs::cSOUND_PASSING, true,
                    clSoundManager::stSpatial(true, 0, &emitter->transform(), ranges), id);
  // The volume already fits the emitter's place before any frame has passed.
  EXPECT_FLOAT_EQ(channel(1).volume, 0.4f);
  emitter->transform().setPosition({22, 0, 0});
  // The new place is picked up during the step: 0.8 * (30 - 22) / 10 = 0.64.
  game.step(2);
  EXPECT_FLOAT_EQ(channel(1).volume, 0.64f);
  // Paused by the manager it waits, and follows the emitter again once resumed.
  sound->mPause(true);
  game.step(2);
  emitter->transform().setPosition({27, 0, 0});
  sound->mPause(false);
  game.step(2);
  // 0.8 * (30 - 27) / 10 = 0.24, taken from the move made during the pause.
  EXPECT_NEAR(channel(1).volume, 0.24f, 1e-5f);
}

TEST_F(SoundTest, PauseAndResume) {
  sound->mSetCapabilities(true, true, false);
  sound->mPause(true);
  sound->mPlayMusic(clGameDefs::cMUSIC_NAME_GAME, true, 0);
  EXPECT_TRUE(sound->pAudio[0].pPaused);  // starts paused
  EXPECT_FALSE(sound->mIsMusicPlaying());
  sound->mPlaySound(clGameDefs::cSOUND_WIN);  // sounds play while paused
  EXPECT_TRUE(sound->mIsSoundPlaying(clGameDefs::cSOUND_WIN));
  // The message has the same effect as mPause(false), and its counterpart below the same as
  // mPause(true).
  sound->object().sendMessage("UMSG_RESUME_SOUND");
  EXPECT_TRUE(sound->mIsMusicPlaying(clGameDefs::cMUSIC_NAME_GAME));
  game.step(6);
  // Six frames are 0.1 s of play. The time is kept to show that six more paused frames do not move
  // it.
  const float t = sound->mGetMusicPlayingTime();
  EXPECT_GT(t, 0.05f);
  sound->object().sendMessage("UMSG_PAUSE_SOUND");
  EXPECT_FALSE(sound->mIsMusicPlaying());
  EXPECT_FALSE(sound->mIsSoundPlaying(clGameDefs::cSOUND_WIN));
  game.step(6);
  sound->mPause(false);
  EXPECT_NEAR(sound->mGetMusicPlayingTime(), t, 1e-3f);  // held while paused
  EXPECT_TRUE(sound->mIsSoundPlaying(clGameDefs::cSOUND_WIN));
  // The first flag would stop the music and the second stops the sounds, so here the music plays
  // on.
  sound->mReset(false, true);
  EXPECT_TRUE(sound->mIsMusicPlaying());
  EXPECT_FALSE(sound->mIsSoundPlaying(clGameDefs::cSOUND_WIN));
}

TEST_F(SoundTest, FadesStepUntilTheEnd) {
  sound->mSetCapabilities(true, true, false);
  sound->mPlaySound(clGameDefs::cSOUND_CLICK_TAP);  // sound 0 on a channel: index 0 still means music
  sound->mPlayMusic(0, true, 0, 1.0f);
  // Every 1/60 s takes 0.25 off, so four steps bring 1 down to 0. Two frames catch it on the way
  // and six more finish it with some to spare.
  sound->mSetFadeOut(0, 1.0f / 60.0f, 0.25f);
  game.step(2);
  EXPECT_LT(channel(0).volume, 1.0f);
  game.step(6);
  EXPECT_FALSE(sound->mIsMusicPlaying());
  EXPECT_EQ(channel(0).clip, nullptr);  // faded out: stopped and emptied

  sound->mPlaySound(clGameDefs::cSOUND_WIN, true, 0.0f, clSoundManager::enFade::In, 1.0f / 60.0f, 0.5f);
  // The click from above may still hold a channel, so the sound is looked up by its clip name. 0
  // stands for not found, as the search starts at 1.
  size_t ch = 0;
  for (size_t i = 1; i < sound->pAudio.size() && ch == 0; ++i)
    if (channel(i).clip && channel(i).clip->name() == clGameDefs::cSOUND_NAMES[clGameDefs::cSOUND_WIN])
      ch = i;
  ASSERT_NE(ch, 0u);
  EXPECT_EQ(channel(ch).volume, 0.0f);
  // Two steps of 0.5 are enough to reach 1; four frames leave a margin.
  game.step(4);
  EXPECT_GE(channel(ch).volume, 1.0f);
}

TEST_F(SoundTest, VolumesStayWithinZeroToOne) {
  sound->mSetCapabilities(true, true, false);
  sound->mPlayMusic(0, true, 0, 0.5f);
  struct Case {
    float set, expected;
  } cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.3f, 0.3f}};
  for (auto c : cases) {
    sound->mSetMusicVolume(c.set);
    EXPECT_FLOAT_EQ(sound->mGetMusicVolume(), c.expected) << c.set;
    // This changes the master, which the sound played next takes over, while the music setter
    // above acts on channel 0 directly.
    sound->mSetSoundVolume(c.set);
    sound->mPlaySound(clGameDefs::cSOUND_WIN);
    EXPECT_FLOAT_EQ(channel(1).volume, c.expected) << c.set;
    sound->mStopSound();
  }
  sound->mPlayMusic(0, true, 0, 0.2f);  // a fade-in ends on 1, not past it
  // From 0.2 in steps of 0.1 the top is reached after eight steps. Twenty frames would run well
  // past 1 if the fade were not held there.
  sound->mSetFadeIn(0, 1.0f / 60.0f, 0.1f);
  game.step(20);
  EXPECT_FLOAT_EQ(sound->mGetMusicVolume(), 1.0f);
}

TEST_F(SoundTest, ANewSoundOnAPausedChannelStartsFromTheBeginning) {
  sound->mSetCapabilities(true, true, false);
  sound->mPlaySound(clGameDefs::cSOUND_WIN);
  // Moves the play position away from 0, so that a restart can be told from a continuation.
  game.step(20);
  ASSERT_GT(channel(1).timeSamples(), 0);
  sound->object().sendMessage("UMSG_PAUSE_SOUND");
  ASSERT_TRUE(channel(1).isPaused());
  sound->mPlaySound(clGameDefs::cSOUND_WIN);  // the paused channel counts as free
  EXPECT_TRUE(channel(1).isPlaying());
  // No frame has passed since the new play, so the position is exactly 0 and not the one where the
  // paused clip stood.
  EXPECT_EQ(channel(1).timeSamples(), 0);
  EXPECT_FALSE(sound->pAudio[1].pPaused);  // a later resume leaves the new sound alone
}
