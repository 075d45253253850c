/*
 * Draws a frame in two sorted passes, world drawables and then overlays. Each pass copies what the
 * registry lists into a buffer together with its sort keys, sorts it and calls the drawables in
 * turn. They share one DrawContext, which borrows this object's scratch buffers for the length of
 * the call. Without a camera the world pass and the world-space overlays are left out, and the
 * screen overlays are still drawn.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

void SceneDrawer::Draw(Renderer& renderer, Color fallbackClear) { DrawWith(renderer, Camera::Main(), fallbackClear); }

void SceneDrawer::DrawWith(Renderer& renderer, const Camera* camera, Color fallbackClear) {
  const float w = static_cast<float>(renderer.Width()), h = static_cast<float>(renderer.Height());
  CameraView view;
  if (camera) view = camera->View({w, h});
  DrawContext context{renderer, camera ? &view : nullptr, w, h, {}, {}, {}, {}};
  // Lend our buffers to the context so nothing is allocated once they have grown.
  context.clipScratch.swap(m_clip1);
  context.clipScratch2.swap(m_clip2);
  context.vertexScratch.swap(m_vertices);
  context.indexScratch.swap(m_indices);

  renderer.BeginFrame(camera ? camera->backgroundColor : fallbackClear);

  m_world.clear();
  if (camera) {
    for (WorldDrawable* d : DrawRegistry::World()) {
      m_world.push_back({d->DrawOrder(), view.ToCameraSpace(d->DrawPosition()).z, d->DrawSequence(), d});
    }
    std::sort(m_world.begin(), m_world.end(), [](const WorldItem& a, const WorldItem& b) {
      if (a.order != b.order) return a.order < b.order;
      if (a.depth != b.depth) return a.depth > b.depth;  // far first
      // std::sort does not keep the order of equal items, so the sequence number settles ties;
      // otherwise they could swap places from frame to frame.
      return a.sequence < b.sequence;
    });
    for (const WorldItem& item : m_world) item.drawable->DrawWorld(context);
  }

  m_overlays.clear();
  for (OverlayDrawable* d : DrawRegistry::Overlays()) {
    const bool world = d->Layer() == OverlayLayer::World;
    if (world && !camera) continue;
    // Screen overlays share depth 0, which leaves their order and then their sequence to decide.
    const float depth = world ? view.ToCameraSpace(d->OverlayPosition()).z : 0.f;
    m_overlays.push_back({world ? 0 : 1, d->OverlayOrder(), depth, d->OverlaySequence(), d});
  }
  std::sort(m_overlays.begin(), m_overlays.end(), [](const OverlayItem& a, const OverlayItem& b) {
    // The layer comes first, so a world overlay with a high order still lies under the screen
    // interface.
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  for (const OverlayItem& item : m_overlays) item.drawable->DrawOverlay(context);
  // A clip set by an overlay must not outlast the frame's drawing.
  renderer.SetClip(nullptr);

  m_lastWorldCount = static_cast<int>(m_world.size());
  m_lastOverlayCount = static_cast<int>(m_overlays.size());
  // Takes the grown buffers back; without this their capacity would be lost with the context.
  context.clipScratch.swap(m_clip1);
  context.clipScratch2.swap(m_clip2);
  context.vertexScratch.swap(m_vertices);
  context.indexScratch.swap(m_indices);
}

}  // namespace engine
