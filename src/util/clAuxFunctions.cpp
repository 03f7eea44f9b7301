/*
 * Does small shared jobs in static functions that take what they need as arguments; what outlives
 * a call is the changeable network check address and the engine's global random generator, which
 * mGetNumberMixer reseeds. Private text helpers sit under the formatting: groupDigits places the
 * commas, and boxLines walks the lines from splitLines for both wrapping functions. The short form
 * of mFireParticle finds the playfield's folder and hands over to the one that takes a parent.
 */
#include "src/util/clAuxFunctions.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/WebDownload.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clPlayfield.h"

using engine::Vector3;

namespace {
constexpr float kDegPerRad = 57.29578f;

// Expects digits without a sign. A comma follows a digit when the number of digits still to come
// is a multiple of three: in "1234567" that is after the 1 (six left) and after the 4 (three
// left), but not after the 7, where none are left.
std::string groupDigits(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    const size_t left = n - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

// Gives one entry more than there are line feeds, so an empty text yields one empty line and a
// text ending in a line feed yields an empty last line.
std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = s.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(s.substr(start));
      break;
    }
    lines.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

// Breaks come only after a space, so a long word is never split and a line may run past
// aCharCount. With aCharCount 6, "one two three" passes the first space at count 4 and breaks at
// the second, at count 8, giving "one two " and "three".
std::string boxLines(int aCharCount, const std::string& aString, bool aReturnAtEnd) {
  std::string result;
  for (const std::string& line : splitLines(aString)) {
    int counter = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      result += line[i];
      // Characters are counted, not bytes: the continuation bytes of a UTF-8 sequence add nothing.
      if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++counter;
      // A space that ends the input line makes no break, as that would add an empty line.
      if (counter >= aCharCount - 1 && line[i] == ' ' && i != line.size() - 1) {
        result += '\n';
        counter = 0;
      }
    }
    if (aReturnAtEnd) result += '\n';
  }
  return result;
}
}  // namespace

// --- formatting and text ---------------------------------------------------------------------

std::string clAuxFunctions::mFormatValue(int aValue) {
  // Widened before the sign is dropped, because the lowest int has no positive counterpart in an
  // int.
  const long long v = aValue;
  std::string out = v < 0 ? "-" : "";
  out += groupDigits(std::to_string(v < 0 ? -v : v));
  return out;
}

// The sign comes from mFormatValue and so lands behind the dollar sign: -1234 becomes "$-1,234".
std::string clAuxFunctions::mFormatMoneyValue(int aValue) {
  std::string out = "$";
  out += mFormatValue(aValue);
  return out;
}

std::string clAuxFunctions::mFormatValue(int aValue, int aNumDigits) {
  if (aNumDigits < 2 || aNumDigits > 7) return std::to_string(aValue);
  const long long v = aValue;
  // The padding counts digits without the sign: 42 at width 5 becomes "00042" and then "00,042",
  // and -42 becomes "-00,042". A value with more digits than aNumDigits is not cut.
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(digits.size()) < aNumDigits)
    digits.insert(0, static_cast<size_t>(aNumDigits) - digits.size(), '0');
  // "00" and "000" carry no separator; the longer patterns group by thousands.
  std::string out = v < 0 ? "-" : "";
  out += aNumDigits >= 4 ? groupDigits(digits) : digits;
  return out;
}

std::string clAuxFunctions::mBoxStringAtCharCount(int aCharCount, const std::string& aString) {
  return boxLines(aCharCount, aString, true);
}

std::string clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount,
                                                                  const std::string& aString) {
  return boxLines(aCharCount, aString, false);
}

std::string clAuxFunctions::mReverseString(const std::string& aString) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < aString.size();) {
    size_t len = 1;
    const auto c = static_cast<unsigned char>(aString[i]);
    // The lead byte tells how many bytes the character takes; testing from the highest range down
    // lets each branch check just a lower bound.
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    // A sequence cut off at the end of the text is taken as far as it goes, which keeps i from
    // running past the end.
    len = std::min(len, aString.size() - i);
    chars.push_back(aString.substr(i, len));
    i += len;
  }
  std::string out;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
  return out;
}

// A text that begins with a space gives an empty result.
std::string clAuxFunctions::mRemoveCharsAfterSpaceInString(const std::string& aValue) {
  size_t sp = aValue.find(' ');
  return sp == std::string::npos ? aValue : aValue.substr(0, sp);
}

