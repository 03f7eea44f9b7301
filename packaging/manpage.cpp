// Writes the manual page quorvane.6 from the command line's tables (the ones --help prints).
// usage: quorvane-manpage VERSION OUTPUT
#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: quorvane-manpage VERSION OUTPUT\n", stderr);
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << app::manPage(argv[1]);
  out.close();
  if (!out) {
    std::fprintf(stderr, "quorvane-manpage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
