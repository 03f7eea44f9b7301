#include "engine/render/internal/GlBackend.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/GlApi.h"
#include "engine/render/internal/MeshLayout.h"
#include "engine/render/internal/ProgramCache.h"
#include "engine/render/internal/RenderQueue.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// ---- shaders (written once; the version line is added when compiled) -------------------------
// Lighting and fog are worked out per vertex: with the faceted low-poly meshes every corner of
// a face has the face's normal, so this is per-face lighting at a fraction of the pixel cost.
const char* kMeshVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec3 iN0;
layout(location = 9) in vec3 iN1;
layout(location = 10) in vec3 iN2;
uniform mat4 uViewProj;
uniform vec4 uWave;   // amplitude, length, speed, time
uniform vec4 uUv;     // scale xy, offset zw
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;      // start, end, enabled
uniform vec3 uCamPos;
uniform int uLit;
#ifdef FLAT_COLOR
flat out vec4 vColor;  // the face's colour, from its last corner (see uploadMesh)
#else
out vec4 vColor;
#endif
out vec2 vUv;
out float vFog;
void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  vec4 w = M * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(iN0, iN1, iN2) * aNormal);
  if (uWave.x != 0.0) {
    float k = 6.2831853 / uWave.y;
    float ph = uWave.w * uWave.z * 6.2831853;
    float a1 = w.x * k + ph;
    float a2 = (w.z * 0.8 + w.x * 0.3) * k * 1.3 + ph * 1.1;
    w.y += uWave.x * (0.6 * sin(a1) + 0.4 * sin(a2));
    float dx = uWave.x * (0.6 * k * cos(a1) + 0.4 * k * 1.3 * 0.3 * cos(a2));
    float dz = uWave.x * (0.4 * k * 1.3 * 0.8 * cos(a2));
    n = normalize(vec3(-dx, 1.0, -dz));
  }
  vec4 c = iColor;
  if (uLit == 1) c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
  vColor = c;
  vFog = uFog.z > 0.5 ? clamp((length(w.xyz - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 0.0;
  vUv = aUv * uUv.xy + uUv.zw;
  gl_Position = uViewProj * w;
}
)";
const char* kMeshFS = R"(
#ifdef FLAT_COLOR
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
in vec2 vUv;
in float vFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
uniform sampler2D uTex;
#endif
out vec4 oColor;
void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
#endif
  oColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);
}
)";
const char* kSpriteVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uFlipV;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = vec2(aUv.x, uFlipV > 0.5 ? 1.0 - aUv.y : aUv.y);
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kSpriteFS = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";
// Quads of their tint alone: the middles of pictures that are opaque white there
// (QuadBatch::solidQuad), the same pixels as the sprite program's without its texture read.
const char* kSolidFS = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";
// The scene's smaller picture stretched over the frame: a texture read and nothing else, so
// that a software renderer can run it on its 8-bit path for textured rectangles.
const char* kStretchFS = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv); }
)";

std::string shaderSource(const char* body, const char* defines) {
#ifdef __EMSCRIPTEN__
  const char* version = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
  const char* version = "#version 330 core\n";
#endif
  return std::string(version) + defines + body;
}
GLuint compile(GLenum kind, const char* body, std::string* error, const char* defines = "") {
  std::string src = shaderSource(body, defines);
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    if (error) *error = std::string("shader: ") + buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
// A program from the kept binaries when the cache has it, else compiled, linked and kept.
GLuint link(ProgramCache& cache, const char* vs, const char* fs, std::string* error,
            const char* defines = "") {
  std::string source = shaderSource(vs, defines) + '\0' + shaderSource(fs, defines);
  if (GLuint kept = cache.load(source)) return kept;
  GLuint v = compile(GL_VERTEX_SHADER, vs, error, defines);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error, defines);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  cache.prepare(p);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    if (error) *error = std::string("program: ") + buf;
    glDeleteProgram(p);
    return 0;
  }
  cache.keep(source, p);
  return p;
}

// Opaque draws in the first piece of an early-flushed frame (see setEarlyFlush). Measured with a
// software renderer on four cores: a flush after 8 draws and one after the opaque pass did as
// well as one every 8 draws, with a third of its driver memory; a flush per draw did worst.
constexpr int kFirstFlushDraws = 8;

// The least middle, in pixels, that an interface quad's picture gives up its texture reads for:
// below it the extra draws cost the driver more than the reads they spare.
constexpr float kSolidMiddlePixels = 128.0f * 128.0f;

// kept across resets: bumped for every backend, never reused: handles of an older context are stale
uint32_t gGeneration = 0;
std::vector<uint32_t>& pendingTextureFrees() {
  static std::vector<uint32_t> v;
  return v;
}
struct MeshFree {
  uint32_t vao, vbo, ibo;
};
std::vector<MeshFree>& pendingMeshFrees() {
  static std::vector<MeshFree> v;
  return v;
}
}  // namespace
// The names still to free belong to a context that is gone by the next test.
QUORVANE_PROCESS_STATE(v) {
  pendingTextureFrees().clear();
  pendingMeshFrees().clear();
}

struct MeshProgram {
  GLuint id = 0;
  GLint viewProj, wave, uv, lightDir, lightColor, ambient, fog, fogColor, camPos, lit, tex;
};

