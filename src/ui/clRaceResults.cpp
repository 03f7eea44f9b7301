/*
 * Turns a race record into the texts, jar gauge and badge of a results screen, starting with the
 * last race taken; a row whose element is not configured is skipped.
 */
#include "src/ui/clRaceResults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string clRaceResults::mPlaceText(int aPlace) {
  switch (aPlace) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    default:
      return std::to_string(aPlace) + "th";
  }
}

std::string clRaceResults::mTimeText(float aSeconds) {
  // A negative time shows as "0.0 s".
  const double t = std::max(0.0, double(aSeconds));
  char buf[32];
  if (t < 60.0) {
    std::snprintf(buf, sizeof buf, "%.1f s", t);
  } else {
    const int minutes = int(t / 60.0);
    // The seconds are padded to four characters, so 62.5 gives "1:02.5" and not "1:2.5".
    std::snprintf(buf, sizeof buf, "%d:%04.1f", minutes, t - 60.0 * minutes);
  }
  return buf;
}

std::string clRaceResults::mJarText(int aTokens, int aPrice) {
  return std::to_string(std::max(0, aTokens)) + " / " + std::to_string(aPrice);
}

void clRaceResults::onStart() { mShow(clRaceOutcome::pLast); }

void clRaceResults::mShow(const clRaceOutcome::stRaceRecord& aRecord) {
  if (txtPlace) txtPlace->text = mPlaceText(aRecord.pPlace);
  if (txtTime) txtTime->text = mTimeText(aRecord.pTime);
  if (txtCoins) txtCoins->text = "+" + std::to_string(aRecord.pCoins);
  if (txtJar) txtJar->text = mJarText(aRecord.pJarTokens, aRecord.pJarPrice);
  // A price of 0 or less leaves the gauge empty instead of dividing by it; 12 tokens of 24 give
  // 0.5.
  if (gaugeJar)
    gaugeJar->SetValue(aRecord.pJarPrice > 0 ? float(aRecord.pJarTokens) / float(aRecord.pJarPrice) : 0.0f);
  if (newBest) newBest->setActive(aRecord.pNewBest);
}
