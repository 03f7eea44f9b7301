/*
 * Keeps linked GL programs in a file, so that a later start on the same driver can load them
 * instead of compiling. The constructor reads the file and holds the entries made by the current
 * driver; load() looks one up by the digest of its source and returns 0 when the caller has to
 * compile. For a compiled program, prepare() goes before the link and keep() after it, and save()
 * then writes the file if anything changed. A mark file beside the cache exists from the first
 * load until firstFrameDrawn(), which is how a start that died in between is noticed.
 */
#include "engine/render/internal/ProgramCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/internal/GlApi.h"
#include "engine/scene/ProcessState.h"

namespace engine {
namespace {

// "QVPROG2\n", u32 entry count, the entries (u32 driver length, driver text, 32-byte source
// digest, u32 format, u32 size, binary, 32-byte binary digest), then the SHA-256 of everything
// before it; numbers little-endian as the machine writes them.
constexpr char kMagic[8] = {'Q', 'V', 'P', 'R', 'O', 'G', '2', '\n'};
constexpr size_t kMaxFile = size_t(16) << 20;
constexpr size_t kMaxDriverText = 4096;

void putBytes(std::vector<uint8_t>& out, const void* p, size_t n) {
  size_t at = out.size();
  out.resize(at + n);
  if (n) std::memcpy(out.data() + at, p, n);
}
template <typename T>
void put(std::vector<uint8_t>& out, T v) {
  putBytes(out, &v, sizeof v);
}

// Reads forward within [at, end). Each read compares its size with what is left, end - at, rather
// than computing at + n, which a huge length from the file could overflow; at never passes end, so
// the subtraction cannot wrap.
struct Reader {
  const std::vector<uint8_t>& in;
  size_t at = 0;
  size_t end;
  template <typename T>
  bool get(T& v) {
    if (end - at < sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
  }
  bool bytes(size_t n, void* out) {
    if (end - at < n) return false;
    if (n) std::memcpy(out, in.data() + at, n);
    at += n;
    return true;
  }
  bool bytes(size_t n, std::vector<uint8_t>& out) {
    if (end - at < n) return false;
    out.assign(in.begin() + long(at), in.begin() + long(at + n));
    at += n;
    return true;
  }
};

// An entry is used only when this whole text matches, so a change in any of the four strings, such
// as a driver update, makes the kept binaries unusable.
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
  // The functions come with GL 4.1 or the extension, but a driver may offer them and still support
  // no format, hence the count below.
  if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
#endif
}

std::string& pendingMark() {
  static std::string mark;
  return mark;
}
// A fresh process has drawn no frame of its own yet: the mark on disk stays for the next start.
QUORVANE_PROCESS_STATE(mark) { pendingMark().clear(); }

}  // namespace

Digest ProgramCache::sourceDigest(const std::string& source) { return sha256(source.data(), source.size()); }

// Ties the binary to its source, driver and format, so bytes that end up under another entry no
// longer match. The driver text's length is hashed ahead of it to fix where the text ends and the
// format begins.
Digest ProgramCache::binaryDigest(const Entry& e) {
  Sha256 h;
  h.add("quorvane program binary\n");
  h.add(e.source.data(), e.source.size());
  uint32_t driverLength = uint32_t(e.driver.size());
  h.add(&driverLength, sizeof driverLength);
  h.add(e.driver);
  h.add(&e.format, sizeof e.format);
  h.add(e.bytes.data(), e.bytes.size());
  return h.finish();
}

std::vector<uint8_t> ProgramCache::encode(const std::vector<Entry>& entries) {
  std::vector<uint8_t> out;
  putBytes(out, kMagic, sizeof kMagic);
  put(out, uint32_t(entries.size()));
  for (const Entry& e : entries) {
    put(out, uint32_t(e.driver.size()));
    putBytes(out, e.driver.data(), e.driver.size());
    putBytes(out, e.source.data(), e.source.size());
    put(out, e.format);
    put(out, uint32_t(e.bytes.size()));
    putBytes(out, e.bytes.data(), e.bytes.size());
    putBytes(out, e.binary.data(), e.binary.size());
  }
  Digest sum = sha256(out.data(), out.size());
  putBytes(out, sum.data(), sum.size());
  return out;
}

// A fault in the file's structure or checksum rejects all of it and leaves out empty; an entry
// whose own digest does not match is only skipped and counted in refused. The smallest file
// accepted has no entries: 8 bytes of magic, 4 of count and 32 of checksum, 44 in all.
bool ProgramCache::decode(const std::vector<uint8_t>& data, std::vector<Entry>& out, int* refused) {
  out.clear();
  if (data.size() < sizeof kMagic + 4 + 32 || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0)
    return false;
  const size_t body = data.size() - 32;
  if (sha256(data.data(), body) != *reinterpret_cast<const Digest*>(data.data() + body)) return false;
  Reader r{data, sizeof kMagic, body};
  uint32_t count = 0;
  if (!r.get(count)) return false;
  std::vector<Entry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    uint32_t driverLength = 0, size = 0;
    if (!r.get(driverLength) || driverLength > kMaxDriverText) return false;
    e.driver.resize(driverLength);
    if (!r.bytes(driverLength, e.driver.data()) || !r.bytes(e.source.size(), e.source.data()) ||
        !r.get(e.format) || !r.get(size) || !r.bytes(size, e.bytes) ||
        !r.bytes(e.binary.size(), e.binary.data()))
      return false;
    if (binaryDigest(e) != e.binary) {
      if (refused) ++*refused;
      continue;
    }
    entries.push_back(std::move(e));
  }
  // Bytes left over after the last entry mean the count and the contents disagree.
  if (r.at != r.end) return false;
  out = std::move(entries);
  return true;
}