struct GlBackend::Impl {
  MeshProgram plain, flat, textured;  // flat: faceted untextured meshes (see MeshLayout.h)
  GLuint spriteProg = 0;
  GLuint stretchProg = 0;
  GLint stViewProj = -1, stFlipV = -1, stTex = -1;
  GLuint solidProg = 0;  // the sprite program without its texture read (see kSolidFS)
  GLint soViewProj = -1, soFlipV = -1;
  GLuint instanceVbo = 0;
  GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
  GLuint imguiVao = 0, imguiVbo = 0, imguiIbo = 0;
  // The frame: the window's back buffer (0) or, offscreen, a frame buffer of our own.
  GLuint fbo = 0, colorRb = 0, depthRb = 0, colorTex = 0;
  // Whether the frame has a depth buffer. A desktop window is made without one: into a target
  // without depth a software renderer (llvmpipe) fills textured rectangles (the stretch) 8 bits
  // a channel, several times quicker than through its general pixel code, and the interface
  // draws there with no depth to clear or test, straight into the window (no copy of the
  // frame, no wait for the scene in the middle of it). The scene then keeps its own depth in a
  // picture of its own at every scale. The web page's canvas has depth: there the scene draws
  // into the frame at full scale.
  bool frameDepth = true;
  // A software renderer (llvmpipe): the pictures are in B8G8R8A8, the order its 8-bit path
  // reads (the stretch from the scene's smaller picture takes it).
  bool linear = false;
  // The pictures with depth are drawn upside down, so that the copy of one into the window
  // (whose rows run the other way) is a straight copy of rows (linear and no frame depth).
  bool flip = false;
  // The 3D scene's smaller picture below full scene scale: a texture to stretch from.
  GLuint sceneFbo = 0, sceneTex = 0, sceneDepthRb = 0;
  int sceneW = 0, sceneH = 0;
  // The full-size picture with depth, for a frame without depth: the scene at full scale, and
  // any camera that tests depth; copied into the frame before the first camera that does not.
  GLuint fullFbo = 0, fullTex = 0, fullDepthRb = 0;
  int fullW = 0, fullH = 0;
  int fullUnused = 0;  // frames in a row that did not draw into it
  // Where the frame so far is being drawn.
  enum class At { Frame, Small, Full };
  At at = At::Frame;
  bool flipped = false;  // the bound target is drawn upside down
  struct Target {
    int x, y, w, h;
  };
  // Where the frame is drawn now, given the frame's own rectangle.
  Target target(int fx, int fy, int fw, int fh) const {
    if (at == At::Small) return {0, 0, sceneW, sceneH};
    if (at == At::Full) return {0, 0, fw, fh};
    return {fx, fy, fw, fh};
  }
  void bindTarget(At where) {
    at = where;
    flipped = where != At::Frame && flip;
    glBindFramebuffer(GL_FRAMEBUFFER, where == At::Small ? sceneFbo : where == At::Full ? fullFbo : fbo);
  }
  // The bound target's depth is all clear as far as the drawing goes, but its clear was left
  // out (cameras of quads alone need no depth): the next camera that tests depth clears it.
  bool depthStale = false;
  // uniform locations
  GLint sViewProj, sFlipV, sTex;
  std::vector<float> instanceData;
  std::vector<QuadVertex> verts;  // the overlay's quads
  size_t spriteIndexCapacity = 0;
  // One camera's drawing, kept from frame to frame so that its buffers are reused.
  RenderQueue queue;
  MeshBatches meshBatches;
  QuadBatch quads;
  // The transparent queue's meshes: each run of the same mesh and material in a row, one batch
  // (one instanced draw, its instances in the queue's far-to-near order); by run of the queue,
  // the batch drawn there (-1: none, or drawn with the run before).
  std::vector<MeshBatch> transparentBatches;
  std::vector<int> batchAtRun;
  // Every batch's instance data of one camera, in one buffer sent once; by batch, where its
  // data starts (opaque batches first, then the transparent ones), in bytes.
  std::vector<float> frameInstances;
  std::vector<size_t> opaqueOffsets, transparentOffsets;
  void* lastFrame = nullptr;  // the fence of the frame before, for throttle()
  // Bytes handed to the driver, by handle (for the memory read-outs).
  std::unordered_map<GLuint, size_t> meshBytes, textureBytes;
  size_t instanceCapacity = 0, quadCapacity = 0;

