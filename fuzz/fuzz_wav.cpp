// WAV files: a clip of sound or a refusal with a reason.
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto clip = engine::AudioClip::fromWav(std::vector<uint8_t>(data, data + size), "Fuzz", &error);
  if (!clip && error.empty()) __builtin_trap();
  return 0;
}
