#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <future>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProcessState.h"

namespace engine {

std::vector<unsigned> decodeUtf8(std::string_view s) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) {
      out.push_back(n == 0 ? c : 0xFFFD);
      i += 1;
      continue;
    }
    unsigned cp = n == 0 ? c : (c & (0x3F >> n));
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? n + 1 : 1;
  }
  return out;
}

namespace {
bool missLogged = false;  // once per process
}  // namespace
QUORVANE_PROCESS_STATE(missLogged) { missLogged = false; }

namespace {
std::unique_ptr<Font>& standardFont() {
  static std::unique_ptr<Font> font;  // kept across resets: the same file in every test; a miss looks again
  return font;
}
std::future<std::unique_ptr<Font>>& standardBaking() {
  static std::future<std::unique_ptr<Font>> baking;  // kept across resets: taken by the next standard()
  return baking;
}
}  // namespace

void Font::bakeStandardAhead() {
#ifndef __EMSCRIPTEN__  // the page has no second thread: its first text bakes the atlas
  if (standardFont() || standardBaking().valid()) return;
  std::string path = resources::resolve(kStandardFontResource, ".ttf");
  if (path.empty()) return;
  standardBaking() = std::async(std::launch::async, [path] { return fromFile(path); });
#endif
}

Font* Font::standard() {
  // The font is a resource like every other asset, so an installed copy finds it in its own
  // folder. Until it is found each call looks again (the resource roots may still be set up);
  // the miss is logged once.
  std::unique_ptr<Font>& font = standardFont();
  if (font) return font.get();
  if (standardBaking().valid()) {
    font = standardBaking().get();
    if (font) return font.get();
  }
  std::string path = resources::resolve(kStandardFontResource, ".ttf");
  if (!path.empty()) font = fromFile(path);
  if (!font && !missLogged) {
    missLogged = true;
    log(std::string("ERROR: font '") + kStandardFontResource +
        ".ttf' not found in the resource folders: texts are not drawn");
  }
  return font.get();
}

std::unique_ptr<Font> Font::fromFile(const std::string& path, float px) {
  // Latin-1 at this size is packed into 512 x 512 pixels (the texture keeps the rows used).
  auto bytes = files::readBytes(path);
  if (!bytes || bytes->empty()) return nullptr;
  auto f = std::unique_ptr<Font>(new Font());
  f->pixelHeight_ = px;
  f->atlasW_ = 512;
  f->atlasH_ = 512;
  std::vector<unsigned char> alpha(size_t(f->atlasW_) * f->atlasH_);
  std::vector<stbtt_packedchar> chars(224);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, alpha.data(), f->atlasW_, f->atlasH_, 0, 2, nullptr)) return nullptr;
  int ok = stbtt_PackFontRange(&pc, bytes->data(), 0, px, 32, 224, chars.data());
  stbtt_PackEnd(&pc);
  if (!ok) return nullptr;
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0))) return nullptr;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, px);
  f->ascent_ = asc * scale;
  f->descent_ = desc * scale;
  // The glyphs fill about a third of the packing area: the texture keeps only the rows they use,
  // rounded up to a power of two (the software renderer builds separate sampling code for other
  // sizes) and with at least two empty rows below the lowest glyph, so that filtering at its edge
  // still sees empty pixels. That saves half the atlas on both the CPU and the GPU side.
  int usedRows = 0;
  for (auto& c : chars) {
    f->glyphs_.push_back(
        {float(c.x0), float(c.y0), float(c.x1), float(c.y1), c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance});
    usedRows = std::max(usedRows, int(c.y1));
  }
  int rows = 16;
  while (rows < usedRows + 2) rows *= 2;
  f->atlasH_ = std::min(f->atlasH_, rows);
  Image img(f->atlasW_, f->atlasH_);
  for (size_t i = 0; i < size_t(f->atlasW_) * f->atlasH_; ++i) {
    uint8_t* p = &img.pixels[i * 4];
    p[0] = p[1] = p[2] = 255;
    p[3] = alpha[i];
  }
  f->texture_ = std::make_shared<Texture>(std::move(img));
  return f;
}

const Font::Glyph* Font::glyph(unsigned cp) const {
  if (cp < 32 || cp > 255) cp = '?';
  return &glyphs_[cp - 32];
}

float Font::lineWidth(std::string_view utf8) const {
  float w = 0;
  for (unsigned cp : decodeUtf8(utf8)) w += glyph(cp)->advance;
  return w / pixelHeight_;
}

Rect Font::layout(std::string_view utf8, TextAnchor anchor, TextAlignment align, float spacing,
                  std::vector<GlyphQuad>& out) const {
  out.clear();
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= utf8.size(); ++i)
    if (i == utf8.size() || utf8[i] == '\n') {
      std::string_view l = utf8.substr(start, i - start);
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      lines.push_back(l);
      start = i + 1;
    }
  const float k = 1.0f / pixelHeight_;
  float maxW = 0;
  std::vector<float> widths;
  for (auto l : lines) {
    widths.push_back(lineWidth(l));
    maxW = std::max(maxW, widths.back());
  }
  const float lineH = spacing;
  const float totalH = lineH * (lines.size() - 1) + (ascent_ - descent_) * k;
  for (size_t li = 0; li < lines.size(); ++li) {
    float x = align == TextAlignment::Left     ? 0
              : align == TextAlignment::Center ? (maxW - widths[li]) / 2
                                               : maxW - widths[li];
    float baseline = -ascent_ * k - lineH * li;  // the top of the block is y = 0
    for (unsigned cp : decodeUtf8(lines[li])) {
      const Glyph* g = glyph(cp);
      if (cp != ' ') {
        GlyphQuad q;
        q.min = {x + g->xoff * k, baseline - g->yoff2 * k};
        q.max = {x + g->xoff2 * k, baseline - g->yoff * k};
        q.uvMin = {g->x0 / atlasW_, 1.0f - g->y1 / atlasH_};
        q.uvMax = {g->x1 / atlasW_, 1.0f - g->y0 / atlasH_};
        out.push_back(q);
      }
      x += g->advance * k;
    }
  }
  // Anchor: shift the block [0, maxW] x [-totalH, 0] so the anchor point sits at the origin.
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float dx = col == 0 ? 0 : col == 1 ? -maxW / 2 : -maxW;
  float dy = row == 0 ? 0 : row == 1 ? totalH / 2 : totalH;
  for (auto& q : out) {
    q.min += {dx, dy};
    q.max += {dx, dy};
  }
  return Rect(dx, dy - totalH, maxW, totalH);
}

}  // namespace engine
