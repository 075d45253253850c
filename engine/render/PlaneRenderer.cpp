/*
 * Draws a flat rectangle as a grid of coloured cells. DrawWorld settles the cell counts and first
 * tries DrawWholeInView, which projects the grid itself and sends it as one triangle list. When a
 * corner lies before the near plane that attempt gives up, and each cell goes through the
 * context's polygon fill instead. Both ways take their colours from CellColor, so the pattern
 * stays the same when the camera moves between them.
 */
#include "engine/render/PlaneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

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
  // Cells stretch or shrink to fill the size exactly. A checkered side of 10 with cell size 2 gets
  // 5 cells; a side of 200 would need 100, is held to 64, and its cells become 3.125 wide.
  const int nx = std::clamp(static_cast<int>(std::ceil(size.x / cell)), minCells, maxCells);
  const int nz = std::clamp(static_cast<int>(std::ceil(size.y / cell)), minCells, maxCells);
  if (DrawWholeInView(context, nx, nz, checker)) return;
  const Transform& t = GetTransform();
  const float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;
  const float dx = size.x / static_cast<float>(nx), dz = size.y / static_cast<float>(nz);
  for (int iz = 0; iz < nz; ++iz) {
    for (int ix = 0; ix < nx; ++ix) {
      const float ax = x0 + dx * static_cast<float>(ix), az = z0 + dz * static_cast<float>(iz);
      const Vec3 quad[4] = {t.TransformPoint({ax, 0.f, az}), t.TransformPoint({ax + dx, 0.f, az}),
                            t.TransformPoint({ax + dx, 0.f, az + dz}), t.TransformPoint({ax, 0.f, az + dz})};
      context.FillWorldPolygon(quad, CellColor(ix, iz, checker));
    }
  }
}

Color PlaneRenderer::CellColor(int ix, int iz, bool checker) const {
  return checker && (ix + iz) % 2 == 1 ? checkerColor : color;
}

// A field seen whole (the usual battle view) needs no cutting: each grid corner
// is projected once, for the four cells that share it, and every cell goes to
// the renderer in one call.
bool PlaneRenderer::DrawWholeInView(DrawContext& context, int nx, int nz, bool checker) const {
  const CameraView& camera = *context.camera;
  const Transform& t = GetTransform();
  const float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;
  const float dx = size.x / static_cast<float>(nx), dz = size.y / static_cast<float>(nz);
  // One entry per grid corner, row by row, so corner (ix, iz) sits at iz * (nx + 1) + ix.
  std::vector<Vec3>& corners = context.clipScratch;
  corners.clear();
  for (int iz = 0; iz <= nz; ++iz) {
    for (int ix = 0; ix <= nx; ++ix) {
      const Vec3 c = camera.ToCameraSpace(
          t.TransformPoint({x0 + dx * static_cast<float>(ix), 0.f, z0 + dz * static_cast<float>(iz)}));
      // Nothing has been drawn yet, so the caller can start over with the slower way.
      if (c.z < camera.nearClip) return false;
      corners.push_back(c);
    }
  }
  std::vector<RenderVertex>& vertices = context.vertexScratch;
  std::vector<int>& indices = context.indexScratch;
  vertices.clear();
  indices.clear();
  const int row = nx + 1;
  for (int iz = 0; iz < nz; ++iz) {
    for (int ix = 0; ix < nx; ++ix) {
      const Color c = CellColor(ix, iz, checker);
      if (c.a <= 0.f) continue;
      const int first = static_cast<int>(vertices.size());
      // With nx = 5 a row has 6 corners, and cell (2, 1) takes corners 8, 9, 15 and 14. Vertices
      // are not shared between cells, because each carries its cell's colour.
      for (int k : {iz * row + ix, iz * row + ix + 1, (iz + 1) * row + ix + 1, (iz + 1) * row + ix}) {
        vertices.push_back({camera.CameraToTarget(corners[static_cast<std::size_t>(k)]), c, {}});
      }
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
    }
  }
  if (!indices.empty()) context.renderer.DrawTriangles(vertices, indices, nullptr);
  // True also when every cell was transparent: the plane is dealt with and needs no second
  // attempt.
  return true;
}

}  // namespace engine
