#pragma once
// zlib's compression for small blobs the game sends or keeps (a challenge link's run).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::deflate {

// The zlib stream (header, deflate at the best level, Adler-32) of the bytes.
std::vector<uint8_t> compress(const uint8_t* data, size_t size);
// The bytes of a zlib stream, at most maxOutput of them. Damaged or cut-short data, bytes after
// the stream's end, or more than maxOutput bytes give nothing, with *error saying why; the work
// is bounded by the input and maxOutput.
std::optional<std::vector<uint8_t>> decompress(const uint8_t* data, size_t size, size_t maxOutput,
                                               std::string* error = nullptr);

// zlib's CRC-32 of the bytes (a saved file's check that it is whole).
uint32_t crc32(const uint8_t* data, size_t size);

}  // namespace engine::deflate
