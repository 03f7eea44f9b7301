// Picture decoding: PNG through libpng, JPEG through libjpeg-turbo. Both libraries are fuzzed
// upstream and patched by the distribution; pictures reach us from the resource folders, the save
// folder and downloads alike, so every picture takes this one path. The signature picks the
// decoder, and the size in the header is checked against the bounds before any pixel memory is
// taken.
#include <csetjmp>
#include <cstdio>
#include <cstring>

// clang-format off: jpeglib.h needs stdio.h before it
#include <jpeglib.h>
#include <png.h>
// clang-format on

#include "engine/platform/Image.h"

namespace engine::image {
namespace {

// Both callers pass 32-bit sizes, so the 64-bit product cannot overflow. A side of zero is refused
// as well as one that is too long.
bool fits(uint64_t w, uint64_t h, const Limits& l) {
  return w > 0 && h > 0 && w <= uint64_t(l.maxSide) && h <= uint64_t(l.maxSide) && w * h <= l.maxPixels;
}

std::string sizeText(uint64_t w, uint64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// --- PNG ----------------------------------------------------------------------------------------

struct PngState {
  // The bytes are borrowed from the caller. pos never passes size, which pngRead relies on when it
  // subtracts.
  const uint8_t* data;
  size_t size;
  size_t pos;
  char message[256];
};

// libpng requires that an error handler does not return, so this one jumps back to the setjmp in
// decodePng. The text is copied first because the jump may end the life of the buffer it came
// from.
void pngError(png_structp png, png_const_charp message) {
  auto* st = static_cast<PngState*>(png_get_error_ptr(png));
  std::snprintf(st->message, sizeof st->message, "%s", message ? message : "damaged PNG data");
  png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* st = static_cast<PngState*>(png_get_io_ptr(png));
  // Comparing with what is left, rather than adding length to pos, cannot overflow. With 10 bytes
  // of which 8 are read, a request for 3 ends in an error.
  if (length > st->size - st->pos) png_error(png, "the PNG data ends early");
  std::memcpy(out, st->data + st->pos, length);
  st->pos += length;
}

bool decodePng(const uint8_t* data, size_t size, Image& img, std::string& error, const Limits& limits) {
  PngState st{data, size, 0, "damaged PNG data"};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // This covers both failures: info stays null when png could not be made either.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory for a PNG decoder";
    return false;
  }
  // Everything that lives across the jump is made before it: the jump skips no destructor.
  std::vector<png_bytep> rows;
  // Every later libpng error, and the size check below, lands here, so the decoder is freed in one
  // place.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = st.message;
    return false;
  }
  png_set_read_fn(png, &st, pngRead);
  png_set_chunk_cache_max(png, 128);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (!fits(w, h, limits)) {
    // The temporary string is gone by the end of this statement, so the jump that follows does not
    // skip its destructor.
    std::snprintf(st.message, sizeof st.message, "a PNG of %s pixels is larger than a picture may be",
                  sizeText(w, h).c_str());
    png_longjmp(png, 1);
  }
  int colorType = png_get_color_type(png, info);
  png_set_expand(png);  // palette to RGB, gray below 8 bits to 8, transparency to alpha
  png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Pictures that still have no alpha get an opaque one after the colour bytes, which makes four
  // bytes a pixel in RGBA order.
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // The row size reflects the conversions requested above only after this call, so the check below
  // has to follow it.
  png_read_update_info(png, info);
  // The buffer is sized for exactly four bytes a pixel, so a row of 100 pixels must take 400; a
  // longer one would be written past its place.
  if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected PNG row layout");
  img.width = int(w);
  img.height = int(h);
  img.pixels.resize(size_t(w) * h * 4);
  rows.resize(h);
  // libpng writes straight into img.pixels through these pointers, so the vector must not be
  // resized until the read is over.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = img.pixels.data() + size_t(y) * w * 4;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// --- JPEG ---------------------------------------------------------------------------------------

// A progressive JPEG may hold any number of scans, each one a pass over the whole picture.
constexpr int kMaxJpegScans = 100;

struct JpegError {
  // pub has to stay the first member: libjpeg hands back only a pointer to it, and the handlers
  // cast that to the whole JpegError.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's own handler ends the process, so this one keeps the message and jumps back to
// decodeJpeg instead.
void jpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void jpegMessage(j_common_ptr, int) {}  // warnings on damaged data: decoding goes on

// libjpeg calls this while it works, also during the passes of a progressive picture, so scan 101
// stops the decoding before the rest is read.
void jpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxJpegScans) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "a JPEG of more than %d scans", kMaxJpegScans);
    std::longjmp(err->jump, 1);
  }
}

bool decodeJpeg(const uint8_t* data, size_t size, Image& img, std::string& error, const Limits& limits) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  jpeg_progress_mgr progress;
  // Zeroing makes the destroy call in the error branch harmless when creation itself fails, since
  // it then finds no memory manager to free.
  std::memset(&cinfo, 0, sizeof cinfo);
  // The error manager goes in before the decoder is created, because creation can already report
  // an error through it.
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = jpegErrorExit;
  err.pub.emit_message = jpegMessage;
  std::snprintf(err.message, sizeof err.message, "damaged JPEG data");
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    error = err.message;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = 256L << 20;
  progress.progress_monitor = jpegProgress;
  // This must follow jpeg_create_decompress, which clears the struct apart from a few fields such
  // as err.
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  if (!fits(cinfo.image_width, cinfo.image_height, limits)) {
    std::snprintf(err.message, sizeof err.message, "a JPEG of %s pixels is larger than a picture may be",
                  sizeText(cinfo.image_width, cinfo.image_height).c_str());
    std::longjmp(err.jump, 1);
  }
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 4) {
    std::snprintf(err.message, sizeof err.message, "JPEG colours that do not convert to RGBA");
    std::longjmp(err.jump, 1);
  }
  const size_t w = cinfo.output_width, h = cinfo.output_height;
  img.width = int(w);
  img.height = int(h);
  img.pixels.resize(w * h * 4);
  // jpeg_read_scanlines moves output_scanline on, which drives the loop and places each row: at a
  // width of 100, row 3 starts at byte 1200.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = img.pixels.data() + size_t(cinfo.output_scanline) * w * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

std::optional<Image> decode(const std::vector<uint8_t>& bytes, std::string* error) {
  return decode(bytes, Limits{}, error);
}

// error is written only on failure, so an older text in it survives a success. A picture that
// fails halfway is dropped whole, together with the rows already decoded.
std::optional<Image> decode(const std::vector<uint8_t>& bytes, const Limits& limits, std::string* error) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static const uint8_t kJpeg[3] = {0xFF, 0xD8, 0xFF};
  auto isA = [&](const uint8_t* sig, size_t n) {
    // The length is tested first, so data shorter than a signature is not read past its end.
    return bytes.size() >= n && std::memcmp(bytes.data(), sig, n) == 0;
  };
  std::string why;
  Image img;
  bool ok = false;
  if (isA(kPng, sizeof kPng)) {
    ok = decodePng(bytes.data(), bytes.size(), img, why, limits);
  } else if (isA(kJpeg, sizeof kJpeg)) {
    ok = decodeJpeg(bytes.data(), bytes.size(), img, why, limits);
  } else {
    why = bytes.empty() ? "no picture data" : "not a PNG or JPEG picture";
  }
  if (!ok) {
    if (error) *error = why;
    return std::nullopt;
  }
  return img;
}

}  // namespace engine::image
