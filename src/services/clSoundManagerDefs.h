#pragma once
// The sound settings: the music and sound switches with their master volumes, and the name of
// the file that keeps the switches ("sound.dat", 2 bytes: music, sound; 0 or 1).
#include <string>

class clSoundManagerDefs {
 public:
  inline static const std::string cSOUND_DATA_FILENAME = "sound.dat";

  struct stDataInfo {
    bool pCanPlay = false;
    float pVolume = 1.0f;
    stDataInfo() = default;
    stDataInfo(bool aCanPlay, float aVolume) : pCanPlay(aCanPlay), pVolume(aVolume) {}
  };

  struct stCapabilities {
    stDataInfo pMusic;
    stDataInfo pSound;
    stCapabilities() = default;
    stCapabilities(bool aCanPlay, float aVolume) : pMusic(aCanPlay, aVolume), pSound(aCanPlay, aVolume) {}
  };
};