  void uploadTexture(Texture& t) {
    if (t.gpuHandle && t.gpuGeneration == gGeneration && t.gpuVersion == t.version()) return;
    if (!t.gpuHandle || t.gpuGeneration != gGeneration) {
      GLuint id = 0;
      glGenTextures(1, &id);
      t.gpuHandle = id;
      t.gpuGeneration = gGeneration;
    }
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    const Image& img = t.image();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.pixels.data());
    textureBytes[t.gpuHandle] = size_t(img.width) * img.height * 4;
    GLint f = t.filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    t.gpuVersion = t.version();
  }
  // Samplers: meshes repeat their textures, sprites, texts and the overlay clamp at the edges
  // (so that a picture's opposite border never bleeds in); point or bilinear by the texture.
  GLuint samplers[2][2] = {{0, 0}, {0, 0}};  // [repeat][bilinear]
  void makeSamplers() {
    for (int r = 0; r < 2; ++r)
      for (int b = 0; b < 2; ++b) {
        GLuint& sm = samplers[r][b];
        glGenSamplers(1, &sm);
        GLint wrap = r ? GL_REPEAT : GL_CLAMP_TO_EDGE, f = b ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(sm, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(sm, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(sm, GL_TEXTURE_MIN_FILTER, f);
        glSamplerParameteri(sm, GL_TEXTURE_MAG_FILTER, f);
      }
  }
  void bindTexture(const TexturePtr& t, bool repeat = false) {
    Texture& tex = t ? *t : *Texture::white();
    uploadTexture(tex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex.gpuHandle);
    glBindSampler(0, samplers[repeat ? 1 : 0][tex.filter() == FilterMode::Point ? 0 : 1]);
  }
  // Uploads the mesh if it is not yet, laid out for a flat-coloured shader when `flat` is asked
  // and the mesh is faceted; a mesh uploaded flat that is then drawn otherwise goes up again with
  // its corners apart. Whether the mesh is now laid out flat.
  bool uploadMesh(Mesh& m, bool flat) {
    const bool current = m.gpuVao && m.gpuGeneration == gGeneration;
    if (current) {
      if (!m.gpuFlat || flat) return m.gpuFlat;
      m.gpuNeedsCorners = true;  // drawn textured or with waves: every corner its own normal
    }
    if (!current) {
      m.gpuGeneration = gGeneration;
      glGenVertexArrays(1, &m.gpuVao);
      glGenBuffers(1, &m.gpuVbo);
      glGenBuffers(1, &m.gpuIbo);
    }
    glBindVertexArray(m.gpuVao);
    const MeshLayout layout = flat && !m.gpuNeedsCorners ? flatLayout(m) : sharedLayout(m);
    m.gpuFlat = layout.flat;
    glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
    glBufferData(GL_ARRAY_BUFFER, layout.vertices.size() * sizeof(float), layout.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, layout.indices.size() * 4, layout.indices.data(), GL_STATIC_DRAW);
    meshBytes[m.gpuVao] = layout.vertices.size() * sizeof(float) + layout.indices.size() * 4;
    pointInstances(0);
    glBindVertexArray(0);
    return m.gpuFlat;
  }
  // The bound mesh's per-instance attributes read the instance buffer from byte `offset` on.
  void pointInstances(size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei stride = kInstanceFloats * 4;
    for (int i = 0; i < 5; ++i) {
      glEnableVertexAttribArray(3 + i);
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offset + size_t(i) * 16));
      glVertexAttribDivisor(3 + i, 1);
    }
    for (int i = 0; i < 3; ++i) {
      glEnableVertexAttribArray(8 + i);
      glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offset + 80 + size_t(i) * 12));
      glVertexAttribDivisor(8 + i, 1);
    }
  }
  void freePending() {
    auto& t = pendingTextureFrees();
    for (uint32_t id : t) {
      glDeleteTextures(1, &id);
      textureBytes.erase(id);
    }
    t.clear();
    auto& m = pendingMeshFrees();
    for (auto& f : m) {
      meshBytes.erase(f.vao);
      glDeleteVertexArrays(1, &f.vao);
      glDeleteBuffers(1, &f.vbo);
      glDeleteBuffers(1, &f.ibo);
    }
    m.clear();
  }
  // A picture of w x h with depth in (fb, tex, depth) (made, or remade at a new size; the old
  // one is let go), bound to draw into.
  void ensurePicture(GLuint& fb, GLuint& tex, GLuint& depth, int& pw, int& ph, int w, int h) {
    if (fb && w == pw && h == ph) {
      glBindFramebuffer(GL_FRAMEBUFFER, fb);
      return;
    }
    if (!fb) {
      glGenFramebuffers(1, &fb);
      glGenTextures(1, &tex);
      glGenRenderbuffers(1, &depth);
    }
    pw = w;
    ph = h;
    glBindTexture(GL_TEXTURE_2D, tex);
    pictureStorage(w, h);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      log("ERROR: a picture's frame buffer is incomplete");
  }
  void freePicture(GLuint& fb, GLuint& tex, GLuint& depth, int& pw, int& ph) {
    if (!fb) return;
    glDeleteFramebuffers(1, &fb);
    glDeleteTextures(1, &tex);
    glDeleteRenderbuffers(1, &depth);
    fb = tex = depth = 0;
    pw = ph = 0;
  }
  void ensureScenePicture(int w, int h) {
    ensurePicture(sceneFbo, sceneTex, sceneDepthRb, sceneW, sceneH, w, h);
  }
  void ensureFullPicture(int w, int h) { ensurePicture(fullFbo, fullTex, fullDepthRb, fullW, fullH, w, h); }
  // Back at full scale the smaller picture's memory goes back too.
  void freeScenePicture() { freePicture(sceneFbo, sceneTex, sceneDepthRb, sceneW, sceneH); }
  void freeFullPicture() { freePicture(fullFbo, fullTex, fullDepthRb, fullW, fullH); }
  // The bound texture's storage for a picture drawn into and read bilinear at its edges.
  void pictureStorage(int w, int h) {
#ifndef __EMSCRIPTEN__
    if (linear) {
      // An unsized format with the data's own order picks B8G8R8A8 (GL_RGBA8 picks R8G8B8A8).
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    } else
#endif
    {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // For the warm-up: binds a one-pixel corner of where the world draws with depth, the frame or,
  // when it has none, the full-size picture (the same formats as the scene's pictures). True when
  // the picture was made for this; the caller frees it.
  bool bindWarmUpWorld() {
    const bool made = !frameDepth && !fullFbo;
    if (frameDepth)
      bindTarget(At::Frame);
    else if (made)
      ensureFullPicture(1, 1);
    else
      bindTarget(At::Full);
    glViewport(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    return made;
  }
  // The bound quad drawn blended normally, then additively (for the warm-up).
  void drawQuadInBothBlendings() {
    for (int additive = 0; additive < 2; ++additive) {
      if (additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    }
  }
  // Sprite-batch quads go through a shared index buffer of 0-1-2, 0-2-3 patterns.
  void ensureQuadIndices(size_t quads) {
    if (quads <= spriteIndexCapacity) return;
    spriteIndexCapacity = std::max<size_t>(quads, spriteIndexCapacity * 2);
    std::vector<uint32_t> idx;
    idx.reserve(spriteIndexCapacity * 6);
    for (uint32_t q = 0; q < spriteIndexCapacity; ++q) {
      uint32_t b = q * 4;
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
};

GlBackend::GlBackend(bool drawToWindow) : impl_(std::make_unique<Impl>()), direct_(drawToWindow) {}

GlBackend::~GlBackend() {
  Texture::releaseHook = nullptr;
  Mesh::releaseHook = nullptr;
  if (!impl_->plain.id) return;
  if (impl_->lastFrame) glDeleteSync(static_cast<GLsync>(impl_->lastFrame));
  impl_->freePending();
  glDeleteProgram(impl_->plain.id);
  glDeleteProgram(impl_->flat.id);
  glDeleteProgram(impl_->textured.id);
  glDeleteSamplers(4, &impl_->samplers[0][0]);
  glDeleteProgram(impl_->spriteProg);
  glDeleteProgram(impl_->stretchProg);
  glDeleteProgram(impl_->solidProg);
  GLuint bufs[] = {impl_->instanceVbo, impl_->spriteVbo, impl_->spriteIbo, impl_->imguiVbo, impl_->imguiIbo};
  glDeleteBuffers(5, bufs);
  GLuint vaos[] = {impl_->spriteVao, impl_->imguiVao};
  glDeleteVertexArrays(2, vaos);
  if (impl_->fbo) glDeleteFramebuffers(1, &impl_->fbo);
  if (impl_->colorTex) glDeleteTextures(1, &impl_->colorTex);
  impl_->freeScenePicture();
  impl_->freeFullPicture();
  GLuint rbs[] = {impl_->colorRb, impl_->depthRb};
  glDeleteRenderbuffers(2, rbs);
}

bool GlBackend::init(std::string* error) {
  Impl& g = *impl_;
  ++gGeneration;
  pendingTextureFrees().clear();
  pendingMeshFrees().clear();
#ifndef __EMSCRIPTEN__  // a WebGL 2 context is ES 3.0 by making
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is needed (the context has " + std::to_string(epoxy_gl_version()) + ")";
    return false;
  }
#endif
  ProgramCache cache(programCache_);
  g.plain.id = link(cache, kMeshVS, kMeshFS, error);
  g.flat.id = link(cache, kMeshVS, kMeshFS, error, "#define FLAT_COLOR 1\n");
  g.textured.id = link(cache, kMeshVS, kMeshFS, error, "#define TEXTURED 1\n");
  g.spriteProg = link(cache, kSpriteVS, kSpriteFS, error);
  g.stretchProg = link(cache, kSpriteVS, kStretchFS, error);
  g.solidProg = link(cache, kSpriteVS, kSolidFS, error);
  if (!g.plain.id || !g.flat.id || !g.textured.id || !g.spriteProg || !g.stretchProg || !g.solidProg)
    return false;
  g.frameDepth = frameDepth_;
#ifndef __EMSCRIPTEN__
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  g.linear = renderer && std::strstr(renderer, "llvmpipe");
  if (direct_) {
    // Whatever the window was given (it asks for no depth buffer on the desktop).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    g.frameDepth = type != GL_NONE;
  }
#endif
  g.flip = g.linear && !g.frameDepth;
  programsFromCache_ = cache.programsLoaded();
  std::string cacheError;
  if (!cache.save(&cacheError))
    log("WARNING: the shader programs were not kept for the next start: " + cacheError);
  auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
  for (MeshProgram* m : {&g.plain, &g.flat, &g.textured}) {
    m->viewProj = u(m->id, "uViewProj");
    m->wave = u(m->id, "uWave");
    m->uv = u(m->id, "uUv");
    m->lightDir = u(m->id, "uLightDir");
    m->lightColor = u(m->id, "uLightColor");
    m->ambient = u(m->id, "uAmbient");
    m->fog = u(m->id, "uFog");
    m->fogColor = u(m->id, "uFogColor");
    m->camPos = u(m->id, "uCamPos");
    m->lit = u(m->id, "uLit");
    m->tex = u(m->id, "uTex");
  }
  g.sViewProj = u(g.spriteProg, "uViewProj");
  g.sFlipV = u(g.spriteProg, "uFlipV");
  g.sTex = u(g.spriteProg, "uTex");
  g.stViewProj = u(g.stretchProg, "uViewProj");
  g.stFlipV = u(g.stretchProg, "uFlipV");
  g.stTex = u(g.stretchProg, "uTex");
  g.soViewProj = u(g.solidProg, "uViewProj");
  g.soFlipV = u(g.solidProg, "uFlipV");
  glGenBuffers(1, &g.instanceVbo);
  g.makeSamplers();
  // Sprite batch: position, uv, colour.
  glGenVertexArrays(1, &g.spriteVao);
  glGenBuffers(1, &g.spriteVbo);
  glGenBuffers(1, &g.spriteIbo);
  glBindVertexArray(g.spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), reinterpret_cast<void*>(20));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.spriteIbo);
  // Debug GUI vertices: position 2D, uv, colour.
  glGenVertexArrays(1, &g.imguiVao);
  glGenBuffers(1, &g.imguiVbo);
  glGenBuffers(1, &g.imguiIbo);
  glBindVertexArray(g.imguiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.imguiVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, col)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.imguiIbo);
  glBindVertexArray(0);
  g.ensureQuadIndices(1024);
  Texture::releaseHook = [](uint32_t id, uint32_t gen) {
    if (gen == gGeneration) pendingTextureFrees().push_back(id);
  };
  Mesh::releaseHook = [](uint32_t a, uint32_t b, uint32_t c, uint32_t gen) {
    if (gen == gGeneration) pendingMeshFrees().push_back({a, b, c});
  };
  resize(std::max(width_, 1), std::max(height_, 1));
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    if (error) *error = "OpenGL error " + std::to_string(err) + " while setting up";
    return false;
  }
  return true;
}

