/*
 * Turns the racer's uneven frames into evenly timed, quantised samples, reads poses back between
 * them, and converts a run to bytes and back. The recorder works in the order mBegin, mAddFrame
 * for the frames, mFinish, and yields a clGhostRun that mPoseAt can replay or mPack can write.
 * mPack and mUnpack share one field order and the same limits, so a change to either needs the
 * matching change in the other. Reading stops at the first thing it does not accept and returns no
 * partial run.
 */
#include "src/race/clGhostRun.h"

#include <algorithm>
#include <cmath>

namespace {
// In degrees. mQuantise clamps to it and mUnpack refuses beyond it, so a recorded heading stays
// within what can be read back.
constexpr float cMAX_HEADING = 720.0f;

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
void putVarint(std::vector<uint8_t>& aOut, uint64_t aValue) {
  while (aValue >= 0x80) {
    aOut.push_back(uint8_t(aValue | 0x80));
    aValue >>= 7;
  }
  aOut.push_back(uint8_t(aValue));
}
// Puts the sign in the lowest bit so that small changes of either sign stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. The shift by 63 gives all ones for a negative value, and unzigzag undoes the
// whole.
uint64_t zigzag(int64_t aValue) { return (uint64_t(aValue) << 1) ^ uint64_t(aValue >> 63); }
int64_t unzigzag(uint64_t aValue) { return int64_t(aValue >> 1) ^ -int64_t(aValue & 1); }

// A bounded reader of the packed bytes.
struct stReader {
  const uint8_t* pData;
  size_t pSize;
  size_t pAt = 0;
  bool pFailed = false;

  // Past the end it returns 0 and sets pFailed, which is not cleared again, so a caller can read
  // several fields and test once.
  uint8_t mByte() {
    if (pAt >= pSize) {
      pFailed = true;
      return 0;
    }
    return pData[pAt++];
  }
  // The shortest form only, at most ten bytes: a longer or padded varint is refused, so that
  // every value has one spelling.
  uint64_t mVarint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = mByte();
      // A zero byte after the first adds nothing (80 00 would be a second spelling of 0). At shift
      // 63 a single bit of the value is left, so a tenth byte above 1 would not fit.
      if (pFailed || (shift > 0 && b == 0) || (shift == 63 && b > 1)) {
        pFailed = true;
        return 0;
      }
      v |= uint64_t(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    pFailed = true;
    return 0;
  }
};

std::nullopt_t refuse(std::string* aError, const std::string& aWhy) {
  if (aError) *aError = aWhy;
  return std::nullopt;
}

// With a step of 1/16, 3.3 gives 52.8, rounded to 53, which reads back as 3.3125. The clamp comes
// before the cast because converting a double outside the range of int32_t is undefined.
int32_t quantise(float aValue, float aStep, int32_t aLimit) {
  if (!std::isfinite(aValue)) return 0;
  const double q = std::round(double(aValue) / double(aStep));
  return int32_t(std::clamp(q, double(-aLimit), double(aLimit)));
}
}  // namespace

// --- the run --------------------------------------------------------------------------------------

float clGhostRun::mDuration() const {
  // The samples enclose one interval fewer than their number: 41 samples cover 2 seconds.
  return pSamples.empty() ? 0.0f : float(pSamples.size() - 1) / cSAMPLE_RATE;
}

clGhostRun::stSample clGhostRun::mQuantise(engine::Vector3 aPosition, float aHeading) {
  return {quantise(aPosition.x, cPOSITION_STEP, cMAX_COORDINATE),
          quantise(aPosition.y, cPOSITION_STEP, cMAX_COORDINATE),
          quantise(aPosition.z, cPOSITION_STEP, cMAX_COORDINATE),
          quantise(aHeading, cHEADING_STEP, int32_t(cMAX_HEADING / cHEADING_STEP))};
}

