#include "engine/render/PlaneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"

namespace engine {
namespace {
constexpr int kMaxCellsPerSide = 64;
}

Vec3 PlaneRenderer::DrawPosition() const { return GetTransform().Position(); }

void PlaneRenderer::DrawWorld(DrawContext& context) {
  if (!context.camera || size.x <= 0.f || size.y <= 0.f) return;
  const bool checker = checkerColor.a > 0.f;
  // Plain planes still get a few cells, so pieces cut at the near plane stay small.
  const float cell = checker ? std::max(0.05f, cellSize) : 8.f;
  const int minCells = checker ? 1 : 2, maxCells = checker ? kMaxCellsPerSide : 8;
  const int nx = std::clamp(static_cast<int>(std::ceil(size.x / cell)), minCells, maxCells);
  const int nz = std::clamp(static_cast<int>(std::ceil(size.y / cell)), minCells, maxCells);
  const Transform& t = GetTransform();
  const float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;
  const float dx = size.x / static_cast<float>(nx), dz = size.y / static_cast<float>(nz);
  for (int iz = 0; iz < nz; ++iz) {
    for (int ix = 0; ix < nx; ++ix) {
      const float ax = x0 + dx * static_cast<float>(ix), az = z0 + dz * static_cast<float>(iz);
      const Vec3 quad[4] = {t.TransformPoint({ax, 0.f, az}), t.TransformPoint({ax + dx, 0.f, az}),
                            t.TransformPoint({ax + dx, 0.f, az + dz}), t.TransformPoint({ax, 0.f, az + dz})};
      const bool alternate = checker && ((ix + iz) % 2 == 1);
      context.FillWorldPolygon(quad, alternate ? checkerColor : color);
    }
  }
}

}  // namespace engine
