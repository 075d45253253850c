/*
 * Builds the world-space health bar and registers the builder under its template path. The root
 * carries the canvas and a HealthContainerCanvasable, and the helpers create the children and
 * store references to them in that component. Two groups hang below the root: a lone level badge,
 * and a bar made of track, slider, health figure and a second badge. Art for both sides goes into
 * the component, since the builder doesn't know which side a unit is on.
 */
#include "game/content/HealthBarTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include <fmt/format.h>

#include "engine/render/ArtCache.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/VectorCanvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/UiIntContainer.h"
#include "game/units/HealthContainerCanvasable.h"

namespace game {
namespace {

// The same blue and red colour a side's level disc and its fill, so badge and bar match.
constexpr engine::Color kBlue{0.2f, 0.55f, 1.f, 1.f};
constexpr engine::Color kRed{0.95f, 0.25f, 0.2f, 1.f};
constexpr engine::Color kOutline{0.05f, 0.05f, 0.08f, 1.f};
// What is missing of the bar: the side's colour darkened, so the loss reads at a glance.
constexpr engine::Color kBlueTrack{0.06f, 0.14f, 0.3f, 1.f};
constexpr engine::Color kRedTrack{0.3f, 0.07f, 0.06f, 1.f};
constexpr engine::Vec2 kBarSize{100.f, 20.f};
constexpr float kOutlineWidth = 4.f;
constexpr float kBadge = 40.f;

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
  return engine::GameObject::Create(name, &parent.GetTransform());
}

engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
  engine::RectTransform& rect = engine::RectTransform::Require(object);
  rect.SetAnchoredRect(anchor, position, size);
  return rect;
}

// Square-cornered solid pictures: at a few pixels a rounded corner only blurs.
engine::Sprite Solid(engine::Color color) {
  // The key is built from the colour to three decimals, so kBlue becomes
  // "bar/solid/0.200/0.550/1.000" and bars of one colour share a cached picture. Alpha isn't in
  // the key; the colours passed in here are all opaque.
  const std::string key = fmt::format("bar/solid/{:.3f}/{:.3f}/{:.3f}", color.r, color.g, color.b);
  return engine::ArtCache::Shared().Get(key, {4, 4, {0.5f, 0.5f}, 100.f, {}},
                                         [color](engine::VectorCanvas& c) { c.Clear(color); });
}

// A level badge: a disc with the level written on it.
UiIntContainer& AddBadge(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Ref<engine::Image>& image) {
  engine::GameObject& badge = Child(parent, name);
  Place(badge, anchor, position, {kBadge, kBadge});
  // Handed back through the reference parameter, because the return value is already taken by the
  // number container.
  image = badge.AddComponent<engine::Image>();
  engine::GameObject& label = Child(badge, "Level Text");
  engine::RectTransform::Require(label).Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 34.f;
  text.fontStyle = engine::FontStyle::Bold;
  text.shadowOffset = 1.5f;
  auto& number = label.AddComponent<UiIntContainer>();
  // The container writes into the text on its own object, so callers need only the returned number
  // to change the level.
  number.textUi = text;
  return number;
}

// Fills the track with three layers. The outline takes the whole track, while background and
// slider are inset by kOutlineWidth on each side: a 100 by 20 track keeps a rim of 4 and leaves 92
// by 12 inside. The two insets must stay equal, or the fill no longer covers the background
// exactly when the bar is full.
void AddSlider(HealthContainerCanvasable& bar, engine::GameObject& group) {
  engine::GameObject& outline = Child(group, "Outline");
  engine::RectTransform::Require(outline).Stretch();
  outline.AddComponent<engine::Image>().SetSprite(Solid(kOutline));
  engine::GameObject& background = Child(group, "Background");
  engine::RectTransform::Require(background).Stretch({kOutlineWidth, kOutlineWidth}, {kOutlineWidth, kOutlineWidth});
  bar.trackImage = background.AddComponent<engine::Image>();
  engine::GameObject& sliderObject = Child(group, "Slider");
  engine::RectTransform::Require(sliderObject).Stretch({kOutlineWidth, kOutlineWidth}, {kOutlineWidth, kOutlineWidth});
  auto& slider = sliderObject.AddComponent<engine::Slider>();
  // The bar only displays a value, so it must not react to touches.
  slider.interactable = false;
  slider.SetValueWithoutNotify(1.f);  // a new bar starts full
  engine::GameObject& fill = Child(sliderObject, "Fill");
  auto& fillRect = engine::RectTransform::Require(fill);
  fillRect.Stretch();
  bar.fillBarImage = fill.AddComponent<engine::Image>();
  slider.fillRect = fillRect;
  // No target graphic: a non-interactable slider would grey its fill out.
  bar.slider = slider;
}