clGhostRun::stPose clGhostRun::mPose(const stSample& aSample) {
  return {{float(aSample.pX) * cPOSITION_STEP, float(aSample.pY) * cPOSITION_STEP,
           float(aSample.pZ) * cPOSITION_STEP},
          float(aSample.pHeading) * cHEADING_STEP};
}

clGhostRun::stPose clGhostRun::mPoseAt(float aTime) const {
  if (pSamples.empty()) return {};
  const float at = std::isfinite(aTime) ? std::max(0.0f, aTime) * cSAMPLE_RATE : 0.0f;
  const size_t last = pSamples.size() - 1;
  // Leaving here keeps i + 1 inside the samples, covers a run of one sample, and keeps huge times
  // away from the cast to size_t.
  if (at >= float(last)) return mPose(pSamples[last]);
  const size_t i = size_t(at);
  // At 0.12 s, at is 2.4: the pose lies 0.4 of the way from sample 2 to sample 3.
  const float f = at - float(i);
  const stPose a = mPose(pSamples[i]), b = mPose(pSamples[i + 1]);
  return {a.pPosition + (b.pPosition - a.pPosition) * f, a.pHeading + (b.pHeading - a.pHeading) * f};
}

std::vector<uint8_t> clGhostRun::mPack() const {
  std::vector<uint8_t> out;
  out.reserve(16 + pSamples.size() * 2);
  out.push_back(cVERSION);
  // Stage, look, time and count are held to the limits mUnpack checks; a negative stage cast
  // unclamped would become a huge number.
  putVarint(out, uint64_t(std::clamp(pStage, 0, cMAX_STAGE)));
  putVarint(out, uint64_t(std::clamp(pLook, 0, cMAX_LOOK)));
  out.push_back(pWon ? 1 : 0);
  putVarint(out, std::min(pTimeMs, cMAX_RACE_TIME_MS));
  const size_t n = std::min(pSamples.size(), size_t(cMAX_SAMPLES));
  putVarint(out, n);
  // Coordinate by coordinate (all x, then all y, ...): each as its change from the sample before.
  for (int c = 0; c < 4; ++c) {
    // Starting from 0 for each coordinate, the first change carries the full value: x of 100, 103,
    // 103 gives 100, 3, 0, written as C8 01, 06, 00.
    int64_t prev = 0;
    for (size_t k = 0; k < n; ++k) {
      const stSample& s = pSamples[k];
      const int64_t v = c == 0 ? s.pX : c == 1 ? s.pY : c == 2 ? s.pZ : s.pHeading;
      putVarint(out, zigzag(v - prev));
      prev = v;
    }
  }
  return out;
}

