/*
 * Registers a builder that makes a small world-space canvas with one stretched, shadowed label,
 * then hands that label to the controller on the root. The digits here are only styled; no text is
 * set, so a fresh figure has none from this builder.
 */
#include "game/content/DamageFigureTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/units/DamageFigureController.h"

namespace game {
namespace {

void BuildDamageFigure(engine::GameObject& root) {
  root.SetName("Damage Figure");
  engine::RectTransform::Require(root).SetAnchoredRect({0.5f, 0.5f}, {}, {120.f, 40.f});
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
  // The 120 by 40 rectangle comes to 1.44 by 0.48 world units at this scale, so changing either
  // number resizes the figure in the world.
  canvas.worldUnitsPerUnit = 0.012f;
  canvas.minScaleFactor = 0.3f;  // small, but its digits still read on a phone
  engine::GameObject& label = engine::GameObject::Create("Text", &root.GetTransform());
  engine::RectTransform::Require(label).Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 34.f;
  text.fontStyle = engine::FontStyle::Bold;
  text.color = {1.f, 0.92f, 0.35f, 1.f};
  text.shadowOffset = 2.f;
  text.shadowColor = {0.f, 0.f, 0.f, 0.85f};
  root.AddComponent<DamageFigureController>().tmp = text;
}

}  // namespace

void RegisterDamageFigureTemplate() {
  engine::Resources::RegisterTemplate(std::string(DamageFigureTemplatePath), BuildDamageFigure);
}

}  // namespace game
