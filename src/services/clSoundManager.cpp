/*
 * Plays music on channel 0 and effects on the channels after it, with both lists of clips loaded
 * step by step and two on/off switches kept in a two-byte file. onCreate must run first, since it
 * builds the channel list and the save path; mLoadAudio then fills the clip lists, and until it
 * has, play requests fail their index check. The mPlaySound overloads end in mPlay, which claims
 * an idle channel and stamps it with a fresh id. Fades and distance volume run as routines that
 * look their channel up again at each step and end once its clip is gone. A null clip is the
 * shared sign of a free channel, so code reads a clip after mHolds or mHoldsSound has passed.
 */
#include "src/services/clSoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "src/core/clGameDefs.h"
#include "src/util/clAuxFunctions.h"

namespace {
// A source volume lies in 0..1: settings and fades never read back above or below it.
float unitVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

using engine::Wait;

// --- creation and loading ------------------------------------------------------------------------

void clSoundManager::onCreate() {
  // Channels follow the order in which the object lists its AudioSource components, so the first
  // one becomes the music channel and reordering them changes which source plays music.
  pAudio.clear();
  for (engine::AudioSource* s : object().getComponents<engine::AudioSource>()) {
    stAudioSource a;
    a.pSource = s;
    pAudio.push_back(a);
  }
  pFilePath = clAuxFunctions::mGetApplicationSavePath() + clSoundManagerDefs::cSOUND_DATA_FILENAME;
  // These defaults are what mInitiate writes to disk when no settings file exists yet.
  pCapabilities = clSoundManagerDefs::stCapabilities(false, 1.0f);
}

// Does one step per call: music clips, then sound clips, then the settings. The first two calls
// answer false, the third true, and later calls answer true without loading again.
bool clSoundManager::mLoadAudio() {
  switch (pLoadStep) {
    case 0:
      pMusicList = engine::AudioClip::loadFolder(clGameDefs::cFOLDER_MUSICS);
      pLoadStep = 1;
      return false;
    case 1:
      pSoundList = engine::AudioClip::loadFolder(clGameDefs::cFOLDER_SOUNDS);
      pLoadStep = 2;
      return false;
    case 2:
      mInitiate();
      pLoadStep = 3;
      return true;
    default:
      return true;
  }
}

void clSoundManager::mInitiate() {
  // Leftovers of an interrupted save are cleared before the settings are read or written.
  if (int left = engine::files::removeStaleTemporaries(pFilePath))
    engine::log("clSoundManager::mInitiate -> removed " + std::to_string(left) +
                " temporary file(s) of an interrupted save");
  if (engine::files::exists(pFilePath))
    mLoadData();
  else
    mSaveData();
}

// Byte 0 is the music switch and byte 1 the sound switch; a nonzero value means on. Volumes are
// not stored. If the file cannot be read, both switches keep their present values.
bool clSoundManager::mLoadData() {
  std::string error;
  auto bytes = engine::files::readBytes(pFilePath, engine::files::kMaxSavedFileBytes, &error);
  if (!bytes) {
    engine::log("clSoundManager::mLoadData -> Exception: " + error);
    return false;
  }
  // A one-byte file still sets the music switch, although the call then answers false and the
  // sound switch stays as it was.
  if (bytes->size() >= 1) pCapabilities.pMusic.pCanPlay = (*bytes)[0] != 0;
  if (bytes->size() < 2) {
    engine::log("clSoundManager::mLoadData -> Exception: the file ends after " +
                std::to_string(bytes->size()) + " of 2 bytes");
    return false;
  }
  pCapabilities.pSound.pCanPlay = (*bytes)[1] != 0;
  return true;
}

bool clSoundManager::mSaveData() {
  // Written beside the old file and renamed over it, so a crash never leaves half a file.
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(pCapabilities.pMusic.pCanPlay ? 1 : 0),
                                static_cast<uint8_t>(pCapabilities.pSound.pCanPlay ? 1 : 0)};
  std::string error;
  if (!engine::files::writeAtomic(pFilePath, bytes, &error)) {
    // A failed save is logged and the switches in memory keep their new values for this run.
    engine::log("clSoundManager::mSaveData -> Exception: " + error);
    return false;
  }
  return true;
}

