#pragma once
// One libFuzzer entry point per reader of outside data. Each target file defines it; linked with
// -fsanitize=fuzzer it becomes a fuzzer, linked with Replay.cpp a program that runs given files
// through it once (the CTest regression run).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {
// A private folder for targets that must read their input from a file (removed at exit).
std::string scratchFolder();
// Writes the input as a file in the scratch folder and gives its path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);
}  // namespace fuzz
