#pragma once
// The game's icon as a list of flat shapes: a racer sitting in a float ring on the river. The same
// list is written as SVG (the scalable icon) and rasterised into the PNG sizes, so the two never
// drift apart.
//
// Coordinates are in a 64 x 64 design square, y down (as in SVG). Shapes are drawn in order.
#include <cstdint>
#include <string>
#include <vector>

namespace icongen {

struct Rgba {
  uint8_t r, g, b, a;
};

struct Point {
  double x, y;
};

enum class ShapeKind {
  RoundRect,  // x0,y0 .. x1,y1 with corner radius r
  Ellipse,    // centre (cx, cy), radii (rx, ry), turned by angle degrees
  Ring,       // concentric ellipses (rx, ry) outside and (irx, iry) inside, from angle a0 to a1
              // degrees (0 = +x, growing clockwise on screen); a full ring when a1 - a0 >= 360
  Polygon,    // points, even-odd fill
};

struct Shape {
  ShapeKind kind = ShapeKind::Ellipse;
  Rgba color{0, 0, 0, 255};
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0;      // RoundRect
  double cx = 0, cy = 0, rx = 0, ry = 0, angle = 0;  // Ellipse, Ring
  double irx = 0, iry = 0, a0 = 0, a1 = 360;         // Ring
  std::vector<Point> points;                         // Polygon
};

// The racer in the float ring.
std::vector<Shape> racerIcon();

// The shapes as an SVG document of the given pixel size (its view box is the design square).
std::string toSvg(const std::vector<Shape>& shapes, int size);

// The shapes drawn into size x size RGBA pixels (rows from the top, straight alpha), with 4 x 4
// samples per pixel for smooth edges.
std::vector<uint8_t> rasterise(const std::vector<Shape>& shapes, int size);

// Whether the design point (x, y) is inside the shape.
bool contains(const Shape& s, double x, double y);

}  // namespace icongen
