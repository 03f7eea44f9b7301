/*
 * Keeps a winning run for each stage in one process-wide book and mirrors the book to a file. mGet
 * builds the book and loads it; mOffer and mSetShowGhosts change it and end in mSave, which writes
 * what mSerialize lays out. mLoad takes the way back through mParse, whose checks match the limits
 * mOffer applies before storing a run. The challenge and its problem text live in statics next to
 * the book and are not part of the file.
 */
#include "src/race/clGhostBook.h"

#include <memory>

#include "engine/platform/Deflate.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"

namespace {
const char cMAGIC[4] = {'Q', 'V', 'G', 'H'};
constexpr uint8_t cFLAG_HIDDEN = 1;

std::unique_ptr<clGhostBook> gBook;
std::optional<clGhostRun> gChallenge;
std::string gChallengeProblem;

QUORVANE_PROCESS_STATE(gBook, gChallenge, gChallengeProblem) {
  gBook.reset();
  gChallenge.reset();
  gChallengeProblem.clear();
}

// Low byte first, and bits above the sixteenth are lost: 300 (0x012C) goes out as 0x2C, 0x01.
void putU16(std::vector<uint8_t>& aOut, uint32_t aValue) {
  aOut.push_back(uint8_t(aValue));
  aOut.push_back(uint8_t(aValue >> 8));
}
void putU32(std::vector<uint8_t>& aOut, uint32_t aValue) {
  for (int s = 0; s < 32; s += 8) aOut.push_back(uint8_t(aValue >> s));
}
uint32_t getU32(const uint8_t* aAt) {
  return uint32_t(aAt[0]) | uint32_t(aAt[1]) << 8 | uint32_t(aAt[2]) << 16 | uint32_t(aAt[3]) << 24;
}
uint32_t crcOf(const uint8_t* aData, size_t aSize) { return engine::deflate::crc32(aData, aSize); }
}  // namespace

clGhostBook& clGhostBook::mGet() {
  const std::string path = engine::files::savePath() + cFILE_NAME;
  // A new save path replaces the book, so a reference from mGet or a pointer from mBest must not
  // be held across such a change.
  if (!gBook || gBook->pPath != path) {
    gBook = std::make_unique<clGhostBook>();
    gBook->pPath = path;
    gBook->mLoad();
  }
  return *gBook;
}

void clGhostBook::mDrop() {
  gBook.reset();
  gChallenge.reset();
  gChallengeProblem.clear();
}

void clGhostBook::mSetChallengeProblem(const std::string& aWhy) { gChallengeProblem = aWhy; }
std::string clGhostBook::mTakeChallengeProblem() {
  std::string why;
  // The swap empties the static, so a second call returns an empty string.
  why.swap(gChallengeProblem);
  return why;
}

void clGhostBook::mSetChallenge(std::optional<clGhostRun> aRun) { gChallenge = std::move(aRun); }
const clGhostRun* clGhostBook::mChallenge() { return gChallenge ? &*gChallenge : nullptr; }

const clGhostRun* clGhostBook::mBest(int aStage) const {
  auto it = pData.pBest.find(aStage);
  return it == pData.pBest.end() ? nullptr : &it->second;
}

bool clGhostBook::mOffer(const clGhostRun& aRun) {
  // mParse refuses a whole file for one run that is no victory or has no samples, so such a run
  // must not get in.
  if (!aRun.pWon || aRun.pSamples.empty()) return false;
  // An equal time keeps the older run: with 41200 ms stored, 41200 is turned down and 41199 goes
  // on.
  if (const clGhostRun* best = mBest(aRun.pStage); best && best->pTimeMs <= aRun.pTimeMs) return false;
  if (aRun.mPack().size() > cMAX_RUN_BYTES) return false;
  // A full book can still improve a stage it holds; just a new stage is turned down.
  if (!mBest(aRun.pStage) && pData.pBest.size() >= cMAX_ENTRIES) return false;
  pData.pBest[aRun.pStage] = aRun;
  mSave();
  return true;
}

void clGhostBook::mSetShowGhosts(bool aShow) {
  if (pData.pShowGhosts == aShow) return;
  pData.pShowGhosts = aShow;
  mSave();
}

std::vector<uint8_t> clGhostBook::mSerialize(const stData& aData) {
  std::vector<uint8_t> out(cMAGIC, cMAGIC + 4);
  out.push_back(cVERSION);
  out.push_back(aData.pShowGhosts ? 0 : cFLAG_HIDDEN);
  putU16(out, uint32_t(std::min(aData.pBest.size(), cMAX_ENTRIES)));
  size_t n = 0;
  for (const auto& [stage, run] : aData.pBest) {
    if (n++ >= cMAX_ENTRIES) break;
    const std::vector<uint8_t> packed = run.mPack();
    putU32(out, uint32_t(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  // The checksum covers the header and the runs, so it has to be appended last.
  putU32(out, crcOf(out.data(), out.size()));
  return out;
}

std::optional<clGhostBook::stData> clGhostBook::mParse(const std::vector<uint8_t>& aBytes,
                                                       std::string* aError) {
  auto refuse = [&](const std::string& aWhy) -> std::optional<stData> {
    if (aError) *aError = aWhy;
    return std::nullopt;
  };
  const size_t size = aBytes.size();
  // Twelve bytes are an empty book: 8 of header and 4 of checksum. Testing this first keeps the
  // fixed offsets and size - 4 below inside the buffer.
  if (size < 12 || !std::equal(cMAGIC, cMAGIC + 4, aBytes.begin())) return refuse("not a ghosts file");
  if (aBytes[4] != cVERSION) return refuse("a ghosts file of version " + std::to_string(aBytes[4]));
  if (size > cMAX_FILE_BYTES) return refuse("the file is too big");
  if (crcOf(aBytes.data(), size - 4) != getU32(aBytes.data() + size - 4))
    return refuse("its checksum is wrong");
  const uint8_t flags = aBytes[5];
  if (flags & ~cFLAG_HIDDEN) return refuse("unknown flags");
  const size_t count = size_t(aBytes[6]) | size_t(aBytes[7]) << 8;
  if (count > cMAX_ENTRIES) return refuse("too many ghosts");
  stData data;
  data.pShowGhosts = !(flags & cFLAG_HIDDEN);
  size_t at = 8;
  const size_t end = size - 4;
  for (size_t i = 0; i < count; ++i) {
    // at starts at 8, no greater than end, and moves on by checked amounts, so this unsigned
    // difference cannot wrap.
    if (end - at < 4) return refuse("a ghost is cut short");
    const size_t length = getU32(aBytes.data() + at);
    at += 4;
    if (length > cMAX_RUN_BYTES || length > end - at) return refuse("a ghost is cut short");
    std::string why;
    auto run = clGhostRun::mUnpack(aBytes.data() + at, length, &why);
    if (!run) return refuse("ghost " + std::to_string(i + 1) + ": " + why);
    if (!run->pWon || run->pSamples.empty())
      return refuse("ghost " + std::to_string(i + 1) + " is no victory");
    // emplace leaves the map alone when the stage is already present, and that refuses the file.
    if (!data.pBest.emplace(run->pStage, std::move(*run)).second) return refuse("two ghosts for one stage");
    at += length;
  }
  if (at != end) return refuse("bytes follow the last ghost");
  return data;
}

void clGhostBook::mLoad() {
  pData = {};
  if (!engine::files::exists(pPath)) return;
  std::string why;
  auto bytes = engine::files::readBytes(pPath, cMAX_FILE_BYTES, &why);
  std::optional<stData> data;
  // why carries the reason of whichever step failed, reading or parsing, into the warning below.
  if (bytes) data = mParse(*bytes, &why);
  if (data) {
    pData = std::move(*data);
    return;
  }
  std::string keptError;
  const std::string kept = engine::files::keepAside(pPath, &keptError);
  engine::log("WARNING: clGhostBook -> " + pPath + " cannot be read (" + why +
              "): " + (kept.empty() ? "it could not be kept aside (" + keptError + ")" : "kept as " + kept) +
              "; the game goes on without ghosts");
  // The damaged file stays out of the way of the next save.
  if (!kept.empty()) engine::files::remove(pPath);
}

bool clGhostBook::mSave() {
  std::string why;
  if (engine::files::writeAtomic(pPath, mSerialize(pData), &why)) return true;
  engine::log("clGhostBook::mSave -> Exception: " + why);
  return false;
}
