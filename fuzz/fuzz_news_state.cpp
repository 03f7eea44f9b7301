// "newsdata.dat", the news feed's place in its catalogue: read, then the feed moved on to its
// next entry many times over. Input: one byte for the state file's length, one for the number of
// entries in the catalogue, then the state file; the rest is ignored.
#include "engine/platform/Files.h"
#include "fuzz/FuzzTarget.h"
#include "src/services/clNewsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t length = std::min<size_t>(data[0], size - 2);
  const int entries = data[1];
  clNewsManager news;
  news.pDataFile = fuzz::writeScratch("newsdata.dat", data + 2, length);
  news.pInfoFile = fuzz::scratchFolder() + "newsinfo.dat";
  for (int i = 0; i < entries; ++i)
    news.pEntryList.push_back({i, "Game", "http://v/" + std::to_string(i), "", ""});
  if (!news.mLoadData()) return 0;
  for (int step = 0; step < 4; ++step) {
    news.pData->pShown = true;
    news.mNextEntry();
    const int32_t at = news.pData->pEntryIdx;
    if (!news.pEntryList.empty() && (at < 0 || at >= int32_t(news.pEntryList.size()))) __builtin_trap();
  }
  return 0;
}
