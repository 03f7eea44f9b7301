/*
 * Builds, combines and takes apart rotations. The constructors work from half angles or from an
 * orthonormal basis, and the interpolating functions treat q and -q as the same rotation by
 * flipping one operand when the dot product is negative. Degenerate input, such as a zero axis or
 * a zero quaternion, falls back to identity instead of dividing by zero. The rotation of a vector
 * and the reading of Euler angles assume a unit quaternion and do not normalise first.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

using mathf::kDeg2Rad;
using mathf::kRad2Deg;

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts first on a vector, which gives the order z, x, y. Swapping factors
  // would break the match with eulerAngles.
  return qy * qx * qz;
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  // normalized() returns exactly zero for a vector of length 1e-5 or less, so this comparison also
  // catches very short axes.
  if (n.sqrMagnitude() == 0.0f) return identity();
  float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Quaternion of the orthonormal basis with columns (right, up, forward).
static Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times the component it takes from the diagonal, chosen large
  // enough to keep the divisor well away from zero. The identity basis has trace 3, so s = 4 and w
  // = 1. A half turn about y has diagonal -1, 1, -1 and trace -1, so it takes the third branch
  // with s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::normalize(q);
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::cross(up, f);
  // A zero up vector ends here as well as a parallel one. The replacement axis is z unless f
  // already lies near z, so the second cross product cannot vanish.
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking straight along up: any right vector will do, keep it stable.
    r = Vector3::cross(std::fabs(f.z) < 0.9f ? Vector3::forward() : Vector3::right(), f);
  }
  r = r.normalized();
  // f and r are perpendicular unit vectors, so u has unit length without normalising. It replaces
  // the caller's up, which may be tilted against f.
  Vector3 u = Vector3::cross(f, r);
  return fromBasis(r, u, f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // For opposite directions the cross product and 1 + d both approach zero, leaving no axis to
  // normalise. Any axis perpendicular to a serves for the half turn; up takes over when a lies
  // along x.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which are in the ratio of the
  // half angle's sine to its cosine. At 90 degrees that is 1 to 1, normalised to about 0.707 each.
  // A zero input vector gives d = 0 and a zero cross product, hence identity.
  return normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::inverse(Quaternion q) {
  float n = dot(q, q);
  if (n == 0.0f) return identity();
  // Dividing by the squared length makes this a true inverse for non-unit quaternions too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalize(Quaternion q) {
  float n = std::sqrt(dot(q, q));
  if (n < 1e-12f) return identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  float d = std::fmin(std::fabs(dot(a, b)), 1.0f);
  // Angles below roughly 0.16 degrees are reported as exactly 0, and rotateTowards relies on that
  // to avoid a division by zero.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = dot(a, b);
  if (d < 0) {  // take the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close to parallel, sin(theta) is too small to divide by, so a normalised straight blend is
  // used.
  if (d > 0.9995f) {
    return normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  float theta = std::acos(d), s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  return slerpUnclamped(a, b, mathf::clamp01(t));
}

// Blends along the chord and normalises, so the turning speed is not quite even over t, unlike
// slerp.
Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
  t = mathf::clamp01(t);
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return normalize(
      {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float total = angle(from, to);
  if (total == 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3. The cap at 1 prevents overshoot; a negative
  // maxDegrees gives a negative t and turns away from the target.
  return slerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / total));
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 q{x, y, z};
  // Two cross products replace the full product q * v * inverse(q); the shortcut holds only for
  // unit length.
  Vector3 t = Vector3::cross(q, v) * 2.0f;
  return v + t * w + Vector3::cross(q, t);
}

Vector3 Quaternion::eulerAngles() const {
  // Matrix entries of R = Ry * Rx * Rz that isolate each angle.
  float xx = x * x, yy = y * y, zz = z * z;
  // This entry equals -sin(x), while the pairs below share a factor cos(x) that cancels inside
  // atan2.
  float m12 = 2 * (y * z - w * x);
  float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (xx + yy);
  float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (xx + zz);
  float m00 = 1 - 2 * (yy + zz), m20 = 2 * (x * z - w * y);
  // Rounding can push the sine slightly beyond 1, where asin would return NaN.
  float sx = mathf::clamp(-m12, -1.0f, 1.0f);
  float ax = std::asin(sx), ay, az;
  if (std::fabs(sx) < 0.99999f) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {  // gimbal lock: fold z into y
    // With cos(x) near zero, only a combination of y and z can be recovered. euler(90, 50, 20)
    // reads back as about (90, 30, 0), the same rotation.
    ay = std::atan2(-m20, m00);
    az = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = mathf::repeat(rad * kRad2Deg, 360.0f);
    // A tiny negative angle wraps to just under 360; it is snapped to 0 so that it does not read
    // as a full turn.
    return d >= 359.9999f ? 0.0f : d;
  };
  return {wrap(ax), wrap(ay), wrap(az)};
}

}  // namespace engine
