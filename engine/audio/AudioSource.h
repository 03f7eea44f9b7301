#pragma once
// A component that plays one clip at a time.
//
//   clip            the clip (changing it stops what plays)
//   loop, volume (0..1), pitch (speed factor), mute, playOnAwake (plays when first enabled)
//   play()          starts from timeSamples (0 after a stop or the end); while paused it
//                   resumes instead; while playing it starts again from the beginning
//   playDelayed(s)  the same after s seconds of frame time; counts as playing meanwhile
//   pause() / unPause()  hold and resume; a paused source is not playing
//   stop()          stops and rewinds to 0
//   isPlaying()     started (or waiting out a delay), not paused, not finished
//   timeSamples, time   the play position in samples / seconds
// Sources need the scene's AudioSystem (AudioSetup.h); without one they stay silent and still.
// Disabling the source or deactivating its object stops it.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class AudioVoice;
class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool playOnAwake = false;

  void play();
  void playDelayed(float seconds);
  void pause();
  void unPause();
  void stop();
  bool isPlaying();
  bool isPaused() const { return state_ == State::Paused; }

  int timeSamples();
  void setTimeSamples(int samples);
  float time();
  void setTime(float seconds);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Delayed, Playing, Paused };
  AudioVoice* voice();
  void settle();              // notices a changed clip and a finished voice
  void push();                // sends loop, volume and pitch to the voice
  void tick(double seconds);  // frame time passing (AudioSystem)
  void begin();

  State state_ = State::Stopped;
  bool pausedInDelay_ = false;
  double delay_ = 0;
  int startAt_ = 0;                         // position for the next start
  std::shared_ptr<AudioClip> playingClip_;  // what the voice was started with
  std::unique_ptr<AudioVoice> voice_;
  AudioSystem* system_ = nullptr;
};

// A clip field in a template is its resource path: "clip": "Sounds/Click" (null for none).
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static void read(FieldReader& r, std::shared_ptr<AudioClip>& out);
};

}  // namespace engine
