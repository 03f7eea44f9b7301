/*
 * Fetches a catalogue of entries, then the picture and video of the current entry, and tells the
 * menus when there is something to show. onStart picks the first step from the saved record, and
 * onUpdate moves pPrgCtrl one step a frame: Download goes Idle, the finished request leads to
 * Resolver, and a new catalogue passes through Analize to the video download. The index and flags
 * in pData are saved along the way, so a later run continues from there. A second small state
 * machine, pNews, times the in-menu presenter.
 */
#include "src/services/clNewsManager.h"

#include <algorithm>
#include <future>
#include <limits>
#include <type_traits>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/platform/WebDownload.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/ui/clMenuPositionComponent.h"

namespace {

bool isSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Valid UTF-8 stays as it is; each byte that does not start a well-formed sequence becomes '?',
// so that a title from the network is always text the menus can draw.
std::string validUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<uint8_t>(s[i]);
    // The top bits of the first byte give the length: 0xC3 starts two bytes, while a stray 0x80
    // gives 0 and is refused.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= s.size();
    // Keeps the payload bits of the first byte; the loop adds six from each following byte. 0xC3
    // 0xA9 gives 3 * 64 + 0x29, which is 0xE9.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; ok && k < len; ++k) {
      const auto b = static_cast<uint8_t>(s[i + k]);
      ok = (b & 0xC0) == 0x80;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text either.
    if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
               (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
      ok = false;
    if (ok) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      // Only one byte is given up, so reading resumes at the very next one: 0xC3 0x41 becomes
      // "?A", and the letter is not lost.
      out.push_back('?');
      ++i;
    }
  }
  return out;
}

// Work beside the frame: a worker thread on the desktop; the web page has no threads, so there
// it runs at once (the picture's bound keeps that short).
template <typename Work>
std::future<std::invoke_result_t<Work>> beside(Work work) {
#ifdef __EMSCRIPTEN__
  // The result is set before the future is returned, so callers that poll it find it ready the
  // first time.
  std::promise<std::invoke_result_t<Work>> done;
  done.set_value(work());
  return done.get_future();
#else
  // The launch policy forces a separate thread. Letting go of the last reference to such a future
  // waits for its work to end.
  return std::async(std::launch::async, std::move(work));
#endif
}

// Reads the saved formats from front to back. It refers to the caller's bytes without copying
// them, so they must outlive it. The position never passes the end, which keeps the subtraction
// b.size() - at from wrapping round. After a failure the caller stops and takes the reason from
// error.
struct Reader {
  explicit Reader(const std::vector<uint8_t>& bytes) : b(bytes) {}
  const std::vector<uint8_t>& b;
  size_t at = 0;
  std::string error;

  bool int32(int32_t& out) {
    if (b.size() - at < 4) return fail("the file ends inside a number");
    uint32_t v = 0;
    // The lowest byte comes first in the file, so the loop starts from the highest: 2A 01 00 00
    // reads as 0x12A, or 298.
    for (int k = 3; k >= 0; --k) v = (v << 8) | b[at + static_cast<size_t>(k)];
    out = static_cast<int32_t>(v);
    at += 4;
    return true;
  }
  // The length comes first, seven bits a byte with the lowest group in front, and a set top bit
  // means another byte follows. AC 02 is 44 + 2 * 128, a text of 300 bytes.
  bool string(std::string& out) {
    uint32_t len = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) return fail("a text length runs past five bytes");
      if (at >= b.size()) return fail("the file ends inside a text length");
      const uint8_t g = b[at++];
      len |= static_cast<uint32_t>(g & 0x7F) << shift;
      if (!(g & 0x80)) break;
    }
    // Checked before the view is made, since a damaged length could otherwise point outside the
    // buffer.
    if (len > b.size() - at)
      return fail("a text of " + std::to_string(len) + " bytes runs past the end of the file");
    std::string_view raw(reinterpret_cast<const char*>(b.data() + at), len);
    // Moves past the full stored length; the trimming below shortens only the result, so the next
    // field still starts at the right byte.
    at += len;
    size_t first = 0, last = raw.size();
    while (first < last && isSpace(static_cast<uint8_t>(raw[first]))) ++first;
    while (last > first && isSpace(static_cast<uint8_t>(raw[last - 1]))) --last;
    out = validUtf8(raw.substr(first, last - first));
    return true;
  }
  bool fail(std::string why) {
    error = std::move(why) + " (at byte " + std::to_string(at) + ")";
    return false;
  }
};