ProgramCache::ProgramCache(std::string file) : file_(std::move(file)) {
  // usable_ stays false here, which turns load(), prepare(), keep() and save() into no-ops.
  if (file_.empty() || !contextHasBinaries()) return;
  usable_ = true;
  driver_ = driverText();
  if (files::exists(markFile(file_))) {
    log("WARNING: the last start did not reach its first frame: the kept shader programs are deleted "
        "and built again");
    files::remove(file_);
    files::remove(markFile(file_));
    changed_ = true;  // written again once built
    return;
  }
  auto data = files::readBytes(file_, kMaxFile);
  if (!data) return;
  std::vector<Entry> entries;
  if (!decode(*data, entries, &refused_)) {
    changed_ = true;
    return;
  }
  if (refused_ > 0) changed_ = true;
  // Entries of other drivers are dropped from memory only; they stay in the file until the next
  // save, which writes just what entries_ holds.
  for (Entry& e : entries)
    if (e.driver == driver_) entries_.push_back(std::move(e));
}

ProgramCache::Entry* ProgramCache::find(const Digest& source) {
  for (Entry& e : entries_)
    if (e.source == source) return &e;
  return nullptr;
}

// The path comes from process-wide state, not from a cache object; calls after the first find it
// empty and do nothing.
void ProgramCache::firstFrameDrawn() {
  std::string& mark = pendingMark();
  if (mark.empty()) return;
  files::remove(mark);
  mark.clear();
}

uint32_t ProgramCache::load(const std::string& source) {
#ifdef __EMSCRIPTEN__
  (void)source;
  return 0;
#else
  Entry* e = usable_ ? find(sourceDigest(source)) : nullptr;
  if (!e) return 0;
  // Checked again here, right before the driver sees it.
  if (e->driver != driver_ || e->source != sourceDigest(source) || binaryDigest(*e) != e->binary) return 0;
  if (!marked_) {
    // Made before the driver sees a kept binary; a crash inside it leaves the mark for the next start.
    const std::string mark = markFile(file_);
    // Only the file's existence matters, so it stays empty. O_NOFOLLOW makes the open fail if the
    // name is a symbolic link.
    int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return 0;  // without the mark a crash would repeat at every start: compile instead
    ::close(fd);
    marked_ = true;
    pendingMark() = mark;
  }
  GLuint p = glCreateProgram();
  glProgramBinary(p, e->format, e->bytes.data(), static_cast<GLsizei>(e->bytes.size()));
  GLint ok = 0;
  // A driver may refuse a binary it made earlier; that shows as a failed link, and the caller
  // compiles instead.
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(p);
    return 0;
  }
  ++loaded_;
  return p;
#endif
}

// Has to run before glLinkProgram, since the hint only takes effect at the next link.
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
  fresh.driver = driver_;
  fresh.source = sourceDigest(source);
  fresh.bytes.resize(size_t(length));
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &written, &format, fresh.bytes.data());
  if (written <= 0) return;
  // The driver may write fewer bytes than the length it announced; the digest must cover only the
  // real ones.
  fresh.bytes.resize(size_t(written));
  fresh.format = format;
  fresh.binary = binaryDigest(fresh);
  // Replacing an entry of the same source keeps one per source, as find() returns the first match.
  if (Entry* e = find(fresh.source))
    *e = std::move(fresh);
  else
    entries_.push_back(std::move(fresh));
  changed_ = true;
#endif
}

// Having nothing to write counts as success, so false always comes from the write itself.
bool ProgramCache::save(std::string* error) {
  if (!changed_ || !usable_) return true;
  changed_ = false;
  if (entries_.empty()) return true;
  return files::writeAtomic(file_, encode(entries_), error, files::Links::Replace);
}

}  // namespace engine