// --- settings ------------------------------------------------------------------------------------

void clSoundManager::mSetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData) {
  // The switches are checked when something is started. Turning one off does not silence what is
  // already playing; that takes a stop call as well.
  pCapabilities.pMusic.pCanPlay = aCanPlayMusic;
  pCapabilities.pSound.pCanPlay = aCanPlaySound;
  if (aSaveData) mSaveData();
}

// With a single bool this toggles, and the bool says whether to save: passing true flips the
// switch and writes the file, it does not turn music on.
void clSoundManager::mSetMusicCapabilities(bool aSaveData) {
  mSetMusicCapabilities(!pCapabilities.pMusic.pCanPlay, aSaveData);
}

void clSoundManager::mSetMusicCapabilities(bool aCanPlayMusic, bool aSaveData) {
  pCapabilities.pMusic.pCanPlay = aCanPlayMusic;
  if (aSaveData) mSaveData();
}

void clSoundManager::mSetSoundCapabilities(bool aSaveData) {
  mSetSoundCapabilities(!pCapabilities.pSound.pCanPlay, aSaveData);
}

void clSoundManager::mSetSoundCapabilities(bool aCanPlaySound, bool aSaveData) {
  pCapabilities.pSound.pCanPlay = aCanPlaySound;
  if (aSaveData) mSaveData();
}

// The clamped value is also remembered, because playing music by name starts at this stored
// volume.
void clSoundManager::mSetMusicVolume(float aVolume) {
  aVolume = unitVolume(aVolume);
  pCapabilities.pMusic.pVolume = aVolume;
  if (!pAudio.empty() && pAudio[0].pSource) pAudio[0].pSource->volume = aVolume;
}

// Here aIdx is a channel number, not a position in pMusicList, so 1 and up reach effect channels.
// The stored music volume is left alone.
void clSoundManager::mSetMusicVolume(int32_t aIdx, float aVolume) {
  if (aIdx < 0 || aIdx >= static_cast<int32_t>(pAudio.size()) || !pAudio[static_cast<size_t>(aIdx)].pSource)
    return;
  pAudio[static_cast<size_t>(aIdx)].pSource->volume = unitVolume(aVolume);
}

// Reads the live volume of the source, which a fade may have moved away from the stored one;
// without a clip it is 0.
float clSoundManager::mGetMusicVolume() {
  if (pAudio.empty() || !mHolds(pAudio[0])) return 0.0f;
  return pAudio[0].pSource->volume;
}

// Has an effect only while music plays. mPlayMusic sets no pitch of its own.
void clSoundManager::mSetPitchMusic(float aValue) {
  if (!pAudio.empty() && mHolds(pAudio[0]) && pAudio[0].pSource->isPlaying())
    pAudio[0].pSource->pitch = aValue;
}

// Overwrites the volume of each effect channel, including those set individually. Looping
// positional sounds return to their distance volume at the next mVolume2D step, scaled by the new
// master.
void clSoundManager::mSetSoundVolume(float aVolume) {
  aVolume = unitVolume(aVolume);
  pCapabilities.pSound.pVolume = aVolume;
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (pAudio[i].pSource) pAudio[i].pSource->volume = aVolume;
}

// Here aIdx is a sound index, and each channel holding that clip is changed. A request above the
// master is ignored rather than lowered: with a master of 0.5, 0.8 changes nothing and 0.3 is
// applied.
void clSoundManager::mSetSoundVolume(int32_t aIdx, float aVolume) {
  if (aVolume > pCapabilities.pSound.pVolume) return;
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (mHoldsSound(pAudio[i], aIdx)) pAudio[i].pSource->volume = unitVolume(aVolume);
}

// --- music ---------------------------------------------------------------------------------------

void clSoundManager::mPlayMusic(int32_t aIdx, bool aLoop, int32_t aTimeSamples, float aVolume) {
  // A refused request returns before channel 0 is touched, so the current track plays on.
  if (aIdx < 0 || !pCapabilities.pMusic.pCanPlay || aIdx >= static_cast<int32_t>(pMusicList.size())) return;
  if (pAudio.empty() || !pAudio[0].pSource) return;
  stAudioSource& m = pAudio[0];
  if (mHolds(m) && m.pSource->isPlaying()) {
    m.pSource->stop();
    m.pSource->clip = nullptr;
  }
  // A mark left by the former track would make a later resume act on this one.
  m.pPaused = false;
  m.pSource->clip = pMusicList[static_cast<size_t>(aIdx)];
  m.pSource->loop = aLoop;
  m.pSource->volume = unitVolume(aVolume);
  // The start position belongs to the new clip, so it is set after the clip is assigned.
  m.pSource->setTimeSamples(aTimeSamples);
  m.pSource->play();
  // Music started while the whole manager is paused is held at once and marked, so mPause(false)
  // lets it be heard.
  if (pPaused) mPauseMusic(true);
}

void clSoundManager::mPlayMusic(const std::string& aName, bool aLoop, int32_t aTimeSamples) {
  int32_t idx = -1;
  for (size_t i = 0; i < pMusicList.size(); ++i)
    if (pMusicList[i] && pMusicList[i]->name() == aName) {
      idx = static_cast<int32_t>(i);
      break;
    }
  // An unknown name leaves idx at -1, which the index check in mPlayMusic turns away.
  mPlayMusic(idx, aLoop, aTimeSamples, pCapabilities.pMusic.pVolume);
}

void clSoundManager::mStopMusic(const std::string& aName) {
  // The name check keeps a late stop for an earlier track from ending the one that has replaced
  // it. mHolds comes first because the clip is dereferenced after it.
  if (pAudio.empty() || !mHolds(pAudio[0]) || pAudio[0].pSource->clip->name() != aName) return;
  pAudio[0].pSource->stop();
  pAudio[0].pSource->clip = nullptr;
}

void clSoundManager::mStopMusic() {
  if (pAudio.empty() || !mHolds(pAudio[0])) return;
  pAudio[0].pSource->stop();
  pAudio[0].pSource->clip = nullptr;
}

void clSoundManager::mPauseMusic(const std::string& aName, bool aPause) {
  if (pAudio.empty() || !mHolds(pAudio[0]) || pAudio[0].pSource->clip->name() != aName) return;
  mSetChannelPaused(pAudio[0], aPause);
}

// Pausing marks the channel so that resuming touches only what the pause stopped.
void clSoundManager::mSetChannelPaused(stAudioSource& a, bool aPause) {
  if (aPause) {
    // A second pause finds the source not playing and leaves the mark alone, and a second resume
    // finds no mark, so repeated calls do no harm. A source that was not playing at the pause is
    // not started by the resume.
    if (a.pSource->isPlaying()) {
      a.pPaused = true;
      a.pSource->pause();
    }
  } else if (a.pPaused) {
    a.pPaused = false;
    a.pSource->unPause();
  }
}

void clSoundManager::mPauseMusic(bool aPause) {
  if (pAudio.empty() || !mHolds(pAudio[0])) return;
  // Passing the held clip's own name makes the name check in the other overload succeed.
  mPauseMusic(pAudio[0].pSource->clip->name(), aPause);
}

bool clSoundManager::mIsMusicPlaying() {
  return !pAudio.empty() && mHolds(pAudio[0]) && pAudio[0].pSource->isPlaying();
}

bool clSoundManager::mIsMusicPlaying(const std::string& aName) {
  return mIsMusicPlaying() && pAudio[0].pSource->clip->name() == aName;
}

// Paused music also reads 0, because a paused source does not count as playing.
float clSoundManager::mGetMusicPlayingTime() { return mIsMusicPlaying() ? pAudio[0].pSource->time() : 0.0f; }

// --- sounds --------------------------------------------------------------------------------------

namespace {
// Shared by the overloads without a position; its pEnabled is false, so mPlay starts no volume
// follower.
const clSoundManager::stSpatial kNoSpatial{};
}

