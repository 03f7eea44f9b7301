#pragma once
// Sound as a game calls it: one library (quorvane_audio), playing through SDL2 and our mixer on
// the desktop, through Web Audio in the page, and through a null device that keeps time where
// there is no sound device. The device backends and the mixer are the library's own
// (audio/internal/). The whole engine's list is Engine.h.
//
//   audio/AudioSetup.h          installAudio, AudioOptions, AudioSystem - the scene's sound added to a scene
//                               (the null device where there is none)
//   audio/AudioIdentity.h       AudioIdentity - how the sound server lists the game (its name, icon and role)
//   audio/AudioSource.h         AudioSource - a component that plays one clip at a time
//   audio/AudioClip.h           AudioClip, encodeWav - sound data: 16-bit PCM from WAV files or from code
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioIdentity.h"
#include "engine/audio/AudioSetup.h"
#include "engine/audio/AudioSource.h"
