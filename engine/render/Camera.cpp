/*
 * Turns a camera's settings into viewport sizes, point conversions and matrices, and reads two of
 * those settings from data. Screen and world meet in viewport space, 0 to 1 across the camera's
 * own rect: conversions between the two pass through it, and a ray is built from two of them.
 * Enabled cameras stand in a list on their scene, in the order they were enabled, and the lookups
 * read that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
void Camera::onEnable() { object().scene().renderLists().cameras.push_back(this); }
void Camera::onDisable() {
  auto& v = object().scene().renderLists().cameras;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main() { return Scene::current() ? main(*Scene::current()) : nullptr; }
Camera* Camera::main(const Scene& scene) {
  for (Camera* c : scene.renderLists().cameras)
    if (c->object().compareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  return Scene::current() ? allCameras(*Scene::current()) : std::vector<Camera*>{};
}
std::vector<Camera*> Camera::allCameras(const Scene& scene) {
  // Sorts a copy, because main(scene) takes the first tagged camera in the scene's own enabling
  // order. The stable sort keeps that order among equal depths.
  std::vector<Camera*> v = scene.renderLists().cameras;
  std::stable_sort(v.begin(), v.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return v;
}

Rect Camera::pixelRect() const {
  float w = float(Input::screenWidth()), h = float(Input::screenHeight());
  return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}
// At least 1 even for an empty viewport: a width of 0.4 rounds to 0 and comes back as 1.
int Camera::pixelWidth() const { return std::max(1, int(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, int(std::lround(pixelRect().height))); }

float Camera::aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::screenToViewportPoint(Vector3 s) const {
  Rect p = pixelRect();
  // The lower limit avoids a division by zero in an empty viewport. With p.x = 400 and p.width =
  // 400, screen x 600 gives 0.5.
  return {(s.x - p.x) / std::max(p.width, 1e-6f), (s.y - p.y) / std::max(p.height, 1e-6f), s.z};
}
Vector3 Camera::viewportToScreenPoint(Vector3 v) const {
  Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 v) const {
  // Camera space: x right, y up, z along the view; v.z is the distance along the view axis.
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  // Half the view's height at distance v.z. In perspective it grows with distance: 60 degrees at z
  // = 10 gives 10 * tan(30°), about 5.77; orthographic views keep one size at every depth.
  float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
  Vector3 local{nx * halfH * aspect(), ny * halfH, v.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vector3 Camera::worldToViewportPoint(Vector3 w) const {
  const Transform& t = transform();
  Vector3 local = Quaternion::inverse(t.rotation()) * (w - t.position());
  float halfH = orthographic ? orthographicSize : local.z * std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
  // In perspective a point level with the camera has z = 0 and so no height to divide by. Points
  // behind it return a negative z, which callers must test before using x and y.
  if (std::fabs(halfH) < 1e-12f) halfH = 1e-12f;
  float nx = local.x / (halfH * aspect()), ny = local.y / halfH;
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, local.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }
Vector3 Camera::worldToScreenPoint(Vector3 w) const { return viewportToScreenPoint(worldToViewportPoint(w)); }

Ray Camera::screenPointToRay(Vector3 s) const {
  Vector3 a = screenToWorldPoint({s.x, s.y, nearClipPlane});
  // A second point one unit deeper gives the direction for both projections: spreading from the
  // camera in perspective, parallel to its axis in orthographic. The ray starts on the near plane.
  Vector3 b = screenToWorldPoint({s.x, s.y, nearClipPlane + 1.0f});
  return {a, (b - a).normalized()};
}

void Camera::viewMatrix(float m[16]) const {
  const Transform& t = transform();
  Quaternion q = Quaternion::inverse(t.rotation());
  Vector3 p = t.position();
  // The world axes seen from the camera fill the first three columns; the fourth is the world
  // origin in camera space.
  Vector3 cx = q * Vector3::right(), cy = q * Vector3::up(), cz = q * Vector3::forward();
  Vector3 tp = q * (-p);
  float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, tp.x, tp.y, tp.z, 1};
  std::copy(v, v + 16, m);
}

void Camera::projectionMatrix(float m[16]) const {
  std::fill(m, m + 16, 0.0f);
  // A far plane at or before the near one is moved to 0.001 past it, since the depth terms divide
  // by f - n.
  float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-3f), a = aspect();
  if (orthographic) {
    float h = orthographicSize, w = h * a;
    m[0] = 1 / w;
    m[5] = 1 / h;
    m[10] = 2 / (f - n);
    m[14] = -(f + n) / (f - n);
    m[15] = 1;
  } else {
    float th = std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
    m[0] = 1 / (th * a);
    m[5] = 1 / th;
    m[10] = (f + n) / (f - n);
    // Copies view z into clip w, so the later divide shrinks distant things. With the two depth
    // terms, z = n gives -n / n = -1 and z = f gives f / f = 1.
    m[11] = 1;
    m[14] = -2 * f * n / (f - n);
  }
}

void FieldCodec<LayerMask>::read(FieldReader& r, LayerMask& out) {
  if (r.isNumber()) {
    int64_t v = 0;
    // Keeps the low 32 bits, so -1 selects every layer.
    if (r.read(v)) out.value = static_cast<uint32_t>(v);
    return;
  }
  std::vector<std::string> names;
  FieldCodec<std::vector<std::string>>::read(r, names);
  if (r.failed()) return;
  // Cleared only once the list has been read, so a failed read leaves the old mask; the names then
  // add their bits to zero.
  out.value = 0;
  for (auto& n : names) {
    if (n == "Everything") {
      out.value = layers::kAllLayers;
      continue;
    }
    int l = layers::nameToLayer(n);
    if (l < 0) {
      r.fail("unknown layer '" + n + "'");
      return;
    }
    out.value |= layers::bit(l);
  }
}

void FieldCodec<CameraClearFlags>::read(FieldReader& r, CameraClearFlags& out) {
  std::string s;
  if (!r.read(s)) return;
  if (s == "color")
    out = CameraClearFlags::SolidColor;
  else if (s == "depth")
    out = CameraClearFlags::Depth;
  else if (s == "nothing")
    out = CameraClearFlags::Nothing;
  else
    r.fail("clearFlags is \"color\", \"depth\" or \"nothing\"");
}

}  // namespace engine
