/*
 * Turns WAV bytes into 16-bit clips and back. load() resolves a resource path, reads the file and
 * hands the bytes to fromWav(), which walks the chunks, checks the format and narrows each sample
 * to 16 bits; loadFolder() repeats that for a folder and keeps the successes. A failed decode
 * travels as nullptr plus a reason, which load() logs. encodeWav() writes a layout that fromWav()
 * can read back.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
std::atomic<uint64_t> gNextClip{1};  // kept across resets: a clip's id is never reused

// Little-endian whatever the host's byte order. The top byte is widened to unsigned first, because
// shifting 0x80 or more left by 24 as an int would reach the sign bit.
uint32_t u32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// fromWav() calls this before a comma, so the false is dropped and the return expression yields
// nullptr.
bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

std::string baseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

// Members are initialised in the order the class declares them, so samples_ reads the vector's
// size before data_ moves it away; keep that declaration order. Ten values in stereo give 5
// samples per channel.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> interleaved)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(std::max(channels, 1)),
      samples_(static_cast<int>(interleaved.size() / static_cast<size_t>(std::max(channels, 1)))),
      data_(std::move(interleaved)),
      serial_(gNextClip++) {}

std::shared_ptr<AudioClip> AudioClip::fromWav(const std::vector<uint8_t>& bytes, std::string name,
                                              std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail(error, "not a RIFF WAVE file"), nullptr;
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    size_t size = u32(chunk + 4);
    size_t body = pos + 8;
    size_t avail = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > avail) return fail(error, "damaged format chunk"), nullptr;
      const uint8_t* f = bytes.data() + body;
      format = u16(f);
      channels = u16(f + 2);
      rate = static_cast<int>(u32(f + 4));
      bits = u16(f + 14);
      if (format == 0xFFFE && size >= 26) format = u16(f + 24);  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.data() + body;
      dataSize = std::min(size, avail);  // a truncated file keeps what it has
    }
    // Chunks are padded to an even length and the pad byte is not in the size: a 5-byte body at 20
    // puts the next chunk at 26. Unknown chunks are skipped this way too, and a data chunk that
    // comes before the format chunk is remembered until the format turns up.
    pos = body + size + (size & 1);
    if (data && format) break;
  }
  if (!format) return fail(error, "no format chunk"), nullptr;
  if (!data) return fail(error, "no data chunk"), nullptr;
  if (channels < 1 || channels > 2) return fail(error, "only mono and stereo are supported"), nullptr;
  if (rate < 1 || rate > 384000) return fail(error, "bad sample rate"), nullptr;
  bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) return fail(error, "unsupported sample format"), nullptr;

  size_t width = static_cast<size_t>(bits / 8);
  // Rounds down to whole frames so the channels stay paired: 10 bytes of 16-bit stereo are 5
  // values, of which 4 are kept.
  size_t count = dataSize / width / static_cast<size_t>(channels) * static_cast<size_t>(channels);
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* s = data + i * width;
    int32_t v = 0;
    if (flt) {
      float f;
      std::memcpy(&f, s, 4);
      v = static_cast<int32_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
      // 32512.
      v = (static_cast<int32_t>(s[0]) - 128) << 8;
    } else if (bits == 16) {
      v = static_cast<int16_t>(u16(s));
    } else if (bits == 24) {
      // Skipping the lowest byte keeps the upper 16 of the 24 bits, without rounding.
      v = static_cast<int16_t>(u16(s + 1));
    } else {
      v = static_cast<int16_t>(u16(s + 2));
    }
    out[i] = static_cast<int16_t>(v);
  }
  return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view resourcePath) {
  std::string file = resources::resolve(resourcePath, ".wav");
  if (file.empty()) return nullptr;
  auto bytes = files::readBytes(file);
  // Stays as the reason when the bytes could not be read; a failing fromWav() replaces it.
  std::string error = "cannot be read";
  std::shared_ptr<AudioClip> clip = bytes ? fromWav(*bytes, baseName(resourcePath), &error) : nullptr;
  if (!clip) log("ERROR: " + file + ": " + error);
  return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::loadFolder(std::string_view folder) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const std::string& path : resources::listFolder(folder, ".wav"))
    if (auto clip = load(path)) clips.push_back(std::move(clip));
  return clips;
}

std::vector<uint8_t> encodeWav(int frequency, int channels, const std::vector<int16_t>& interleaved) {
  std::vector<uint8_t> out;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  out.reserve(44 + dataBytes);
  tag("RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 3 mono samples make 6 data bytes, a
  // size of 42 and a 50-byte file.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(frequency));
  put32(static_cast<uint32_t>(frequency * channels * 2));
  put16(static_cast<uint16_t>(channels * 2));
  put16(16);
  tag("data");
  put32(dataBytes);
  for (int16_t s : interleaved) put16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine
