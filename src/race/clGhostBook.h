#pragma once
// The ghosts the game keeps: the best victory on each stage, and whether ghosts are shown, in
// the file "ghosts.dat" of the data folder; and, for this run of the game only, a friend's run
// from a challenge link. The file is read as outside input: a damaged one is kept aside
// ("ghosts.dat.bad") and the game goes on without ghosts; it is rewritten whole, atomically,
// after every change.
//
// File layout (little-endian):
//   "QVGH" · u8 version (1) · u8 flags (bit 0: ghosts hidden; other bits zero) · u16 count N
//   (at most cMAX_ENTRIES) · N times { u32 length (at most cMAX_RUN_BYTES) · the packed run
//   (clGhostRun::mPack) } · u32 CRC-32 of everything before it.
// Each run is a victory; the runs come in the order of their stages, one per stage.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/race/clGhostRun.h"

class clGhostBook {
 public:
  inline static const std::string cFILE_NAME = "ghosts.dat";
  static constexpr uint8_t cVERSION = 1;
  static constexpr size_t cMAX_ENTRIES = 64;
  static constexpr size_t cMAX_RUN_BYTES = 48 * 1024;
  static constexpr size_t cMAX_FILE_BYTES = 12 + cMAX_ENTRIES * (4 + cMAX_RUN_BYTES);

  struct stData {
    bool pShowGhosts = true;
    std::map<int, clGhostRun> pBest;  // by stage
    bool operator==(const stData&) const = default;
  };

  // The book of the current data folder, read from its file the first time (and again when the
  // data folder changes).
  static clGhostBook& mGet();
  // Forgets the book and the challenge (a fresh process has neither).
  static void mDrop();

  // The best victory on stage aStage, or null.
  const clGhostRun* mBest(int aStage) const;
  // Keeps aRun as its stage's best when it is a victory faster than the best kept (or the first),
  // and saves. True when it became the best.
  bool mOffer(const clGhostRun& aRun);
  bool mShowGhosts() const { return pData.pShowGhosts; }
  void mSetShowGhosts(bool aShow);  // saves

  // The friend's run this game was started with (--challenge or the page's fragment).
  static void mSetChallenge(std::optional<clGhostRun> aRun);
  static const clGhostRun* mChallenge();
  // Why the link this game was started with cannot be raced (shown once over the main menu).
  static void mSetChallengeProblem(const std::string& aWhy);
  static std::string mTakeChallengeProblem();  // and forgets it

  const std::string& mPath() const { return pPath; }
  const stData& mData() const { return pData; }

  static std::vector<uint8_t> mSerialize(const stData& aData);
  // Empty, with *aError, for bytes that are not a ghosts file this game wrote.
  static std::optional<stData> mParse(const std::vector<uint8_t>& aBytes, std::string* aError = nullptr);

 private:
  void mLoad();
  bool mSave();

  std::string pPath;
  stData pData;
};
