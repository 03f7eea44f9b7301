#pragma once
// The device side of audio: a backend makes voices, one per AudioSource. Two backends exist:
// OpenAL Soft (a real sound device) and the null backend (no device; voices keep time as the
// frame loop advances them). A web backend can take the OpenAL one's place later.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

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
};

std::unique_ptr<AudioBackend> makeNullAudioBackend();
// Opens the default sound device; null (and the reason in *error) when none opens.
std::unique_ptr<AudioBackend> makeOpenALAudioBackend(std::string* error = nullptr);

}  // namespace engine
