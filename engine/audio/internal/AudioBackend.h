#pragma once
// The device side of audio: a backend makes voices, one per AudioSource. The desktop plays
// through SDL's audio output and our own mixer, the web page through Emscripten's OpenAL (Web
// Audio underneath); the null backend has no device (voices keep time as the frame loop
// advances them).
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioIdentity.h"

namespace engine {

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  // Starts the clip from a sample position (replacing whatever played).
  virtual void start(const std::shared_ptr<const AudioClip>& clip, int offsetSamples) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  virtual void seek(int samples) = 0;
  virtual void setLoop(bool loop) = 0;
  virtual void setVolume(float volume) = 0;  // 0..1
  virtual void setPitch(float pitch) = 0;    // playback speed factor
  virtual int position() const = 0;          // samples into the clip
  virtual bool playing() const = 0;          // started, not paused, not finished
  // Frame time passing (the null voice keeps time here; a device keeps its own).
  virtual void advance(double seconds) = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::unique_ptr<AudioVoice> createVoice() = 0;
  virtual const char* name() const = 0;
  virtual bool silent() const = 0;
  // Holds the device's output (every voice keeps its place) or lets it go on.
  virtual void setSuspended(bool /*suspended*/) {}
  // Once a frame, on the main thread: a device that went away (a sound server restarted, a
  // headset unplugged) is looked for again and reopened; the voices play on where they were.
  virtual void update(double seconds) { (void)seconds; }
  // For tests: the device goes away as a lost one does.
  virtual void loseDevice() {}
  // How many times the device was reopened after a loss.
  virtual int reopened() const { return 0; }
};

std::unique_ptr<AudioBackend> makeNullAudioBackend();
// Open the default sound device; null (and the reason in *error) when none opens. The desktop
// build has the SDL one, the web build the OpenAL one; makeDeviceAudioBackend is whichever.
#ifdef __EMSCRIPTEN__
std::unique_ptr<AudioBackend> makeOpenALAudioBackend(std::string* error = nullptr);
inline std::unique_ptr<AudioBackend> makeDeviceAudioBackend(std::string* error = nullptr,
                                                            const AudioIdentity& = {}) {
  return makeOpenALAudioBackend(error);  // the browser names the page's sound itself
}
#else
std::unique_ptr<AudioBackend> makeSdlAudioBackend(std::string* error = nullptr,
                                                  const AudioIdentity& identity = {});
inline std::unique_ptr<AudioBackend> makeDeviceAudioBackend(std::string* error = nullptr,
                                                            const AudioIdentity& identity = {}) {
  return makeSdlAudioBackend(error, identity);
}
#endif

}  // namespace engine