// Software renderers build the code for each combination of program and pipeline state the
// first time it is drawn. One tiny draw of every combination the frames use, done once the
// first picture is on the screen, so that no frame later stalls on it.
void GlBackend::warmUp() {
  Impl& g = *impl_;
  const bool madeFull = g.bindWarmUpWorld();
  Mesh quad;
  quad.positions = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}};
  quad.normals.assign(4, Vector3(0, 0, -1));
  quad.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  g.uploadMesh(quad, false);
  float ident[kInstanceFloats] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0,
                                  1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof ident, ident, GL_STREAM_DRAW);
  float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // (Face culling is not part of the compiled code: drawing with it off covers both.)
  glDisable(GL_CULL_FACE);
  for (int program = 0; program < 3; ++program)
    for (int blended = 0; blended < 2; ++blended) {
      const bool textured = program == 2;
      const MeshProgram& mp = textured ? g.textured : program == 1 ? g.flat : g.plain;
      glUseProgram(mp.id);
      glUniformMatrix4fv(mp.viewProj, 1, GL_FALSE, identity);
      if (textured) g.bindTexture(Texture::white());
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(blended ? GL_FALSE : GL_TRUE);
      if (blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      glBindVertexArray(quad.gpuVao);
      glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, 1);
    }
  glDisable(GL_CULL_FACE);
  QuadVertex v[4] = {{-1, -1, 0.5f, 0, 0, 0xffffffffu},
                     {-1, 1, 0.5f, 0, 1, 0xffffffffu},
                     {1, 1, 0.5f, 1, 1, 0xffffffffu},
                     {1, -1, 0.5f, 1, 0, 0xffffffffu}};
  glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
  glUseProgram(g.spriteProg);
  glUniformMatrix4fv(g.sViewProj, 1, GL_FALSE, identity);
  glUniform1i(g.sTex, 0);
  glUniform1f(g.sFlipV, 1.0f);
  g.bindTexture(Texture::white());
  glBindVertexArray(g.spriteVao);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // The world's quads, normal and additive, tested against depth.
  g.drawQuadInBothBlendings();
  // The interface's quads (normal and additive), the overlay and the debug GUI draw into the
  // frame without depth, and so does the stretch.
  g.bindTarget(Impl::At::Frame);
  glViewport(0, 0, 1, 1);
  glScissor(0, 0, 1, 1);
  glDisable(GL_DEPTH_TEST);
  g.drawQuadInBothBlendings();
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ImDrawVert iv[3] = {{ImVec2(0, 0), ImVec2(0, 0), 0xffffffffu},
                      {ImVec2(0, 1), ImVec2(0, 1), 0xffffffffu},
                      {ImVec2(1, 1), ImVec2(1, 1), 0xffffffffu}};
  ImDrawIdx ii[3] = {0, 1, 2};
  glUniform1f(g.sFlipV, 0.0f);
  glBindVertexArray(g.imguiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.imguiVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof iv, iv, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.imguiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof ii, ii, GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, 3, sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
  // The scene's smaller picture stretched over the frame: no blending, bilinear.
  glDisable(GL_BLEND);
  glUseProgram(g.stretchProg);
  glUniformMatrix4fv(g.stViewProj, 1, GL_FALSE, identity);
  glUniform1f(g.stFlipV, 0.0f);
  glUniform1i(g.stTex, 0);
  glBindVertexArray(g.spriteVao);
  glBindSampler(0, g.samplers[0][1]);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  glBindSampler(0, g.samplers[0][0]);  // and the full-size picture copied pixel for pixel
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  if (madeFull) g.freeFullPicture();
  warmUpSolidQuads();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | (g.frameDepth ? GL_DEPTH_BUFFER_BIT : 0));
  glFinish();
  glDeleteVertexArrays(1, &quad.gpuVao);
  glDeleteBuffers(1, &quad.gpuVbo);
  glDeleteBuffers(1, &quad.gpuIbo);
  quad.gpuVao = 0;  // nothing left for the release hook
}