// Compares against powers of ten instead of dividing. Negative numbers meet the first test and
// give 1.
int clAuxFunctions::mGetNumberCount(int aNumber) {
  if (aNumber < 10) return 1;
  if (aNumber < 100) return 2;
  if (aNumber < 1000) return 3;
  if (aNumber <= 9999) return 4;
  if (aNumber <= 99999) return 5;
  if (aNumber <= 999999) return 6;
  if (aNumber <= 9999999) return 7;
  if (aNumber <= 99999999) return 8;
  if (aNumber < 1000000000) return 9;
  return 10;
}

std::string clAuxFunctions::mGetUniqueIdentifier() {
  engine::random::Generator gen = engine::random::Generator::fromClock();
  uint8_t b[16];
  for (int i = 0; i < 16; i += 4) {
    uint32_t r = gen.nextU32();
    // Each 32-bit draw fills four bytes, lowest byte first.
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
  }
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4 (random)
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // Room for 32 digits, 4 hyphens and the closing zero.
  char out[37];
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  return out;
}

// --- platform and storage --------------------------------------------------------------------

std::string clAuxFunctions::mGetApplicationSavePath() { return engine::files::savePath(); }

bool clAuxFunctions::mIsMobile() { return false; }

const std::string clAuxFunctions::cNETWORK_CHECK_URL = "https://connectivitycheck.gstatic.com/generate_204";
// Must stay below cNETWORK_CHECK_URL: statics in one source file are initialised in order, and
// this one copies that string.
std::string clAuxFunctions::pNetworkCheckUrl = cNETWORK_CHECK_URL;
QUORVANE_PROCESS_STATE(pNetworkCheckUrl) {
  clAuxFunctions::pNetworkCheckUrl = clAuxFunctions::cNETWORK_CHECK_URL;
}

bool clAuxFunctions::mIsNetworkAvailable() {
  // A local copy, so the tighter limits set here apply to this request and leave the shared
  // settings alone.
  engine::DownloadSettings settings = engine::downloadSettings();
  settings.timeoutSeconds = 10;
  settings.connectTimeoutSeconds = 5;
  settings.maxBytes = 1u << 20;
  std::shared_ptr<engine::WebDownload> request = engine::WebDownload::start(pNetworkCheckUrl, settings);
  if (!request) return false;
  while (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Reached once the polling loop, which wakes every 5 ms, sees the request finished; the calling
  // thread is held until then.
  const long status = request->status();
  return request->error().empty() && status >= 200 && status < 299;
}

float clAuxFunctions::mGetiOSVersion() { return 0.0f; }

// Works in local time. With a start at 22:00, 1800 s of run time and offset 0, the moment is 22:30
// and the result is 5400 s.
std::chrono::seconds clAuxFunctions::mAvaliateTime24h(std::chrono::system_clock::time_point aStartDate,
                                                      int aOffset) {
  using namespace std::chrono;
  const auto runSeconds = static_cast<long long>(engine::time().unscaledTime);
  const system_clock::time_point now = aStartDate + seconds(runSeconds - aOffset);
  std::time_t startT = system_clock::to_time_t(aStartDate);
  std::time_t nowT = system_clock::to_time_t(now);
  std::tm start{}, cur{};
  localtime_r(&startT, &start);
  localtime_r(&nowT, &cur);
  std::tm midnight = start;
  // May give day 32 or the like; mktime carries it into the next month or year.
  midnight.tm_mday += 1;
  midnight.tm_hour = 0;
  midnight.tm_min = 0;
  midnight.tm_sec = 0;
  // Lets mktime work out whether daylight saving applies at that midnight, which can differ from
  // the start time on a changeover day.
  midnight.tm_isdst = -1;
  const system_clock::time_point midnightT = system_clock::from_time_t(std::mktime(&midnight));
  // Tested before subtracting, since a moment past midnight would give a negative remainder.
  if (cur.tm_mon != start.tm_mon || cur.tm_mday != start.tm_mday) return seconds(0);
  return duration_cast<seconds>(midnightT - now);
}

// --- scene objects ---------------------------------------------------------------------------

void clAuxFunctions::mSetLayerRecursively(engine::SceneObject& aObject, const std::string& aLayerName) {
  aObject.setLayerRecursively(engine::layers::nameToLayer(aLayerName));
}

engine::Transform* clAuxFunctions::mGetTransformParentByName(engine::Transform* aTransform,
                                                             const std::string& aName) {
  // The casts to unsigned char matter: tolower is undefined for negative values, which bytes of
  // non-ASCII names can be. An empty prefix matches any name.
  auto startsWithNoCase = [](const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) !=
          std::tolower(static_cast<unsigned char>(prefix[i])))
        return false;
    return true;
  };
  engine::Transform* t = aTransform;
  for (int examined = 0; t && examined < 99; ++examined, t = t->parent())
    if (startsWithNoCase(t->object().name(), aName)) return t;
  return nullptr;
}

