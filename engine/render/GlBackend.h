#pragma once
// The OpenGL 3.3 core drawing backend (only the part OpenGL ES 3.0 also has). It needs a current
// GL context; every shader is compiled in init(), before the first frame.
//
// A frame: every camera by depth draws its opaque meshes (instanced, one draw per mesh and
// material), then its transparent queue (transparent meshes, sprites, texts, particles sorted by
// sorting layer, order and distance, batched by texture); then the overlay pass (gui items and
// the debug GUI). Everything goes to an offscreen framebuffer, which a window then shows and a
// screenshot reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/render/Gui.h"

struct ImDrawData;

namespace engine {

class Scene;
class Camera;
struct Mat4;
struct MeshBatch;
struct Vector3;

struct FrameStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int quads = 0;
};

class GlBackend {
 public:
  GlBackend();
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  // Compiles the shaders and makes the buffers; false with *error when the context cannot.
  bool init(std::string* error);
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Draws every camera of the scene into the frame buffer.
  void drawCameras(Scene& scene, float timeSeconds);
  void drawOverlay(const std::vector<gui::Item>& items, ImDrawData* debugGui);
  // Copies the frame to the window's back buffer (scaled to the given size).
  void present(int windowWidth, int windowHeight);
  // The last frame's pixels (top row first).
  Image readPixels();
  void finish();
  // Waits until the frame before this one is drawn, leaving at most one frame queued.
  void throttle();
  const FrameStats& stats() const { return stats_; }
  // The debug GUI's font atlas as a texture.
  void setDebugGuiFont(const TexturePtr& tex) { imguiFont_ = tex; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int width_ = 0, height_ = 0;
  FrameStats stats_;
  TexturePtr imguiFont_;
  void drawCamera(Scene& scene, Camera& cam, float t);
  void setMeshUniforms(const Mat4& viewProj, Vector3 cameraPosition);
  void drawMeshBatch(const MeshBatch& batch, float t);
  void drawTransparent(const Mat4& viewProj, float t);
  void warmUp();
};

}  // namespace engine
