#pragma once
// The scene's audio: a SceneSystem that owns the backend and moves every source on at the end
// of each frame (delays count down, the null backend's voices keep time) by the frame's
// unscaled duration. Install it with installAudio.
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioIdentity.h"
#include "engine/scene/Scene.h"

namespace engine {

class AudioBackend;  // a sound device, or none (internal/AudioBackend.h)
class AudioSource;

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  static AudioSystem* of(const Scene& scene) { return scene.system<AudioSystem>(); }

  void endFrame(Scene& scene) override;
  // Moves every source on by this much time (endFrame does it with the frame's duration).
  void advance(double seconds);
  AudioBackend& backend() { return *backend_; }
  // Takes in the sources already enabled in the scene (for a system added after them).
  void adoptSources(Scene& scene);
  int sourceCount() const { return static_cast<int>(sources_.size()); }
  // While suspended (a minimised window) the device is held and the sources' time stands still:
  // music and effects go on from the same place afterwards.
  void setSuspended(bool suspended);
  bool suspended() const { return suspended_; }

 private:
  bool suspended_ = false;
  friend class AudioSource;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
};

struct AudioOptions {
  AudioOptions(bool aHeadless = false, AudioIdentity aIdentity = {})
      : headless(aHeadless), identity(std::move(aIdentity)) {}
  bool headless;           // no device: the null backend
  AudioIdentity identity;  // how the sound server lists the game
};

// Registers "AudioSource" with the component registry: fields clip (a resource path, ".wav"),
// loop, volume, pitch, mute, playOnAwake. Safe to call more than once.
void registerAudioComponents();
// Adds the audio system to the scene (once). Headless, or when no sound device opens, it uses
// the null backend and says so once in the log; the game never fails for want of sound.
AudioSystem& installAudio(Scene& scene, AudioOptions options = {});

}  // namespace engine
