#pragma once
// The news feed: advertises the maker's other games. Downloads a small catalogue
// ("newsinfo.dat") from the address given by --news-url, then the video of one catalogue entry
// at a time ("video.mp4"), and remembers in "newsdata.dat" which entry it is at and whether that
// entry was shown. All three files live in the state folder. Without an address the loader makes
// no news manager and the feed stays off.
//
// The catalogue comes from the network: a damaged one is logged and the feed stops for the run;
// only http and https addresses are ever fetched (the scene layer's download refuses others).
//
// Files (little-endian):
//   newsinfo.dat  entries to the end of the file, each an int32 app id and four strings (name,
//                 video address, the other platform's store address, this game's store address);
//                 a string is its byte length in 7-bit groups, low group first, high bit = more
//                 follows, then that many UTF-8 bytes; read trimmed of surrounding white space.
//   newsdata.dat  11 bytes: int32 version, int32 entry index, then one byte each for catalogue
//                 downloaded, video downloaded, entry shown.
//   newsfeed.jpg  the current entry's picture, fetched from beside its video (same address, ".jpg"),
//                 kept only when it is a picture; the news popup shows it.
//
//   { "name": "NewsManager", "components": [{ "type": "clNewsManager" }] }
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/scene/SceneObject.h"

class clMenuPositionComponent;

class clNewsManager : public engine::Component {
 public:
  static constexpr int32_t cDATA_VERSION = 1;
  inline static const std::string cDATA_FILENAME = "newsdata.dat";
  inline static const std::string cINFO_FILENAME = "newsinfo.dat";
  inline static const std::string cVIDEO_FILENAME = "video.mp4";
  inline static const std::string cPICTURE_FILENAME = "newsfeed.jpg";
  // The launch setting that holds the catalogue's address (--news-url); empty: no feed.
  inline static const std::string cURL_SETTING = "news-url";
  static constexpr int cRESULT_OK = 0;
  static constexpr int cRESULT_NO_CONNECTION = 1;
  static constexpr int cRESULT_USER_CANCEL = 2;
  static constexpr int cRESULT_ERROR_MISC = 3;
  // Largest catalogue accepted; a video may take the download's own limit.
  static constexpr size_t cMAX_INFO_BYTES = size_t(1) << 20;
  static constexpr size_t cMAX_PICTURE_BYTES = size_t(8) << 20;
  // The largest picture shown: the popup draws it a few hundred pixels across.
  static constexpr int cMAX_PICTURE_SIDE = 2048;
  static constexpr uint64_t cMAX_PICTURE_PIXELS = uint64_t(2048) * 2048;
  // The largest side kept in memory for the popup (twice its 512-pixel frame): a larger picture
  // is halved until it fits, once, beside the frame.
  static constexpr int cSHOWN_PICTURE_SIDE = 1024;

  enum enPrgCtrl { Null = 0, Analize = 1, Idle = 2, Download = 3, Resolver = 4, Show = 5, Ready = 6 };
  enum class enDownType { Null = 0, Info = 1, Video = 2 };
  enum class enNewsCtrl { Null = 0, Initiate = 1, Show = 2, Hide = 3 };

  class clData {
   public:
    int32_t pVersion = cDATA_VERSION;
    int32_t pEntryIdx = 0;
    bool pInfo = false;   // the catalogue has been downloaded
    bool pVideo = false;  // the current entry's video has been downloaded
    bool pShown = false;  // the current entry has been shown
  };
  struct stEntry {
    int32_t pAppID = 0;
    std::string pName;     // game title
    std::string pURL;      // the entry's video
    std::string pIOS;      // store address on the other mobile platform
    std::string pAndroid;  // store address this game opens
    bool operator==(const stEntry&) const = default;
  };
  struct stNews {
    enNewsCtrl pCtrl = enNewsCtrl::Null;
    float pTime = 0;
  };

  enPrgCtrl pPrgCtrl = Null;
  std::unique_ptr<clData> pData = std::make_unique<clData>();
  enDownType pDownType = enDownType::Null;
  std::string pDataFile, pInfoFile, pVideoFile;
  std::vector<stEntry> pEntryList;
  stNews pNews;
  std::string pStoreURL;
  std::string pInfoURL;                         // the catalogue's address, from the launch setting
  engine::Ref<engine::SceneObject> pNewsfeed;   // the presenter
  engine::Ref<clMenuPositionComponent> pPivot;  // configured

  // The catalogue address the command line gave, or empty.
  static std::string mConfiguredURL();

  bool mItsReady() const { return pPrgCtrl == Ready; }
  // Whether the current entry can be offered; then pStoreURL is its store address.
  bool mCanShow();
  void mShow();
  const std::string& mGetVideoFilePath() const { return pVideoFile; }
  std::string mGetGameTitle() const;
  // The current entry's picture, decoded once on a worker (from this run's download, or from the
  // file an earlier run kept); the popup waits for it without holding a frame. Empty inside when
  // there is none or it does not decode within the bounds above.
  std::shared_future<std::shared_ptr<const engine::Image>> mPicture();
  static std::shared_ptr<const engine::Image> mDecodePicture(const std::vector<uint8_t>& aBytes);
  void mNextEntry();
  void mShowNews();
  void mHideNews();

  // --- the files ------------------------------------------------------------------------------
  bool mLoadData();
  bool mSaveData();
  bool mLoadInfo();
  void mResetData();
  // Appends the catalogue's entries to aOut as they are read; false (and why) at a damaged one.
  static bool mParseInfo(const std::vector<uint8_t>& aBytes, std::vector<stEntry>& aOut, std::string* aError);
  static std::vector<uint8_t> mEncodeInfo(const std::vector<stEntry>& aEntries);
  static std::vector<uint8_t> mEncodeData(const clData& aData);
  // Where an entry's picture lives: beside its video, "/v/12.mp4" -> "/v/12.jpg".
  static std::string mPictureURL(const std::string& aVideoURL);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  bool mEntryInCatalogue() const;
  void mInitiate();
  void mAnalize();
  void mResolver();
  void mDownloadFile(const std::string& aURL, const std::string& aSavePath);
  void mDownloadPictureThenVideo(const std::string& aVideoURL);
  void mDownloadFileCallback(int aResult);
  void mNewsfeed();
  static std::shared_future<std::shared_ptr<const engine::Image>> mReadyPicture(
      std::shared_ptr<const engine::Image> aImage);
  std::shared_future<std::shared_ptr<const engine::Image>> pPicture;
  bool pLoggedInvalidEntry = false;  // the invalid-index line is written once per run
};
