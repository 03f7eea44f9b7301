/*
 * Builds the icon as a list of flat shapes and draws that list in two ways, as SVG text and as
 * RGBA pixels. racerIcon fills the list through the small helpers; toSvg and rasterise then walk
 * it from back to front without changing it. rasterise asks contains about sample points, while
 * toSvg writes elements and paths, so the geometry of a shape kind is stated twice. A change to
 * angles, edges or fill rules in one has to be made in the other too, or the two pictures differ.
 */
#include "tools/icongen/IconArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace icongen {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDesign = 64.0;

Shape make(ShapeKind kind, Rgba c) {
  Shape s;
  s.kind = kind;
  s.color = c;
  return s;
}

Shape ellipse(Rgba c, double cx, double cy, double rx, double ry, double angle = 0) {
  Shape s = make(ShapeKind::Ellipse, c);
  s.cx = cx, s.cy = cy, s.rx = rx, s.ry = ry, s.angle = angle;
  return s;
}

Shape ring(Rgba c, double cx, double cy, double rx, double ry, double irx, double iry, double a0 = 0,
           double a1 = 360) {
  Shape s = make(ShapeKind::Ring, c);
  s.cx = cx, s.cy = cy, s.rx = rx, s.ry = ry, s.irx = irx, s.iry = iry, s.a0 = a0, s.a1 = a1;
  return s;
}

// A bar of the given width from a to b.
Shape bar(Rgba c, Point a, Point b, double width) {
  // a and b must differ, since their distance is divided by below.
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  // (nx, ny) is the unit normal times half the width. From (0, 0) to (10, 0) with width 2 it is
  // (0, 1), which gives the corners (0, 1), (10, 1), (10, -1) and (0, -1).
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  Shape s = make(ShapeKind::Polygon, c);
  s.points = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
  return s;
}

// Where the ray from the ring's centre at parametric angle a (of the outer ellipse) meets the
// inner ellipse: the same boundary the rasteriser uses.
Point innerPointOnRay(const Shape& s, double aDeg) {
  double a = aDeg * kPi / 180.0;
  double dx = s.rx * std::cos(a), dy = s.ry * std::sin(a);
  // k shrinks the outer point along its ray until it lies on the inner ellipse. For radii 22 x
  // 12.5 and 11.5 x 6.2 it is 11.5 / 22 = 0.523 at 0 degrees but 6.2 / 12.5 = 0.496 at 90, so one
  // fixed ratio would not do.
  double k = 1.0 / std::sqrt((dx / s.irx) * (dx / s.irx) + (dy / s.iry) * (dy / s.iry));
  return {s.cx + k * dx, s.cy + k * dy};
}

std::string hex(Rgba c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

// Three decimals put a point in the text, so stripping zeros stops there: 100.000 becomes 100, not
// 1, and 2.500 becomes 2.5. A tiny negative such as -0.0001 prints as -0.000 and ends as 0.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string fill(Rgba c) {
  std::string f = " fill=\"" + hex(c) + "\"";
  // Opaque colours leave the attribute out; the foam's alpha 170 gives 0.667.
  if (c.a != 255) f += " fill-opacity=\"" + num(c.a / 255.0) + "\"";
  return f;
}

std::string ellipsePath(double cx, double cy, double rx, double ry) {
  // Two half arcs: SVG cannot draw a whole ellipse as one arc.
  return "M" + num(cx + rx) + " " + num(cy) + " A" + num(rx) + " " + num(ry) + " 0 1 1 " + num(cx - rx) +
         " " + num(cy) + " A" + num(rx) + " " + num(ry) + " 0 1 1 " + num(cx + rx) + " " + num(cy) + " Z";
}
}  // namespace

