/*
 * Turns a recorded run into the text of a challenge link and back. Encoding packs the run,
 * compresses it and spells the bytes in the URL form of base64. Decoding undoes those steps in
 * reverse, with checks between them, and the first check that fails sets the player's message and
 * ends the read. A command-line argument is first sorted into link text or file name, and both
 * routes end in the same decoder.
 */
#include "src/race/clChallengeLink.h"

#include <cctype>

#include "engine/platform/Deflate.h"
#include "engine/platform/Files.h"

namespace {
const char cALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Answers -1 for a character outside the alphabet, '=' padding included; mDecode and
// mDecodeArgument use that as their character test.
int digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Text of nothing but whitespace comes back empty. The casts are needed because std::isspace is
// undefined for negative char values.
std::string trimmed(const std::string& aText) {
  size_t b = 0, e = aText.size();
  while (b < e && std::isspace(static_cast<unsigned char>(aText[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(aText[e - 1]))) --e;
  return aText.substr(b, e - b);
}

bool looksLikeLink(const std::string& aText) {
  return aText.rfind("http://", 0) == 0 || aText.rfind("https://", 0) == 0 ||
         aText.rfind("file://", 0) == 0 || aText.rfind("#", 0) == 0 ||
         aText.rfind(clChallengeLink::cFRAGMENT_KEY, 0) == 0;
}
}  // namespace

std::string clChallengeLink::mBase64Url(const std::vector<uint8_t>& aBytes) {
  std::string out;
  // Four digits per three bytes, rounded up: 1 byte needs 2 digits, 2 bytes need 3, 3 bytes need
  // 4.
  out.reserve((aBytes.size() * 4 + 2) / 3);
  size_t i = 0;
  for (; i + 3 <= aBytes.size(); i += 3) {
    const uint32_t v = uint32_t(aBytes[i]) << 16 | uint32_t(aBytes[i + 1]) << 8 | aBytes[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += cALPHABET[(v >> s) & 63];
  }
  // One or two bytes left over become two or three digits. The spare low bits of the last digit
  // stay zero, which mFromBase64Url insists on.
  if (const size_t rest = aBytes.size() - i; rest > 0) {
    uint32_t v = uint32_t(aBytes[i]) << 16;
    if (rest == 2) v |= uint32_t(aBytes[i + 1]) << 8;
    out += cALPHABET[(v >> 18) & 63];
    out += cALPHABET[(v >> 12) & 63];
    if (rest == 2) out += cALPHABET[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::vector<uint8_t>> clChallengeLink::mFromBase64Url(const std::string& aText) {
  if (aText.size() % 4 == 1) return std::nullopt;  // no whole byte ends there
  std::vector<uint8_t> out;
  out.reserve(aText.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : aText) {
    const int d = digit(c);
    if (d < 0) return std::nullopt;
    acc = (acc << 6) | uint32_t(d);
    bits += 6;
    // After each byte fewer than 8 bits stay in acc, so it cannot overflow. "QUI" has the digits
    // 16, 20, 8: 16 * 64 + 20 = 1044 gives byte 65 and leaves 4, then 4 * 64 + 8 = 264 gives byte
    // 66 and leaves 0.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(uint8_t(acc >> bits));
      acc &= (1u << bits) - 1;
    }
  }
  if (acc != 0) return std::nullopt;  // the unused low bits of the last digit are zero
  return out;
}

std::string clChallengeLink::mEncode(const clGhostRun& aRun) {
  const std::vector<uint8_t> packed = aRun.mPack();
  return mBase64Url(engine::deflate::compress(packed.data(), packed.size()));
}

std::string clChallengeLink::mLink(const clGhostRun& aRun, const std::string& aPage) {
  std::string page = aPage.empty() ? cPAGE_ADDRESS : aPage;
  // A fragment already on the page's address is cut off, because mDecode takes everything after
  // the first '#'.
  if (size_t hash = page.find('#'); hash != std::string::npos) page.resize(hash);
  return page + "#" + cFRAGMENT_KEY + mEncode(aRun);
}

std::optional<clGhostRun> clChallengeLink::mDecode(const std::string& aText, int aStageCount,
                                                   std::string* aMessage) {
  auto refuse = [&](const std::string& aWhy) -> std::optional<clGhostRun> {
    if (aMessage) *aMessage = aWhy;
    return std::nullopt;
  };
  if (aText.size() > cMAX_LINK_CHARS) return refuse("the challenge link is too long");
  std::string value = trimmed(aText);
  if (size_t hash = value.find('#'); hash != std::string::npos) value = value.substr(hash + 1);
  // The fragment may hold other keys beside ours (key=value&...).
  if (size_t key = value.find(cFRAGMENT_KEY); key != std::string::npos) {
    // "x=1&challenge=abc&y=2" leaves "abc". Without the key the text stays whole, so a bare value
    // works too.
    value = value.substr(key + cFRAGMENT_KEY.size());
    if (size_t amp = value.find('&'); amp != std::string::npos) value.resize(amp);
  }
  if (value.empty()) return refuse("the challenge link holds no run");
  // Tested ahead of mFromBase64Url, so that a foreign character gets a different message from a
  // value that was cut short.
  for (char c : value)
    if (digit(c) < 0) return refuse("the challenge link is damaged (it is not base64url)");
  auto bytes = mFromBase64Url(value);
  if (!bytes) return refuse("the challenge link is damaged or cut short");
  std::string why;
  auto packed = engine::deflate::decompress(bytes->data(), bytes->size(), cMAX_RUN_BYTES, &why);
  if (!packed) {
    // The wording of the decompressor's reason only selects the message; the link is refused
    // either way.
    if (why.find("too big") != std::string::npos) return refuse("the challenge link holds too much");
    return refuse("the challenge link is damaged or cut short");
  }
  // The first byte is compared before unpacking so that a version mismatch gets its own message.
  if (!packed->empty() && (*packed)[0] != clGhostRun::cVERSION)
    return refuse("the challenge link was made by another version of the game");
  auto run = clGhostRun::mUnpack(packed->data(), packed->size(), &why);
  if (!run) return refuse("the challenge link is damaged (" + why + ")");
  if (run->pSamples.empty()) return refuse("the challenge link holds an empty run");
  // pStage counts from 0 and the message from 1: with 10 stages, pStage 10 is refused as stage 11.
  if (aStageCount > 0 && run->pStage >= aStageCount)
    return refuse("the challenge link is for stage " + std::to_string(run->pStage + 1) +
                  ", which this game does not have");
  return run;
}

std::optional<clGhostRun> clChallengeLink::mDecodeArgument(const std::string& aArgument, int aStageCount,
                                                           std::string* aMessage) {
  const std::string text = trimmed(aArgument);
  // A bare value and a plain file name can look alike, so an existing file of that name wins. A
  // name with a dot, such as "run.txt", is never bare.
  bool bare = !text.empty();
  for (char c : text) bare = bare && digit(c) >= 0;
  if (looksLikeLink(text) || (bare && !engine::files::exists(text)))
    return mDecode(text, aStageCount, aMessage);
  std::string why;
  auto file = engine::files::readText(text, cMAX_LINK_CHARS + 64, &why);
  if (!file) {
    if (aMessage) *aMessage = "cannot read the challenge file " + text + ": " + why;
    return std::nullopt;
  }
  return mDecode(*file, aStageCount, aMessage);
}
