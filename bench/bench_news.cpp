// The news feed's cost to the frame: a catalogue, a 2048 x 2048 picture (the largest shown) and a
// 64 MB video from a local server, then the picture a later start finds on disk, then a
// 4096 x 4096 one that is refused. Prints the longest frame of each and the peak resident memory
// (USS, PSS and anonymous memory beside RSS, from /proc/self/smaps_rollup).
//   ./build/release/bench/bench_news
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/Image.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Random.h"
#include "src/services/clNewsManager.h"
#include "tests/support/FileServer.h"
#include "tests/support/HeadlessGame.h"

namespace {
std::string memory() {
  std::ifstream in("/proc/self/smaps_rollup");
  std::string line, out;
  long rss = 0, pss = 0, uss = 0, anon = 0;
  while (std::getline(in, line)) {
    long v = 0;
    char key[64] = {};
    if (std::sscanf(line.c_str(), "%63[^:]: %ld", key, &v) != 2) continue;
    std::string k = key;
    if (k == "Rss") rss = v;
    if (k == "Pss") pss = v;
    if (k == "Private_Clean" || k == "Private_Dirty") uss += v;
    if (k == "Anonymous") anon = v;
  }
  char buf[160];
  std::snprintf(buf, sizeof buf, "RSS %.1f MB, PSS %.1f MB, USS %.1f MB, anonymous %.1f MB", rss / 1024.0,
                pss / 1024.0, uss / 1024.0, anon / 1024.0);
  return buf;
}

// A picture that costs its full size to decode but stays within the download's 8 MB: one bit of
// noise a channel.
engine::Image noise(int side, int levels) {
  engine::Image img(side, side);
  for (size_t i = 0; i < img.pixels.size(); ++i)
    img.pixels[i] = uint8_t(64 * engine::random::range(0, levels));
  return img;
}

struct Run {
  double longestMs = 0;
  int frames = 0;
};

// Steps the game's frames at their real cost until the feed is ready and the popup's picture has
// come, timing each.
Run untilReady(testing_support::HeadlessGame& game, clNewsManager*& news) {
  Run r;
  auto picture = news->mPicture();
  for (int i = 0; i < 20000; ++i) {
    auto start = std::chrono::steady_clock::now();
    game.step();
    if (news->mItsReady() && i % 10 == 0) picture = news->mPicture();  // as the popup asks
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.longestMs = std::max(r.longestMs, ms);
    ++r.frames;
    if (news->mItsReady() && picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return r;
}
}  // namespace

int main() {
  testing_support::HeadlessGame game;
  testing_support::FileServer server;
  engine::launch::set(clNewsManager::cURL_SETTING, server.url("/newsinfo.dat"));
  std::vector<clNewsManager::stEntry> entries = {
      {5, "Big", server.url("/v/big.mp4"), "", "https://store/big"},
      {6, "Huge", server.url("/v/huge.mp4"), "", "https://store/huge"}};
  server.put("/newsinfo.dat", clNewsManager::mEncodeInfo(entries));
  server.put("/v/big.mp4", std::string(64u << 20, 'v'));
  server.put("/v/huge.mp4", std::string(1024, 'v'));
  const std::vector<uint8_t> big = engine::image::encodePng(noise(2048, 2));
  std::printf("the 2048 x 2048 picture: %zu bytes\n", big.size());
  server.put("/v/big.jpg", big);
  server.put("/v/huge.jpg", engine::image::encodePng(noise(4096, 1)));
  std::printf("before: %s\n", memory().c_str());
  clNewsManager* news = game.scene().createObject("News")->addComponent<clNewsManager>();
  Run first = untilReady(game, news);
  if (!news->mPicture().get())
    std::printf("the 2048 x 2048 picture was not kept: the figures below are not the decode's\n");
  std::printf("2048 x 2048 picture and a 64 MB video: longest frame %.1f ms over %d frames; %s\n",
              first.longestMs, first.frames, memory().c_str());
  engine::destroyImmediate(&news->object());
  news = game.scene().createObject("News")->addComponent<clNewsManager>();
  Run kept = untilReady(game, news);
  std::printf("the kept picture at the next start: longest frame %.1f ms over %d frames\n", kept.longestMs,
              kept.frames);
  news->mShow();
  engine::destroyImmediate(&news->object());
  news = game.scene().createObject("News")->addComponent<clNewsManager>();
  Run huge = untilReady(game, news);
  std::printf("4096 x 4096 picture (refused): longest frame %.1f ms over %d frames; %s\n", huge.longestMs,
              huge.frames, memory().c_str());
  return 0;
}
