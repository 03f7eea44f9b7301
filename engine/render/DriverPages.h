#pragma once
// The resident code of the GL driver's shader compiler library. Mesa's software renderer loads
// LLVM (100 MB of code) with the context; LLVM's start-up runs static constructors spread over
// all of it, and the kernel maps 64 KB of the file around every page touched, so about 45 MB of
// code stays mapped into the process although frames never run most of it (the peak memory of
// a bare spinning-gears demo is mostly this). Releasing drops those mappings: the pages are
// unchanged copies of the file, they stay in the system's file cache, and whatever code runs
// again is mapped back on its first use.
#include <cstddef>

namespace engine {

// Releases the mapped code pages of the driver's LLVM library; the bytes of mappings released
// (0 where no such library is loaded, or off Linux). Only read-and-execute mappings that hold
// no page of their own (no changed copy) are released.
size_t releaseDriverCompilerPages();

}  // namespace engine
