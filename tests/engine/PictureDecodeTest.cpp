#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"

using namespace engine;

namespace {
std::vector<uint8_t> fixture(const std::string& name) {
  return files::readBytes(std::string(QUORVANE_TEST_FIXTURES) + "/" + name).value_or(std::vector<uint8_t>{});
}

// A 4-byte colour as a string, for readable failures.
std::string rgba(const Image& img, int x, int y) {
  const uint8_t* p = img.at(x, y);
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
         std::to_string(p[3]);
}
}  // namespace

TEST(PictureDecode, EveryPngAndJpegLayoutBecomesRgba) {
  const struct {
    const char* file;
    int w, h;
    std::string left, right;  // the first pixel of each half of the top row
    int tolerance;
  } cases[] = {
      {"pictures/palette_trns_4x2.png", 4, 2, "220,20,20,255", "20,20,220,128", 0},
      {"pictures/gray_alpha_interlaced_4x2.png", 4, 2, "200,200,200,128", "40,40,40,128", 0},
      {"pictures/rgb16_4x2.png", 4, 2, "220,20,20,255", "20,20,220,255", 0},
      {"pictures/gray1_4x2.png", 4, 2, "255,255,255,255", "0,0,0,255", 0},
      {"pictures/red_blue_16x8.jpg", 16, 8, "230,30,20,255", "20,30,220,255", 12},
      {"pictures/red_blue_16x8_progressive.jpg", 16, 8, "230,30,20,255", "20,30,220,255", 12},
  };
  for (const auto& c : cases) {
    std::string error;
    auto img = image::decode(fixture(c.file), &error);
    ASSERT_TRUE(img) << c.file << ": " << error;
    EXPECT_TRUE(img->valid()) << c.file;
    EXPECT_EQ(img->width, c.w) << c.file;
    EXPECT_EQ(img->height, c.h) << c.file;
    auto near = [&](const std::string& got, const std::string& want) {
      int a[4], b[4];
      std::sscanf(got.c_str(), "%d,%d,%d,%d", &a[0], &a[1], &a[2], &a[3]);
      std::sscanf(want.c_str(), "%d,%d,%d,%d", &b[0], &b[1], &b[2], &b[3]);
      for (int k = 0; k < 4; ++k)
        if (std::abs(a[k] - b[k]) > c.tolerance) return false;
      return true;
    };
    EXPECT_PRED2(near, rgba(*img, 1, 0), c.left) << c.file;
    EXPECT_PRED2(near, rgba(*img, c.w - 2, c.h - 1), c.right) << c.file;
  }
}

// Inputs that made earlier decoders crash, loop or take gigabytes. Each is refused with a reason,
// or (a damaged JPEG or PNG, no says text) gives what is sound of it as a valid picture.
TEST(PictureDecode, HostilePicturesAreRefusedWithAReason) {
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"image_pnm16_heap_overflow.pgm", "not a PNG or JPEG picture"},
      {"image_hdr_rle_infinite_loop.hdr", "not a PNG or JPEG picture"},
      {"image_hdr_zero_width_returned.hdr", "not a PNG or JPEG picture"},
      {"image_pnm_zero_size_returned.ppm", "not a PNG or JPEG picture"},
      {"image_tga_19B_decodes_35840x8192.tga", "not a PNG or JPEG picture"},
      {"image_gif_15B_oom.gif", "not a PNG or JPEG picture"},
      {"image_jpeg_1231B_decodes_21573x20556.jpg", "larger than a picture may be"},
      {"image_jpeg_build_huffman_oob.jpg", nullptr},
      {"image_jpeg_shift_exponent_ub.jpg", nullptr},
      {"image_png_null_failure_reason.png", nullptr},
      {"image_png_null_pointer_offset_ub.png", nullptr},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = fixture(std::string("hostile/") + c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    std::string error;
    auto img = image::decode(bytes, &error);
    if (img) {
      EXPECT_FALSE(c.says) << c.file;
      EXPECT_TRUE(img->valid()) << c.file;
      continue;
    }
    EXPECT_FALSE(error.empty()) << c.file;
    if (c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << c.file << ": " << error;
    }
  }
  std::string error;
  EXPECT_FALSE(image::decode({}, &error));
  EXPECT_EQ(error, "no picture data");
}

TEST(PictureDecode, SizesBeyondTheBoundsAreRefusedBeforeDecoding) {
  // A whole PNG whose header says 8193 x 1, then a cut one: the header alone decides.
  Image wide(2, 1);
  std::vector<uint8_t> png = image::encodePng(wide);
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + size_t(k)] = uint8_t(v >> (24 - 8 * k));
  };
  auto setSize = [&](uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = png;
    put32(b, 16, w);
    put32(b, 20, h);
    uint32_t crc = 0xFFFFFFFFu;  // the IHDR chunk's CRC over its type and data, bytes 12 to 28
    for (size_t i = 12; i < 29; ++i) {
      crc ^= b[i];
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put32(b, 29, ~crc);
    return b;
  };
  for (auto [w, h] : {std::pair<uint32_t, uint32_t>{8193, 1}, {1, 8193}, {5000, 5000}, {1000000, 1000000}}) {
    std::string error;
    EXPECT_FALSE(image::decode(setSize(w, h), &error)) << w << "x" << h;
    EXPECT_NE(error.find("larger than a picture may be"), std::string::npos)
        << w << "x" << h << ": " << error;
  }
  // The same header with a size inside the bounds reads as far as the data goes.
  EXPECT_TRUE(image::decode(setSize(2, 1)));
  std::vector<uint8_t> cut(png.begin(), png.begin() + 40);
  std::string error;
  EXPECT_FALSE(image::decode(cut, &error));
  EXPECT_FALSE(error.empty());
}
