/*
 * Packs and unpacks whole memory blocks with zlib in single calls, without streaming. Failure is
 * reported by the return value: an empty vector from compress, nullopt from decompress.
 */
#include "engine/platform/Deflate.h"

#include <zlib.h>

namespace engine::deflate {

std::vector<uint8_t> compress(const uint8_t* data, size_t size) {
  // The worst-case size goes in as capacity; compress2 overwrites it with the length written,
  // which trims the buffer.
  uLongf bound = compressBound(uLong(size));
  std::vector<uint8_t> out(bound);
  if (compress2(out.data(), &bound, data, uLong(size), Z_BEST_COMPRESSION) != Z_OK) return {};
  out.resize(bound);
  return out;
}

std::optional<std::vector<uint8_t>> decompress(const uint8_t* data, size_t size, size_t maxOutput,
                                               std::string* error) {
  auto refuse = [&](const char* why) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = why;
    return std::nullopt;
  };
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return refuse("cannot start zlib");
  // With maxOutput 100 the buffer holds 101 bytes, so producing 101 proves the data too big,
  // whether or not the stream ended there.
  std::vector<uint8_t> out(maxOutput + 1);  // one byte more tells "too big" from "exactly full"
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = uInt(size);
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const size_t produced = out.size() - z.avail_out;
  const size_t leftOver = z.avail_in;
  inflateEnd(&z);
  if (rc == Z_STREAM_END) {
    if (produced > maxOutput) return refuse("the data unpacks too big");
    if (leftOver != 0) return refuse("bytes follow the compressed data");
    out.resize(produced);
    return out;
  }
  // Size is tested before the error code, because a full buffer also stops inflate without
  // reaching the stream's end.
  if (produced > maxOutput) return refuse("the data unpacks too big");
  if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) return refuse("the compressed data is damaged");
  return refuse("the compressed data is cut short");
}

uint32_t crc32(const uint8_t* data, size_t size) {
  // The inner call yields zlib's starting value, so empty input gives 0.
  return uint32_t(::crc32(::crc32(0L, Z_NULL, 0), data, uInt(size)));
}

}  // namespace engine::deflate