std::vector<Shape> racerIcon() {
  const Rgba river{46, 159, 224, 255}, ripple{99, 195, 242, 255}, foam{255, 255, 255, 170};
  const Rgba ringOrange{255, 111, 60, 255}, white{255, 255, 255, 255}, shirt{255, 210, 63, 255};
  const Rgba skin{255, 201, 154, 255}, hair{91, 58, 36, 255}, dark{43, 43, 43, 255};
  const Rgba wood{138, 90, 43, 255}, blade{224, 57, 62, 255};
  std::vector<Shape> s;
  Shape bg = make(ShapeKind::RoundRect, river);
  bg.x0 = 2, bg.y0 = 2, bg.x1 = 62, bg.y1 = 62, bg.r = 12;
  s.push_back(bg);
  s.push_back(ellipse(ripple, 32, 46, 28, 11));
  s.push_back(ring(foam, 13, 16, 6, 2.4, 4.6, 1.2, 180, 360));  // wave crests
  s.push_back(ring(foam, 51, 11, 5, 2, 3.8, 1, 180, 360));
  s.push_back(ring(foam, 50, 57, 6, 2.2, 4.6, 1.1, 180, 360));
  // The float ring with its stripes; its front half is drawn again over the racer.
  const double rcx = 32, rcy = 43, rrx = 22, rry = 12.5, rix = 11.5, riy = 6.2;
  const double stripes[][2] = {{20, 45}, {135, 160}, {225, 250}, {290, 315}};
  // Draws one span of the ring with the stripes cut to it. For 0 to 180 the stripe 20 to 45 stays
  // whole, while 225 to 250 becomes 225 to 180, is empty and is skipped.
  auto ringPart = [&](double a0, double a1) {
    s.push_back(ring(ringOrange, rcx, rcy, rrx, rry, rix, riy, a0, a1));
    for (auto& st : stripes) {
      double b0 = std::max(a0, st[0]), b1 = std::min(a1, st[1]);
      if (b1 > b0) s.push_back(ring(white, rcx, rcy, rrx, rry, rix, riy, b0, b1));
    }
  };
  ringPart(0, 360);
  s.push_back(ellipse(shirt, 32, 37.5, 9, 12.5));  // the racer, sitting in the hole
  // With y growing downwards, 0 to 180 is the lower half. It must follow the shirt, whose bottom
  // at y = 50 reaches past the hole's edge at 49.2, so that the racer seems to sit inside.
  ringPart(0, 180);
  // The paddle across the body, held in both hands.
  Point p0{13, 41}, p1{51, 17};
  // atan2(-24, 38) is about -32.3 degrees; negative turns anticlockwise on screen, so the blades
  // line up with the shaft.
  double paddleAngle = std::atan2(p1.y - p0.y, p1.x - p0.x) * 180.0 / kPi;
  s.push_back(bar(wood, p0, p1, 2.4));
  s.push_back(ellipse(blade, p0.x, p0.y, 5, 2.4, paddleAngle));
  s.push_back(ellipse(blade, p1.x, p1.y, 5, 2.4, paddleAngle));
  auto along = [&](double t) { return Point{p0.x + (p1.x - p0.x) * t, p0.y + (p1.y - p0.y) * t}; };
  // The two fractions add up to 1, which puts the hands at equal distances from the paddle's
  // middle: (26.68, 32.36) and (37.32, 25.64).
  Point h0 = along(0.36), h1 = along(0.64);
  s.push_back(ellipse(skin, h0.x, h0.y, 2.7, 2.7));
  s.push_back(ellipse(skin, h1.x, h1.y, 2.7, 2.7));
  // The head: face, hair, eyes and a smile.
  s.push_back(ellipse(skin, 32, 19.5, 7.6, 7.6));
  s.push_back(ellipse(hair, 32, 14.6, 7.8, 4.6));
  s.push_back(ellipse(dark, 29.2, 20.6, 1.15, 1.3));
  s.push_back(ellipse(dark, 34.8, 20.6, 1.15, 1.3));
  s.push_back(ring(dark, 32, 22.6, 3, 2.2, 2.1, 1.3, 20, 160));
  return s;
}

bool contains(const Shape& s, double x, double y) {
  switch (s.kind) {
    case ShapeKind::RoundRect: {
      if (x < s.x0 || x > s.x1 || y < s.y0 || y > s.y1) return false;
      // qx and qy measure how far the point lies beyond the corner circle's centre, and are 0
      // between the corners. In the background square (3, 3) gives 11 and 11, and 242 > 144 is
      // outside; (3, 32) gives 11 and 0, which is inside.
      double qx = std::max({s.x0 + s.r - x, 0.0, x - (s.x1 - s.r)});
      double qy = std::max({s.y0 + s.r - y, 0.0, y - (s.y1 - s.r)});
      return qx * qx + qy * qy <= s.r * s.r;
    }
    case ShapeKind::Ellipse: {
      // The point is turned back by the ellipse's angle, so the test can use unrotated axes.
      double a = -s.angle * kPi / 180.0, dx = x - s.cx, dy = y - s.cy;
      double lx = dx * std::cos(a) - dy * std::sin(a), ly = dx * std::sin(a) + dy * std::cos(a);
      return (lx / s.rx) * (lx / s.rx) + (ly / s.ry) * (ly / s.ry) <= 1.0;
    }
    case ShapeKind::Ring: {
      double dx = x - s.cx, dy = y - s.cy;
      if ((dx / s.rx) * (dx / s.rx) + (dy / s.ry) * (dy / s.ry) > 1.0) return false;
      if ((dx / s.irx) * (dx / s.irx) + (dy / s.iry) * (dy / s.iry) < 1.0) return false;
      double span = s.a1 - s.a0;
      if (span >= 360) return true;
      // Dividing by the radii first gives the parametric angle, the one toSvg uses with cos and
      // sin for its end points; the plain angle would cut a flat ring elsewhere.
      double a = std::atan2(dy / s.ry, dx / s.rx) * 180.0 / kPi;
      // Adding 720 keeps fmod's argument positive for the angles used here. Straight up is -90:
      // with a0 = 180 that is 450, then 90, which lies within a span of 180.
      return std::fmod(a - s.a0 + 720.0, 360.0) <= span;
    }
    case ShapeKind::Polygon: {
      bool in = false;
      for (size_t i = 0, j = s.points.size() - 1; i < s.points.size(); j = i++) {
        const Point &a = s.points[i], &b = s.points[j];
        // Each edge that crosses the point's height to its right flips the result. The uneven
        // comparison skips horizontal edges, so b.y - a.y is never 0 here, and counts a shared
        // corner once.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
      }
      return in;
    }
  }
  return false;
}

