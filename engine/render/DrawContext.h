#pragma once
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"

namespace engine {

// What a drawable gets while a frame is drawn: the renderer, the world
// camera's projection (null when no camera draws) and scratch buffers that
// are reused across frames so drawing allocates nothing.
struct DrawContext {
  Renderer& renderer;
  const CameraView* camera = nullptr;
  float width = 0.f;  // target size in pixels
  float height = 0.f;

  // Projects a flat convex polygon given in world space, cut at the near
  // plane, and fills it. Nothing is drawn when it is wholly behind the camera.
  void FillWorldPolygon(std::span<const Vec3> points, Color color);

  std::vector<Vec3> clipScratch;
  std::vector<Vec3> clipScratch2;
  std::vector<RenderVertex> vertexScratch;
  std::vector<int> indexScratch;
};

}  // namespace engine
