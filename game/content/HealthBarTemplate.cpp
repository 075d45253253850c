#include "game/content/HealthBarTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/UiIntContainer.h"
#include "game/units/HealthContainerCanvasable.h"

namespace game {
namespace {

constexpr engine::Color kBlue{0.25f, 0.55f, 1.f, 1.f};
constexpr engine::Color kRed{0.95f, 0.3f, 0.25f, 1.f};
constexpr engine::Color kOutline{0.08f, 0.08f, 0.1f, 1.f};
constexpr engine::Vec2 kBarSize{110.f, 26.f};
constexpr float kBadge = 34.f;

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
  return engine::GameObject::Create(name, &parent.GetTransform());
}

engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
  engine::RectTransform& rect = engine::RectTransform::Require(object);
  rect.SetAnchoredRect(anchor, position, size);
  return rect;
}

// A level badge: a disc with the level written on it.
UiIntContainer& AddBadge(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Ref<engine::Image>& image) {
  engine::GameObject& badge = Child(parent, name);
  Place(badge, anchor, position, {kBadge, kBadge});
  image = badge.AddComponent<engine::Image>();
  engine::GameObject& label = Child(badge, "Level Text");
  engine::RectTransform::Require(label).Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 22.f;
  text.fontStyle = engine::FontStyle::Bold;
  text.shadowOffset = 1.5f;
  auto& number = label.AddComponent<UiIntContainer>();
  number.textUi = text;
  return number;
}

void AddSlider(HealthContainerCanvasable& bar, engine::GameObject& group) {
  engine::GameObject& background = Child(group, "Background");
  engine::RectTransform::Require(background).Stretch();
  background.AddComponent<engine::Image>().SetSprite(engine::ShapeArt::RoundedPanel(4, kOutline, kOutline, 1));
  engine::GameObject& sliderObject = Child(group, "Slider");
  engine::RectTransform::Require(sliderObject).Stretch({2.f, 2.f}, {2.f, 2.f});
  auto& slider = sliderObject.AddComponent<engine::Slider>();
  slider.interactable = false;
  slider.SetValueWithoutNotify(1.f);  // a new bar starts full
  engine::GameObject& fill = Child(sliderObject, "Fill");
  auto& fillRect = engine::RectTransform::Require(fill);
  fillRect.Stretch();
  bar.fillBarImage = fill.AddComponent<engine::Image>();
  slider.fillRect = fillRect;
  slider.targetGraphic = bar.fillBarImage.Get();
  bar.slider = slider;
}

void BuildHealthBar(engine::GameObject& root) {
  root.SetName("Health Bar");
  Place(root, {0.5f, 0.5f}, {}, {kBarSize.x + kBadge, kBadge});
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
  canvas.worldUnitsPerUnit = 0.016f;  // about a unit wide over a figure of one unit height
  auto& bar = root.AddComponent<HealthContainerCanvasable>();
  bar.blueLevel = engine::ShapeArt::Disc(48, kBlue, kOutline, 3);
  bar.redLevel = engine::ShapeArt::Disc(48, kRed, kOutline, 3);
  bar.blueFill = engine::ShapeArt::RoundedPanel(3, kBlue, kBlue, 0);
  bar.redFill = engine::ShapeArt::RoundedPanel(3, kRed, kRed, 0);

  engine::GameObject& icon = Child(root, "Level Icon");
  engine::RectTransform::Require(icon).Stretch();
  bar.levelIcon = icon;
  bar.levelSingle = AddBadge(icon, "Level Single", {0.5f, 0.5f}, {}, bar.levelSingleImage);

  engine::GameObject& group = Child(root, "Bar");
  engine::RectTransform::Require(group).Stretch();
  bar.healthBar = group;
  engine::GameObject& track = Child(group, "Track");
  Place(track, {0.5f, 0.5f}, {kBadge * 0.5f, 0.f}, kBarSize);
  AddSlider(bar, track);
  bar.level = AddBadge(group, "Level", {0.f, 0.5f}, {kBadge * 0.5f, 0.f}, bar.levelImage);
}

}  // namespace

void RegisterHealthBarTemplate() {
  engine::Resources::RegisterTemplate(std::string(HealthBarTemplatePath), BuildHealthBar);
}

}  // namespace game
