/*
 * Turns a flat world-space polygon into screen triangles: to camera space, cut at the near plane,
 * projected, then split into a fan. The cut comes before projection because CameraToTarget divides
 * by depth.
 */
#include "engine/render/DrawContext.h"

namespace engine {

void DrawContext::FillWorldPolygon(std::span<const Vec3> points, Color color) {
  if (!camera || points.size() < 3 || color.a <= 0.f) return;
  // Sutherland-Hodgman against z = near in camera space.
  const float nearZ = camera->nearClip;
  clipScratch.clear();
  for (Vec3 p : points) clipScratch.push_back(camera->ToCameraSpace(p));
  clipScratch2.clear();
  const std::size_t n = clipScratch.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 a = clipScratch[i], b = clipScratch[(i + 1) % n];
    const bool aIn = a.z >= nearZ, bIn = b.z >= nearZ;
    if (aIn) clipScratch2.push_back(a);
    if (aIn != bIn) {
      // The ends lie on different sides, so the divisor is not zero. Depths 0.1 and 0.5 with near
      // 0.3 give t = 0.5.
      const float t = (nearZ - a.z) / (b.z - a.z);
      clipScratch2.push_back(a + (b - a) * t);
    }
  }
  if (clipScratch2.size() < 3) return;
  vertexScratch.clear();
  indexScratch.clear();
  for (const Vec3& c : clipScratch2) vertexScratch.push_back({camera->CameraToTarget(c), color, {}});
  // A fan from vertex 0 is enough because cutting a convex polygon leaves it convex.
  for (int i = 1; i + 1 < static_cast<int>(vertexScratch.size()); ++i) {
    indexScratch.push_back(0);
    indexScratch.push_back(i);
    indexScratch.push_back(i + 1);
  }
  renderer.DrawTriangles(vertexScratch, indexScratch, nullptr);
}

}  // namespace engine
