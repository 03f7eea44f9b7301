#pragma once
// SHA-256 of a byte string: a digest that a damaged or rearranged file cannot keep by chance.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

using Digest = std::array<uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void add(const void* data, size_t size);
  void add(const std::string& text) { add(text.data(), text.size()); }
  Digest finish();  // the digest; the object starts over afterwards

 private:
  void block(const uint8_t* p);
  std::array<uint32_t, 8> h_;
  std::array<uint8_t, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t length_ = 0;
};

Digest sha256(const void* data, size_t size);
std::string hexDigest(const Digest& d);

}  // namespace engine
