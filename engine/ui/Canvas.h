#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/OverlayDrawable.h"
#include "engine/render/Rect.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

struct CameraView;
class RectTransform;
class Transform;

// The root of an interface tree. A screen canvas covers the game's surface
// and scales its canvas units from a 1920 x 1080 reference (blending the
// width and height ratios by matchWidthOrHeight). A world canvas hangs at its
// object's position, faces the camera and shrinks with distance: health bars
// and progress circles above units. Screen canvases draw over everything, by
// sortingOrder; world canvases draw over the world, far to near.
class Canvas : public Component, public OverlayDrawable {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpace;
  int sortingOrder = 0;
  Vec2 referenceResolution{1920.f, 1080.f};
  float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
  // World canvases: world units per canvas unit (its RectTransform sizes it).
  float worldUnitsPerUnit = 0.01f;
  // World canvases: screen pixels per canvas unit never drop below this (times
  // the object's scale), so far or small-screen labels stay readable. 0: none.
  float minScaleFactor = 0.f;
  // Screen canvases lay their tree out inside Screen::SafeAreaInsets, so no
  // control sits under a notch or a home bar.
  bool respectSafeArea = true;
  // World canvases ignore pointers unless this is set.
  bool worldRaycasts = false;

  // Canvas units per screen pixel for a screen of this size.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;
  float ScaleFactor() const { return m_scaleFactor; }

  // Lays out the whole tree for a screen of this size (y-up pixels); world
  // canvases need the camera's view and are hidden without one or behind it.
  void UpdateLayout(float screenWidth, float screenHeight, const CameraView* camera);
  // Lays out with engine::Screen and the main camera, as pointer handling does.
  void UpdateLayoutForScreen();
  bool VisibleAfterLayout() const { return m_visible; }

  bool ReceivesPointers() const;

  // True when another canvas above it in the hierarchy draws it.
  bool IsNested() const;
  // In no particular order: pointer handling sorts by drawing order.
  static const std::vector<Canvas*>& AllEnabled() { return Registry(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  OverlayLayer Layer() const override;
  int OverlayOrder() const override { return sortingOrder; }
  Vec3 OverlayPosition() const override;
  void DrawOverlay(DrawContext& context) override;

 private:
  friend class UiEventSystem;
  // Graphics under `screen` that catch pointers, topmost first; the event
  // system lays the canvas out in the same call, so the nodes are current.
  void Raycast(Vec2 screen, std::vector<RaycastResult>& out);

  struct Node {
    RectTransform* rect;
    float alpha;
    int clip;  // index into m_clips, -1 for none
    bool blocksRaycasts;
  };
  void Visit(RectTransform& rect, float alpha, int clip, bool blocks);
  void VisitChildren(RectTransform& rect, float alpha, int clip, bool blocks);
  static std::vector<Canvas*>& Registry();

  Ref<RectTransform> m_root;
  // IsNested's memory of a parent that is no interface object.
  mutable Ref<Transform> m_plainParent;
  mutable std::uint64_t m_plainParentStamp = 0;
  std::vector<Node> m_nodes;
  std::vector<engine::Rect> m_clips;  // y-up screen pixels
  float m_scaleFactor = 1.f;
  bool m_visible = false;
  int m_registrySlot = -1;  // index in Registry() while enabled
};

}  // namespace engine
