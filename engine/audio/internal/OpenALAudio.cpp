// The OpenAL Soft backend: one AL source per voice, one AL buffer per clip (shared by every
// voice that plays it and freed with the backend). Sources are not positioned: the game's
// sounds are flat, with its own distance volume.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>

#include "engine/audio/internal/AudioBackend.h"

namespace engine {
namespace {

// Declared ahead because a voice keeps a reference to the backend; the voice's constructor and
// start() are defined below the class, where bufferFor() is known.
class OpenALBackend;

class OpenALVoice : public AudioVoice {
 public:
  explicit OpenALVoice(OpenALBackend& backend);
  ~OpenALVoice() override {
    alSourceStop(source_);
    // Detaches the buffer, which the backend owns and other voices may share; AL refuses to delete
    // a buffer that a source still holds.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
  }
  void start(const std::shared_ptr<const AudioClip>& clip, int offset) override;
  void pause() override {
    if (state() == AL_PLAYING) alSourcePause(source_);
  }
  void resume() override {
    // The check matters: alSourcePlay on a source that is already playing starts it again from the
    // beginning, and on a stopped one it would start a sound nobody asked for.
    if (state() == AL_PAUSED) alSourcePlay(source_);
  }
  void stop() override { alSourceStop(source_); }
  void seek(int s) override { alSourcei(source_, AL_SAMPLE_OFFSET, std::max(s, 0)); }
  void setLoop(bool loop) override { alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }
  void setVolume(float v) override { alSourcef(source_, AL_GAIN, std::clamp(v, 0.0f, 1.0f)); }
  // AL takes only a positive pitch, so zero and negative values become 0.01.
  void setPitch(float p) override { alSourcef(source_, AL_PITCH, std::clamp(p, 0.01f, 3.0f)); }
  int position() const override {
    ALint s = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &s);
    return s;
  }
  bool playing() const override { return state() == AL_PLAYING; }
  void advance(double) override {}

 private:
  ALint state() const {
    // If the query fails this value stays, and the voice counts as neither playing nor paused.
    ALint s = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &s);
    return s;
  }
  OpenALBackend& backend_;
  ALuint source_ = 0;
};

class OpenALBackend : public AudioBackend {
 public:
  OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ~OpenALBackend() override {
    // Buffers go while the context is still current, then the context, then the device. Voices
    // must be destroyed before the backend: their destructors use this context, and their sources
    // hold these buffers.
    for (auto& [serial, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  std::unique_ptr<AudioVoice> createVoice() override { return std::make_unique<OpenALVoice>(*this); }
  const char* name() const override { return "OpenAL"; }
  bool silent() const override { return false; }

  // Looks the clip up by its serial and uploads its samples on first use only. The clip must not
  // be null; start() checks that beforehand.
  ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip->serial());
    if (it != buffers_.end()) return it->second.buffer;
    Buffer b;
    alGenBuffers(1, &b.buffer);
    alBufferData(b.buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->data().data(),
                 static_cast<ALsizei>(clip->data().size() * sizeof(int16_t)), clip->frequency());
    b.clip = clip;  // the samples stay while the buffer may be used
    buffers_[clip->serial()] = b;
    return b.buffer;
  }

 private:
  struct Buffer {
    ALuint buffer = 0;
    std::shared_ptr<const AudioClip> clip;
  };
  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<uint64_t, Buffer> buffers_;
};

OpenALVoice::OpenALVoice(OpenALBackend& backend) : backend_(backend) {
  alGenSources(1, &source_);
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source_, AL_POSITION, 0, 0, 0);
}

void OpenALVoice::start(const std::shared_ptr<const AudioClip>& clip, int offset) {
  // Stopped first, since AL does not let a playing or paused source change its buffer. It also
  // means that a null or empty clip leaves the voice silent.
  alSourceStop(source_);
  if (!clip || clip->samples() == 0) return;
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(backend_.bufferFor(clip)));
  // The clip has at least one sample here, so the upper bound is not below 0. The offset is set
  // before playing so that the sound begins there.
  alSourcei(source_, AL_SAMPLE_OFFSET, std::clamp(offset, 0, clip->samples() - 1));
  alSourcePlay(source_);
}

}  // namespace

std::unique_ptr<AudioBackend> makeOpenALAudioBackend(std::string* error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    if (error) *error = "no sound device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // Either step can fail, so a context that was made but could not be made current is destroyed
  // before its device is closed.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (error) *error = "the sound device gave no context";
    return nullptr;
  }
  return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace engine