void clSoundManager::mPlaySound(int32_t aIdx) {
  mPlay(aIdx, false, 0, pCapabilities.pSound.pVolume, 1, kNoSpatial, enFade::Null, 0, 0);
}
void clSoundManager::mPlaySound(int32_t aIdx, const stSpatial& aSpatial) {
  mPlay(aIdx, false, 0, pCapabilities.pSound.pVolume, 1, aSpatial, enFade::Null, 0, 0);
}
void clSoundManager::mPlaySound(int32_t aIdx, bool aLoop) {
  mPlay(aIdx, aLoop, 0, pCapabilities.pSound.pVolume, 1, kNoSpatial, enFade::Null, 0, 0);
}
void clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, float aPitch) {
  mPlay(aIdx, aLoop, 0, pCapabilities.pSound.pVolume, aPitch, kNoSpatial, enFade::Null, 0, 0);
}
void clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, const stSpatial& aSpatial) {
  mPlay(aIdx, aLoop, 0, pCapabilities.pSound.pVolume, 1, aSpatial, enFade::Null, 0, 0);
}
// aSoundID receives -1 when nothing was started. Handing that to mStopSound makes it fall back to
// stopping by index.
void clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, float aPitch, const stSpatial& aSpatial,
                                int32_t& aSoundID) {
  aSoundID = mPlay(aIdx, aLoop, 0, pCapabilities.pSound.pVolume, aPitch, aSpatial, enFade::Null, 0, 0);
}
// The type of the second argument picks the overload: a bool means loop, a float means delay. An
// int or a double fits both equally and does not compile.
void clSoundManager::mPlaySound(int32_t aIdx, float aDelay) {
  mPlay(aIdx, false, aDelay, pCapabilities.pSound.pVolume, 1, kNoSpatial, enFade::Null, 0, 0);
}
void clSoundManager::mPlaySound(int32_t aIdx, float aDelay, float aVolume) {
  const float pct = std::clamp(aVolume, 0.0f, 100.0f);
  // For example, 50 percent of a master of 0.8 gives 50 * 0.8 / 100 = 0.4.
  const float v = pct > 0 ? pct * pCapabilities.pSound.pVolume / 100.0f : 0.0f;
  mPlay(aIdx, false, aDelay, v, 1, kNoSpatial, enFade::Null, 0, 0);
}
void clSoundManager::mPlaySound(const std::string& aName) {
  int32_t idx = -1;
  for (size_t i = 0; i < pSoundList.size(); ++i)
    if (pSoundList[i] && pSoundList[i]->name() == aName) {
      idx = static_cast<int32_t>(i);
      break;
    }
  mPlay(idx, false, 0, pCapabilities.pSound.pVolume, 1, kNoSpatial, enFade::Null, 0, 0);
}
void clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, int32_t& aSoundID) {
  aSoundID = mPlay(aIdx, aLoop, 0, pCapabilities.pSound.pVolume, 1, kNoSpatial, enFade::Null, 0, 0);
}
void clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, const stSpatial& aSpatial, int32_t& aSoundID) {
  aSoundID = mPlay(aIdx, aLoop, 0, pCapabilities.pSound.pVolume, 1, aSpatial, enFade::Null, 0, 0);
}
void clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, float aVolume, enFade aFade, float aFadeFrequency,
                                float aFadeAmount) {
  // Unlike the percent overload, aVolume is taken here as a plain source volume from 0 to 1 and is
  // not scaled by the master.
  mPlay(aIdx, aLoop, 0, aVolume, 1, kNoSpatial, aFade, aFadeFrequency, aFadeAmount);
}