bool GlBackend::contextRestored(std::string* error) {
  impl_ = std::make_unique<Impl>();  // the old handles are dead: nothing to delete
  return init(error);
}

void GlBackend::resize(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w == width_ && h == height_ && (impl_->fbo || direct_)) return;
  width_ = w;
  height_ = h;
  if (direct_) return;  // the window's own buffer follows the window
  Impl& g = *impl_;
  if (!g.fbo) glGenFramebuffers(1, &g.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  if (g.frameDepth) {
    if (!g.colorRb) glGenRenderbuffers(1, &g.colorRb);
    if (!g.depthRb) glGenRenderbuffers(1, &g.depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, g.colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depthRb);
  } else {
    // Like a desktop window: colour alone, in the order a software renderer's 8-bit path reads.
    if (!g.colorTex) glGenTextures(1, &g.colorTex);
    glBindTexture(GL_TEXTURE_2D, g.colorTex);
    g.pictureStorage(w, h);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.colorTex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log("ERROR: the frame buffer is incomplete");
}

void GlBackend::setFrameDepth(bool on) {
  if (direct_ || on == frameDepth_) return;
  frameDepth_ = on;
  Impl& g = *impl_;
  if (!g.plain.id) return;  // init() takes it
  g.frameDepth = on;
  g.flip = g.linear && !on;
  const int w = width_, h = height_;
  width_ = height_ = 0;
  resize(w, h);
}

void GlBackend::placeInWindow(int ww, int wh, int x, int y) {
  if (!direct_) return;
  originX_ = x;
  originY_ = y;
  windowW_ = ww;
  windowH_ = wh;
}

void GlBackend::setSceneScale(float s) { sceneScale_ = std::clamp(s, 0.25f, 1.0f); }

// Where each camera draws. The 3D scene (the perspective cameras before the first orthographic
// one) draws into its smaller picture below full scale, stretched over the frame after it; at
// full scale into the frame, or, when the frame has no depth, into the full-size picture with
// depth. A later camera of quads alone whose depth is all clear draws into the frame without
// depth (the full-size picture copied in first); one that tests depth in a frame without depth
// draws into the full-size picture (the frame copied there first).
void GlBackend::drawCameras(Scene& scene, float t) {
  Impl& g = *impl_;
  stats_ = {};
  g.freePending();
  g.depthStale = false;
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glDisable(GL_SCISSOR_TEST);
  if (direct_ && (originX_ > 0 || originY_ > 0 || width_ < windowW_ || height_ < windowH_)) {
    glViewport(0, 0, windowW_, windowH_);  // the bars
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | (g.frameDepth ? GL_DEPTH_BUFFER_BIT : 0));
  }
  std::vector<Camera*> cams = Camera::allCameras(scene);
  size_t sceneCams = 0;
  while (sceneCams < cams.size() && !cams[sceneCams]->orthographic) ++sceneCams;
  const int sw = std::max(1, int(std::lround(width_ * sceneScale_)));
  const int sh = std::max(1, int(std::lround(height_ * sceneScale_)));
  const bool scaled = sceneCams > 0 && (sw < width_ || sh < height_);
  if (scaled)
    g.ensureScenePicture(sw, sh);
  else
    g.freeScenePicture();
  bool usedFull = false;
  if (scaled) {
    g.bindTarget(Impl::At::Small);
  } else if (sceneCams > 0 && !g.frameDepth) {
    g.ensureFullPicture(width_, height_);
    g.bindTarget(Impl::At::Full);
    usedFull = true;
  } else {
    g.bindTarget(Impl::At::Frame);
    g.depthStale = !g.frameDepth;  // no depth to clear: a camera that needs some takes the full picture's
  }
  stats_.sceneWidth = scaled ? sw : width_;
  stats_.sceneHeight = scaled ? sh : height_;
  const Impl::Target first = g.target(originX_, originY_, width_, height_);
  glViewport(first.x, first.y, first.w, first.h);
  // Clear the frame first unless the first camera clears all of it anyway.
  bool covered = !cams.empty() && cams[0]->clearFlags == CameraClearFlags::SolidColor &&
                 cams[0]->rect == Rect(0, 0, 1, 1);
  if (!covered) {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | (g.at == Impl::At::Frame && !g.frameDepth ? 0 : GL_DEPTH_BUFFER_BIT));
  }
  for (size_t i = 0; i < cams.size(); ++i) {
    if (scaled && i == sceneCams) stretchScene();
    drawCamera(scene, *cams[i], t, i < sceneCams);
    usedFull = usedFull || g.at == Impl::At::Full;
  }
  if (scaled && sceneCams == cams.size()) stretchScene();
  if (g.at == Impl::At::Full) copyFullToFrame();
  // A full-size picture no frame has drawn into for a while goes back.
  g.fullUnused = usedFull ? 0 : g.fullUnused + 1;
  if (g.fullUnused > 120) g.freeFullPicture();
}

void GlBackend::stretchScene() {
  drawPicture(impl_->sceneTex, true);
  // Depth from the scene does not come along: the frame's depth counts as clear, and is
  // cleared for the first camera that tests depth.
  impl_->depthStale = true;
}

