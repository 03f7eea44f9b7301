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

// Whether this build releases them: builds with the address and leak sanitizers keep the pages,
// since the leak check's walk of the threads at exit fails on a process whose driver code was
// released (seen under CTest: "Tracer caught signal 11").
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDriverPagesReleasable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kDriverPagesReleasable = false;
#else
constexpr bool kDriverPagesReleasable = true;
#endif
#else
constexpr bool kDriverPagesReleasable = true;
#endif

// Releases the mapped code pages of the driver's LLVM library; the bytes of mappings released
// (0 where no such library is loaded, off Linux, or in a build that keeps them). Only
// read-and-execute mappings that hold no page of their own (no changed copy) are released.
size_t releaseDriverCompilerPages();

}  // namespace engine