// Refuses with -1, leaving the channels as they are, when the index is out of range, sounds are
// switched off or no effect channel is idle.
int32_t clSoundManager::mPlay(int32_t aIdx, bool aLoop, float aDelay, float aVolume, float aPitch,
                              const stSpatial& aSpatial, enFade aFade, float aFadeFrequency,
                              float aFadeAmount) {
  if (aIdx < 0 || !pCapabilities.pSound.pCanPlay || aIdx >= static_cast<int32_t>(pSoundList.size()))
    return -1;
  // Channel 0 belongs to music and is not searched, so 0 can stand for "none found". With channel
  // 1 playing and channel 2 idle, ch becomes 2.
  size_t ch = 0;
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (pAudio[i].pSource && !pAudio[i].pSource->isPlaying()) {
      ch = i;
      break;
    }
  if (ch == 0) {
    engine::log("SoundManager: Need More AudioSource!!!");
    return -1;
  }
  stAudioSource& a = pAudio[ch];
  // A new id for each start lets mStopSound and mVolume2D tell this sound from an earlier one on
  // the same channel. Ids begin at 1, so the idle values 0 and -1 do not match a started sound.
  pSoundID += 1;
  a.pID = pSoundID;
  a.pPaused = false;
  a.pSpatial = aSpatial;
  engine::AudioSource& src = *a.pSource;
  // A paused channel counts as free: the new sound replaces the held one and starts from the
  // beginning, even when it is the same clip (playing a paused source would resume it).
  src.stop();
  src.clip = pSoundList[static_cast<size_t>(aIdx)];
  src.loop = aLoop;
  src.volume = unitVolume(aVolume);
  src.pitch = aPitch;
  if (aSpatial.pEnabled && aSpatial.pTransform) {
    // The distance volume replaces aVolume before playback begins, so the sound does not start at
    // the wrong loudness and jump at the first follower step.
    src.volume = unitVolume(
        mGetSoundVolumeByDistance(aSpatial.pTransform->position(), aSpatial.pNodeIdx, aSpatial.pDistance));
    mVolume2D(ch, a.pID, aLoop, 0.01f);
  }
  if (aDelay > 0) {
    // A delayed start ignores aFade; the overloads pass either a delay or a fade, not both.
    src.playDelayed(aDelay);
  } else {
    src.play();
    if (aFade == enFade::Out)
      mFadeOut(ch, aFadeFrequency, aFadeAmount);
    else if (aFade == enFade::In)
      mFadeIn(ch, aFadeFrequency, aFadeAmount);
  }
  return a.pID;
}

// Clips are compared by name, and a bad index matches nothing. A true answer also guarantees a
// source and a clip, so callers may use both without a further check.
bool clSoundManager::mHoldsSound(const stAudioSource& a, int32_t aIdx) const {
  if (aIdx < 0 || aIdx >= static_cast<int32_t>(pSoundList.size()) || !mHolds(a)) return false;
  const auto& clip = pSoundList[static_cast<size_t>(aIdx)];
  return clip && a.pSource->clip->name() == clip->name();
}

// The source must not be null. aID is the idle marker to leave behind, -1 or 0; either one makes a
// running mVolume2D see a different id and end.
void clSoundManager::mStopChannel(stAudioSource& a, int32_t aID) {
  a.pID = aID;
  a.pSpatial = stSpatial();
  a.pSource->stop();
  a.pSource->clip = nullptr;
}

// Stops the first channel holding the sound and returns. If it is on channels 2 and 4, channel 4
// goes on; use the id overload to choose a particular one.
void clSoundManager::mStopSound(int32_t aIdx) {
  if (aIdx < 0) return;
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (mHoldsSound(pAudio[i], aIdx)) {
      mStopChannel(pAudio[i], -1);
      return;
    }
}

void clSoundManager::mStopSound(int32_t aIdx, int32_t aSoundID) {
  // A nonnegative id decides alone and aIdx is not consulted. An id whose channel has since been
  // reused matches nothing, so the newer sound is left running.
  if (aSoundID < 0) return mStopSound(aIdx);
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (pAudio[i].pSource && pAudio[i].pID == aSoundID) {
      mStopChannel(pAudio[i], -1);
      return;
    }
}

void clSoundManager::mStopSound() {
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (mHolds(pAudio[i])) {
      pAudio[i].pPaused = false;
      mStopChannel(pAudio[i], 0);
    }
}