// aObject itself is not added, entries already in aList stay, and a null aObject adds nothing.
void clAuxFunctions::mGetChildRecursive(std::vector<engine::SceneObject*>& aList,
                                        engine::SceneObject* aObject) {
  if (!aObject) return;
  for (engine::Transform* child : aObject->transform().children()) {
    aList.push_back(&child->object());
    mGetChildRecursive(aList, &child->object());
  }
}

void clAuxFunctions::mDeleteAllChildren(engine::Transform& aTransform) {
  // The children are gathered first so that destroy is never called while the child list is being
  // walked.
  std::vector<engine::SceneObject*> children;
  for (engine::Transform* child : aTransform.children()) children.push_back(&child->object());
  for (engine::SceneObject* child : children) engine::destroy(child);
}

void clAuxFunctions::mSetTextureOnSpriteRenderer(const engine::TexturePtr& tex,
                                                 engine::SpriteRenderer& spRenderer) {
  engine::MaterialPropertyBlock block;
  block.setTexture(tex);
  spRenderer.setPropertyBlock(block);
}

void clAuxFunctions::mLerpSpriteAlphaColor(engine::SpriteRenderer& aSpriteRenderer, float aSource,
                                           float aTarget, float aProgress) {
  aSpriteRenderer.color.a = engine::mathf::lerp(aSource, aTarget, aProgress);
}

bool clAuxFunctions::mRaycast(engine::Vector3 aPosition, float aDistance, engine::Vector3 aDirection,
                              int aLayerMask, bool aDraw) {
  (void)aDraw;  // the scene layer has no debug line drawing
  // The cast needs somewhere to put its result; callers learn just whether something was hit.
  engine::RaycastHit hit;
  return engine::physics::raycast(aPosition, aDirection, aDistance, static_cast<uint32_t>(aLayerMask), hit);
}

void clAuxFunctions::mFireParticle(const std::string& aParticle, engine::Vector3 aPosition) {
  // Stays null when there is no playfield, and the effect is then instantiated with a null parent.
  engine::Transform* folder = nullptr;
  if (clPlayfield* playfield = clGameRefs::pPlayfield.get())
    folder = playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE);
  mFireParticle(aParticle, folder, aPosition);
}

void clAuxFunctions::mFireParticle(const std::string& aParticle, engine::Transform* aParent,
                                   engine::Vector3 aPosition) {
  if (aParticle.empty()) return;
  engine::Ref<engine::SceneObject> fx =
      engine::instantiate(clGameDefs::cPARTICLE_PREFIX + aParticle, aParent);
  // An effect that can't be created is skipped silently, so callers get no sign of a wrong name.
  if (!fx) return;
  fx->setName(aParticle);
  fx->transform().setPosition(aPosition);
}

// --- vectors and angles ----------------------------------------------------------------------

bool clAuxFunctions::mIsApproximately(float aValueA, float aValueB, float aTolerance) {
  // With tolerance 0 even equal floats fail this strict test, whereas the vector version below
  // accepts equal vectors.
  return std::fabs(aValueA - aValueB) < aTolerance;
}

bool clAuxFunctions::mIsApproximately(Vector3 aValueA, Vector3 aValueB, float aTolerance) {
  return Vector3::distance(aValueA, aValueB) <= aTolerance;
}

// The cross product along N acts as the sine and the dot product as the cosine, so the lengths of
// A and B cancel out. N should be a unit vector perpendicular to both. From (1,0,0) to (0,1,0)
// about (0,0,1) gives 90; swapping A and B gives -90.
float clAuxFunctions::mAngleSigned(Vector3 A, Vector3 B, Vector3 N) {
  return std::atan2(Vector3::dot(N, Vector3::cross(A, B)), Vector3::dot(A, B)) * kDegPerRad;
}

