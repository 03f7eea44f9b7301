// The game's saves under kill -9 (driven by tools/kill-during-save.sh):
//   save_stress loop DIR [profile|sound]   saves profiles.dat, sound.dat or both in DIR without
//                                          pause, as the game does
//   save_stress start DIR   starts both managers on DIR as a new run would and checks what they read:
//                           prints "torn N temporaries-before N temporaries-after N"
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "src/profile/clProfileManager.h"
#include "src/services/clSoundManager.h"

namespace fs = std::filesystem;

namespace {
int temporaries(const std::string& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().find(".tmp-") != std::string::npos;
  return n;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: save_stress loop|start DIR [profile|sound]\n", stderr);
    return 2;
  }
  const std::string mode = argv[1], dir = std::string(argv[2]) + "/", only = argc > 3 ? argv[3] : "";
  engine::logging::setStderr(false);
  clProfileManager profile;
  profile.pFilePath = dir + "profiles.dat";
  clSoundManager sound;
  sound.pFilePath = dir + "sound.dat";
  if (mode == "loop") {
    for (int32_t i = 1;; ++i) {
      profile.pData->pShop.pTokens = i;  // every save differs from the one before
      profile.pData->pProperties.pScore.pBest = i;
      if (only != "sound") profile.mSaveData();
      if (only != "profile") sound.mSetCapabilities(i & 1, i & 2, true);
    }
  }
  if (mode != "start") return 2;
  int before = temporaries(dir);
  // A file is torn when it exists but is not whole: the profile must be 101 bytes and consistent,
  // the sound settings 2 bytes.
  int torn = 0;
  auto p = engine::files::readBytes(profile.pFilePath);
  if (p) {
    clProfileManagerDefs::clData d;
    torn += p->size() != size_t(clProfileManagerDefs::cFILE_SIZE) ||
            !clProfileManager::mDecode(*p, d, nullptr) || d.pShop.pTokens != d.pProperties.pScore.pBest;
  }
  auto s = engine::files::readBytes(sound.pFilePath);
  if (s) torn += s->size() != 2;
  profile.mInitiate();
  sound.mInitiate();
  std::printf("torn %d temporaries-before %d temporaries-after %d\n", torn, before, temporaries(dir));
  return 0;
}
