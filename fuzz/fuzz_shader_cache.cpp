// "shader-programs.bin" from the cache folder, against the real GL driver (an offscreen context):
// the file is read, and a kept program that passes every check is handed to the driver and
// drawn with. A genuine file written by this driver is the seed (QUORVANE_FUZZ_WRITE_SEED=FILE
// writes one); what a mutation damages must be refused before the driver sees it.
#include <cstdlib>
#include <memory>

#include "engine/platform/Files.h"
#include "engine/render/RenderSetup.h"
#include "engine/render/internal/GlApi.h"
#include "engine/render/internal/ProgramCache.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzTarget.h"

namespace {

const std::string kVertex =
    "#version 330 core\nlayout(location = 0) in vec2 aPos;\nvoid main() { gl_Position = vec4(aPos, 0.0, "
    "1.0); }\n";
const std::string kFragment =
    "#version 330 core\nout vec4 oColor;\nuniform vec4 uColor;\nvoid main() { oColor = uColor; }\n";
// The cache's key for a program: its shaders' text, as the backend joins them.
const std::string kSource = kVertex + '\0' + kFragment;

GLuint compile(GLenum kind, const char* text) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  return s;
}

struct Context {
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  engine::RenderSystem* render = nullptr;
  Context() {
    scene->makeCurrent();
    engine::RenderOptions o;
    o.mode = engine::RenderMode::Offscreen;
    o.width = 16;
    o.height = 16;
    std::string error;
    render = engine::installRendering(*scene, std::move(o), &error);
    if (!render || !render->hasGpu()) {
      std::fprintf(stderr, "fuzz_shader_cache: no offscreen OpenGL context: %s\n", error.c_str());
      std::abort();
    }
    if (const char* seed = std::getenv("QUORVANE_FUZZ_WRITE_SEED")) writeSeed(seed);
  }
  // A program compiled and linked here, kept by a cache of its own: a file as the game writes it.
  void writeSeed(const std::string& file) {
    engine::ProgramCache cache(file);
    GLuint v = compile(GL_VERTEX_SHADER, kVertex.c_str());
    GLuint f = compile(GL_FRAGMENT_SHADER, kFragment.c_str());
    GLuint p = glCreateProgram();
    cache.prepare(p);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    cache.keep(kSource, p);
    cache.save();
    glDeleteProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
  }
};

Context& context() {
  static Context c;
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  context();
  const std::vector<uint8_t> bytes(data, data + size);
  // The frame and every entry's digest: what decodes whole encodes to the same bytes.
  std::vector<engine::ProgramCache::Entry> entries;
  int refused = 0;
  if (engine::ProgramCache::decode(bytes, entries, &refused) && refused == 0 &&
      engine::ProgramCache::encode(entries) != bytes)
    __builtin_trap();
  const std::string file = fuzz::writeScratch("shader-programs.bin", data, size);
  engine::files::remove(engine::ProgramCache::markFile(file));
  engine::ProgramCache cache(file);
  if (GLuint p = cache.load(kSource)) {
    // A program the driver took: used for a draw, as the game would.
    glUseProgram(p);
    glUniform4f(glGetUniformLocation(p, "uColor"), 1, 0, 0, 1);
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const float tri[] = {-1, -1, 1, -1, 0, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glUseProgram(0);
    glDeleteProgram(p);
  }
  engine::ProgramCache::firstFrameDrawn();
  return 0;
}
