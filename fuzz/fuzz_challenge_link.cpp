// A challenge link's text, as --challenge or the web page's address hands it over: a run that
// is accepted makes the same link again, and nothing else gets past the reader.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "src/race/clChallengeLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string message;
  auto run = clChallengeLink::mDecode(text, 13, &message);
  if (!run) {
    if (message.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  auto again = clChallengeLink::mDecode(clChallengeLink::mLink(*run), 13, &message);
  if (!again || !(*again == *run)) __builtin_trap();
  return 0;
}