bool clSoundManager::mIsSoundPlaying(int32_t aIdx) {
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (mHoldsSound(pAudio[i], aIdx)) return pAudio[i].pSource->isPlaying();
  return false;
}

// Both the clip and the id must match, which separates one start of a sound from other copies of
// it.
bool clSoundManager::mIsSoundPlaying(int32_t aIdx, int32_t aSoundID) {
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (mHoldsSound(pAudio[i], aIdx) && pAudio[i].pID == aSoundID) return pAudio[i].pSource->isPlaying();
  return false;
}

// The length comes from a channel that holds the clip, so a sound not placed on one reads 0, as it
// does while sounds are switched off.
float clSoundManager::mGetSoundLength(int32_t aIdx) {
  if (aIdx < 0 || aIdx >= static_cast<int32_t>(pSoundList.size()) || !pCapabilities.pSound.pCanPlay)
    return 0.0f;
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (mHoldsSound(pAudio[i], aIdx)) return pAudio[i].pSource->clip->length();
  return 0.0f;
}

// Index 0 means the music channel here, so the effect at index 0 cannot be faded through this
// call. For other indices, each playing copy gets its own routine.
void clSoundManager::mSetFadeIn(int32_t aIdx, float aFrequency, float aAmount) {
  if (aIdx == 0) {
    if (!pAudio.empty() && mHolds(pAudio[0]) && pAudio[0].pSource->isPlaying())
      mFadeIn(0, aFrequency, aAmount);
    return;
  }
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (mHoldsSound(pAudio[i], aIdx) && pAudio[i].pSource->isPlaying()) mFadeIn(i, aFrequency, aAmount);
}

void clSoundManager::mSetFadeOut(int32_t aIdx, float aFrequency, float aAmount) {
  if (aIdx == 0) {
    if (!pAudio.empty() && mHolds(pAudio[0]) && pAudio[0].pSource->isPlaying())
      mFadeOut(0, aFrequency, aAmount);
    return;
  }
  for (size_t i = 1; i < pAudio.size(); ++i)
    if (mHoldsSound(pAudio[i], aIdx) && pAudio[i].pSource->isPlaying()) mFadeOut(i, aFrequency, aAmount);
}

void clSoundManager::mPauseSound(bool aPause) {
  for (size_t i = 1; i < pAudio.size(); ++i) {
    if (mHolds(pAudio[i])) mSetChannelPaused(pAudio[i], aPause);
  }
}

void clSoundManager::mPause(bool aPause) {
  // Kept even when nothing is playing, so that mPlayMusic can hold a track started later. mPlay
  // does not look at it, so an effect started during the pause is heard.
  pPaused = aPause;
  mPauseMusic(aPause);
  mPauseSound(aPause);
}

// Empties the chosen channels but keeps the clip lists, switches and volumes. pSoundID is not
// rewound, so ids handed out earlier do not match new sounds.
void clSoundManager::mReset(bool aMusic, bool aSound) {
  for (size_t i = 0; i < pAudio.size(); ++i) {
    if ((i == 0 && !aMusic) || (i > 0 && !aSound) || !mHolds(pAudio[i])) continue;
    pAudio[i].pPaused = false;
    mStopChannel(pAudio[i], 0);
  }
}

// Volume falls in a straight line from the effects master at the centre to 0 at the range for that
// side. With the centre at x = 20, a master of 0.8 and aDistance[0] = 10, an emitter at x = 25
// gives 100 - 5 * 100 / 10 = 50 percent, so 0.4.
float clSoundManager::mGetSoundVolumeByDistance(engine::Vector3 aPosition, int32_t aNodeIdx,
                                                const std::array<float, 4>& aDistance) const {
  const engine::Vector3 c = cAUDIO_CENTER_POSITION;
  float a = 0;
  if (aNodeIdx == 0 || aNodeIdx == 2) {
    const float range = aPosition.x >= c.x ? aDistance[0] : aDistance[2];
    a = 100.0f - std::fabs(aPosition.x - c.x) * 100.0f / range;
  } else if (aNodeIdx == 1 || aNodeIdx == 3) {
    // Along z the centre is -4: an emitter at z = -10 with aDistance[1] = 12 gives 100 - 6 * 100 /
    // 12 = 50 percent.
    const float range = aPosition.z <= c.z ? aDistance[1] : aDistance[3];
    a = 100.0f - std::fabs(aPosition.z - c.z) * 100.0f / range;
  } else {
    return 0.0f;
  }
  // Beyond the range the percentage is negative, and the clamp makes it silence.
  a = std::clamp(a, 0.0f, 100.0f);
  return a > 0 ? a * pCapabilities.pSound.pVolume / 100.0f : 0.0f;
}

