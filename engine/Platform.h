#pragma once
// What the engine takes from the machine, as a game calls it: time, files, the log, chance,
// pictures, the command line's values, the network and the browser. It belongs to the engine's core
// library (quorvane_engine_core); the picture decoders, the hash and the browser's fetch are its
// own (platform/internal/). The whole engine's list is Engine.h.
//
//   platform/Clock.h            Clock, SystemClock, ManualClock, setClock - where time comes from (a manual
//                               clock repeats a run)
//   platform/Files.h            files::savePath, writeAtomic, readBytes, FolderLock - the save, state and
//                               cache folders, the one way the game writes a saved file, one game per data
//                               folder
//   platform/Log.h              log, logging::addSink, LogCapture - the log: standard error and the log file;
//                               a sink watches what is written
//   platform/Random.h           random::range, value, seed - the one random generator
//   platform/Image.h            Image, image::decode, loadResource, savePng - pictures in memory; PNG and
//                               JPEG read, PNG written
//   platform/LaunchOptions.h    launch::set, get, getInt - values the command line hands to the game
//   platform/Nrbf.h             nrbf::read, Graph - a reader of .NET binary-formatter streams
//   platform/Deflate.h          deflate::compress, decompress, crc32 - zlib's compression for the small blobs
//                               the game sends or keeps
//   platform/DeviceInfo.h       device::locale, hasNetworkRoute - the user's language and country, and
//                               whether a network route exists
//   platform/UrlOpener.h        url::open, setOpeningOff - an address opened in the system's browser or store
//   platform/WebDownload.h      WebDownload - a download by URL, polled once a frame
#include "engine/platform/Clock.h"
#include "engine/platform/Deflate.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Nrbf.h"
#include "engine/platform/Random.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebDownload.h"