// A picture over the whole frame, as a textured rectangle: the driver draws it in turn with the
// rest of the frame (a software renderer copies rows on its own threads when it is pixel for
// pixel; a glBlitFramebuffer would make the game wait for the picture first).
void GlBackend::drawPicture(unsigned texture, bool bilinear) {
  Impl& g = *impl_;
  g.bindTarget(Impl::At::Frame);
  glViewport(originX_, originY_, width_, height_);
  glScissor(originX_, originY_, width_, height_);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Pictures are upside down when drawn so (see Impl::flip).
  const float top = g.flip ? 0.0f : 1.0f, bottom = 1.0f - top;
  QuadVertex v[4] = {{-1, -1, 0, 0, bottom, 0xffffffffu},
                     {-1, 1, 0, 0, top, 0xffffffffu},
                     {1, 1, 0, 1, top, 0xffffffffu},
                     {1, -1, 0, 1, bottom, 0xffffffffu}};
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glUseProgram(g.stretchProg);
  glUniformMatrix4fv(g.stViewProj, 1, GL_FALSE, identity);
  glUniform1f(g.stFlipV, 0.0f);
  glUniform1i(g.stTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(0, g.samplers[0][bilinear ? 1 : 0]);
  glBindVertexArray(g.spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);  // a web page's context refuses to draw into a bound texture
  stats_.drawCalls += 1;
}

// The full-size picture pixel for pixel into the frame.
void GlBackend::copyFullToFrame() { drawPicture(impl_->fullTex, false); }

// The frame so far into the full-size picture (rare: a camera that tests depth after the frame
// has gone into the window).
void GlBackend::copyFrameToFull() {
  Impl& g = *impl_;
  g.ensureFullPicture(width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.fullFbo);
  const int y0 = g.flip ? height_ : 0, y1 = g.flip ? 0 : height_;
  glBlitFramebuffer(originX_, originY_, originX_ + width_, originY_ + height_, 0, y0, width_, y1,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  g.bindTarget(Impl::At::Full);
  g.depthStale = true;  // no depth comes along
}

// A camera's target, viewport and clear. A camera of quads alone (the interface) whose depth
// is all clear draws without depth: every quad would pass the test, and quads write no depth.
// The clear of depth is then left out (depthStale). True when the camera draws without depth.
bool GlBackend::beginCamera(const Camera& cam, bool inScene, Mat4& vp) {
  Impl& g = *impl_;
  const bool quadsOnly = g.meshBatches.batches().empty() && g.transparentBatches.empty();
  const bool clearsAll = cam.clearFlags != CameraClearFlags::Nothing && cam.rect == Rect(0, 0, 1, 1);
  const bool depthFree = quadsOnly && (clearsAll || g.depthStale);
  if (!inScene) {
    if (depthFree && g.at == Impl::At::Full)
      copyFullToFrame();
    else if (!depthFree && g.at == Impl::At::Frame && !g.frameDepth)
      copyFrameToFull();
  }
  const Impl::Target tg = g.target(originX_, originY_, width_, height_);
  const float k = g.at == Impl::At::Small ? float(g.sceneW) / float(width_) : 1.0f;
  glEnable(GL_SCISSOR_TEST);
  if (!depthFree && g.depthStale) {
    glScissor(tg.x, tg.y, tg.w, tg.h);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  g.depthStale = depthFree;
  Rect pr = cam.pixelRect();
  int vx = tg.x + int(std::lround(pr.x * k)), vy = tg.y + int(std::lround(pr.y * k));
  int vw = std::max(1, int(std::lround(pr.width * k))), vh = std::max(1, int(std::lround(pr.height * k)));
  if (g.flipped) {
    vy = tg.y + tg.h - (vy - tg.y) - vh;
    for (int c = 0; c < 4; ++c) vp.m[c * 4 + 1] = -vp.m[c * 4 + 1];  // y upside down
  }
  glViewport(vx, vy, vw, vh);
  glScissor(vx, vy, vw, vh);
  GLbitfield depth = depthFree || (g.at == Impl::At::Frame && !g.frameDepth) ? 0 : GL_DEPTH_BUFFER_BIT;
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    Color c = cam.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | depth);
  } else if (cam.clearFlags == CameraClearFlags::Depth && depth) {
    glDepthMask(GL_TRUE);
    glClear(depth);
  }
  return depthFree;
}

void GlBackend::drawCamera(Scene& scene, Camera& cam, float t, bool inScene) {
  Impl& g = *impl_;
  Mat4 view, proj;
  cam.viewMatrix(view.m);
  cam.projectionMatrix(proj.m);
  Mat4 vp = mul(proj, view);

  g.queue.gather(scene, cam);
  g.meshBatches.build(g.queue.opaque(), vp);
  g.quads.cameraRight = cam.transform().right();
  g.quads.cameraUp = cam.transform().up();
  // The camera's pixels per picture pixel: the scene's scale for a scene camera drawn smaller.
  const float k = inScene && g.at == Impl::At::Small ? float(g.sceneW) / float(width_) : 1.0f;
  g.quads.solidMiddleArea = solidMiddleArea(cam, k);
  g.quads.build(g.queue);
  batchTransparentMeshes(vp);
  const bool depthFree = beginCamera(cam, inScene, vp);
  // One upload of every batch's instances; each draw points at its own part of the buffer.
  g.frameInstances.clear();
  g.opaqueOffsets.clear();
  g.transparentOffsets.clear();
  for (const MeshBatch& b : g.meshBatches.batches()) {
    g.opaqueOffsets.push_back(g.frameInstances.size() * sizeof(float));
    g.frameInstances.insert(g.frameInstances.end(), b.instances.begin(), b.instances.end());
  }
  for (const MeshBatch& b : g.transparentBatches) {
    g.transparentOffsets.push_back(g.frameInstances.size() * sizeof(float));
    g.frameInstances.insert(g.frameInstances.end(), b.instances.begin(), b.instances.end());
  }
  if (!g.frameInstances.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, g.frameInstances.size() * sizeof(float), g.frameInstances.data(),
                 GL_STREAM_DRAW);
    g.instanceCapacity = std::max(g.instanceCapacity, g.frameInstances.size() * sizeof(float));
  }

  setMeshUniforms(vp, cam.transform().position(), Light::active(scene));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Early flushes: the first draws (the nearest and biggest) and then the rest of the opaque
  // pass, each drawn by the driver while the next is prepared.
  int drawn = 0;
  for (const MeshBatch& b : g.meshBatches.batches()) {
    drawMeshBatch(b, t, g.opaqueOffsets[size_t(drawn)]);
    if (++drawn == kFirstFlushDraws && earlyFlush_) glFlush();
  }
  glDisable(GL_CULL_FACE);
  if (earlyFlush_ && drawn > 0) glFlush();
  if (depthFree) glDisable(GL_DEPTH_TEST);
  drawTransparent(vp, t);
}

void GlBackend::batchTransparentMeshes(const Mat4& vp) {
  Impl& g = *impl_;
  const std::vector<QuadBatch::Run>& runs = g.quads.runs();
  g.batchAtRun.assign(runs.size(), -1);
  size_t used = 0;
  const MeshRenderer* previous = nullptr;  // the mesh of the run before, if that run was one
  for (size_t i = 0; i < runs.size(); ++i) {
    const MeshRenderer* mr = runs[i].mesh;
    if (!mr) {
      previous = nullptr;
      continue;
    }
    if (previous && used > 0 && g.transparentBatches[used - 1].sameMaterial(*mr)) {
      appendInstance(g.transparentBatches[used - 1].instances, mr->transform(), mr->drawColor());
    } else {
      if (used == g.transparentBatches.size()) g.transparentBatches.emplace_back();
      MeshBatch& b = g.transparentBatches[used];
      b.setMaterial(*mr);
      appendInstance(b.instances, mr->transform(), mr->drawColor());
      g.batchAtRun[i] = int(used++);
    }
    previous = mr;
  }
  // Batches of other frames keep their buffers; their textures are let go.
  for (size_t i = used; i < g.transparentBatches.size(); ++i) g.transparentBatches[i].texture.reset();
  g.transparentBatches.resize(used);
  for (MeshBatch& b : g.transparentBatches) b.cullParts(vp);
}

