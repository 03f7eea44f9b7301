/*
 * Checks sound from file bytes to playing sources: clips are decoded from WAV and Ogg Vorbis or
 * found through the resource roots, then played by sources attached to a scene. The
 * AudioSourceTest cases run on a silent system whose time moves only with scene.step, so positions
 * can be worked out to the sample. The DeviceBackendTest cases use a real backend with its own
 * clock, and so they sleep and poll. Resource roots are shared by the whole process: a test that
 * changes them saves them first and puts them back before its checks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Builds a WAV file by hand so that the header can also describe formats the decoder must refuse.
// The size field after RIFF stays zero, so decoding can't depend on it.
std::vector<uint8_t> wavBytes(int format, int channels, int rate, int bits,
                              const std::vector<uint8_t>& samples) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  // WAV numbers are little-endian: 22050, or 0x5622, is written as 22 56 00 00.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  out.insert(out.end(), {'L', 'I', 'S', 'T'});  // a chunk to skip
  put32(3);
  // The chunk states 3 bytes but takes 4, as RIFF pads chunks to an even length without counting
  // the pad. A reader that moved on by 3 would look for the next chunk one byte early and miss
  // "fmt ".
  out.insert(out.end(), {1, 2, 3, 0});  // odd size: padded
  out.insert(out.end(), {'f', 'm', 't', ' '});
  put32(16);
  put16(static_cast<uint16_t>(format));
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(rate));
  // Bytes per second, followed by bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
  put32(static_cast<uint32_t>(rate * channels * bits / 8));
  put16(static_cast<uint16_t>(channels * bits / 8));
  put16(static_cast<uint16_t>(bits));
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(static_cast<uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

// At the default 1000 Hz one sample lasts a millisecond, so a position in samples reads directly
// as milliseconds.
std::shared_ptr<AudioClip> tone(std::string name, int samples, int rate = 1000) {
  return std::make_shared<AudioClip>(std::move(name), rate, 1,
                                     std::vector<int16_t>(static_cast<size_t>(samples), 100));
}

}  // namespace

TEST(AudioClipTest, DecodesEachSampleFormat) {
  struct Case {
    const char* name;
    int format, channels, bits;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> want;
  };
  // All formats end as 16-bit samples. 8-bit WAV is unsigned around 0x80, so 0x80 becomes 0 and
  // 0x00 becomes -32768. 24-bit and 32-bit values keep their top 16 bits: 0x123400 becomes 0x1234.
  // Floats scale by 32767 and round: 0.5 gives 16383.5, hence 16384, and -1 gives -32767.
  const Case cases[] = {
      {"8-bit", 1, 1, 8, {0x80, 0xFF, 0x00}, {0, 127 << 8, -32768}},
      {"16-bit stereo", 1, 2, 16, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}, {1, -1, -32768, 32767}},
      {"24-bit", 1, 1, 24, {0x00, 0x34, 0x12}, {0x1234}},
      {"32-bit", 1, 1, 32, {0x00, 0x00, 0x00, 0xC0}, {-16384}},
      {"float", 3, 1, 32, {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBF}, {16384, -32767}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto clip = AudioClip::fromWav(wavBytes(c.format, c.channels, 22050, c.bits, c.bytes), "x", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->data(), c.want);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), 22050);
    // samples() counts per channel: the four values of the stereo case make 2.
    EXPECT_EQ(clip->samples(), static_cast<int>(c.want.size()) / c.channels);
  }
}

TEST(AudioClipTest, RefusesWhatItCannotPlay) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* error;
  };
  std::vector<uint8_t> noData = wavBytes(1, 1, 8000, 16, {});
  // With no samples the data chunk is just its 8-byte header, so cutting that leaves a valid fmt
  // chunk with nothing after it.
  noData.resize(noData.size() - 8);  // drop the data chunk header
  const Case cases[] = {
      {{'R', 'I', 'F', 'F'}, "not a RIFF WAVE file"},
      {noData, "no data chunk"},
      {wavBytes(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}), "only mono and stereo are supported"},
      {wavBytes(2, 1, 8000, 4, {0}), "unsupported sample format"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::fromWav(c.bytes, "x", &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(AudioClipTest, LoadsByResourcePathAndWholeFoldersInNameOrder) {
  fs::path root = fs::temp_directory_path() / ("quorvane_audio_" + std::to_string(::getpid()));
  fs::create_directories(root / "Sounds");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before any clip is loaded.
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(root / "Sounds" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  // Written out of name order, so the order checked below can't come from the order of creation.
  write("b_splash.wav", encodeWav(8000, 1, std::vector<int16_t>(4000, 7)));
  write("a_click.wav", encodeWav(16000, 2, std::vector<int16_t>(3200, 1)));
  write("c_broken.wav", {'n', 'o', 'p', 'e'});
  write("notes.txt", {'x'});
  auto saved = resources::roots();
  resources::setRoots({root.string()});
  LogCapture logs;
  auto clips = AudioClip::loadFolder("Sounds");
  auto one = AudioClip::load("Sounds/b_splash");
  auto none = AudioClip::load("Sounds/missing");
  // Restored before the first ASSERT: a failing one leaves the test at once, and later tests would
  // then look in a deleted folder.
  resources::setRoots(saved);
  fs::remove_all(root);

  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0]->name(), "a_click");
  // 3200 values in two channels are 1600 samples each, which last 0.1 s at 16000 Hz.
  EXPECT_FLOAT_EQ(clips[0]->length(), 0.1f);
  EXPECT_EQ(clips[0]->samples(), 1600);
  EXPECT_EQ(clips[1]->name(), "b_splash");
  EXPECT_FLOAT_EQ(clips[1]->length(), 0.5f);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->frequency(), 8000);
  EXPECT_FALSE(none);
  // A broken file costs only itself: it is logged by name and the rest of the folder still loads.
  EXPECT_TRUE(logs.containsText("c_broken.wav: not a RIFF WAVE file"));
}

// The fixture: a quarter second of 440 Hz at 22050 Hz, the left channel at twice the right's
// level (peaks 12000 and 6000), encoded with oggenc -q 2 as the web page's sounds are.
TEST(AudioClipTest, DecodesOggVorbis) {
  auto bytes = files::readBytes(QUORVANE_TEST_FIXTURES "/sounds/tone.ogg");
  ASSERT_TRUE(bytes);
  std::string error;
  auto clip = AudioClip::fromOgg(*bytes, "tone", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  // A quarter second at 22050 Hz is 5512.5 samples, of which 5512 whole ones are there.
  EXPECT_EQ(clip->samples(), 5512);
  int peakLeft = 0, peakRight = 0;
  // Stereo data alternates left and right, so even indexes are left. Widening to int before abs
  // matters for -32768, whose positive value doesn't fit 16 bits.
  for (size_t i = 0; i + 1 < clip->data().size(); i += 2) {
    peakLeft = std::max(peakLeft, std::abs(int(clip->data()[i])));
    peakRight = std::max(peakRight, std::abs(int(clip->data()[i + 1])));
  }
  // Vorbis is lossy, so the peaks only come near the levels that were encoded; the margins still
  // tell the two channels apart.
  EXPECT_NEAR(peakLeft, 12000, 1500);
  EXPECT_NEAR(peakRight, 6000, 1000);

  std::vector<uint8_t> garbled = *bytes;
  // Starting at byte 40 leaves the OggS signature intact, so the data passes as Ogg and fails only
  // once its headers are read.
  for (size_t i = 40; i < garbled.size(); i += 7) garbled[i] ^= 0x5A;
  // The 58 bytes of the first page are 27 of page header, 1 of segment table and 30 of Vorbis
  // identification header. The comment and setup headers that a decoder needs next are cut off.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } bad[] = {
      {"empty", {}, "not an Ogg file"},
      {"a WAV", encodeWav(8000, 1, std::vector<int16_t>(100, 1)), "not an Ogg file"},
      {"the first page only", std::vector<uint8_t>(bytes->begin(), bytes->begin() + 58),
       "damaged Ogg Vorbis stream"},
      {"garbled headers", garbled, "damaged Ogg Vorbis stream"},
  };
  for (const auto& c : bad) {
    // Cleared so that the reason left by the previous case can't satisfy this one.
    error.clear();
    EXPECT_FALSE(AudioClip::fromOgg(c.bytes, "x", &error)) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
}

// The web page ships Ogg files where the desktop has WAV: a folder may hold either, and a clip
// is found by its name whichever it is; a WAV of the same name wins.
TEST(AudioClipTest, FoldersMixWavAndOggByName) {
  fs::path root = fs::temp_directory_path() / ("quorvane_audio_ogg_" + std::to_string(::getpid()));
  fs::create_directories(root / "Musics");
  auto ogg = files::readBytes(QUORVANE_TEST_FIXTURES "/sounds/tone.ogg");
  ASSERT_TRUE(ogg);
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(root / "Musics" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("00_Menu.ogg", *ogg);
  // The two 01_Race files differ in rate, 8000 Hz against 22050 Hz, which is how the checks tell
  // the one that was loaded. Together they must give one clip, not two.
  write("01_Race.wav", encodeWav(8000, 1, std::vector<int16_t>(800, 3)));
  write("01_Race.ogg", *ogg);
  // Begins with a valid signature, so it is reported as damaged rather than as not an Ogg file.
  write("02_Broken.ogg", {'O', 'g', 'g', 'S', 1, 2, 3});
  auto saved = resources::roots();
  resources::setRoots({root.string()});
  LogCapture logs;
  auto clips = AudioClip::loadFolder("Musics");
  auto menu = AudioClip::load("Musics/00_Menu");
  resources::setRoots(saved);
  fs::remove_all(root);

  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0]->name(), "00_Menu");
  EXPECT_EQ(clips[0]->frequency(), 22050);
  EXPECT_EQ(clips[1]->name(), "01_Race");
  EXPECT_EQ(clips[1]->frequency(), 8000);  // the WAV
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->samples(), 5512);
  EXPECT_TRUE(logs.containsText("02_Broken.ogg: damaged Ogg Vorbis stream"));
}

namespace {
// One source with a one-second clip on a headless audio system. No real time passes: a test moves
// the sound on by stepping the scene.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : system(installAudio(scene, {true})) {
    source = scene.createObject("Speaker")->addComponent<AudioSource>();
    source->clip = tone("beep", 1000);  // one second at 1000 Hz
  }
  // A default frame is 0.1 s, which is 100 samples of the 1000 Hz clip at pitch 1; the positions
  // expected in the tests follow from that.
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) scene.step(dt);
  }
  // Must stay ahead of system: members are built in the order they are declared, and the
  // constructor hands the scene to installAudio to get the system.
  Scene scene;
  AudioSystem& system;
  AudioSource* source;
};
}  // namespace

TEST_F(AudioSourceTest, KeepsTimeWithTheFramesAndStopsAtTheEnd) {
  EXPECT_FALSE(source->isPlaying());
  source->play();
  EXPECT_TRUE(source->isPlaying());
  frames(4);
  // Frame times such as 0.1 aren't exact in binary, so a sum of them may fall one sample to either
  // side.
  EXPECT_NEAR(source->timeSamples(), 400, 1);
  EXPECT_NEAR(source->time(), 0.4f, 0.002f);
  frames(5);
  EXPECT_TRUE(source->isPlaying());
  frames(1);  // one second has passed
  EXPECT_FALSE(source->isPlaying());
  // A clip that ends by itself goes back to the start, as after stop().
  EXPECT_EQ(source->timeSamples(), 0);
}

// A minimised window suspends the sound: a clip holds its place however long that lasts, and
// goes on from there afterwards.
TEST_F(AudioSourceTest, ASuspendedSystemHoldsEveryClipWhereItWas) {
  source->play();
  frames(3);
  system.setSuspended(true);
  frames(50);  // five seconds minimised, far past the clip's end
  // Being suspended differs from pause(): the source still counts as playing, so game code that
  // waits for a sound to end isn't misled.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->timeSamples(), 300, 1);
  system.setSuspended(false);
  frames(2);
  EXPECT_NEAR(source->timeSamples(), 500, 1);
}

TEST_F(AudioSourceTest, LoopsPitchAndStartPosition) {
  source->loop = true;
  source->play();
  frames(13);
  EXPECT_TRUE(source->isPlaying());
  // 13 frames are 1300 samples; less one full round of 1000, that leaves 300.
  EXPECT_NEAR(source->timeSamples(), 300, 1);
  source->stop();
  source->loop = false;
  source->pitch = 2;
  // Set after stop(), which would put the position back to 0. At pitch 2 a frame covers 200
  // samples, so two frames lead from 500 to 900 and the third passes the end at 1000.
  source->setTimeSamples(500);
  EXPECT_EQ(source->timeSamples(), 500);
  source->play();
  frames(2);
  EXPECT_NEAR(source->timeSamples(), 900, 1);
  frames(1);
  EXPECT_FALSE(source->isPlaying());
}

// NaN compares false with everything, so a position that became NaN would never be found past the
// end and the source would play for ever. A NaN time counts as 0 here and a NaN pitch as 1.
TEST_F(AudioSourceTest, BrokenNumbersDoNotStickTheClock) {
  source->pitch = std::nanf("");
  source->volume = std::nanf("");
  source->setTime(std::nanf(""));
  EXPECT_EQ(source->timeSamples(), 0);
  source->setTime(1e12f);  // past the end: the last sample
  EXPECT_EQ(source->timeSamples(), 999);
  // Leaves 500 samples to play; six frames at pitch 1 cover 600, enough to reach the end.
  source->setTime(0.5f);
  source->play();
  frames(6);  // played at pitch 1
  EXPECT_FALSE(source->isPlaying());
}

// Tells three states apart: a source waiting out its delay counts as playing, a paused one doesn't
// but keeps its position, and a stopped one loses it.
TEST_F(AudioSourceTest, DelayPauseAndStop) {
  source->playDelayed(0.3f);
  EXPECT_TRUE(source->isPlaying());  // waiting counts as playing
  frames(2);
  EXPECT_EQ(source->timeSamples(), 0);
  // The part of a frame left after the delay is played: with a delay of 0.3 s, 0.4 s of frames
  // gives 0.1 s of sound, or 100 samples.
  frames(2);  // 0.4 s: started 0.1 s ago
  EXPECT_NEAR(source->timeSamples(), 100, 1);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  frames(5);
  EXPECT_NEAR(source->timeSamples(), 100, 1);
  source->play();  // play on a paused source goes on from where it was
  EXPECT_TRUE(source->isPlaying());
  frames(1);
  EXPECT_NEAR(source->timeSamples(), 200, 1);
  source->pause();
  source->unPause();
  frames(1);
  EXPECT_NEAR(source->timeSamples(), 300, 1);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSourceTest, ANewClipOrADisabledSourceStops) {
  source->play();
  frames(2);
  // No frame is stepped between the change and the check, so isPlaying() must notice a swapped
  // clip by itself and not at the next update.
  source->clip = tone("other", 500);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  EXPECT_TRUE(source->isPlaying());
  source->clip.reset();
  EXPECT_FALSE(source->isPlaying());
  source->play();  // nothing to play
  EXPECT_FALSE(source->isPlaying());
  source->clip = tone("again", 1000);
  source->play();
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->setEnabled(true);
  // Started again so that deactivating the object, rather than the earlier setEnabled(false), is
  // what stops it.
  source->play();
  source->object().setActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TemplatesConfigureSourcesAndPlayOnAwakeStarts) {
  // Comes before the templates are used, as they name the component only by the text
  // "AudioSource".
  registerAudioComponents();
  fs::path root = fs::temp_directory_path() / ("quorvane_audio_t_" + std::to_string(::getpid()));
  fs::create_directories(root / "Musics");
  auto bytes = encodeWav(1000, 1, std::vector<int16_t>(2000, 3));
  std::ofstream(root / "Musics" / "Theme.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto saved = resources::roots();
  resources::setRoots({root.string()});
  auto t = parseTemplate(R"({ "name": "Sound", "components": [
      { "type": "AudioSource" },
      { "type": "AudioSource", "clip": "Musics/Theme", "loop": true, "volume": 0.5, "pitch": 1.5,
        "playOnAwake": true } ] })",
                         "Sound.json");
  auto bad = parseTemplate(
      R"({ "name": "Bad", "components": [ { "type": "AudioSource", "clip": "Musics/None" } ] })", "Bad.json");
  ASSERT_TRUE(t && bad);
  // Capturing starts after parsing, yet the missing clip is still logged into it: clip paths are
  // looked up when a template is instantiated. That is also why the roots stay changed until both
  // calls are done.
  LogCapture logs;
  Ref<SceneObject> o = instantiate(*t);
  Ref<SceneObject> b = instantiate(*bad);
  resources::setRoots(saved);
  fs::remove_all(root);
  ASSERT_TRUE(o);
  // A clip that can't be found fails the whole object, not just its AudioSource.
  EXPECT_FALSE(b);
  EXPECT_TRUE(logs.containsText("no audio clip \"Musics/None\""));
  auto sources = o->getComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_FALSE(sources[0]->clip);
  ASSERT_TRUE(sources[1]->clip);
  EXPECT_EQ(sources[1]->clip->name(), "Theme");
  EXPECT_TRUE(sources[1]->loop);
  EXPECT_FLOAT_EQ(sources[1]->volume, 0.5f);
  EXPECT_TRUE(sources[1]->isPlaying());
  frames(1);
  // One frame at pitch 1.5 is 0.1 * 1000 * 1.5 = 150 samples. Nothing called play(): playOnAwake
  // did it.
  EXPECT_NEAR(sources[1]->timeSamples(), 150, 1);
}

TEST(AudioSetupTest, HeadlessRunsSilentAndSaysSoOnce) {
  LogCapture logs;
  Scene a, b;
  AudioSystem& sa = installAudio(a, {true});
  installAudio(b, {true});
  // Installing twice on one scene gives back the system it already has, so a caller needn't check
  // first.
  EXPECT_EQ(&installAudio(a, {true}), &sa);
  EXPECT_TRUE(sa.backend().silent());
  int said = 0;
  for (auto& l : logs.lines())
    if (l == "Audio: headless run, running silent") ++said;
  EXPECT_EQ(said, 1);
}

// The real device path, on SDL's dummy output (it keeps real time without a sound card).
std::unique_ptr<AudioBackend> dummyDevice(std::string* error) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The variable has to be set before this call, because SDL reads it when its audio starts. It
  // then stays set for the rest of the process.
  return makeDeviceAudioBackend(error);
}

// The device keeps time by its own clock: a voice moves on while it plays, and one paused holds
// its place while another, playing beside it, moves on by a tenth of a second.
TEST(DeviceBackendTest, PlaysAndKeepsItsOwnTime) {
  std::string error;
  auto backend = dummyDevice(&error);
  ASSERT_TRUE(backend) << error;
  EXPECT_FALSE(backend->silent());
  // Five seconds long, so the clip can't run out while the test waits for the positions below.
  auto clip = tone("long", 44100 * 5, 44100);
  auto voice = backend->createVoice();
  voice->start(clip, 1000);
  EXPECT_TRUE(voice->playing());
  while (voice->position() <= 1000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  voice->pause();
  EXPECT_FALSE(voice->playing());
  // Read after pause(), then compared exactly once the other voice has played 4410 samples, 0.1 s
  // at 44100 Hz; a paused voice may not drift by even one.
  int held = voice->position();
  auto other = backend->createVoice();
  other->start(clip, 0);
  while (other->position() < 4410) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(voice->position(), held);
  voice->resume();
  EXPECT_TRUE(voice->playing());
  voice->stop();
  EXPECT_FALSE(voice->playing());
  other->stop();
}

// A source on the device backend: the device keeps the time and tells when the clip ended.
TEST(DeviceBackendTest, SourcesPlayThroughTheDevice) {
  std::string error;
  auto backend = dummyDevice(&error);
  ASSERT_TRUE(backend) << error;
  Scene scene;
  // The system takes ownership of the backend and is added before the source, which the count of 1
  // shows to have registered with it.
  AudioSystem* system = scene.addSystem(std::make_unique<AudioSystem>(std::move(backend)));
  auto* source = scene.createObject("Speaker")->addComponent<AudioSource>();
  EXPECT_EQ(system->sourceCount(), 1);
  source->clip = tone("short", 4410, 44100);  // 0.1 s
  source->play();
  EXPECT_TRUE(source->isPlaying());
  while (source->isPlaying()) {  // frames until the device says the clip has ended
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The frame time is nominal: the loop ends when the device has played the clip, not when these
    // steps add up to 0.1 s.
    scene.step(0.001f);
  }
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
}

// A sound server restart takes the device away: the next frames find it again, and the music
// goes on from where it was rather than staying silent until the game starts again.
TEST(DeviceBackendTest, ALostDeviceIsReopenedAndTheMusicGoesOn) {
  std::string error;
  auto backend = dummyDevice(&error);
  ASSERT_TRUE(backend) << error;
  // Taken before the move below hands the backend to the system; the pointer stays good for as
  // long as the scene keeps that system.
  AudioBackend* device = backend.get();
  Scene scene;
  scene.addSystem(std::make_unique<AudioSystem>(std::move(backend)));
  auto* music = scene.createObject("Music")->addComponent<AudioSource>();
  // Twenty seconds, far longer than the test, so the looping position can't wrap and make the last
  // comparison fail.
  music->clip = tone("music", 44100 * 20, 44100);
  music->loop = true;
  music->play();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  scene.step(0.1f);
  device->loseDevice();
  scene.step(0.1f);  // finds it gone
  const int atLoss = music->timeSamples();
  // Gives the system up to 30 frames, 3 s of scene time, to get the device back, and stops at the
  // first success. The steps don't sleep, so frames and not the wall clock drive the retries.
  for (int i = 0; i < 30 && device->reopened() == 0; ++i) scene.step(0.1f);
  EXPECT_EQ(device->reopened(), 1);
  EXPECT_TRUE(music->isPlaying());
  // The reopened device runs in real time, so real time has to pass before the position can move
  // on.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  scene.step(0.01f);
  EXPECT_GT(music->timeSamples(), atLoss) << "the music plays on after the device came back";
}
