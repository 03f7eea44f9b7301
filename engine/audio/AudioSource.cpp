/*
 * Runs a small state machine (stopped, delayed, playing, paused) over a voice made on first need.
 * Calls such as play() and isPlaying() run settle() first, so a swapped clip or a finished voice
 * is noticed before the state is read. A started voice holds the play position; otherwise startAt_
 * does. AudioSystem's tick() counts delays down, resends the settings and moves the voice on.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSetup.h"
#include "engine/audio/internal/AudioBackend.h"
#include "engine/scene/Scene.h"

namespace engine {

AudioSource::AudioSource() { skipFrameHooks(); }

AudioSource::~AudioSource() {
  if (system_) {
    auto& v = system_->sources_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

AudioVoice* AudioSource::voice() {
  if (!voice_ && system_) voice_ = system_->backend().createVoice();
  return voice_.get();
}

void AudioSource::onEnable() {
  // system_ is kept through a disable, so enabling again does not list the source twice.
  if (!system_) {
    system_ = AudioSystem::of(object().scene());
    if (system_) system_->sources_.push_back(this);
  }
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::push() {
  if (!voice_) return;
  voice_->setLoop(loop);
  float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  voice_->setVolume(mute ? 0.0f : v);
  voice_->setPitch(std::isfinite(pitch) ? pitch : 1.0f);
}

// Only Playing is checked for a finished voice, because the voice of a paused or delayed source is
// not playing either. A stopped source returns first, which preserves a start position set by
// setTimeSamples().
void AudioSource::settle() {
  if (state_ == State::Stopped) return;
  if (clip != playingClip_) {  // a new clip (or none) stops the old one
    if (voice_) voice_->stop();
    state_ = State::Stopped;
    startAt_ = 0;
    return;
  }
  if (state_ == State::Playing && voice_ && !voice_->playing()) {
    state_ = State::Stopped;  // came to its end
    startAt_ = 0;
  }
}

void AudioSource::begin() {
  playingClip_ = clip;
  AudioVoice* v = voice();
  if (!clip || !v) {
    state_ = State::Stopped;
    return;
  }
  push();
  v->start(clip, startAt_);
  state_ = State::Playing;
}

void AudioSource::play() {
  settle();
  if (state_ == State::Paused) return unPause();
  // startAt_ still holds where the last start began, so a restart has to clear it.
  if (state_ == State::Playing) startAt_ = 0;
  if (!clip) return;
  begin();
}

void AudioSource::playDelayed(float seconds) {
  settle();
  // Written as a negation so that NaN also counts as no delay.
  if (!(seconds > 0)) return play();
  if (!clip) return;
  if (voice_ && state_ != State::Stopped) voice_->stop();
  if (state_ == State::Playing || state_ == State::Paused) startAt_ = 0;
  playingClip_ = clip;
  delay_ = seconds;
  state_ = State::Delayed;
}

void AudioSource::pause() {
  settle();
  if (state_ == State::Playing) {
    if (voice_) voice_->pause();
    pausedInDelay_ = false;
    state_ = State::Paused;
  } else if (state_ == State::Delayed) {
    pausedInDelay_ = true;
    state_ = State::Paused;
  }
}

void AudioSource::unPause() {
  settle();
  if (state_ != State::Paused) return;
  if (pausedInDelay_) {
    state_ = State::Delayed;
  } else {
    // tick() sends no settings while paused, so changes made meanwhile go out before the sound
    // resumes.
    push();
    if (voice_) voice_->resume();
    state_ = State::Playing;
  }
}

void AudioSource::stop() {
  if (voice_) voice_->stop();
  state_ = State::Stopped;
  startAt_ = 0;
  delay_ = 0;
}

bool AudioSource::isPlaying() {
  settle();
  return state_ == State::Playing || state_ == State::Delayed;
}

int AudioSource::timeSamples() {
  settle();
  if ((state_ == State::Playing || (state_ == State::Paused && !pausedInDelay_)) && voice_)
    return voice_->position();
  return startAt_;
}

void AudioSource::setTimeSamples(int samples) {
  settle();
  int last = clip ? std::max(clip->samples() - 1, 0) : 0;
  samples = std::clamp(samples, 0, last);
  if ((state_ == State::Playing || (state_ == State::Paused && !pausedInDelay_)) && voice_)
    voice_->seek(samples);
  else
    startAt_ = samples;
}

float AudioSource::time() {
  int f = clip ? clip->frequency() : 0;
  return f > 0 ? static_cast<float>(timeSamples()) / static_cast<float>(f) : 0.0f;
}

void AudioSource::setTime(float seconds) {
  int f = clip ? clip->frequency() : 0;
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  double samples = std::floor(static_cast<double>(seconds) * f);
  // The cap comes before the cast because a double beyond the int range cannot be converted;
  // setTimeSamples() then limits the result to the clip. 0.5 s at 22050 Hz is sample 11025.
  setTimeSamples(static_cast<int>(std::min(samples, 2147483647.0)));
}

void AudioSource::tick(double seconds) {
  settle();
  if (state_ == State::Delayed) {
    delay_ -= seconds;
    if (delay_ <= 0) {
      // The overshoot is passed on to the new voice: with 0.010 s left, a 0.016 s frame starts it
      // and advances it by 0.006 s, so frame length does not add to the delay.
      double late = -delay_;
      begin();
      if (voice_ && late > 0) voice_->advance(late);
    }
    return;
  }
  if (state_ == State::Playing && voice_) {
    push();
    voice_->advance(seconds);
    settle();
  }
}

}  // namespace engine
