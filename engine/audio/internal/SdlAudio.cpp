// The desktop's sound device: SDL's audio output fed by our own mixer (engine/audio/internal/Mixer.h).
// Every voice change and read takes the device's lock, so the device's thread never sees a
// voice half changed. (OpenAL Soft, used before, set aside mixing state for 256 voices in every
// context, 8.4 MB resident, for a game that plays a handful of flat sounds.)
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/internal/AudioBackend.h"
#include "engine/audio/internal/Mixer.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Holds the device's lock for the time of a scope.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID d) : device_(d) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// The voices lock whichever device is open now: it changes when a lost device is reopened.
class SdlVoice : public AudioVoice {
 public:
  SdlVoice(const SDL_AudioDeviceID& device, Mixer& mixer) : device_(device), mixer_(mixer) {
    DeviceLock lock(device_);
    voice_ = mixer_.add();
  }
  ~SdlVoice() override {
    DeviceLock lock(device_);
    mixer_.remove(voice_);
  }
  void start(const std::shared_ptr<const AudioClip>& clip, int offset) override {
    DeviceLock lock(device_);
    voice_->clip = clip;
    int samples = clip ? clip->samples() : 0;
    voice_->position = std::clamp(offset, 0, std::max(samples - 1, 0));
    voice_->playing = samples > 0;
    voice_->paused = false;
  }
  void pause() override {
    DeviceLock lock(device_);
    if (voice_->playing) voice_->paused = true;
  }
  void resume() override {
    DeviceLock lock(device_);
    voice_->paused = false;
  }
  void stop() override {
    DeviceLock lock(device_);
    voice_->playing = voice_->paused = false;
    voice_->position = 0;
  }
  void seek(int s) override {
    DeviceLock lock(device_);
    int samples = voice_->clip ? voice_->clip->samples() : 0;
    voice_->position = std::clamp(s, 0, std::max(samples - 1, 0));
  }
  void setLoop(bool loop) override {
    DeviceLock lock(device_);
    voice_->loop = loop;
  }
  void setVolume(float v) override {
    DeviceLock lock(device_);
    voice_->volume = std::clamp(v, 0.0f, 1.0f);
  }
  void setPitch(float p) override {
    DeviceLock lock(device_);
    voice_->pitch = std::clamp(p, 0.01f, 3.0f);
  }
  int position() const override {
    DeviceLock lock(device_);
    return static_cast<int>(voice_->position);
  }
  bool playing() const override {
    DeviceLock lock(device_);
    return voice_->playing && !voice_->paused;
  }
  void advance(double) override {}  // the device keeps the time

 private:
  const SDL_AudioDeviceID& device_;
  Mixer& mixer_;
  Mixer::Voice* voice_ = nullptr;
};

class SdlBackend : public AudioBackend {
 public:
  ~SdlBackend() override {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Opens the default output (paused until the mixer knows its rate) and starts it.
  bool open(std::string* error) {
    SDL_AudioSpec have{};
    device_ = openDevice(have);
    if (!device_) {
      if (error) *error = std::string("no sound device could be opened (") + SDL_GetError() + ")";
      return false;
    }
    mixer_ = Mixer(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  std::unique_ptr<AudioVoice> createVoice() override { return std::make_unique<SdlVoice>(device_, mixer_); }
  const char* name() const override { return "SDL"; }
  bool silent() const override { return false; }
  void setSuspended(bool suspended) override {
    suspended_ = suspended;
    if (device_) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
  }

  void update(double seconds) override {
    if (device_ && SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return;
    if (device_) {
      // Gone (SDL stops a device it lost): let it go and look for one again now and then.
      SDL_CloseAudioDevice(device_);
      device_ = 0;
      sinceTry_ = kRetrySeconds;
      log("WARNING: the sound device went away: looking for it again");
    }
    sinceTry_ += seconds;
    if (sinceTry_ < kRetrySeconds) return;
    sinceTry_ = 0;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID d = openDevice(have);
    if (!d) return;
    if (have.freq != mixer_.outputRate()) {
      SDL_CloseAudioDevice(d);  // the voices' positions are samples at the first rate
      SDL_AudioSpec want = spec();
      d = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (!d) return;
    }
    device_ = d;
    ++reopened_;
    SDL_PauseAudioDevice(device_, suspended_ ? 1 : 0);
    log("The sound device is back: sound goes on");
  }
  void loseDevice() override {
    SDL_AudioDeviceID d = device_;
    SDL_CloseAudioDevice(d);  // its id now answers "stopped", as a lost one does
  }
  int reopened() const override { return reopened_; }

 private:
  static constexpr double kRetrySeconds = 1.0;
  SDL_AudioSpec spec() {
    SDL_AudioSpec want{};
    want.freq = mixer_.outputRate() > 0 ? mixer_.outputRate() : 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // 23 ms a buffer
    want.callback = [](void* self, Uint8* out, int bytes) {
      static_cast<SdlBackend*>(self)->mixer_.mix(reinterpret_cast<float*>(out),
                                                 bytes / int(2 * sizeof(float)));
    };
    want.userdata = this;
    return want;
  }
  SDL_AudioDeviceID openDevice(SDL_AudioSpec& have) {
    SDL_AudioSpec want = spec();
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  SDL_AudioDeviceID device_ = 0;
  Mixer mixer_{44100};
  double sinceTry_ = 0;
  int reopened_ = 0;
  bool suspended_ = false;  // the window is minimised: a reopened device stays paused too
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend(std::string* error, const AudioIdentity& identity) {
  // Read when the device opens; a value in the environment beats these (SDL's rule).
  auto hint = [](const char* name, const std::string& value) {
    if (!value.empty()) SDL_SetHint(name, value.c_str());
  };
  hint(SDL_HINT_APP_NAME, identity.appName);
  hint(SDL_HINT_AUDIO_DEVICE_APP_NAME, identity.appName);
  hint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, identity.streamName);
  hint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, identity.role);
  // SDL 2.26 has no hint for the icon, and its PulseAudio output leaves the role hint unread:
  // PulseAudio's client library (and PipeWire's) adds the properties named in PULSE_PROP_* to
  // the connection, and the server hands them on to its streams.
  if (!identity.iconName.empty()) ::setenv("PULSE_PROP_application.icon_name", identity.iconName.c_str(), 0);
  if (!identity.role.empty()) ::setenv("PULSE_PROP_media.role", identity.role.c_str(), 0);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no sound device could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  auto backend = std::make_unique<SdlBackend>();  // quits the subsystem again if it goes
  if (!backend->open(error)) return nullptr;
  return backend;
}

}  // namespace engine