std::string toSvg(const std::vector<Shape>& shapes, int size) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<!-- Quorvane: a racer in a float ring on the river. Drawn by tools/icongen; MIT licence. -->\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
         std::to_string(size) + "\" viewBox=\"0 0 64 64\">\n";
  for (const Shape& s : shapes) {
    switch (s.kind) {
      case ShapeKind::RoundRect:
        out += "  <rect x=\"" + num(s.x0) + "\" y=\"" + num(s.y0) + "\" width=\"" + num(s.x1 - s.x0) +
               "\" height=\"" + num(s.y1 - s.y0) + "\" rx=\"" + num(s.r) + "\"" + fill(s.color) + "/>\n";
        break;
      case ShapeKind::Ellipse:
        out += "  <ellipse cx=\"" + num(s.cx) + "\" cy=\"" + num(s.cy) + "\" rx=\"" + num(s.rx) + "\" ry=\"" +
               num(s.ry) + "\"";
        if (s.angle != 0)
          out += " transform=\"rotate(" + num(s.angle) + " " + num(s.cx) + " " + num(s.cy) + ")\"";
        out += fill(s.color) + "/>\n";
        break;
      case ShapeKind::Ring: {
        std::string d;
        if (s.a1 - s.a0 >= 360) {
          // Both ellipses run the same way round, so it is the even-odd rule that keeps the hole
          // open.
          d = ellipsePath(s.cx, s.cy, s.rx, s.ry) + " " + ellipsePath(s.cx, s.cy, s.irx, s.iry);
        } else {
          double a0 = s.a0 * kPi / 180.0, a1 = s.a1 * kPi / 180.0;
          std::string large = s.a1 - s.a0 > 180 ? "1" : "0";
          Point i0 = innerPointOnRay(s, s.a0), i1 = innerPointOnRay(s, s.a1);
          // Follows the outer arc from a0 to a1, steps in to the inner ellipse, returns along it
          // with the opposite sweep flag and closes.
          d = "M" + num(s.cx + s.rx * std::cos(a0)) + " " + num(s.cy + s.ry * std::sin(a0)) + " A" +
              num(s.rx) + " " + num(s.ry) + " 0 " + large + " 1 " + num(s.cx + s.rx * std::cos(a1)) + " " +
              num(s.cy + s.ry * std::sin(a1)) + " L" + num(i1.x) + " " + num(i1.y) + " A" + num(s.irx) + " " +
              num(s.iry) + " 0 " + large + " 0 " + num(i0.x) + " " + num(i0.y) + " Z";
        }
        out += "  <path fill-rule=\"evenodd\" d=\"" + d + "\"" + fill(s.color) + "/>\n";
        break;
      }
      case ShapeKind::Polygon: {
        std::string pts;
        for (const Point& p : s.points) pts += (pts.empty() ? "" : " ") + num(p.x) + "," + num(p.y);
        out += "  <polygon points=\"" + pts + "\"" + fill(s.color) + "/>\n";
        break;
      }
    }
  }
  out += "</svg>\n";
  return out;
}

std::vector<uint8_t> rasterise(const std::vector<Shape>& shapes, int size) {
  constexpr int kSamples = 4;
  // The cast comes before the product, so large sizes do not overflow int. Pixels start as
  // transparent black.
  std::vector<uint8_t> px(size_t(size) * size * 4, 0);
  const double scale = kDesign / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double acc[4] = {0, 0, 0, 0};  // premultiplied sums over the samples
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 x 4 grid in the pixel. At size 16 a pixel covers 4
          // design units, so the first sample is 0.5 units in.
          double dx = (x + (sx + 0.5) / kSamples) * scale, dy = (y + (sy + 0.5) / kSamples) * scale;
          double r = 0, g = 0, b = 0, a = 0;  // premultiplied, composited front over back
          for (const Shape& s : shapes) {
            if (!contains(s, dx, dy)) continue;
            double sa = s.color.a / 255.0;
            r = s.color.r / 255.0 * sa + r * (1 - sa);
            g = s.color.g / 255.0 * sa + g * (1 - sa);
            b = s.color.b / 255.0 * sa + b * (1 - sa);
            a = sa + a * (1 - sa);
          }
          acc[0] += r, acc[1] += g, acc[2] += b, acc[3] += a;
        }
      const double n = kSamples * kSamples;
      double a = acc[3] / n;
      uint8_t* p = &px[(size_t(y) * size + x) * 4];
      // Dividing by the mean alpha turns the premultiplied sums into straight colour. With 8 of 16
      // samples white, the sum 8 / 16 / 0.5 gives full white and alpha becomes 128, so edges do
      // not darken. The clamp catches rounding just above 1, and an empty pixel avoids dividing by
      // 0.
      for (int c = 0; c < 3; ++c)
        p[c] = a > 0 ? uint8_t(std::lround(std::clamp(acc[c] / n / a, 0.0, 1.0) * 255)) : 0;
      p[3] = uint8_t(std::lround(a * 255));
    }
  return px;
}

}  // namespace icongen
