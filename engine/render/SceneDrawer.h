#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Camera;
class Renderer;
class WorldDrawable;
class OverlayDrawable;

// Draws one frame of everything live: the world through the main camera
// (ground, walls and sprites sorted by order then far to near), the
// world-space interface over it (far to near), then the screen interface by
// order. Keeps its sort buffers between frames.
class SceneDrawer {
 public:
  // Clears with the camera's background, or `fallbackClear` without a camera.
  void Draw(Renderer& renderer, Color fallbackClear = Color{0.08f, 0.09f, 0.12f, 1.f});
  // Draws with this camera instead of Camera::Main() (null: no world pass).
  void DrawWith(Renderer& renderer, const Camera* camera, Color fallbackClear);

  int LastWorldCount() const { return m_lastWorldCount; }
  int LastOverlayCount() const { return m_lastOverlayCount; }

 private:
  struct WorldItem {
    int order;
    float depth;
    std::uint64_t sequence;
    WorldDrawable* drawable;
  };
  struct OverlayItem {
    int layer;
    int order;
    float depth;
    std::uint64_t sequence;
    OverlayDrawable* drawable;
  };
  std::vector<WorldItem> m_world;
  std::vector<OverlayItem> m_overlays;
  std::vector<Vec3> m_clip1, m_clip2;
  std::vector<RenderVertex> m_vertices;
  std::vector<int> m_indices;
  int m_lastWorldCount = 0;
  int m_lastOverlayCount = 0;
};

}  // namespace engine