// --- resumable routines: each waits its step time, does one step, and goes on or ends ------------

void clSoundManager::mFadeIn(size_t aChannel, float aFrequency, float aAmount) {
  // The first call just waits, so the first step comes one aFrequency after the start. The volume
  // climbs to 1, not to the master: from 0.2 in steps of 0.25 it goes 0.45, 0.7, 0.95, then 1 and
  // ends. aAmount must be positive, or the routine repeats for as long as the channel has a clip.
  startRoutine([this, aChannel, aFrequency, aAmount, waited = false]() mutable -> Wait {
    if (!waited) {
      waited = true;
      return Wait::forSeconds(aFrequency);
    }
    // The channel is captured by index and looked up at each step, since onCreate rebuilds pAudio
    // and a kept reference would dangle.
    stAudioSource& a = pAudio[aChannel];
    if (!mHolds(a)) return Wait::done();
    a.pSource->volume = unitVolume(a.pSource->volume + aAmount);
    return a.pSource->volume < 1.0f ? Wait::forSeconds(aFrequency) : Wait::done();
  });
}

void clSoundManager::mFadeOut(size_t aChannel, float aFrequency, float aAmount) {
  startRoutine([this, aChannel, aFrequency, aAmount, waited = false]() mutable -> Wait {
    if (!waited) {
      waited = true;
      return Wait::forSeconds(aFrequency);
    }
    stAudioSource& a = pAudio[aChannel];
    if (!mHolds(a)) return Wait::done();
    // The clamp lets the fade land on exactly 0: from 0.5 in steps of 0.2 it goes 0.3, 0.1, then
    // 0, and the source is stopped.
    a.pSource->volume = unitVolume(a.pSource->volume - aAmount);
    if (a.pSource->volume > 0.0f) return Wait::forSeconds(aFrequency);
    a.pSource->stop();
    // Without the clip the channel no longer passes mHolds, so other routines on it end at their
    // next step.
    a.pSource->clip = nullptr;
    return Wait::done();
  });
}

void clSoundManager::mVolume2D(size_t aChannel, int32_t aSoundID, bool aLoop, float aFrequency) {
  startRoutine([this, aChannel, aSoundID, aLoop, aFrequency, waited = false]() mutable -> Wait {
    if (!waited) {
      waited = true;
      return Wait::forSeconds(aFrequency);
    }
    stAudioSource& a = pAudio[aChannel];
    // A follower ends once its sound is gone (stopped, replaced, or its emitter destroyed):
    // otherwise followers of finished looping sounds would pile up for the whole run. While
    // this manager holds the sound paused it only waits, and follows again after the resume.
    if (a.pID != aSoundID || !mHolds(a) || !a.pSpatial.pEnabled || !a.pSpatial.pTransform)
      return Wait::done();
    // The emitter's position and the effects master are both read afresh, so moving the emitter or
    // changing the master is heard at the next step.
    if (a.pSource->isPlaying())
      a.pSource->volume = unitVolume(mGetSoundVolumeByDistance(a.pSpatial.pTransform->position(),
                                                               a.pSpatial.pNodeIdx, a.pSpatial.pDistance));
    else if (!a.pPaused)
      return Wait::done();
    // A sound that does not loop gets one correction shortly after its start and then keeps that
    // volume; a looping one is followed until it ends.
    return aLoop ? Wait::forSeconds(aFrequency) : Wait::done();
  });
}
