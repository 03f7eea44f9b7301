#pragma once
// Stateless helpers shared by the whole game:
//   formatting and text   numbers with group separators, word wrap, small string tools
//   platform and storage  the save folder, platform questions, network check, time left today
//   scene objects         layers, parent search, descendants, particles, arrows
//   vectors and angles    approximate equality, signed angles, headings, interpolation
//   lists                 random permutations and shuffles
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class clAuxFunctions {
 public:
  // --- formatting and text -------------------------------------------------------------------
  // aValue with ',' group separators and no decimals: 1234567 -> "1,234,567".
  static std::string mFormatValue(int aValue);
  static std::string mFormatMoneyValue(int aValue);  // "$" + mFormatValue
  // Zero-padded to aNumDigits (2..7) with the group separators of the patterns "00", "000",
  // "0,000", "00,000", "000,000", "0,000,000"; any other aNumDigits gives the plain number.
  static std::string mFormatValue(int aValue, int aNumDigits);
  // Breaks a line after a space once a line holds at least aCharCount - 1 characters; every
  // input line ends with a line feed.
  static std::string mBoxStringAtCharCount(int aCharCount, const std::string& aString);
  // The same breaks without the line feed after each input line.
  static std::string mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount, const std::string& aString);
  // Reverses the characters (whole UTF-8 sequences, so the text stays valid).
  static std::string mReverseString(const std::string& aString);
  static std::string mRemoveCharsAfterSpaceInString(const std::string& aValue);
  static int mGetNumberCount(int aNumber);
  // A random 128-bit identifier as 8-4-4-4-12 lower-case hexadecimal digits, drawn from a
  // generator seeded from the engine's clock.
  static std::string mGetUniqueIdentifier();

  // --- platform and storage ------------------------------------------------------------------
  // The application save folder (ends with '/').
  static std::string mGetApplicationSavePath();
  static bool mIsMobile();
  static float mGetiOSVersion();
  // A blocking request to a fixed always-reachable address; true for a status in 200..298.
  // Every failure (no connection, time-out, another status) gives false.
  static bool mIsNetworkAvailable();
  // The address mIsNetworkAvailable asks (a setting; cNETWORK_CHECK_URL unless changed).
  static const std::string cNETWORK_CHECK_URL;
  static std::string pNetworkCheckUrl;
  // What is left of aStartDate's day, the application's run time (less aOffset seconds) added
  // to the start date; zero once that moment is on another day.
  static std::chrono::seconds mAvaliateTime24h(std::chrono::system_clock::time_point aStartDate, int aOffset);

  // --- scene objects -------------------------------------------------------------------------
  static void mSetLayerRecursively(engine::SceneObject& aObject, const std::string& aLayerName);
  // First of aTransform and at most 98 ancestors whose name begins with aName, ignoring case.
  static engine::Transform* mGetTransformParentByName(engine::Transform* aTransform,
                                                      const std::string& aName);
  // Appends every descendant of aObject, depth first, each child before its children.
  static void mGetChildRecursive(std::vector<engine::SceneObject*>& aList, engine::SceneObject* aObject);
  static void mDeleteAllChildren(engine::Transform& aTransform);
  // A fresh property block with the texture on this renderer; the shared sprite is untouched.
  static void mSetTextureOnSpriteRenderer(const engine::TexturePtr& tex, engine::SpriteRenderer& spRenderer);
  // Alpha := lerp(aSource, aTarget, aProgress), keeping red, green and blue.
  static void mLerpSpriteAlphaColor(engine::SpriteRenderer& aSpriteRenderer, float aSource, float aTarget,
                                    float aProgress);
  // A ray cast against the layers of aLayerMask; true on any hit. (aDraw asks for a debug line,
  // which the scene layer does not draw.)
  static bool mRaycast(engine::Vector3 aPosition, float aDistance, engine::Vector3 aDirection, int aLayerMask,
                       bool aDraw);
  // The same into the playfield's particle folder (element kind 101).
  static void mFireParticle(const std::string& aParticle, engine::Vector3 aPosition);
  // Loads "Particles/PAR_" + aParticle, names it aParticle, parents it and places it.
  static void mFireParticle(const std::string& aParticle, engine::Transform* aParent,
                            engine::Vector3 aPosition);

  // --- vectors and angles --------------------------------------------------------------------
  static bool mIsApproximately(float aValueA, float aValueB, float aTolerance);  // strict
  static bool mIsApproximately(engine::Vector3 aValueA, engine::Vector3 aValueB, float aTolerance);
  static float mAngleSigned(engine::Vector3 A, engine::Vector3 B, engine::Vector3 N);
  static float mGetSignedAngleOn2DPlane(engine::Quaternion aRotationA, engine::Quaternion aRotationB);
  static float mGetAngleFromVector3(engine::Vector3 aForward);
  static engine::Vector3 mLerp3Values(engine::Vector3 aA, engine::Vector3 aB, engine::Vector3 aC,
                                      float aProgress);
  static engine::Vector3 mRotatePointAroundPivot(engine::Vector3 aPoint, engine::Vector3 aPivot,
                                                 engine::Vector3 aAngles);
  static float mGetPercentageAlong(engine::Vector3 aSource, engine::Vector3 aDestination,
                                   engine::Vector3 aCurrent);
  static engine::Vector3 mGetVectorDirection(engine::Vector3 aFrom, engine::Vector3 aTo);
  static float mGetDistanceBetweenVectorsXZ(engine::Vector3 aA, engine::Vector3 aB);
  static engine::Vector3 mLerpByDistance(engine::Vector3 aA, engine::Vector3 aB, float aDistance);

  // --- lists ---------------------------------------------------------------------------------
  // Fills aArray[0..aMaxNumber] with a random permutation of 0..aMaxNumber (reseeds the global
  // generator from the clock first). aArray grows when it is too short.
  static void mGetNumberMixer(std::vector<int>& aArray, int aMaxNumber);
  // Shuffles in place with a fresh generator seeded from the engine's clock (so a seeded run
  // shuffles the same way every time).
  template <class T>
  static void mShuffle(std::vector<T>& array) {
    engine::random::Generator gen = engine::random::Generator::fromClock();
    const size_t n = array.size();
    for (size_t i = 0; i < n; ++i) {
      size_t j = i + static_cast<size_t>(gen.fraction() * static_cast<double>(n - i));
      if (j >= n) j = n - 1;
      std::swap(array[i], array[j]);
    }
  }
};
