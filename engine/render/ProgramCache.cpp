/*
 * Stores linked GL programs as driver binaries in one file, each under a hash of its source text.
 * The constructor takes the file's entries only when the checksum, the driver's text and the whole
 * entry list are in order. load() then turns an entry into a program; where it gives 0, the
 * program is to be compiled, with prepare() before linking and keep() after it, and save() writes
 * the full list back. Without a file name or binary support usable_ stays false and nothing is
 * loaded or kept.
 */
#include "engine/render/ProgramCache.h"

#include <cstring>

#include "engine/platform/Files.h"
#include "engine/render/GlApi.h"

namespace engine {
namespace {

// "QVPROG1\n", the driver's text, the entries (key, format, size, bytes), and an FNV-1a sum of
// everything before it; numbers little-endian as the machine writes them.
constexpr char kMagic[8] = {'Q', 'V', 'P', 'R', 'O', 'G', '1', '\n'};
constexpr size_t kMaxFile = size_t(16) << 20;

uint64_t fnv1a(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
[[maybe_unused]] uint64_t keyOf(const std::string& source) {  // not on the web page: no cache there
  return fnv1a(reinterpret_cast<const uint8_t*>(source.data()), source.size());
}

void putBytes(std::vector<uint8_t>& out, const void* p, size_t n) {
  size_t at = out.size();
  out.resize(at + n);
  if (n) std::memcpy(out.data() + at, p, n);
}
template <typename T>
void put(std::vector<uint8_t>& out, T v) {
  putBytes(out, &v, sizeof v);
}

struct Reader {
  const std::vector<uint8_t>& in;
  size_t at = 0;
  size_t end;
  template <typename T>
  bool get(T& v) {
    // at never passes end, so the subtraction cannot wrap, and a huge length read from the file is
    // refused before anything is copied.
    if (end - at < sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
  }
  bool bytes(size_t n, std::vector<uint8_t>& out) {
    if (end - at < n) return false;
    out.assign(in.begin() + long(at), in.begin() + long(at + n));
    at += n;
    return true;
  }
};

std::string driverText() {
  std::string t;
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    t += s ? s : "";
    t += '\n';
  }
  return t;
}

bool contextHasBinaries() {
#ifdef __EMSCRIPTEN__
  return false;  // WebGL has no program binaries
#else
  // Program binaries are core from OpenGL 4.1; an older context needs the extension.
  if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  // A driver may have the calls and still offer no format, in which case nothing could be stored.
  return formats > 0;
#endif
}

}  // namespace

ProgramCache::ProgramCache(std::string file) : file_(std::move(file)) {
  if (file_.empty() || !contextHasBinaries()) return;
  // Set before the file is read, so a missing, damaged or foreign file only means starting with no
  // entries; keep() and save() still work and replace it.
  usable_ = true;
  driver_ = driverText();
  auto data = files::readBytes(file_, kMaxFile);
  // The magic and the sum take 8 bytes each. Refusing anything under 16 keeps the size of the body
  // from wrapping below zero.
  if (!data || data->size() < sizeof kMagic + 8) return;
  size_t body = data->size() - 8;
  uint64_t sum = 0;
  std::memcpy(&sum, data->data() + body, 8);
  if (std::memcmp(data->data(), kMagic, sizeof kMagic) != 0 || fnv1a(data->data(), body) != sum) return;
  // The reader stops at body, so no entry can run into the checksum.
  Reader r{*data, sizeof kMagic, body};
  uint32_t driverLength = 0, count = 0;
  std::vector<uint8_t> driver;
  if (!r.get(driverLength) || !r.bytes(driverLength, driver) ||
      std::string(driver.begin(), driver.end()) != driver_ || !r.get(count))
    return;
  // Collected aside and moved in at the end: a list that breaks off early leaves entries_ empty,
  // not half filled.
  std::vector<Entry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    uint32_t size = 0;
    if (!r.get(e.key) || !r.get(e.format) || !r.get(size) || !r.bytes(size, e.bytes)) return;
    entries.push_back(std::move(e));
  }
  entries_ = std::move(entries);
}

ProgramCache::Entry* ProgramCache::find(uint64_t key) {
  for (Entry& e : entries_)
    if (e.key == key) return &e;
  return nullptr;
}

uint32_t ProgramCache::load(const std::string& source) {
#ifdef __EMSCRIPTEN__
  (void)source;
  return 0;
#else
  Entry* e = usable_ ? find(keyOf(source)) : nullptr;
  if (!e) return 0;
  GLuint p = glCreateProgram();
  glProgramBinary(p, e->format, e->bytes.data(), static_cast<GLsizei>(e->bytes.size()));
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  // A refused binary shows up only as a failed link. The entry stays, and keep() overwrites it
  // once the program has been compiled from source.
  if (!ok) {
    glDeleteProgram(p);
    return 0;
  }
  ++loaded_;
  return p;
#endif
}

void ProgramCache::prepare(uint32_t program) {
#ifndef __EMSCRIPTEN__
  if (usable_) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
  (void)program;
#endif
}

void ProgramCache::keep(const std::string& source, uint32_t program) {
#ifdef __EMSCRIPTEN__
  (void)source;
  (void)program;
#else
  if (!usable_ || !program) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  Entry fresh;
  fresh.key = keyOf(source);
  fresh.bytes.resize(size_t(length));
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &written, &format, fresh.bytes.data());
  if (written <= 0) return;
  // The driver may write less than the length it announced; only the bytes written belong to the
  // binary.
  fresh.bytes.resize(size_t(written));
  fresh.format = format;
  // One entry per key: find() returns the first match, so a second entry would never be reached.
  if (Entry* e = find(fresh.key))
    *e = std::move(fresh);
  else
    entries_.push_back(std::move(fresh));
  changed_ = true;
#endif
}

bool ProgramCache::save(std::string* error) {
  if (!changed_) return true;
  std::vector<uint8_t> out;
  putBytes(out, kMagic, sizeof kMagic);
  put(out, uint32_t(driver_.size()));
  putBytes(out, driver_.data(), driver_.size());
  put(out, uint32_t(entries_.size()));
  for (const Entry& e : entries_) {
    put(out, e.key);
    put(out, e.format);
    put(out, uint32_t(e.bytes.size()));
    putBytes(out, e.bytes.data(), e.bytes.size());
  }
  // The sum is worked out before put() appends it, so it covers exactly the bytes ahead of it, as
  // the constructor checks.
  put(out, fnv1a(out.data(), out.size()));
  changed_ = false;
  return files::writeAtomic(file_, out, error);
}

}  // namespace engine
