/*
 * Keeps a corner and a size whose width and height may be negative. The edge accessors put the two
 * sides in order, and contains and overlaps go through them, so the sign of the size does not
 * affect either test.
 */
#pragma once
// Axis-aligned rectangle: position of its minimum corner and its size.
#include "engine/math/Vector.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect fromMinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

  // With x = 10 and width = -4, xMin is 6 and xMax is 10.
  constexpr float xMin() const { return width >= 0 ? x : x + width; }
  constexpr float xMax() const { return width >= 0 ? x + width : x; }
  constexpr float yMin() const { return height >= 0 ? y : y + height; }
  constexpr float yMax() const { return height >= 0 ? y + height : y; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  // Edges included on the minimum side, excluded on the maximum side.
  constexpr bool contains(Vector2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  // Strict comparisons mean that rectangles sharing only an edge do not overlap.
  constexpr bool overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
