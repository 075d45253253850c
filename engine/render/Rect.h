/*
 * Axis-aligned rectangles held as a corner and a size, in floats and in whole pixels.
 */
#pragma once
#include <algorithm>

#include "engine/core/Vec2.h"

namespace engine {

// An axis-aligned rectangle: (x, y) is the corner with the smallest coordinates.
struct Rect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  // Expects min to be no greater than max on both axes; otherwise the size comes out negative.
  static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The far edges are outside, so a point on the border of two adjoining rectangles belongs to one
  // of them.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  // Without a common area the size is clamped to 0: x spans 0..10 and 20..25 give x = 20, width 0.
  Rect Intersection(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

// A rectangle of whole pixels.
struct IntRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  // A negative size counts as empty too.
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool operator==(const IntRect&) const = default;
};

}  // namespace engine
