#pragma once
// Cameras. A camera looks along its +z axis; perspective (field of view) or orthographic (half
// height `orthographicSize`). Cameras draw in order of `depth` (smaller first), each only the
// renderers whose object layer is in its `cullingMask`, into its viewport `rect` (normalised).
//
// Screen points are pixels with the origin at the bottom left of the screen; the z of a screen
// point is the distance along the camera's axis (what screenToWorldPoint expects and
// worldToScreenPoint returns).
//
// Template fields: orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane,
// depth, cullingMask (a number or a list of layer names), clearFlags ("color", "depth",
// "nothing"), backgroundColor, rect [x, y, w, h], aspect (0: from the screen).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/SceneObject.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 getPoint(float d) const { return origin + direction * d; }
};

struct LayerMask {
  uint32_t value = 0xFFFFFFFFu;
};

class Camera : public Component {
 public:
  Camera() { skipFrameHooks(); }  // the render system reads it; no per-frame hooks
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  LayerMask cullingMask;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
  Rect rect = Rect(0, 0, 1, 1);
  float aspectOverride = 0.0f;

  // --- view ---------------------------------------------------------------------------------
  float aspect() const;  // width / height of the viewport (or the override)
  void setAspect(float a) { aspectOverride = a; }
  void resetAspect() { aspectOverride = 0; }
  Rect pixelRect() const;  // viewport in screen pixels
  int pixelWidth() const;
  int pixelHeight() const;

  // --- conversions --------------------------------------------------------------------------
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 screenToViewportPoint(Vector3 screen) const;
  Vector3 viewportToScreenPoint(Vector3 viewport) const;
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Vector3 worldToViewportPoint(Vector3 world) const;
  Ray screenPointToRay(Vector3 screen) const;

  // Column-major 4x4 matrices for the drawing backend (clip z in -1..1).
  void viewMatrix(float out[16]) const;
  void projectionMatrix(float out[16]) const;

  // --- lookup -------------------------------------------------------------------------------
  // The first enabled camera tagged "MainCamera" in the current scene (or the given one), else null.
  static Camera* main();
  static Camera* main(const Scene& scene);
  // The current (or given) scene's enabled cameras on active objects, sorted by depth (then by
  // when they were enabled).
  static std::vector<Camera*> allCameras();
  static std::vector<Camera*> allCameras(const Scene& scene);

 protected:
  void onEnable() override;
  void onDisable() override;
};

template <>
struct FieldCodec<LayerMask> {
  static void read(FieldReader& r, LayerMask& out);
};
template <>
struct FieldCodec<CameraClearFlags> {
  static void read(FieldReader& r, CameraClearFlags& out);
};

}  // namespace engine
