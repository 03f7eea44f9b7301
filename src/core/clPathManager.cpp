/*
 * Loads a stage's path file, shuffles the order of its paths and hands out the nodes of one at
 * random. Text goes through mParse, which fills pPath by way of mParseFloat, and
 * mBuildPathListIndex then makes pPathIndexList, a list of positions in pPath. Reading appends, so
 * pPath has to be emptied by onStart or mReset before another stage is loaded, or the paths of
 * both stages stay in the draw. The index list has to be built after each read, because
 * mGetLevelPath draws from that list and not from pPath.
 */
#include "src/core/clPathManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"

void clPathManager::onCreate() { clGameRefs::pPathManager = this; }

void clPathManager::onStart() {
  pIndex = 0;
  pPath.clear();
}

void clPathManager::mLoadLevelPath() {
  mReadFilePath();
  mBuildPathListIndex();
}

// The result is dropped here: a missing file is logged and leaves pPath as it was, and
// mLoadLevelPath still builds the index list from it.
void clPathManager::mReadFilePath() { mReadFilePath(clGameData::pStage.pNumber); }

bool clPathManager::mReadFilePath(int aStage) {
  std::string resource = mGetPathResource(aStage);
  auto text = engine::resources::loadText(resource);
  if (!text) {
    engine::log("ERROR: clPathManager.mReadFilePath -> no path file " + resource);
    return false;
  }
  mParse(*text, pPath);
  return true;
}

void clPathManager::mBuildPathListIndex() {
  pPathIndexList.assign(pPath.size(), 0);
  std::vector<int> pool;
  for (int i = 0; i < int(pPath.size()); ++i) pool.push_back(i);
  engine::random::reseedFromClock();
  // Each slot takes a random path still in the pool; the last one fills its place, so a draw
  // costs no shifting and the whole list is linear in the number of paths.
  size_t slot = 0;
  // With paths 0, 1, 2 and a first draw at position 0, slot 0 gets path 0 and the pool becomes 2,
  // 1. Drawing the last position copies it onto itself before it is popped.
  while (!pool.empty()) {
    size_t at = size_t(engine::random::range(0, int(pool.size())));
    pPathIndexList[slot++] = pool[at];
    pool[at] = pool.back();
    pool.pop_back();
  }
}

void clPathManager::mGetLevelPath(std::vector<engine::Vector3>& aPath) {
  if (pPathIndexList.empty()) {
    engine::log("ERROR: clPathManager.mGetLevelPath -> the stage has no race path");
    return;
  }
  int r = engine::random::range(0, int(pPathIndexList.size()));
  pIndex = r;
  int p = pPathIndexList[size_t(r)];
  // mReset empties pPath but keeps the index list, so an entry can point past the end. It falls
  // back to path 0, and with no paths left the next line returns with aPath unchanged.
  if (p < 0 || p >= int(pPath.size())) p = 0;
  if (pPath.empty()) return;
  for (const engine::Vector2& n : pPath[size_t(p)].pNodes) aPath.push_back({n.x, 0.0f, n.y});
}

void clPathManager::mReset() {
  pIndex = 0;
  pPath.clear();
}

std::string clPathManager::mGetPathResource(int aStage) {
  return std::string("Paths/Path_") + (aStage <= 9 ? "0" : "") + std::to_string(aStage);
}

void clPathManager::mParse(std::string_view aText, std::vector<stPath>& aPaths) {
  bool started = false;
  size_t begin = 0;
  for (size_t cr = aText.find('\r'); cr != std::string_view::npos;
       begin = cr + 1, cr = aText.find('\r', begin)) {
    std::string record;
    // In text with CR LF line ends the line feed lands at the front of the following record, so
    // "*\r\n1;2\r\n" yields the records "*" and "1;2".
    for (char c : aText.substr(begin, cr - begin))
      if (c != '\n') record += c;
    // A star anywhere in the record counts, so "1;2*" opens a path and its numbers are not read.
    if (record.find('*') != std::string::npos) {
      aPaths.emplace_back();
      started = true;
      continue;
    }
    if (record.find_first_not_of(" \t") == std::string::npos) continue;  // a blank line
    // The first semicolon splits the record: "1;2;3" leaves "2;3" for y, which does not parse and
    // becomes 0.
    size_t semi = record.find(';');
    if (!started || semi == std::string::npos) {
      engine::log("WARNING: clPathManager.mParse -> skipped the record '" + record + "'" +
                  (started ? " (no ';')" : " (before the first '*')"));
      continue;
    }
    float x = 0, y = 0;
    if (!mParseFloat(std::string_view(record).substr(0, semi), x)) x = 0;
    if (!mParseFloat(std::string_view(record).substr(semi + 1), y)) y = 0;
    // A node gets here only after a star in this same text, so back() exists and is never a path
    // that aPaths held before the call.
    aPaths.back().pNodes.push_back({x, y});
  }
}

// Takes off white space and one sign, handles the two word values, then copies the number without
// its commas into a plain string for conversion. "(1,234.5)" becomes "1234.5" and gives -1234.5.
// aValue is written only on success.
bool clPathManager::mParseFloat(std::string_view aText, float& aValue) {
  auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t b = 0, e = aText.size();
  while (b < e && white(aText[b])) ++b;
  while (e > b && white(aText[e - 1])) --e;
  std::string_view s = aText.substr(b, e - b);
  // White space may stand between the number and a trailing sign or the closing parenthesis
  // ("4 -", "(3.5 )"), never after a leading sign or the opening parenthesis.
  auto trimBack = [&](std::string_view v) {
    while (!v.empty() && white(v.back())) v.remove_suffix(1);
    return v;
  };
  bool negative = false;
  // Parentheses exclude a further sign: "(-3)" leaves "-3", where the digit scan stops at once and
  // the text is refused. "()" fails for want of digits.
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negative = true;
    s = trimBack(s.substr(1, s.size() - 2));
  } else if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s = s.substr(1);
  } else if (!s.empty() && (s.back() == '-' || s.back() == '+')) {
    negative = s.back() == '-';
    s = trimBack(s.substr(0, s.size() - 1));
  }
  auto lowerEquals = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The second text must be given in lower case. The cast matters because std::tolower is
    // undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
  };
  if (lowerEquals(s, "infinity")) {
    aValue = negative ? -INFINITY : INFINITY;
    return true;
  }
  if (lowerEquals(s, "nan")) {
    aValue = NAN;
    return true;
  }
  std::string clean;
  size_t i = 0;
  bool digits = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      clean += c;
      // Group sizes are not checked, so "1,2,3" reads as 123, but a comma before the first digit
      // ends the scan and ",5" is refused.
      digits = true;
    } else if (c == ',' && digits) {
      // a group separator: dropped
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    clean += '.';
    for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
      clean += s[i];
      digits = true;
    }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
    bool expDigits = false;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
      clean += s[i];
      expDigits = true;
    }
    if (!expDigits) return false;
  }
  // Anything left over refuses the whole text, such as "12abc" or the second sign of "-5-".
  if (i != s.size()) return false;
  // Straight to the nearest float: through a double, a value half-way between two floats after
  // the double's own rounding would round a second time.
  float v = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), v);
  if (ec == std::errc::result_out_of_range || end != clean.data() + clean.size())
    v = std::strtof(clean.c_str(), nullptr);  // beyond a float: infinity, or 0 below the least one
#else
  v = std::strtof(clean.c_str(), nullptr);
#endif
  aValue = negative ? -v : v;
  return true;
}