// Height is ignored: each heading comes from x and z alone. deltaAngle is used because headings
// jump between 180 and -180: for 170 and -170 a plain subtraction gives 340, though the directions
// are 20 degrees apart.
float clAuxFunctions::mGetSignedAngleOn2DPlane(engine::Quaternion aRotationA, engine::Quaternion aRotationB) {
  const Vector3 a = aRotationA * Vector3::forward();
  const Vector3 b = aRotationB * Vector3::forward();
  const float headingA = std::atan2(a.x, a.z) * kDegPerRad;
  const float headingB = std::atan2(b.x, b.z) * kDegPerRad;
  return engine::mathf::deltaAngle(headingA, headingB);
}

float clAuxFunctions::mGetAngleFromVector3(Vector3 aForward) {
  const float angle = Vector3::angle(Vector3::forward(), aForward);
  // The angle itself has no side, so a direction to the left is counted the long way round:
  // (-1,0,0) measures 90 and returns 270.
  return Vector3::dot(aForward, Vector3::right()) < 0 ? 360.0f - angle : angle;
}

Vector3 clAuxFunctions::mLerp3Values(Vector3 aA, Vector3 aB, Vector3 aC, float aProgress) {
  if (aProgress < 0.5f) return Vector3::lerp(aA, aB, 2.0f * aProgress);
  return Vector3::lerp(aB, aC, 2.0f * (aProgress - 0.5f));
}

// The rotation acts about the origin, so the point is taken relative to the pivot and moved back
// afterwards.
Vector3 clAuxFunctions::mRotatePointAroundPivot(Vector3 aPoint, Vector3 aPivot, Vector3 aAngles) {
  return engine::Quaternion::euler(aAngles) * (aPoint - aPivot) + aPivot;
}

// Projects aCurrent on the line, so sideways distance doesn't count: from (0,0,0) to (10,0,0), the
// point (5,3,0) gives 50 / 100 = 0.5. The result is not clamped: below 0 lies before the source,
// above 1 past the destination. The two ends must differ, as their squared distance is the
// divisor.
float clAuxFunctions::mGetPercentageAlong(Vector3 aSource, Vector3 aDestination, Vector3 aCurrent) {
  const Vector3 ab = aDestination - aSource;
  return Vector3::dot(aCurrent - aSource, ab) / ab.sqrMagnitude();
}

Vector3 clAuxFunctions::mGetVectorDirection(Vector3 aFrom, Vector3 aTo) { return (aTo - aFrom).normalized(); }

float clAuxFunctions::mGetDistanceBetweenVectorsXZ(Vector3 aA, Vector3 aB) {
  // The vectors are passed by value, so flattening them leaves the caller's untouched.
  aA.y = 0;
  aB.y = 0;
  return Vector3::distance(aA, aB);
}

// aDistance is in world units, not a fraction, and isn't limited to the gap: 15 along a 10-unit
// gap ends 5 beyond aB, and a negative distance goes behind aA.
Vector3 clAuxFunctions::mLerpByDistance(Vector3 aA, Vector3 aB, float aDistance) {
  return aA + (aB - aA).normalized() * aDistance;
}

// --- lists -----------------------------------------------------------------------------------

void clAuxFunctions::mGetNumberMixer(std::vector<int>& aArray, int aMaxNumber) {
  // A negative maximum leaves the array and the global generator as they were.
  if (aMaxNumber < 0) return;
  std::vector<int> pool;
  pool.reserve(static_cast<size_t>(aMaxNumber) + 1);
  for (int i = 0; i <= aMaxNumber; ++i) pool.push_back(i);
  // Only ever grows: in a longer array the entries after aMaxNumber keep their old values.
  if (aArray.size() < pool.size()) aArray.resize(pool.size());
  engine::random::reseedFromClock();
  for (size_t i = 0; !pool.empty(); ++i) {
    int idx = engine::random::range(0, static_cast<int>(pool.size()));
    aArray[i] = pool[static_cast<size_t>(idx)];
    // Taking the drawn number out of the pool is what rules out repeats and ends the loop. With
    // aMaxNumber 3, drawing index 2 first stores 2 and leaves 0, 1 and 3.
    pool.erase(pool.begin() + idx);
  }
}
