#pragma once
// Challenge links: a friend's run in the fragment of the web page's address,
//   https://quorvane.org/play/#challenge=<base64url of the zlib stream of the packed run>
// so that opening it in a phone's browser races that run, and `--challenge` takes the same link
// (or a file holding it) on the desktop. The fragment never reaches a server.
//
// Reading one is reading outside input: the text, what it unpacks to and the run in it are all
// bounded, and anything that does not hold together gives a short message for the player and no
// run, never a crash or a long wait.
#include <optional>
#include <string>

#include "src/race/clGhostRun.h"

class clChallengeLink {
 public:
  // Where the game's web page lives; a link made in the page uses the page's own address.
  inline static const std::string cPAGE_ADDRESS = "https://quorvane.org/play/";
  inline static const std::string cFRAGMENT_KEY = "challenge=";
  static constexpr size_t cMAX_LINK_CHARS = 4096;      // longer text is refused unread
  static constexpr size_t cMAX_RUN_BYTES = 48 * 1024;  // what the fragment may unpack to
  static constexpr size_t cTARGET_LINK_CHARS = 2048;   // a 40 s race fits in this

  // The fragment's value for aRun (base64url, no padding).
  static std::string mEncode(const clGhostRun& aRun);
  // The whole link: aPage (the page's address, cPAGE_ADDRESS when empty) + "#challenge=" + value.
  static std::string mLink(const clGhostRun& aRun, const std::string& aPage = {});

  // Reads a link, a fragment ("#challenge=...", "challenge=...") or the bare value. aStageCount
  // (the stages this game has; 0 skips the check) refuses a run for a stage that does not exist.
  // Empty, with *aMessage a short line for the player, when the text is not a run this game can
  // race.
  static std::optional<clGhostRun> mDecode(const std::string& aText, int aStageCount, std::string* aMessage);

  // `--challenge LINK|FILE`: text that begins like a link or a fragment is read as one; anything
  // else names a file holding a link (at most cMAX_LINK_CHARS of it is read).
  static std::optional<clGhostRun> mDecodeArgument(const std::string& aArgument, int aStageCount,
                                                   std::string* aMessage);

  static std::string mBase64Url(const std::vector<uint8_t>& aBytes);
  static std::optional<std::vector<uint8_t>> mFromBase64Url(const std::string& aText);
};