// The figure kings show on their bar: current health, written across it.
void AddHealthFigure(HealthContainerCanvasable& bar, engine::GameObject& track) {
  engine::GameObject& label = Child(track, "Health Figure");
  // Negative insets let the label stick out 8 units above and below the track, 36 high instead of
  // 20, which gives the size 22 digits room.
  engine::RectTransform::Require(label).Stretch({0.f, -8.f}, {0.f, -8.f});
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 22.f;
  text.fontStyle = engine::FontStyle::Bold;
  text.shadowOffset = 1.5f;
  text.shadowColor = {0.f, 0.f, 0.f, 0.9f};
  bar.healthFigure = text;
  // Hidden from the start; whoever wants the figure switches it on through bar.healthFigure.
  label.SetActive(false);
}

void BuildHealthBar(engine::GameObject& root) {
  root.SetName("Health Bar");
  // The root is 140 by 40: a 40 wide badge beside a 100 wide bar. Measured from the centre it runs
  // from -70 to 70. The track, shifted right by half a badge, covers -30 to 70, and the badge at
  // the left edge covers -70 to -30, so the two meet without overlapping. Changing kBadge or
  // kBarSize keeps this true, since each position is derived from them.
  Place(root, {0.5f, 0.5f}, {}, {kBarSize.x + kBadge, kBadge});
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
  canvas.worldUnitsPerUnit = 0.012f;  // a bar about a figure's width; the anchor scales it per kind
  // Far away or on a small screen a bar still shows its badge and digits.
  canvas.minScaleFactor = 0.27f;
  auto& bar = root.AddComponent<HealthContainerCanvasable>();
  bar.canvas = canvas;
  bar.blueLevel = engine::ShapeArt::Disc(48, kBlue, kOutline, 4);
  bar.redLevel = engine::ShapeArt::Disc(48, kRed, kOutline, 4);
  bar.blueFill = Solid(kBlue);
  bar.redFill = Solid(kRed);
  bar.blueTrack = Solid(kBlueTrack);
  bar.redTrack = Solid(kRedTrack);

  engine::GameObject& icon = Child(root, "Level Icon");
  engine::RectTransform::Require(icon).Stretch();
  bar.levelIcon = icon;
  // This badge sits in the root's centre, outside the bar group, so it can be shown while the bar
  // is hidden.
  bar.levelSingle = AddBadge(icon, "Level Single", {0.5f, 0.5f}, {}, bar.levelSingleImage);

  engine::GameObject& group = Child(root, "Bar");
  engine::RectTransform::Require(group).Stretch();
  bar.healthBar = group;
  engine::GameObject& track = Child(group, "Track");
  Place(track, {0.5f, 0.5f}, {kBadge * 0.5f, 0.f}, kBarSize);
  AddSlider(bar, track);
  AddHealthFigure(bar, track);
  bar.level = AddBadge(group, "Level", {0.f, 0.5f}, {kBadge * 0.5f, 0.f}, bar.levelImage);
}

}  // namespace

void RegisterHealthBarTemplate() {
  engine::Resources::RegisterTemplate(std::string(HealthBarTemplatePath), BuildHealthBar);
}

}  // namespace game