void putInt32(std::vector<uint8_t>& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  // The unsigned copy makes the shifts well defined for negative numbers: -1 is written as four
  // bytes of FF. Reader::int32 reverses this.
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

void putString(std::vector<uint8_t>& out, const std::string& s) {
  auto len = static_cast<uint32_t>(s.size());
  // The body runs at least once, so an empty text still writes one zero byte as its length. 300 is
  // written as AC 02, the form Reader::string reads.
  do {
    uint8_t g = len & 0x7F;
    len >>= 7;
    if (len) g |= 0x80;
    out.push_back(g);
  } while (len);
  out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

// --- the files -----------------------------------------------------------------------------------

bool clNewsManager::mParseInfo(const std::vector<uint8_t>& aBytes, std::vector<stEntry>& aOut,
                               std::string* aError) {
  // Entries are added behind those already in aOut, and the ones read before a damaged entry stay
  // there when this returns false. Empty input succeeds with no entries.
  Reader r(aBytes);
  while (r.at < aBytes.size()) {
    stEntry e;
    // The order of the fields is the file format and has to match mEncodeInfo.
    if (!r.int32(e.pAppID) || !r.string(e.pName) || !r.string(e.pURL) || !r.string(e.pIOS) ||
        !r.string(e.pAndroid)) {
      if (aError) *aError = r.error;
      return false;
    }
    aOut.push_back(std::move(e));
  }
  return true;
}

std::vector<uint8_t> clNewsManager::mEncodeInfo(const std::vector<stEntry>& aEntries) {
  std::vector<uint8_t> out;
  for (const stEntry& e : aEntries) {
    putInt32(out, e.pAppID);
    for (const std::string* s : {&e.pName, &e.pURL, &e.pIOS, &e.pAndroid}) putString(out, *s);
  }
  return out;
}

// Writes eleven bytes: two numbers of four bytes each and three flags of one byte. mLoadData reads
// them in this same order.
std::vector<uint8_t> clNewsManager::mEncodeData(const clData& aData) {
  std::vector<uint8_t> out;
  putInt32(out, aData.pVersion);
  putInt32(out, aData.pEntryIdx);
  for (bool b : {aData.pInfo, aData.pVideo, aData.pShown}) out.push_back(b ? 1 : 0);
  return out;
}

bool clNewsManager::mLoadData() {
  std::string error;
  auto bytes = engine::files::readBytes(pDataFile, engine::files::kMaxSavedFileBytes, &error);
  if (bytes) {
    // Read into a record of its own and taken only whole: a damaged file changes nothing.
    clData read;
    Reader r(*bytes);
    bool ok = r.int32(read.pVersion) && r.int32(read.pEntryIdx);
    // A number that failed to read ends the loop at once, which keeps its error message. A flag
    // byte other than zero counts as true.
    for (bool* flag : {&read.pInfo, &read.pVideo, &read.pShown}) {
      if (!ok) break;
      if (r.at >= bytes->size())
        ok = r.fail("the file ends before its flags");
      else
        *flag = (*bytes)[r.at++] != 0;
    }
    if (ok) {
      // Whatever version the file carried, the record in memory takes the current one, and the
      // next save writes it.
      read.pVersion = cDATA_VERSION;
      *pData = read;
      return true;
    }
    error = r.error;
  }
  engine::log("clNewsfeed::mLoadData -> Exception: " + error);
  return false;
}

bool clNewsManager::mSaveData() {
  std::string error;
  if (engine::files::writeAtomic(pDataFile, mEncodeData(*pData), &error, engine::files::Links::Replace))
    return true;
  engine::log("clNewsfeed::mSaveData -> Exception: " + error);
  return false;
}

bool clNewsManager::mLoadInfo() {
  std::string error;
  auto bytes = engine::files::readBytes(pInfoFile, cMAX_INFO_BYTES, &error);
  if (bytes && mParseInfo(*bytes, pEntryList, &error)) return true;
  engine::log("clNewsManager::mLoadInfo -> Exception: " + error);
  return false;
}

// Back to the first entry with nothing fetched or shown; the version is kept.
void clNewsManager::mResetData() {
  pData->pEntryIdx = 0;
  pData->pInfo = false;
  pData->pVideo = false;
  pData->pShown = false;
}

// --- start-up and the frame ----------------------------------------------------------------------

std::string clNewsManager::mConfiguredURL() { return engine::launch::get(cURL_SETTING).value_or(""); }

void clNewsManager::onCreate() {
  pEntryList.clear();
  pData = std::make_unique<clData>();
  // An address set before onCreate takes precedence over the launch setting.
  if (pInfoURL.empty()) pInfoURL = mConfiguredURL();
  const std::string folder = engine::files::statePath();
  pDataFile = folder + cDATA_FILENAME;
  pInfoFile = folder + cINFO_FILENAME;
  pVideoFile = folder + cVIDEO_FILENAME;
  mInitiate();
}

void clNewsManager::mInitiate() {
  // Without a data file the defaults are written out, so later runs have a record to load.
  if (engine::files::exists(pDataFile))
    mLoadData();
  else
    mSaveData();
  if (engine::files::exists(pInfoFile)) mLoadInfo();
}

bool clNewsManager::mEntryInCatalogue() const {
  // The sign is tested first because a negative index cast to size_t would become a huge number.
  // With an empty catalogue the answer is false for any index.
  return pData->pEntryIdx >= 0 && static_cast<size_t>(pData->pEntryIdx) < pEntryList.size();
}

// Continues from the saved flags: no catalogue fetches one, no video fetches that, a shown entry
// moves on to the next, and an unseen entry with its video is ready as it stands.
void clNewsManager::onStart() {
  if (!pData->pInfo) {
    pDownType = enDownType::Info;
    pPrgCtrl = Download;
  } else if (!pData->pVideo) {
    // A video is fetched only for an entry the catalogue has; otherwise the catalogue again.
    if (!mEntryInCatalogue()) mResetData();
    // Asked again because the reset moved the index to 0: an index of 7 in a list of five now
    // leads to the video of entry 0, and only an empty list leads to the catalogue.
    pDownType = mEntryInCatalogue() ? enDownType::Video : enDownType::Info;
    pPrgCtrl = Download;
  } else if (pData->pShown) {
    mNextEntry();
  } else if (mEntryInCatalogue()) {
    pPrgCtrl = Ready;
  } else {
    // Both files were marked as fetched, but the index points at no entry, so everything starts
    // over from the catalogue.
    mResetData();
    pDownType = enDownType::Info;
    pPrgCtrl = Download;
  }
}

void clNewsManager::onUpdate() {
  switch (pPrgCtrl) {
    case Resolver:
      mResolver();
      break;
    case Download:
      // Idle first: a request that fails at once reports within mDownloadFile.
      pPrgCtrl = Idle;
      if (pDownType == enDownType::Video && mEntryInCatalogue())
        mDownloadPictureThenVideo(pEntryList[static_cast<size_t>(pData->pEntryIdx)].pURL);
      else if (pDownType == enDownType::Info)
        mDownloadFile(pInfoURL, pInfoFile);
      break;
    case Analize:
      mAnalize();
      break;
    default:
      break;
  }
  // Runs in every state of the download, so the presenter can open and close while a request is
  // under way.
  mNewsfeed();
}

std::string clNewsManager::mPictureURL(const std::string& aVideoURL) {
  const size_t slash = aVideoURL.rfind('/');
  const size_t dot = aVideoURL.rfind('.');
  // A dot counts only after the last slash: "news/clip.mp4" gives "news/clip.jpg", while
  // "v1.2/clip" has no extension and gives "v1.2/clip.jpg".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? aVideoURL.substr(0, dot) : aVideoURL) + ".jpg";
}

// The entry's picture first (best effort: kept only when it decodes within the picture's bounds,
// and the last entry's never stays), then its video. The picture is decoded once, on a worker,
// and kept decoded for the popup.
void clNewsManager::mDownloadPictureThenVideo(const std::string& aVideoURL) {
  const std::string picture = engine::files::statePath() + cPICTURE_FILENAME;
  // The old file and the decoded copy go before the request starts, so if the new picture fails,
  // mPicture finds none instead of one from another entry.
  engine::files::remove(picture);
  pPicture = {};
  engine::DownloadSettings settings = engine::downloadSettings();
  settings.maxBytes = std::min(settings.maxBytes, cMAX_PICTURE_BYTES);
  std::shared_ptr<engine::WebDownload> request = engine::WebDownload::start(mPictureURL(aVideoURL), settings);
  // The routine runs again on later frames and must see the same future each time. A future cannot
  // be copied, so holding it directly would make the lambda uncopyable too.
  auto decoded = std::make_shared<std::future<std::shared_ptr<const engine::Image>>>();
  startRoutine([this, request, decoded, picture, aVideoURL]() -> engine::Wait {
    if (!request->isDone()) return engine::Wait::nextFrame();
    if (!decoded->valid()) {
      // A missing picture does not hold back the entry: the video is requested all the same.
      if (!request->error().empty()) {
        mDownloadFile(aVideoURL, pVideoFile);
        return engine::Wait::done();
      }
      // Decoded and, when it is a picture, kept on disk, both beside the frame.
      *decoded = beside([request, picture]() -> std::shared_ptr<const engine::Image> {
        std::shared_ptr<const engine::Image> image = mDecodePicture(request->bytes());
        std::string error;
        if (!image) return nullptr;
        if (engine::files::writeAtomic(picture, request->bytes(), &error, engine::files::Links::Replace))
          return image;
        // A picture that could not be saved is dropped from memory as well, so this run shows no
        // picture that a later run could not load.
        engine::log("NF: Error: " + error);
        return nullptr;
      });
    }
    // A wait of zero seconds only asks whether the worker is finished; a plain get here would
    // stall the frame.
    if (decoded->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      return engine::Wait::nextFrame();
    // get empties the future, which is fine because the routine ends right after this.
    if (std::shared_ptr<const engine::Image> image = decoded->get()) pPicture = mReadyPicture(image);
    mDownloadFile(aVideoURL, pVideoFile);
    return engine::Wait::done();
  });
}

// Runs on a worker thread, so it touches none of the manager's members and reports failure by
// returning null.
std::shared_ptr<const engine::Image> clNewsManager::mDecodePicture(const std::vector<uint8_t>& aBytes) {
  std::string error;
  auto image =
      engine::image::decode(aBytes, engine::image::Limits{cMAX_PICTURE_SIDE, cMAX_PICTURE_PIXELS}, &error);
  if (!image) {
    engine::log("WARNING: the news picture cannot be shown: " + error);
    return nullptr;
  }
  // Kept at the size it is shown at, at most: halved (each pixel the mean of four) until it fits.
  while (std::max(image->width, image->height) > cSHOWN_PICTURE_SIDE && image->width > 1 &&
         image->height > 1) {
    // Integer halves drop the last column or row of an odd size: 801 becomes 400. That also keeps
    // the reads at 2 * x + 1 and 2 * y + 1 inside the source.
    engine::Image half(image->width / 2, image->height / 2);
    for (int y = 0; y < half.height; ++y)
      for (int x = 0; x < half.width; ++x)
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          // The low bit of k picks the column and the high bit the row, so k from 0 to 3 visits
          // each pixel of a two by two block once.
          for (int k = 0; k < 4; ++k) sum += image->at(2 * x + (k & 1), 2 * y + (k >> 1))[c];
          // Adding 2 before dividing by 4 rounds to the nearest value: a sum of 45 gives 11 and a
          // sum of 46 gives 12.
          half.pixels[(size_t(y) * size_t(half.width) + size_t(x)) * 4 + size_t(c)] = uint8_t((sum + 2) / 4);
        }
    *image = std::move(half);
  }
  return std::make_shared<const engine::Image>(std::move(*image));
}

// Wraps an image that is already at hand, or null, in a finished future, so that callers treat it
// just like one still being decoded.
std::shared_future<std::shared_ptr<const engine::Image>> clNewsManager::mReadyPicture(
    std::shared_ptr<const engine::Image> aImage) {
  std::promise<std::shared_ptr<const engine::Image>> ready;
  ready.set_value(std::move(aImage));
  return ready.get_future().share();
}

std::shared_future<std::shared_ptr<const engine::Image>> clNewsManager::mPicture() {
  if (!pPicture.valid()) {
    // A picture kept by an earlier run: read and decoded on a worker, once.
    const std::string path = engine::files::statePath() + cPICTURE_FILENAME;
    // This null answer is not stored in pPicture, so a later call looks for the file again.
    if (!engine::files::exists(path)) return mReadyPicture(nullptr);
    pPicture = beside([path] {
                 std::string error;
                 auto bytes = engine::files::readBytes(path, cMAX_PICTURE_BYTES, &error);
                 if (!bytes) {
                   engine::log("WARNING: the news picture cannot be shown: " + error);
                   // The type is spelled out because both returns of the lambda must have the same
                   // one; a bare nullptr would not compile.
                   return std::shared_ptr<const engine::Image>();
                 }
                 return mDecodePicture(*bytes);
               }).share();
  }
  return pPicture;
}

void clNewsManager::mDownloadFile(const std::string& aURL, const std::string& aSavePath) {
  // The catalogue is small and is held in memory, then written whole when it has arrived. Any
  // other file is streamed to its path by the request itself, so there is nothing left to write at
  // the end.
  engine::DownloadSettings settings = engine::downloadSettings();
  if (aSavePath == pInfoFile)
    settings.maxBytes = std::min(settings.maxBytes, cMAX_INFO_BYTES);
  else
    settings.saveTo = aSavePath;  // a video goes to its file as it arrives
  std::shared_ptr<engine::WebDownload> request = engine::WebDownload::start(aURL, settings);
  const bool streamed = !settings.saveTo.empty();
  // The captured pointer keeps the request alive for as long as the routine polls it.
  startRoutine([this, request, aSavePath, streamed]() -> engine::Wait {
    if (!request->isDone()) return engine::Wait::nextFrame();
    if (!request->error().empty()) {
      engine::log("NF: Error: " + request->error());
      mDownloadFileCallback(cRESULT_ERROR_MISC);
      return engine::Wait::done();
    }
    std::string error;
    if (!streamed &&
        !engine::files::writeAtomic(aSavePath, request->bytes(), &error, engine::files::Links::Replace)) {
      engine::log("NF: Error: " + error);
      mDownloadFileCallback(cRESULT_ERROR_MISC);
      return engine::Wait::done();
    }
    mDownloadFileCallback(cRESULT_OK);
    return engine::Wait::done();
  });
}

void clNewsManager::mDownloadFileCallback(int aResult) {
  if (aResult != cRESULT_OK) {
    engine::log("NF: DownloadFile.Error");
    pPrgCtrl = Ready;  // no retry in this run; the state files keep the last good state
  } else {
    engine::log("NF: DownloadFile.OK");
    pPrgCtrl = Resolver;
  }
}

// Marks the finished download in the record and picks the next step. The record is saved on
// failure too.
void clNewsManager::mResolver() {
  if (pDownType == enDownType::Video) {
    pData->pVideo = true;
    pPrgCtrl = Ready;
  } else if (pDownType == enDownType::Info) {
    // Parsed into a list of its own, so a damaged catalogue does not replace the entries already
    // loaded.
    std::vector<stEntry> list;
    std::string error;
    auto bytes = engine::files::readBytes(pInfoFile, cMAX_INFO_BYTES, &error);
    if (bytes && mParseInfo(*bytes, list, &error)) {
      pEntryList = std::move(list);
      // The old index means nothing in a new catalogue. The reset has to come before pInfo is set,
      // as it clears that flag.
      mResetData();
      pData->pInfo = true;
      pPrgCtrl = Analize;
    } else {
      engine::log("clNewsManager::mResolver -> Exception: " + error);
      pPrgCtrl = Null;  // the feed stops for this run
    }
  }
  mSaveData();
}

void clNewsManager::mAnalize() {
  if (!mEntryInCatalogue()) {
    // The check repeats every frame; one line says so.
    if (!pLoggedInvalidEntry) engine::log("clNewsfeed:Analize -> Invalid EntryIdx");
    pLoggedInvalidEntry = true;
    // The state stays at Analize, so the check is made again next frame.
    return;
  }
  if (pEntryList[static_cast<size_t>(pData->pEntryIdx)].pAppID == clGameDefs::cAPP_ID) {
    ++pData->pEntryIdx;  // this game's own entry; only one is skipped
    // Wraps to the front: with this game's entry last in a list of three, index 2 becomes 3 and
    // then 0.
    if (static_cast<size_t>(pData->pEntryIdx) >= pEntryList.size()) pData->pEntryIdx = 0;
  }
  // pInfo is false after mNextEntry ran past the end and reset the record, so the catalogue is
  // fetched anew; in other cases the video of the chosen entry is next.
  pDownType = pData->pInfo ? enDownType::Video : enDownType::Info;
  pPrgCtrl = Download;
}

void clNewsManager::mNextEntry() {
  if (!pData->pShown) {
    pPrgCtrl = Ready;
    return;
  }
  // An index from the file may sit at the largest number: past it is past the end.
  if (pData->pEntryIdx < 0 || pData->pEntryIdx == std::numeric_limits<int32_t>::max())
    pData->pEntryIdx = -1;
  else
    ++pData->pEntryIdx;
  // The video on disk belongs to the entry just left, so the new one starts as not fetched and not
  // shown.
  pData->pVideo = false;
  pData->pShown = false;
  // Past the end (or with no catalogue at all): the catalogue is fetched again first.
  if (!mEntryInCatalogue()) mResetData();
  if (mEntryInCatalogue() &&
      pEntryList[static_cast<size_t>(pData->pEntryIdx)].pAppID == clGameDefs::cAPP_ID) {
    ++pData->pEntryIdx;
    if (static_cast<size_t>(pData->pEntryIdx) >= pEntryList.size()) pData->pEntryIdx = 0;
  }
  // Saved before any download begins, so a run that ends early still resumes at the new entry.
  mSaveData();
  if (pEntryList.empty()) {
    pDownType = enDownType::Info;  // nothing to analyse: fetch the catalogue
    pPrgCtrl = Download;
  } else {
    pPrgCtrl = Analize;
  }
}

// --- what the menus ask --------------------------------------------------------------------------

bool clNewsManager::mCanShow() {
  // The flag alone is not enough: the video file may have been removed since the record was saved.
  if (!pData->pVideo || !mEntryInCatalogue() || !engine::files::exists(pVideoFile)) return false;
  const stEntry& e = pEntryList[static_cast<size_t>(pData->pEntryIdx)];
  if (e.pAndroid.empty()) return false;
  // Set only when the entry can be shown, so pStoreURL belongs to the last entry that passed these
  // checks.
  pStoreURL = e.pAndroid;
  return true;
}

void clNewsManager::mShow() {
  // Saved at once, so the next onStart moves on to the following entry.
  pData->pShown = true;
  mSaveData();
}

std::string clNewsManager::mGetGameTitle() const {
  return mEntryInCatalogue() ? pEntryList[static_cast<size_t>(pData->pEntryIdx)].pName : std::string();
}

// --- the in-menu presenter -------------------------------------------------------------------------

void clNewsManager::mShowNews() {
  engine::Transform* offset = pPivot ? pPivot->transform().find("Offset") : nullptr;
  engine::Ref<engine::SceneObject> o = engine::instantiate("Newsfeed/Newsfeed", offset);
  if (o) o->transform().setLocalPosition({0, 0, 0});
  pNewsfeed = o;
  // The object exists from now on, but mNewsfeed slides it in only after its short delay, counted
  // from zero.
  pNews = {enNewsCtrl::Initiate, 0};
}

void clNewsManager::mHideNews() {
  if (pPivot) pPivot->SpringToHiddenPosition(0);
  pNews.pCtrl = enNewsCtrl::Hide;
}

void clNewsManager::mNewsfeed() {
  if (pNews.pCtrl == enNewsCtrl::Initiate) {
    pNews.pTime += engine::time().deltaTime;
    // Frame times add up to a quarter of a second before the pivot moves; at 0.05 seconds a frame
    // that is about five frames.
    if (pNews.pTime >= 0.25f) {
      if (pPivot) pPivot->SpringToShowingPosition(0);
      pNews.pCtrl = enNewsCtrl::Show;
    }
  } else if (pNews.pCtrl == enNewsCtrl::Hide) {
    // The object stays until the pivot has come to rest, or it would vanish in the middle of
    // sliding out.
    if (pPivot && !pPivot->IsIdle()) return;
    if (pNewsfeed) engine::destroy(pNewsfeed.get());
    // Back to Null, so the following frames do nothing until mShowNews starts again.
    pNews = {enNewsCtrl::Null, 0};
  }
}
