// The shared atlas of generated sprite shapes grows when it fills up; the rectangles it handed out
// before must still frame their shapes afterwards.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

using namespace engine;

namespace {
// Alpha of the atlas pixel at the centre of a sprite's rectangle (rectangles count from the
// bottom left, image rows from the top).
uint8_t centreAlpha(const Sprite& s) {
  const Image& img = s.texture->image();
  int x = int(s.rect.x + s.rect.width / 2), yUp = int(s.rect.y + s.rect.height / 2);
  return img.at(x, img.height - 1 - yUp)[3];
}
}  // namespace

TEST(ShapeAtlasTest, SpritesKeepTheirPixelsWhenTheAtlasGrows) {
  SpritePtr first = Sprite::shape(SpriteShape::Square, 90);
  ASSERT_TRUE(first && first->texture);
  const int sizeBefore = first->texture->width();
  const Rect rectBefore = first->rect;
  // Shapes of other sizes until the atlas has to grow (it is shared with other tests, so count
  // on nothing but that it grows at some point).
  std::vector<SpritePtr> more;
  for (int size = 91; size < 140 && first->texture->width() == sizeBefore; ++size)
    more.push_back(Sprite::shape(SpriteShape::Square, size));
  ASSERT_GT(first->texture->width(), sizeBefore) << "the atlas never grew";
  EXPECT_EQ(first->texture->height(), first->texture->width());
  EXPECT_EQ(first->rect, rectBefore);
  EXPECT_EQ(centreAlpha(*first), 255);
  for (const SpritePtr& s : more) {
    ASSERT_EQ(s->texture, first->texture);
    EXPECT_EQ(centreAlpha(*s), 255) << "shape of " << s->rect.width << " px";
    // A square's corner pixels are clear (soft edge), and stay inside the atlas.
    EXPECT_LE(s->rect.x + s->rect.width, float(s->texture->width()));
    EXPECT_LE(s->rect.y + s->rect.height, float(s->texture->height()));
  }
}

TEST(ShapeAtlasTest, ShapesTooLargeForTheAtlasGetTheirOwnTexture) {
  SpritePtr big = Sprite::shape(SpriteShape::Circle, 600);
  ASSERT_TRUE(big && big->texture);
  EXPECT_EQ(big->texture->width(), 600);
  EXPECT_EQ(big->rect, Rect(0, 0, 600, 600));
  EXPECT_EQ(centreAlpha(*big), 255);
}

// The white middle a shape reports is white wherever a bilinear read inside it can reach; shapes
// with a hole or a soft centre report none.
TEST(ShapeAtlasTest, TheWhiteMiddleIsWhiteAsFarAsABilinearReadReaches) {
  struct Case {
    SpriteShape shape;
    bool middle;
  };
  const Case cases[] = {{SpriteShape::Square, true},      {SpriteShape::Circle, true},
                        {SpriteShape::RoundedRect, true}, {SpriteShape::Diamond, true},
                        {SpriteShape::Ring, false},       {SpriteShape::ThinRing, false},
                        {SpriteShape::SoftDot, false}};
  for (const Case& k : cases)
    for (int size : {16, 32}) {
      SCOPED_TRACE(std::to_string(int(k.shape)) + " at " + std::to_string(size));
      SpritePtr s = Sprite::shape(k.shape, size);
      ASSERT_TRUE(s && s->texture);
      if (!k.middle) {
        EXPECT_LT(s->solidInset.x, 0);
        continue;
      }
      ASSERT_GT(s->solidInset.x, 0);
      ASSERT_LT(s->solidInset.x, 0.5f);
      // Every texel a read at a point of the middle mixes: half a texel out from its edges.
      const Image& img = s->texture->image();
      const float w = s->rect.width, h = s->rect.height;
      const int x0 = int(std::floor(s->rect.x + w * s->solidInset.x - 0.5f));
      const int x1 = int(std::ceil(s->rect.x + w * (1 - s->solidInset.x) + 0.5f)) - 1;
      const int y0 = int(std::floor(s->rect.y + h * s->solidInset.y - 0.5f));
      const int y1 = int(std::ceil(s->rect.y + h * (1 - s->solidInset.y) + 0.5f)) - 1;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const uint8_t* p = img.at(x, img.height - 1 - y);
          ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255) << x << "," << y;
        }
    }
  // A square keeps all but its soft one-texel edge and the texel beside it.
  EXPECT_FLOAT_EQ(Sprite::shape(SpriteShape::Square, 32)->solidInset.x, 2.0f / 32);
}
