#pragma once
// The OpenGL 3.3 core drawing backend (only the part OpenGL ES 3.0 also has). It needs a current
// GL context; every shader is compiled in init(), before the first frame.
//
// A frame: every camera by depth draws its opaque meshes (instanced, one draw per mesh and
// material), then its transparent queue (transparent meshes, sprites, texts, particles sorted by
// sorting layer, order and distance, batched by texture); then the overlay pass (gui items and
// the debug GUI). A window's frame is drawn straight into its back buffer; offscreen frames go
// to a frame buffer of their own. A screenshot reads whichever before the swap.
//
// Below full scene scale (setSceneScale, see RenderScale.h) the leading perspective cameras (the
// 3D scene) draw into a smaller picture of their own, which is stretched over the frame with
// bilinear filtering; the cameras after them (orthographic: the menus and the race interface)
// and the overlay pass draw at the frame's own resolution, so that text stays sharp.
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
class Light;
struct Mat4;
struct MeshBatch;
struct Vector3;

struct FrameStats {
  int drawCalls = 0;
  int sceneWidth = 0, sceneHeight = 0;  // the 3D scene's picture (the frame's size at full scale)
  int meshInstances = 0;
  int64_t meshTriangles = 0;  // opaque and transparent meshes, every instance counted
  int quads = 0;
};

// What the driver holds for us, in bytes (its own copies: a software renderer keeps them in the
// process's heap).
struct GpuMemory {
  size_t meshBytes = 0;  // vertex and index buffers
  int meshes = 0;
  size_t textureBytes = 0;  // textures (sprite and font atlases, pictures)
  int textures = 0;
  size_t targetBytes = 0;  // the offscreen frame and the scene's smaller picture
  size_t streamBytes = 0;  // the per-frame instance and quad buffers at their largest
};

class GlBackend {
 public:
  // Draws into the current context's own back buffer when drawToWindow is set (a window: no
  // copy per frame), else into a frame buffer of its own (offscreen pictures).
  explicit GlBackend(bool drawToWindow = false);
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  // Where init() keeps the linked shader programs between runs (see ProgramCache); empty (the
  // default) compiles them every time.
  void setProgramCache(std::string file) { programCache_ = std::move(file); }
  // Compiles the shaders (or loads them from the program cache) and makes the buffers; false
  // with *error when the context cannot.
  bool init(std::string* error);
  // The context was lost and is back (a web page's WebGL after the GPU was reset or taken):
  // every GL object of the backend, the textures and the meshes is gone. Forgets them without
  // deleting anything and builds the backend anew; textures and meshes upload again when next
  // drawn. False with *error as init().
  bool contextRestored(std::string* error);
  // How many of the shader programs init() took from the program cache.
  int programsFromCache() const { return programsFromCache_; }
  void resize(int width, int height);
  // Whether an offscreen frame has a depth buffer (the default) or is colour alone, as a
  // desktop window is (the scene then draws into a picture with depth of its own at every
  // scale and is copied in). A window's frame is what the window was made with.
  void setFrameDepth(bool on);
  int width() const { return width_; }
  int height() const { return height_; }

  // Where the picture sits in a window drawn directly: its lower left corner at (x, y) of a
  // window's drawable of windowWidth x windowHeight; the rest is cleared to black (the bars
  // around a kept picture shape). Offscreen pictures ignore it (present places them).
  void placeInWindow(int windowWidth, int windowHeight, int x, int y);
  // The share of the frame's width and height the 3D scene is drawn at (1: full; below, the
  // picture is stretched over the frame); clamped to [0.25, 1].
  void setSceneScale(float s);
  float sceneScale() const { return sceneScale_; }
  // Draws every camera of the scene into the frame buffer.
  void drawCameras(Scene& scene, float timeSeconds);
  void drawOverlay(const std::vector<gui::Item>& items, ImDrawData* debugGui);
  // Copies the frame to the window's back buffer with its lower left corner at (x, y), pixel for
  // pixel; the rest of the window is cleared to black (the bars around a kept picture shape).
  void present(int windowWidth, int windowHeight, int x = 0, int y = 0);
  // The last frame's pixels (top row first).
  Image readPixels();
  void finish();
  // Waits until the frame before this one is drawn, leaving at most one frame queued.
  void throttle();
  const FrameStats& stats() const { return stats_; }
  GpuMemory gpuMemory() const;
  // Hands each camera's opaque pass to the driver in pieces as it is drawn, so that a software
  // renderer draws those on its own threads while the rest of the frame is prepared, instead of
  // all of the frame at the swap. Quicker, but costs CPU time and driver memory per piece: for
  // frames that are late or uncapped, not for frames with time to spare.
  void setEarlyFlush(bool on) { earlyFlush_ = on; }
  // Builds the driver's code for every drawing state the frames use (a tiny draw of each), so
  // that no later frame stalls on it; the application calls it after the first frame.
  void warmUp();
  // The debug GUI's font atlas as a texture.
  void setDebugGuiFont(const TexturePtr& tex) { imguiFont_ = tex; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int width_ = 0, height_ = 0;
  bool direct_ = false;
  bool earlyFlush_ = false;
  bool frameDepth_ = true;
  int originX_ = 0, originY_ = 0;  // the picture's corner in a window drawn directly
  float sceneScale_ = 1.0f;
  int windowW_ = 0, windowH_ = 0;
  FrameStats stats_;
  TexturePtr imguiFont_;
  std::string programCache_;
  int programsFromCache_ = 0;
  bool solidWarm_ = false;  // the tint-only program's code is built (warmUp)
  // Draws a camera into where the frame is drawn (Impl::At): a scene camera into the scene's
  // picture, at its scale.
  void drawCamera(Scene& scene, Camera& cam, float t, bool inScene);
  bool beginCamera(const Camera& cam, bool inScene, Mat4& vp);
  // The full-size picture with depth into the frame, or the frame into it (see Impl::At).
  void copyFullToFrame();
  void copyFrameToFull();
  // The scene's smaller picture stretched over the frame.
  void stretchScene();
  void drawPicture(unsigned texture, bool bilinear);
  void setMeshUniforms(const Mat4& viewProj, Vector3 cameraPosition, Light* light);
  // Draws a batch whose instances start `instanceOffset` bytes into the camera's instance buffer.
  void drawMeshBatch(const MeshBatch& batch, float t, size_t instanceOffset);
  // The transparent queue's meshes as batches (runs of one mesh and material in a row merged).
  void batchTransparentMeshes(const Mat4& viewProj);
  void drawTransparent(const Mat4& viewProj, float t);
  // The least world area of an interface quad's middle drawn without its texture (QuadBatch).
  float solidMiddleArea(const Camera& cam, float k) const;
  void useSolidProgram(const Mat4& viewProj);
  void warmUpSolidQuads();
};

}  // namespace engine