std::optional<clGhostRun> clGhostRun::mUnpack(const uint8_t* aData, size_t aSize, std::string* aError) {
  stReader r{aData, aSize};
  clGhostRun run;
  const uint8_t version = r.mByte();
  if (r.pFailed) return refuse(aError, "the run is empty");
  if (version != cVERSION)
    return refuse(aError, "the run is of version " + std::to_string(version) + ", this game reads version " +
                              std::to_string(cVERSION));
  const uint64_t stage = r.mVarint();
  const uint64_t look = r.mVarint();
  const uint8_t outcome = r.mByte();
  const uint64_t time = r.mVarint();
  const uint64_t count = r.mVarint();
  // One test serves all the fields read above. It comes before the range checks because a failed
  // read yields 0, which they would accept.
  if (r.pFailed) return refuse(aError, "the run is cut short");
  if (stage > uint64_t(cMAX_STAGE)) return refuse(aError, "the run's stage is out of range");
  if (look > uint64_t(cMAX_LOOK)) return refuse(aError, "the run's look is out of range");
  if (outcome > 1) return refuse(aError, "the run's outcome is unknown");
  if (time > cMAX_RACE_TIME_MS) return refuse(aError, "the run's race time is out of range");
  // Has to precede the multiplication by four below, which a huge count would wrap round.
  if (count > uint64_t(cMAX_SAMPLES)) return refuse(aError, "the run holds too many samples");
  // Every sample takes four bytes at least: a count the bytes cannot hold is refused before
  // anything is made for it.
  if (count * 4 > uint64_t(aSize - r.pAt)) return refuse(aError, "the run is cut short");
  run.pStage = int(stage);
  run.pLook = int(look);
  run.pWon = outcome == 1;
  run.pTimeMs = uint32_t(time);
  run.pSamples.resize(size_t(count));
  const int64_t limit[4] = {cMAX_COORDINATE, cMAX_COORDINATE, cMAX_COORDINATE,
                            int64_t(cMAX_HEADING / cHEADING_STEP)};
  for (int c = 0; c < 4; ++c) {
    int64_t prev = 0;
    for (stSample& s : run.pSamples) {
      // Two neighbours that both lie within the limit differ by at most twice the limit, so the
      // bound on d turns down no valid change.
      const int64_t d = unzigzag(r.mVarint());
      if (r.pFailed) return refuse(aError, "the run is cut short");
      // Bounded values keep the sum far from overflow: each one is checked before the next.
      if (d > 2 * limit[c] || d < -2 * limit[c]) return refuse(aError, "a sample is off the course");
      prev += d;
      if (prev > limit[c] || prev < -limit[c]) return refuse(aError, "a sample is off the course");
      (c == 0 ? s.pX : c == 1 ? s.pY : c == 2 ? s.pZ : s.pHeading) = int32_t(prev);
    }
  }
  // Together with the shortest-form varints this leaves an accepted run exactly one packed form.
  if (r.pAt != aSize) return refuse(aError, "the run has bytes left over");
  return run;
}

// --- the recorder ---------------------------------------------------------------------------------

void clGhostRecorder::mBegin(int aStage, int aLook) {
  pRun = {};
  pRun.pStage = aStage;
  pRun.pLook = aLook;
  pRecording = true;
  // Keeps the new run's first frame from being interpolated with the last frame of the run before.
  pHasLast = false;
}

void clGhostRecorder::mAddFrame(float aTime, engine::Vector3 aPosition, float aHeading) {
  if (!pRecording || !std::isfinite(aTime)) return;
  auto sampleTime = [](size_t k) { return float(k) / clGhostRun::cSAMPLE_RATE; };
  // The first frame stands for every sample up to it; later samples lie between two frames.
  while (pRun.pSamples.size() < size_t(clGhostRun::cMAX_SAMPLES)) {
    const float t = sampleTime(pRun.pSamples.size());
    if (t > aTime) break;
    engine::Vector3 p = aPosition;
    float h = aHeading;
    if (pHasLast && aTime > pLastTime && t > pLastTime) {
      // With frames at 0.04 and 0.11 s, the samples due at 0.05 and 0.10 s lie 1/7 and 6/7 of the
      // way between them.
      const float f = (t - pLastTime) / (aTime - pLastTime);
      p = pLastPosition + (aPosition - pLastPosition) * f;
      h = pLastHeading + (aHeading - pLastHeading) * f;
    }
    pRun.pSamples.push_back(clGhostRun::mQuantise(p, h));
  }
  pHasLast = true;
  pLastTime = aTime;
  pLastPosition = aPosition;
  pLastHeading = aHeading;
}

// Returns a copy and keeps pRun, so mRun still shows the run until the next mBegin. The time is
// clamped, then rounded: 42.1234 s is stored as 42123 ms.
clGhostRun clGhostRecorder::mFinish(bool aWon, float aRaceTime) {
  pRecording = false;
  pRun.pWon = aWon;
  const float ms = std::isfinite(aRaceTime)
                       ? std::clamp(aRaceTime * 1000.0f, 0.0f, float(clGhostRun::cMAX_RACE_TIME_MS))
                       : 0.0f;
  pRun.pTimeMs = uint32_t(std::lround(ms));
  return pRun;
}