float GlBackend::solidMiddleArea(const Camera& cam, float k) const {
  // Only flat interface views: in perspective a quad's pixels are not its area in the world. And
  // only once the driver has the tint-only program's code (warmUp): the first picture waits for
  // the sprite program's alone.
  if (!solidWarm_ || !cam.orthographic || cam.orthographicSize <= 0)
    return std::numeric_limits<float>::infinity();
  const float pixelsPerUnit = cam.pixelRect().height * k / (2 * cam.orthographicSize);
  return kSolidMiddlePixels / (pixelsPerUnit * pixelsPerUnit);
}

void GlBackend::useSolidProgram(const Mat4& vp) {
  glUseProgram(impl_->solidProg);
  glUniformMatrix4fv(impl_->soViewProj, 1, GL_FALSE, vp.m);
  glUniform1f(impl_->soFlipV, 1.0f);
}

// The tint-only quads in every state the sprite program is warmed up in: in the world with depth
// and in the frame without it.
void GlBackend::warmUpSolidQuads() {
  Impl& g = *impl_;
  const Mat4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  const bool madeFull = g.bindWarmUpWorld();
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBindVertexArray(g.spriteVao);
  useSolidProgram(identity);
  glEnable(GL_DEPTH_TEST);
  g.drawQuadInBothBlendings();
  g.bindTarget(Impl::At::Frame);  // (the viewport and scissor stay)
  glDisable(GL_DEPTH_TEST);
  g.drawQuadInBothBlendings();
  if (madeFull) g.freeFullPicture();
  solidWarm_ = true;
}

void GlBackend::setMeshUniforms(const Mat4& vp, Vector3 camPos, Light* light) {
  Impl& g = *impl_;
  Vector3 ldir = light ? light->transform().forward() : Vector3(0.3f, -1.0f, 0.4f).normalized();
  Color lc = light ? light->color * light->intensity : Color(0.75f, 0.75f, 0.75f);
  Color amb = light ? light->ambient : Color(0.45f, 0.45f, 0.5f);
  Color fogc = light ? light->fogColor : Color::white();
  for (MeshProgram* mp : {&g.plain, &g.flat, &g.textured}) {
    glUseProgram(mp->id);
    glUniformMatrix4fv(mp->viewProj, 1, GL_FALSE, vp.m);
    glUniform3f(mp->lightDir, ldir.x, ldir.y, ldir.z);
    glUniform3f(mp->lightColor, lc.r, lc.g, lc.b);
    glUniform3f(mp->ambient, amb.r, amb.g, amb.b);
    glUniform4f(mp->fog, light ? light->fogStart : 0, light ? light->fogEnd : 1,
                light && light->fog ? 1.0f : 0.0f, 0);
    glUniform3f(mp->fogColor, fogc.r, fogc.g, fogc.b);
    glUniform3f(mp->camPos, camPos.x, camPos.y, camPos.z);
    if (mp->tex >= 0) glUniform1i(mp->tex, 0);
  }
  // Our meshes wind clockwise seen from the front (the other way round in a picture drawn upside
  // down); back faces are skipped unless double-sided.
  glFrontFace(g.flipped ? GL_CCW : GL_CW);
  glCullFace(GL_BACK);
}

void GlBackend::drawMeshBatch(const MeshBatch& b, float t, size_t instanceOffset) {
  Impl& g = *impl_;
  if (b.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  if (b.partial && b.parts.empty()) return;  // none of it in view
  const bool flat = g.uploadMesh(*b.mesh, !b.texture && b.wave.amplitude == 0);
  const MeshProgram& mp = b.texture ? g.textured : flat ? g.flat : g.plain;
  glUseProgram(mp.id);
  glUniform1i(mp.lit, b.shading == Shading::Lit ? 1 : 0);
  glUniform4f(mp.wave, b.wave.amplitude, b.wave.length, b.wave.speed, t);
  glUniform4f(mp.uv, b.uvScale.x, b.uvScale.y, std::fmod(b.uvScroll.x * t, 1.0f),
              std::fmod(b.uvScroll.y * t, 1.0f));
  if (b.texture) g.bindTexture(b.texture, true);
  glBindVertexArray(b.mesh->gpuVao);
  g.pointInstances(instanceOffset);
  GLsizei n = b.instanceCount();
  const IndexRange whole{0, b.mesh->indices.size()};
  for (const IndexRange& r : b.partial ? std::span<const IndexRange>(b.parts) : std::span(&whole, 1)) {
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(r.first * sizeof(uint32_t)), n);
    stats_.drawCalls += 1;
    stats_.meshTriangles += static_cast<int64_t>(r.count / 3) * n;
  }
  stats_.meshInstances += n;
}

