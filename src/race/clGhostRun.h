#pragma once
// One recorded run of the player's racer: where it was and where it faced, twenty times a
// second from the start, with the stage, the look it wore, its race time and its outcome. The
// ghost of a later race follows it, and a challenge link carries it to a friend.
//
// In memory a sample holds quantised whole numbers (positions in 1/16 world units, the heading
// in whole degrees), so that what is saved, sent and replayed is the same run to the last bit.
// The packed form (mPack) writes the coordinates one after the other (every x, then every y,
// every z, every heading), each as its change from the sample before (zig-zag varints): a racer
// at a steady speed and heading repeats the same few bytes, which compress well.
//
// Packed layout (version 1), all varints unsigned LEB128 unless said:
//   u8 version (1) · varint stage (0-based) · varint look (product id) · u8 outcome (0 lost,
//   1 won) · varint race time in milliseconds · varint sample count N (at most cMAX_SAMPLES)
//   then N zig-zag changes of x, N of y, N of z and N of the heading.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

class clGhostRun {
 public:
  static constexpr uint8_t cVERSION = 1;
  static constexpr float cSAMPLE_RATE = 20.0f;                  // samples a second
  static constexpr float cPOSITION_STEP = 1.0f / 16.0f;         // world units per quantum
  static constexpr float cHEADING_STEP = 1.0f;                  // degrees per quantum
  static constexpr int cMAX_SAMPLES = 20 * 120;                 // two minutes: longer runs stop there
  static constexpr int32_t cMAX_COORDINATE = 1 << 21;           // +-131072 units: beyond, a sample is refused
  static constexpr uint32_t cMAX_RACE_TIME_MS = 3600u * 1000u;  // an hour
  static constexpr int cMAX_LOOK = 255;
  static constexpr int cMAX_STAGE = 9999;

  struct stSample {
    int32_t pX = 0, pY = 0, pZ = 0;  // 1/16 world units
    int32_t pHeading = 0;            // degrees, -720..720
    bool operator==(const stSample&) const = default;
  };
  // A place and a heading at one moment, in world units and degrees.
  struct stPose {
    engine::Vector3 pPosition;
    float pHeading = 0;
  };

  int pStage = 0;                  // pattern index (0 is the first stage)
  int pLook = 0;                   // the shop product the racer wore
  bool pWon = false;               // the run beat the rival
  uint32_t pTimeMs = 0;            // race time: start to the player's goal
  std::vector<stSample> pSamples;  // sample k is at k / cSAMPLE_RATE seconds after the start

  bool operator==(const clGhostRun&) const = default;

  float mRaceTime() const { return float(pTimeMs) / 1000.0f; }
  // Seconds the samples cover.
  float mDuration() const;
  // The pose at aTime seconds after the start, between the two samples around it; before the
  // first sample the first, after the last the last. An empty run gives a zero pose.
  stPose mPoseAt(float aTime) const;

  static stSample mQuantise(engine::Vector3 aPosition, float aHeading);
  static stPose mPose(const stSample& aSample);

  // The packed form described above.
  std::vector<uint8_t> mPack() const;
  // Reads a packed run from outside (a file, a link): bounded in what it makes, and empty with
  // *aError saying why for anything it does not accept (another version, a count beyond the
  // bounds, a sample far off the course, bytes missing or left over).
  static std::optional<clGhostRun> mUnpack(const uint8_t* aData, size_t aSize, std::string* aError = nullptr);
};

// Builds a run while a race goes: given the racer's pose every frame with the seconds since the
// start, it keeps one sample every 1/20 s, placed between the frames around that moment.
class clGhostRecorder {
 public:
  void mBegin(int aStage, int aLook);
  // The racer at aTime seconds after the start (times rise from frame to frame).
  void mAddFrame(float aTime, engine::Vector3 aPosition, float aHeading);
  // Ends the run with its outcome and race time, and gives it.
  clGhostRun mFinish(bool aWon, float aRaceTime);
  bool mRecording() const { return pRecording; }
  const clGhostRun& mRun() const { return pRun; }

 private:
  clGhostRun pRun;
  bool pRecording = false;
  bool pHasLast = false;
  float pLastTime = 0;
  engine::Vector3 pLastPosition;
  float pLastHeading = 0;
};
