// The command line: arguments are the input split at NUL bytes.
#include "app/CommandLine.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += char(data[i]);
  }
  app::ParseResult r = app::parseCommandLine(args);
  if (r.error.empty() && (r.options.windowWidth < 1 || r.options.windowHeight < 1 || r.options.frames < -1))
    __builtin_trap();
  return 0;
}