// The transparent queue: its quads go up in one buffer and are drawn run by run; a transparent
// mesh is drawn where it sorts, as a batch of one.
void GlBackend::drawTransparent(const Mat4& vp, float t) {
  Impl& g = *impl_;
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  const std::vector<QuadVertex>& verts = g.quads.vertices();
  if (!verts.empty()) {
    g.ensureQuadIndices(verts.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(QuadVertex), verts.data(), GL_STREAM_DRAW);
    g.quadCapacity = std::max(g.quadCapacity, verts.size() * sizeof(QuadVertex));
  }
  const std::vector<QuadBatch::Run>& runs = g.quads.runs();
  for (size_t i = 0; i < runs.size(); ++i) {
    const QuadBatch::Run& run = runs[i];
    if (run.mesh) {
      if (g.batchAtRun[i] < 0) continue;  // drawn with the batch of a run before
      const size_t at = size_t(g.batchAtRun[i]);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      drawMeshBatch(g.transparentBatches[at], t, g.transparentOffsets[at]);
      glDisable(GL_CULL_FACE);
      continue;
    }
    if (run.additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (run.solid) {
      useSolidProgram(vp);
    } else {
      glUseProgram(g.spriteProg);
      glUniformMatrix4fv(g.sViewProj, 1, GL_FALSE, vp.m);
      glUniform1f(g.sFlipV, 1.0f);
      glUniform1i(g.sTex, 0);
      g.bindTexture(run.texture);
    }
    glBindVertexArray(g.spriteVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(run.firstQuad * 6 * sizeof(uint32_t)));
    stats_.drawCalls += 1;
    stats_.quads += static_cast<int>(run.quads);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlBackend::drawOverlay(const std::vector<gui::Item>& items, ImDrawData* dd) {
  Impl& g = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glViewport(originX_, originY_, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.spriteProg);
  // Pixels, origin top left.
  float W = float(width_), H = float(height_);
  Mat4 ortho = {{2 / W, 0, 0, 0, 0, -2 / H, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1}};
  glUniformMatrix4fv(g.sViewProj, 1, GL_FALSE, ortho.m);
  glUniform1i(g.sTex, 0);
  auto drawQuads = [&](const TexturePtr& tex) {
    if (g.verts.empty()) return;
    glUseProgram(g.spriteProg);
    glUniform1f(g.sFlipV, 1.0f);
    g.bindTexture(tex);
    size_t quads = g.verts.size() / 4;
    g.ensureQuadIndices(quads);
    glBindVertexArray(g.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, g.verts.size() * sizeof(QuadVertex), g.verts.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    stats_.drawCalls += 1;
    g.verts.clear();
  };
  auto drawImGui = [&]() {
    if (!dd || !dd->Valid || dd->CmdListsCount == 0) return;
    glUseProgram(g.spriteProg);
    glUniform1f(g.sFlipV, 0.0f);
    glBindVertexArray(g.imguiVao);
    glEnable(GL_SCISSOR_TEST);
    for (int n = 0; n < dd->CmdListsCount; ++n) {
      const ImDrawList* cl = dd->CmdLists[n];
      glBindBuffer(GL_ARRAY_BUFFER, g.imguiVbo);
      glBufferData(GL_ARRAY_BUFFER, cl->VtxBuffer.Size * sizeof(ImDrawVert), cl->VtxBuffer.Data,
                   GL_STREAM_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.imguiIbo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, cl->IdxBuffer.Size * sizeof(ImDrawIdx), cl->IdxBuffer.Data,
                   GL_STREAM_DRAW);
      for (const ImDrawCmd& cmd : cl->CmdBuffer) {
        if (cmd.UserCallback) continue;
        ImVec4 c = cmd.ClipRect;
        if (c.z <= c.x || c.w <= c.y) continue;
        glScissor(originX_ + int(c.x), originY_ + int(H - c.w), int(c.z - c.x), int(c.w - c.y));
        g.bindTexture(imguiFont_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                       sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        stats_.drawCalls += 1;
      }
    }
    glDisable(GL_SCISSOR_TEST);
  };
  bool imguiDone = false;
  g.verts.clear();
  for (const gui::Item& it : items) {
    if (!imguiDone && it.depth < 0) {
      drawImGui();
      imguiDone = true;
    }
    uint32_t col = packColor(it.tint);
    if (it.text.empty()) {
      float x0 = it.rect.x, y0 = it.rect.y, x1 = it.rect.x + it.rect.width, y1 = it.rect.y + it.rect.height;
      // Screen space is y down: the top of the picture (v = 1) goes to y0.
      g.verts.push_back({x0, y1, 0, 0, 0, col});
      g.verts.push_back({x0, y0, 0, 0, 1, col});
      g.verts.push_back({x1, y0, 0, 1, 1, col});
      g.verts.push_back({x1, y1, 0, 1, 0, col});
      drawQuads(it.texture);
    } else if (Font* f = Font::standard()) {
      std::vector<GlyphQuad> q;
      Rect b = f->layout(it.text, TextAnchor::UpperLeft, TextAlignment::Left, 1.0f, q);
      int colI = static_cast<int>(it.anchor) % 3, rowI = static_cast<int>(it.anchor) / 3;
      float w = b.width * it.pixelHeight, h = b.height * it.pixelHeight;
      float ox = it.rect.x + (colI == 0 ? 0 : colI == 1 ? (it.rect.width - w) / 2 : it.rect.width - w);
      float oy = it.rect.y + (rowI == 0 ? 0 : rowI == 1 ? (it.rect.height - h) / 2 : it.rect.height - h);
      for (const GlyphQuad& gq : q) {
        float x0 = ox + gq.min.x * it.pixelHeight, x1 = ox + gq.max.x * it.pixelHeight;
        float yb = oy - gq.min.y * it.pixelHeight, yt = oy - gq.max.y * it.pixelHeight;
        g.verts.push_back({x0, yb, 0, gq.uvMin.x, gq.uvMin.y, col});
        g.verts.push_back({x0, yt, 0, gq.uvMin.x, gq.uvMax.y, col});
        g.verts.push_back({x1, yt, 0, gq.uvMax.x, gq.uvMax.y, col});
        g.verts.push_back({x1, yb, 0, gq.uvMax.x, gq.uvMin.y, col});
      }
      drawQuads(f->texture());
    }
  }
  if (!imguiDone) drawImGui();
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlBackend::present(int ww, int wh, int x, int y) {
  if (direct_) return;  // already in the window's back buffer, placed by placeInWindow
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  if (x > 0 || y > 0 || width_ < ww || height_ < wh) {
    glViewport(0, 0, ww, wh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + width_, y + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
}

Image GlBackend::readPixels() {
  Image img(width_, height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
  if (direct_) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(originX_, originY_, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  img.flipVertically();
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;  // screenshots are opaque
  return img;
}

void GlBackend::finish() { glFinish(); }

GpuMemory GlBackend::gpuMemory() const {
  const Impl& g = *impl_;
  GpuMemory m;
  for (const auto& [id, bytes] : g.meshBytes) m.meshBytes += bytes, ++m.meshes;
  for (const auto& [id, bytes] : g.textureBytes) m.textureBytes += bytes, ++m.textures;
  if (g.fbo) m.targetBytes += size_t(width_) * height_ * (g.frameDepth ? 8 : 4);  // colour, depth
  m.targetBytes += size_t(g.sceneW) * g.sceneH * 8;
  m.targetBytes += size_t(g.fullW) * g.fullH * 8;
  m.streamBytes = g.instanceCapacity + g.quadCapacity + g.spriteIndexCapacity * 24;
  return m;
}

void GlBackend::throttle() {
  Impl& g = *impl_;
  GLsync now = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (g.lastFrame) {
    glClientWaitSync(static_cast<GLsync>(g.lastFrame), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
    glDeleteSync(static_cast<GLsync>(g.lastFrame));
  }
  g.lastFrame = now;
}

}  // namespace engine
