#pragma once
// Music and sound effects through a fixed pool of audio channels: the AudioSource components on
// the manager object "SoundManager" ("Managers/SoundManager"), channel 0 for music and the rest
// for effects. Remembers the music and sound switches in "sound.dat"; offers fades, pausing and
// a distance-based volume for positional sounds. Reached through clGameRefs::pSoundManager; the
// loader calls mLoadAudio once a frame until it answers true.
//
// Music and sound indices are positions in the clips of the resource folders "Musics" and
// "Sounds" (name order: see clGameDefs for what each index is).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "src/services/clSoundManagerDefs.h"

class clSoundManager : public engine::Component {
 public:
  enum class enFade : int32_t { Null = 0, In = 1, Out = 2 };

  // Positional parameters of one sound; all zero means not positional.
  struct stSpatial {
    bool pEnabled = false;
    int32_t pNodeIdx = 0;  // 0 or 2: along x; 1 or 3: along z
    engine::Ref<engine::Transform> pTransform;
    std::array<float, 4> pDistance{};  // ranges: [0] x beyond, [1] z before, [2] x before, [3] z beyond
    stSpatial() = default;
    stSpatial(bool aEnabled, int32_t aNodeIdx, engine::Transform* aTransform, std::array<float, 4> aDistance)
        : pEnabled(aEnabled), pNodeIdx(aNodeIdx), pTransform(aTransform), pDistance(aDistance) {}
  };

  // One channel of the pool.
  struct stAudioSource {
    int32_t pID = -1;  // the sound it plays (ids start at 1); -1 or 0 when stopped
    bool pPaused = false;
    stSpatial pSpatial;
    engine::Ref<engine::AudioSource> pSource;
    int32_t pFade = 0;
  };

  static constexpr int32_t cLOAD_AUDIO_STEP_COUNT = 3;
  inline static const engine::Vector3 cAUDIO_CENTER_POSITION{20, 0, -4};

  int32_t pSoundID = 0;
  std::string pFilePath;
  clSoundManagerDefs::stCapabilities pCapabilities{false, 1.0f};
  std::vector<stAudioSource> pAudio;
  std::vector<std::shared_ptr<engine::AudioClip>> pMusicList;
  std::vector<std::shared_ptr<engine::AudioClip>> pSoundList;
  int32_t pLoadStep = 0;
  bool pPaused = false;

  // --- loading and settings -------------------------------------------------------------------
  bool mLoadAudio();
  void mInitiate();
  bool mLoadData();
  bool mSaveData();
  void mSetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData);
  void mSetMusicCapabilities(bool aSaveData);  // toggles
  void mSetMusicCapabilities(bool aCanPlayMusic, bool aSaveData);
  bool mGetMusicCapabilities() const { return pCapabilities.pMusic.pCanPlay; }
  void mSetSoundCapabilities(bool aSaveData);  // toggles
  void mSetSoundCapabilities(bool aCanPlaySound, bool aSaveData);
  bool mGetSoundCapabilities() const { return pCapabilities.pSound.pCanPlay; }
  void mSetMusicVolume(float aVolume);
  void mSetMusicVolume(int32_t aIdx, float aVolume);
  float mGetMusicVolume();
  void mSetPitchMusic(float aValue);
  void mSetSoundVolume(float aVolume);
  void mSetSoundVolume(int32_t aIdx, float aVolume);

  // --- music (channel 0) ----------------------------------------------------------------------
  void mPlayMusic(int32_t aIdx, bool aLoop, int32_t aTimeSamples, float aVolume);
  void mPlayMusic(const std::string& aName, bool aLoop, int32_t aTimeSamples);
  void mStopMusic(const std::string& aName);
  void mStopMusic();
  void mPauseMusic(const std::string& aName, bool aPause);
  void mPauseMusic(bool aPause);
  bool mIsMusicPlaying();
  bool mIsMusicPlaying(const std::string& aName);
  float mGetMusicPlayingTime();

  // --- sounds (pass float literals for delays, volumes and pitches) --------------------------
  void mPlaySound(int32_t aIdx);
  void mPlaySound(int32_t aIdx, const stSpatial& aSpatial);
  void mPlaySound(int32_t aIdx, bool aLoop);
  void mPlaySound(int32_t aIdx, bool aLoop, float aPitch);
  void mPlaySound(int32_t aIdx, bool aLoop, const stSpatial& aSpatial);
  void mPlaySound(int32_t aIdx, bool aLoop, float aPitch, const stSpatial& aSpatial, int32_t& aSoundID);
  void mPlaySound(int32_t aIdx, float aDelay);
  void mPlaySound(int32_t aIdx, float aDelay, float aVolume);  // aVolume in percent of the master
  void mPlaySound(const std::string& aName);
  void mPlaySound(int32_t aIdx, bool aLoop, int32_t& aSoundID);
  void mPlaySound(int32_t aIdx, bool aLoop, const stSpatial& aSpatial, int32_t& aSoundID);
  void mPlaySound(int32_t aIdx, bool aLoop, float aVolume, enFade aFade, float aFadeFrequency,
                  float aFadeAmount);

  void mStopSound(int32_t aIdx);
  void mStopSound(int32_t aIdx, int32_t aSoundID);
  void mStopSound();
  bool mIsSoundPlaying(int32_t aIdx);
  bool mIsSoundPlaying(int32_t aIdx, int32_t aSoundID);
  float mGetSoundLength(int32_t aIdx);
  void mSetFadeIn(int32_t aIdx, float aFrequency, float aAmount);
  void mSetFadeOut(int32_t aIdx, float aFrequency, float aAmount);
  void mPauseSound(bool aPause);
  void mPause(bool aPause);
  void UMSG_PAUSE_SOUND() { mPause(true); }
  void UMSG_RESUME_SOUND() { mPause(false); }
  void mReset(bool aMusic, bool aSound);
  float mGetSoundVolumeByDistance(engine::Vector3 aPosition, int32_t aNodeIdx,
                                  const std::array<float, 4>& aDistance) const;

 protected:
  void onCreate() override;

 private:
  // The full play; returns the new sound id or -1.
  int32_t mPlay(int32_t aIdx, bool aLoop, float aDelay, float aVolume, float aPitch,
                const stSpatial& aSpatial, enFade aFade, float aFadeFrequency, float aFadeAmount);
  bool mHolds(const stAudioSource& a) const { return a.pSource && a.pSource->clip != nullptr; }
  void mSetChannelPaused(stAudioSource& a, bool aPause);
  bool mHoldsSound(const stAudioSource& a, int32_t aIdx) const;
  void mStopChannel(stAudioSource& a, int32_t aID);
  void mFadeIn(size_t aChannel, float aFrequency, float aAmount);
  void mFadeOut(size_t aChannel, float aFrequency, float aAmount);
  void mVolume2D(size_t aChannel, int32_t aSoundID, bool aLoop, float aFrequency);
};
