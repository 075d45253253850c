/*
 * Registers a builder that makes one progress bar each time the template is instantiated. The root
 * carries the world-space canvas, the dark disc and the CircleProgressBar; a child carries the
 * ring, which the component receives as its fillSprite.
 */
#include "game/content/ProgressBarCircleTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/CircleProgressBar.h"

namespace game {
namespace {

constexpr engine::Color kBackdrop{0.05f, 0.05f, 0.08f, 0.65f};
constexpr engine::Color kFill{1.f, 0.8f, 0.2f, 1.f};
constexpr float kSize = 64.f;

void BuildProgressBar(engine::GameObject& root) {
  root.SetName("Progress Bar Circle");
  engine::RectTransform::Require(root).SetAnchoredRect({0.5f, 0.5f}, {}, {kSize, kSize});
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
  // With kSize at 64, the bar measures 64 * 0.03 = 1.92 world units, so changing either number
  // resizes it on the field.
  canvas.worldUnitsPerUnit = 0.03f;  // about two metres across: a mine's width, readable across the field
  auto& backdrop = root.AddComponent<engine::Image>();
  backdrop.SetSprite(engine::ShapeArt::Disc(64, kBackdrop));
  backdrop.raycastTarget = false;
  engine::GameObject& fill = engine::GameObject::Create("Fill", &root.GetTransform());
  engine::RectTransform::Require(fill).Stretch({6.f, 6.f}, {6.f, 6.f});
  auto& ring = fill.AddComponent<engine::Image>();
  ring.SetSprite(engine::ShapeArt::Ring(64, 10, kFill));
  // Filled with Radial360 makes fillAmount the drawn share of the circle, counted from the top:
  // 0.25 shows a quarter. It starts at 0, so only the backdrop is visible at first.
  ring.type = engine::Image::Type::Filled;
  ring.fillMethod = engine::Image::FillMethod::Radial360;
  ring.fillOrigin = engine::Image::FillOrigin::Top;
  ring.fillAmount = 0.f;
  ring.raycastTarget = false;
  root.AddComponent<CircleProgressBar>().fillSprite = ring;
}

}  // namespace

void RegisterProgressBarCircleTemplate() {
  engine::Resources::RegisterTemplate(std::string(ProgressBarCircleTemplatePath), &BuildProgressBar);
}

}  // namespace game
