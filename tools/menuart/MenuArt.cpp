/*
 * Builds the menu pictures from a few shape helpers. Each helper fills in one shape, and each
 * picture function returns a list of them in one 64-unit square. List order matters, because later
 * shapes cover earlier ones, as the star on the token and the fills over the hand's ink show. The
 * public function at the end pairs each list with its resource name, and the command-line tool
 * rasterises and saves them.
 */
#include "tools/menuart/MenuArt.h"

#include <cmath>

namespace menuart {
namespace {
using icongen::Point;
using icongen::Rgba;
using icongen::Shape;
using icongen::ShapeKind;

constexpr double kPi = 3.14159265358979323846;
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{43, 45, 66, 255};  // the outline colour of the course's art
constexpr Rgba kSkin{255, 214, 170, 255};
constexpr Rgba kCuff{70, 178, 255, 255};

Shape poly(Rgba c, std::vector<Point> pts) {
  Shape s;
  s.kind = ShapeKind::Polygon;
  s.color = c;
  s.points = std::move(pts);
  return s;
}

Shape circle(Rgba c, double cx, double cy, double r) {
  Shape s;
  s.kind = ShapeKind::Ellipse;
  s.color = c;
  s.cx = cx, s.cy = cy, s.rx = r, s.ry = r;
  return s;
}

// Takes two opposite corners, not a width and height: 17, 14, 27, 50 is a bar 10 wide and 36 high.
Shape roundRect(Rgba c, double x0, double y0, double x1, double y1, double r) {
  Shape s;
  s.kind = ShapeKind::RoundRect;
  s.color = c;
  s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1, s.r = r;
  return s;
}

// The radius is the outer edge and the width grows inwards, so radius 19 with width 6 leaves a
// hole of radius 13. Angles are in degrees, and the defaults give a closed ring.
Shape arc(Rgba c, double cx, double cy, double r, double width, double a0 = 0, double a1 = 360) {
  Shape s;
  s.kind = ShapeKind::Ring;
  s.color = c;
  s.cx = cx, s.cy = cy, s.rx = r, s.ry = r, s.irx = r - width, s.iry = r - width, s.a0 = a0, s.a1 = a1;
  return s;
}

// A bar of the given width from a to b.
Shape bar(Rgba c, Point a, Point b, double width) {
  // The two ends must differ, since their distance is a divisor below.
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  // Half the width along the line's normal. From (32, 12) to (32, 18) with width 4 this gives (-2,
  // 0), so the corners lie at x 30 and 34 and the ends are cut flat.
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  return poly(c, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

// With y down, -90 degrees points straight up and growing angles turn clockwise.
Point polar(double cx, double cy, double r, double deg) {
  return {cx + r * std::cos(deg * kPi / 180), cy + r * std::sin(deg * kPi / 180)};
}

std::vector<Shape> play() { return {poly(kWhite, {{22, 14}, {50, 32}, {22, 50}})}; }

// Two upright bars.
std::vector<Shape> pause() {
  return {roundRect(kWhite, 17, 14, 27, 50, 3), roundRect(kWhite, 37, 14, 47, 50, 3)};
}

// A stopwatch: the dial, its button and one hand.
std::vector<Shape> stopwatch() {
  return {arc(kWhite, 32, 36, 19, 6), roundRect(kWhite, 27, 6, 37, 13, 2), bar(kWhite, {32, 12}, {32, 18}, 4),
          bar(kWhite, {32, 36}, {40, 26}, 5)};
}

// A podium's winner's block with a star over it.
std::vector<Shape> place() {
  std::vector<Point> pts;
  // Ten points 36 degrees apart, alternating between radius 13 and 6, make five tips; the first
  // stands upright at (32, 7).
  for (int i = 0; i < 10; ++i) pts.push_back(polar(32, 20, i % 2 ? 6 : 13, -90 + i * 36.0));
  return {poly(kWhite, pts), roundRect(kWhite, 20, 36, 44, 56, 3)};
}

std::vector<Shape> speaker() {
  // The box and the cone overlap from x 18 to 22, so no gap shows between them.
  return {roundRect(kWhite, 10, 24, 22, 40, 2), poly(kWhite, {{18, 24}, {32, 12}, {32, 52}, {18, 40}})};
}

std::vector<Shape> soundOn() {
  auto s = speaker();
  s.push_back(arc(kWhite, 32, 32, 12, 4, -50, 50));
  s.push_back(arc(kWhite, 32, 32, 21, 4, -50, 50));
  return s;
}

std::vector<Shape> soundOff() {
  auto s = speaker();
  s.push_back(bar(kWhite, {38, 24}, {54, 40}, 5));
  s.push_back(bar(kWhite, {54, 24}, {38, 40}, 5));
  return s;
}

std::vector<Shape> settings() {
  // The band covers radius 8 to 17 and the teeth 12 to 24, so each tooth starts within the band
  // and stands out by 7.
  std::vector<Shape> s{arc(kWhite, 32, 32, 17, 9)};
  for (int i = 0; i < 8; ++i)
    s.push_back(bar(kWhite, polar(32, 32, 12, i * 45.0), polar(32, 32, 24, i * 45.0), 8));
  // The teeth reach into the hole: cover their inner ends with the hole's ring edge again.
  s.push_back(arc(kWhite, 32, 32, 17, 9));
  return s;
}

std::vector<Shape> like() {
  // The triangle's top corners sit at the circles' outer edges: at y 29 the left circle reaches x
  // 12.75, next to the corner at 12.6.
  return {circle(kWhite, 23, 25, 11), circle(kWhite, 41, 25, 11),
          poly(kWhite, {{12.6, 29}, {51.4, 29}, {32, 52}})};
}

std::vector<Shape> rate() {
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) pts.push_back(polar(32, 34, i % 2 ? 10 : 22, -90 + i * 36.0));
  return {poly(kWhite, pts)};
}

std::vector<Shape> leaderboard() {
  return {roundRect(kWhite, 8, 32, 24, 52, 2), roundRect(kWhite, 24, 16, 40, 52, 2),
          roundRect(kWhite, 40, 26, 56, 52, 2), poly(kWhite, {{32, 7}, {34.5, 12}, {29.5, 12}})};
}

std::vector<Shape> back() {
  return {poly(kWhite, {{10, 32}, {30, 14}, {30, 25}, {54, 25}, {54, 39}, {30, 39}, {30, 50}})};
}

// A padlock.
std::vector<Shape> privacy() {
  // The legs continue the middle of the arc's band: 13 - 5 / 2 = 10.5 either side of x 32 gives
  // 21.5 and 42.5. They end at y 34, inside the body that starts at 30.
  return {arc(kWhite, 32, 28, 13, 5, 180, 360), bar(kWhite, {21.5, 28}, {21.5, 34}, 5),
          bar(kWhite, {42.5, 28}, {42.5, 34}, 5), roundRect(kWhite, 14, 30, 50, 56, 5)};
}

std::vector<Shape> resetTutorial() {
  // The ring leaves 80 degrees open on the right, and the arrowhead covers its upper end at 320
  // degrees.
  return {arc(kWhite, 32, 32, 20, 7, 40, 320), poly(kWhite, {{50, 6}, {54, 28}, {34, 22}})};
}

std::vector<Shape> close() {
  return {bar(kWhite, {16, 16}, {48, 48}, 9), bar(kWhite, {48, 16}, {16, 48}, 9)};
}

// A shopping bag with its handle.
std::vector<Shape> shop() {
  return {arc(kWhite, 32, 24, 10, 4.5, 180, 360), bar(kWhite, {22, 24}, {22, 28}, 4.5),
          bar(kWhite, {42, 24}, {42, 28}, 4.5), roundRect(kWhite, 12, 26, 52, 56, 6)};
}

// The "new" badge behind its word: a sixteen-point burst.
std::vector<Shape> burst() {
  std::vector<Point> pts;
  for (int i = 0; i < 32; ++i) pts.push_back(polar(32, 32, i % 2 ? 24 : 31, i * 11.25));
  return {poly(kWhite, pts)};
}

// A token: a coin with a star on it.
std::vector<Shape> token() {
  std::vector<Point> star;
  // The centre is one unit below the coin's because an upright star reaches 15 up but only about
  // 12 down.
  for (int i = 0; i < 10; ++i) star.push_back(polar(32, 33, i % 2 ? 7 : 15, -90 + i * 36.0));
  return {circle(kWhite, 32, 32, 28), poly(Rgba{255, 200, 60, 255}, star)};
}

// A pointing hand, finger up, outlined in ink.
std::vector<Shape> hand() {
  std::vector<Shape> s;
  auto part = [&](double x0, double y0, double x1, double y1, double r, Rgba fill) {
    // Growing the corner radius by the same 2.5 as the sides keeps the outline evenly thick round
    // the corners.
    s.push_back(roundRect(kInk, x0 - 2.5, y0 - 2.5, x1 + 2.5, y1 + 2.5, r + 2.5));
    s.push_back(roundRect(fill, x0, y0, x1, y1, r));
  };
  part(26, 6, 35, 36, 4.5, kSkin);                   // finger
  part(18, 28, 48, 52, 9, kSkin);                    // palm and folded fingers
  part(20, 52, 46, 60, 2, kCuff);                    // sleeve
  // Must follow the palm, whose ink rim crosses the finger just above y 28.
  s.push_back(roundRect(kSkin, 26, 26, 35, 36, 2));  // finger joins the palm without a seam
  s.push_back(bar(kInk, {36, 38}, {46, 38}, 2));
  s.push_back(bar(kInk, {36, 44}, {46, 44}, 2));
  return s;
}

// A soft water ripple under the hand's fingertip.
std::vector<Shape> ripple() { return {arc(kWhite, 32, 32, 30, 5)}; }
}  // namespace

// Each name becomes a PNG's file name, so it must be unique: a repeated one would overwrite the
// earlier picture.
std::vector<Picture> menuPictures() {
  return {{"Icon_Play", play()},
          {"Icon_Pause", pause()},
          {"Icon_Time", stopwatch()},
          {"Icon_Place", place()},
          {"Icon_SoundOn", soundOn()},
          {"Icon_SoundOff", soundOff()},
          {"Icon_Settings", settings()},
          {"Icon_Like", like()},
          {"Icon_Rate", rate()},
          {"Icon_Leaderboard", leaderboard()},
          {"Icon_Back", back()},
          {"Icon_Privacy", privacy()},
          {"Icon_ResetTutorial", resetTutorial()},
          {"Icon_Close", close()},
          {"Icon_Shop", shop()},
          {"Badge_Burst", burst()},
          {"Icon_Token", token()},
          {"Tutorial_Hand", hand()},
          {"Tutorial_Ripple", ripple()}};
}

}  // namespace menuart
