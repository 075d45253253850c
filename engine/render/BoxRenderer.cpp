/*
 * Draws a box as flat shaded quads. The eight corners go to world space once; then each face is
 * tested against the eye, lit by its angle to the light and passed to FillWorldPolygon, which
 * clips and projects it. A box is convex, so the faces that pass the test do not cover one another
 * and need no sorting.
 */
#include "engine/render/BoxRenderer.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"

namespace engine {
namespace {

struct Face {
  Vec3 normal;
  // Corner indices in order around the face; a crossing order would not give a convex quad.
  std::array<int, 4> corners;
};

// Corner i has x = bit 0, y = bit 1, z = bit 2 (0 = minus half, 1 = plus half).
constexpr std::array<Face, 6> kFaces = {{
    {{1.f, 0.f, 0.f}, {1, 3, 7, 5}},
    {{-1.f, 0.f, 0.f}, {0, 4, 6, 2}},
    {{0.f, 1.f, 0.f}, {2, 6, 7, 3}},
    {{0.f, -1.f, 0.f}, {0, 1, 5, 4}},
    {{0.f, 0.f, 1.f}, {4, 5, 7, 6}},
    {{0.f, 0.f, -1.f}, {0, 2, 3, 1}},
}};

const Vec3 kLight = Vec3{0.35f, 0.85f, -0.4f}.Normalized();

}  // namespace

Vec3 BoxRenderer::DrawPosition() const { return GetTransform().Position(); }

void BoxRenderer::DrawWorld(DrawContext& context) {
  if (!context.camera || color.a <= 0.f) return;
  const Transform& t = GetTransform();
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const Vec3 local{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y, (i & 4 ? 0.5f : -0.5f) * size.z};
    corners[static_cast<std::size_t>(i)] = t.TransformPoint(local);
  }
  const Vec3 eye = context.camera->position;
  for (const Face& face : kFaces) {
    const Vec3 n = t.TransformDirection(face.normal);
    // One corner is enough for the test, since all four lie in the face's plane.
    const Vec3 facePoint = corners[static_cast<std::size_t>(face.corners[0])];
    if (Vec3::Dot(n, eye - facePoint) <= 0.f) continue;  // faces away: hidden by the front faces
    // Runs from 0.55 for faces turned away from the light to 1 for one facing it squarely.
    const float light = 0.55f + 0.45f * std::max(0.f, Vec3::Dot(n, kLight));
    const Color shaded{color.r * light, color.g * light, color.b * light, color.a};
    const Vec3 quad[4] = {
        corners[static_cast<std::size_t>(face.corners[0])], corners[static_cast<std::size_t>(face.corners[1])],
        corners[static_cast<std::size_t>(face.corners[2])], corners[static_cast<std::size_t>(face.corners[3])]};
    context.FillWorldPolygon(quad, shaded);
  }
}

}  // namespace engine
