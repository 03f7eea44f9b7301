#pragma once
// 2D rotation and point-in-shape tests on plain floats.
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

class clGeoFunctions {
 public:
  // Counter-clockwise rotation of (x, y) about the origin by RotAng degrees.
  static void mRotate(float RotAng, float x, float y, float& Nx, float& Ny);
  // The same rotation about the point (ox, oy).
  static void mRotate(float RotAng, float x, float y, float ox, float oy, float& Nx, float& Ny);
  // Strictly inside: points on the border are outside.
  static bool mPointInRect(engine::Vector2 aPoint, const engine::Rect& aRect);
  static bool mPointInRect(float aPx, float aPy, float aX, float aY, float aWidth, float aHeight);
  // The circle's edge counts as inside.
  static bool mPointInCircle(float pX, float pY, float cX, float cY, float cR);
  // Points on an edge count as inside.
  static bool mPointInTriangle(float Px, float Py, float x1, float y1, float x2, float y2, float x3,
                               float y3);

 private:
  // The side of the directed line 1 -> 2 on which P lies: 1, 0 or -1.
  static int mOrientation(float x1, float y1, float x2, float y2, float Px, float Py);
};
