/*
 * Holds stateless plane geometry in which results depend on the arguments alone. Rotation about a
 * point reduces to rotation about the origin, and the triangle test combines three side-of-line
 * signs from mOrientation.
 */
#include "src/util/clGeoFunctions.h"

#include <cmath>

void clGeoFunctions::mRotate(float RotAng, float x, float y, float& Nx, float& Ny) {
  const double r = static_cast<double>(RotAng) * 3.14159265358979323846 / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  Nx = static_cast<float>(c * x - s * y);
  Ny = static_cast<float>(s * x + c * y);
}

void clGeoFunctions::mRotate(float RotAng, float x, float y, float ox, float oy, float& Nx, float& Ny) {
  // Works on the offset from the pivot, then shifts back: (2, 1) about (1, 1) by 90 degrees
  // becomes offset (1, 0), turns to (0, 1) and ends at (1, 2).
  mRotate(RotAng, x - ox, y - oy, Nx, Ny);
  Nx += ox;
  Ny += oy;
}

bool clGeoFunctions::mPointInRect(engine::Vector2 aPoint, const engine::Rect& aRect) {
  return aPoint.x > aRect.xMin() && aPoint.x < aRect.xMax() && aPoint.y > aRect.yMin() &&
         aPoint.y < aRect.yMax();
}

bool clGeoFunctions::mPointInRect(float aPx, float aPy, float aX, float aY, float aWidth, float aHeight) {
  return aPx > aX && aPx < aX + aWidth && aPy > aY && aPy < aY + aHeight;
}

bool clGeoFunctions::mPointInCircle(float pX, float pY, float cX, float cY, float cR) {
  const float dx = cX - pX, dy = cY - pY;
  return dx * dx + dy * dy <= cR * cR;
}

int clGeoFunctions::mOrientation(float x1, float y1, float x2, float y2, float Px, float Py) {
  const float o = (x2 - x1) * (Py - y1) - (y2 - y1) * (Px - x1);
  return o > 0 ? 1 : (o < 0 ? -1 : 0);
}

bool clGeoFunctions::mPointInTriangle(float Px, float Py, float x1, float y1, float x2, float y2, float x3,
                                      float y3) {
  const int o1 = mOrientation(x1, y1, x2, y2, Px, Py);
  const int o2 = mOrientation(x2, y2, x3, y3, Px, Py);
  // Opposite signs put P outside. Only agreement between signs counts, so the corners may run
  // clockwise or counter-clockwise; a zero means P lies on that edge's line.
  if (o1 * o2 == -1) return false;
  const int o3 = mOrientation(x3, y3, x1, y1, Px, Py);
  if (o1 == o3 || o3 == 0) return true;
  if (o1 == 0) return o2 * o3 >= 0;
  if (o2 == 0) return o1 * o3 >= 0;
  return false;
}
