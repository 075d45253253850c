/*
 * Lays out, draws and hit-tests one interface tree. UpdateLayout places the root, then Visit and
 * VisitChildren walk down depth first, placing rectangles and recording nodes with their inherited
 * alpha, clip and pointer blocking. DrawOverlay reads that node list forwards and Raycast
 * backwards, so what is drawn last is hit first. Both depend on the latest layout: DrawOverlay
 * runs it itself, while Raycast expects its caller to have done so. Enabled canvases also sit in a
 * shared registry, where each remembers its own slot.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
namespace {

bool IsLive(const Component* c) { return c && c->IsActiveAndEnabled(); }

// Turns a y-up clip into the renderer's y-down one, rounding outwards so partly covered edge
// pixels stay. On a target 100 high, a clip with y 10.5 and height 20 spans 69.5 to 89.5, giving
// top 69 and height 21.
IntRect ToTargetClip(const Rect& screenClip, float targetHeight) {
  const int x0 = static_cast<int>(std::floor(screenClip.x));
  const int x1 = static_cast<int>(std::ceil(screenClip.x + screenClip.width));
  const int top = static_cast<int>(std::floor(targetHeight - (screenClip.y + screenClip.height)));
  const int bottom = static_cast<int>(std::ceil(targetHeight - screenClip.y));
  return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

}  // namespace

std::vector<Canvas*>& Canvas::Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void Canvas::Awake() {
  m_root = RectTransform::Require(GetGameObject());
  // The input below cannot install the interface's events; the first canvas does.
  if (Engine::Exists()) UiEventSystem::Install(Engine::Get());
}

void Canvas::OnEnable() {
  if (m_registrySlot < 0) {
    m_registrySlot = static_cast<int>(Registry().size());
    Registry().push_back(this);
  }
  RegisterOverlay();
}

// Every unit's health bar has a canvas, and bars come and go with deaths:
// removal swaps in the last one instead of searching and shifting the list.
void Canvas::OnDisable() {
  auto& registry = Registry();
  if (m_registrySlot >= 0) {
    // When this canvas is itself the last, the swap changes nothing; its slot must therefore be
    // cleared after the last one's slot is written.
    Canvas* last = registry.back();
    registry[static_cast<std::size_t>(m_registrySlot)] = last;
    last->m_registrySlot = m_registrySlot;
    registry.pop_back();
    m_registrySlot = -1;
  }
  UnregisterOverlay();
}

OverlayLayer Canvas::Layer() const {
  return renderMode == RenderMode::WorldSpace ? OverlayLayer::World : OverlayLayer::Screen;
}

Vec3 Canvas::OverlayPosition() const { return GetTransform().Position(); }

// A canvas above draws this one only through an unbroken line of interface
// objects (its layout skips children without a RectTransform), so the walk
// ends at the first other object: for a unit's bar, its parent.
bool Canvas::IsNested() const {
  const Transform* parent = GetTransform().Parent();
  if (!parent) return false;
  // Bars ask every frame: a parent known to be no interface object is looked
  // at again only once it changes (another parent, or a RectTransform made anywhere).
  if (m_plainParent.Get() == parent && m_plainParentStamp == RectTransform::MadeCount()) return false;
  for (const Transform* t = parent; t; t = t->Parent()) {
    const GameObject& object = t->GetGameObject();
    if (!object.GetComponent<RectTransform>()) {
      // Only a break at the direct parent is remembered. One further up also depends on the links
      // between, which can change without the parent or the stamp changing.
      if (t == parent) {
        m_plainParent = const_cast<Transform*>(parent);
        m_plainParentStamp = RectTransform::MadeCount();
      }
      return false;
    }
    if (IsLive(object.GetComponent<Canvas>())) return true;
  }
  return false;
}

bool Canvas::ReceivesPointers() const { return renderMode == RenderMode::ScreenSpace || worldRaycasts; }

float Canvas::ScaleFactorFor(float screenWidth, float screenHeight) const {
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenWidth <= 0.f || screenHeight <= 0.f) {
    return 1.f;
  }
  // Blends the ratios as logarithms, so double width and half height cancel out at a match of 0.5.
  // For 3840 x 1080 against 1920 x 1080, the logs are 1 and 0, and 0.5 gives a factor of about
  // 1.41.
  const float logW = std::log2(screenWidth / referenceResolution.x);
  const float logH = std::log2(screenHeight / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  return std::exp2(logW + (logH - logW) * match);
}

void Canvas::UpdateLayoutForScreen() {
  const Camera* camera = Camera::Main();
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  if (camera && renderMode == RenderMode::WorldSpace) {
    const CameraView view = camera->View({w, h});
    UpdateLayout(w, h, &view);
  } else {
    UpdateLayout(w, h, nullptr);
  }
}

void Canvas::UpdateLayout(float screenWidth, float screenHeight, const CameraView* camera) {
  // Cleared before the early returns below, so a hidden canvas keeps no nodes or clips from an
  // earlier layout.
  m_nodes.clear();
  m_clips.clear();
  m_visible = false;
  if (!m_root) m_root = RectTransform::Require(GetGameObject());
  RectTransform& root = *m_root;
  if (renderMode == RenderMode::ScreenSpace) {
    m_scaleFactor = ScaleFactorFor(screenWidth, screenHeight);
    // From here sizes are in canvas units with the origin at the screen's centre. At factor 1 on a
    // 1920 wide screen, a left inset of 100 gives an area from x = -860 with width 1820.
    const float w = screenWidth / m_scaleFactor, h = screenHeight / m_scaleFactor;
    const Screen::Insets in = respectSafeArea ? Screen::SafeAreaInsets() : Screen::Insets{};
    const float l = in.left / m_scaleFactor, r = in.right / m_scaleFactor;
    const float t = in.top / m_scaleFactor, b = in.bottom / m_scaleFactor;
    const engine::Rect area{-w * 0.5f + l, -h * 0.5f + b, std::max(0.f, w - l - r), std::max(0.f, h - t - b)};
    root.PlaceAsRoot(area, Matrix2D::Translation({screenWidth * 0.5f, screenHeight * 0.5f}) *
                               Matrix2D::Scale({m_scaleFactor, m_scaleFactor}));
  } else {
    // Without a camera there is no place on screen, so the canvas stays hidden.
    if (!camera) return;
    Vec3 position, lossyScale;
    Quat rotation;
    GetTransform().WorldPose(position, rotation, lossyScale);  // one walk up for a bar's place and size
    const Vec3 c = camera->ToCameraSpace(position);
    if (c.z < camera->nearClip || c.z > camera->farClip) return;
    const Vec3 screen = camera->WorldToScreen(position);
    const float scale = lossyScale.x;
    // The floor is scaled by the object too. With 0.01 units, a scale of 2 and 50 pixels per world
    // unit the factor is 1, but a minScaleFactor of 0.75 raises it to 1.5.
    m_scaleFactor = std::max(worldUnitsPerUnit * scale * camera->PixelsPerUnitAt(c.z), minScaleFactor * scale);
    const Vec2 size = root.sizeDelta;
    // Puts the pivot on the object's projected position: a width of 100 with pivot 0.5 starts at x
    // = -50.
    root.PlaceAsRoot({-size.x * root.pivot.x, -size.y * root.pivot.y, size.x, size.y},
                     Matrix2D::Translation({screen.x, screen.y}) * Matrix2D::Scale({m_scaleFactor, m_scaleFactor}));
  }
  m_visible = true;
  Visit(root, 1.f, -1, true);
}

// The alpha, clip and blocking arrive by value, so changes made here reach this branch but not its
// siblings. Nested groups multiply: 0.5 inside 0.5 draws at 0.25, unless the inner one ignores its
// parents.
void Canvas::Visit(RectTransform& rect, float alpha, int clip, bool blocks) {
  if (const CanvasGroup* group = rect.GetCanvasGroup(); IsLive(group)) {
    if (group->ignoreParentGroups) {
      alpha = group->alpha;
      blocks = group->blocksRaycasts;
    } else {
      alpha *= group->alpha;
      blocks = blocks && group->blocksRaycasts;
    }
  }
  // Recorded before the mask below adds its clip, so a mask's own graphic is cut by outer masks
  // but not by itself. Parents come before children, which makes the index the drawing order.
  m_nodes.push_back({&rect, alpha, clip, blocks});
  if (IsLive(rect.GetMask())) {
    const engine::Rect own = rect.ScreenRect();
    // Stores the overlap with the outer clip, so one index stands for the whole chain of masks.
    const engine::Rect clipped = clip >= 0 ? own.Intersection(m_clips[static_cast<std::size_t>(clip)]) : own;
    m_clips.push_back(clipped);
    clip = static_cast<int>(m_clips.size()) - 1;
  }
  // Runs before the children are placed, so that what it arranges counts in this same pass.
  if (LayoutGroup* layout = rect.GetLayoutGroup(); IsLive(layout)) layout->Arrange(rect);
  VisitChildren(rect, alpha, clip, blocks);
}

void Canvas::VisitChildren(RectTransform& rect, float alpha, int clip, bool blocks) {
  const std::size_t count = rect.GetTransform().ChildCount();
  for (std::size_t i = 0; i < count; ++i) {
    RectTransform* childRect = rect.ChildRect(i);
    if (!childRect || !childRect->GetGameObject().ActiveInHierarchy()) continue;
    if (ContentSizeFitter* fitter = childRect->GetSizeFitter(); IsLive(fitter)) {
      // The fitter writes sizeDelta, so it has to come before PlaceIn.
      fitter->Apply(*childRect, rect.LocalRect());
    }
    childRect->PlaceIn(rect.LocalRect(), rect.LocalToScreen());
    Visit(*childRect, alpha, clip, blocks);
  }
}

void Canvas::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
  if (!m_visible) return;
  for (int i = static_cast<int>(m_nodes.size()) - 1; i >= 0; --i) {
    const Node& node = m_nodes[static_cast<std::size_t>(i)];
    if (!node.blocksRaycasts) continue;
    Graphic* graphic = node.rect->GetGraphic();
    if (!IsLive(graphic) || !graphic->raycastTarget) continue;
    if (node.clip >= 0 && !m_clips[static_cast<std::size_t>(node.clip)].Contains(screen)) continue;
    if (!node.rect->ContainsScreenPoint(screen)) continue;
    // The node index goes along as the order within this canvas, next to sortingOrder for the
    // order between canvases.
    out.push_back({&node.rect->GetGameObject(), graphic, this, sortingOrder, i, screen});
  }
}

void Canvas::DrawOverlay(DrawContext& context) {
  // The outer canvas already draws this tree as part of its own walk.
  if (IsNested()) return;
  UpdateLayout(context.width, context.height, context.camera);
  if (!m_visible) return;
  // Screen pixels are y up; the renderer's are y down.
  const Matrix2D flip{1.f, 0.f, 0.f, -1.f, 0.f, context.height};
  int activeClip = -1;
  IntRect clipRect;
  for (const Node& node : m_nodes) {
    Graphic* graphic = node.rect->GetGraphic();
    if (!IsLive(graphic) || node.alpha <= 0.f) continue;
    // Equal indices mean the same clip, so the renderer is told only when the index changes.
    if (node.clip != activeClip) {
      activeClip = node.clip;
      if (activeClip >= 0) {
        clipRect = ToTargetClip(m_clips[static_cast<std::size_t>(activeClip)], context.height);
        context.renderer.SetClip(&clipRect);
      } else {
        context.renderer.SetClip(nullptr);
      }
    }
    graphic->Draw(UiDrawArgs{context, flip * node.rect->LocalToScreen(), node.alpha});
  }
  // Leaves no clip behind for whatever the renderer draws next.
  if (activeClip >= 0) context.renderer.SetClip(nullptr);
}

}  // namespace engine
