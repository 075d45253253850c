/*
 * Assembles UI objects in code from a few nested steps. A canvas root comes first; controls are
 * then added under it or under one another. Panel and Label both create a child, place its
 * rectangle and add one component, and TextButton is a Panel that gains a Button and holds a Label
 * as its caption. Results come back as references, so a caller can go on adjusting what was built.
 */
#include "game/content/UiBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr engine::Color kOutline{0.08f, 0.08f, 0.1f, 1.f};

}  // namespace

engine::GameObject& UiBuilder::ScreenCanvas(engine::Scene& scene, std::string_view name, int sortingOrder) {
  engine::GameObject& root = scene.CreateGameObject(std::string(name));
  engine::RectTransform::Require(root);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.renderMode = engine::Canvas::RenderMode::ScreenSpace;
  canvas.sortingOrder = sortingOrder;
  return root;
}

engine::GameObject& UiBuilder::Child(engine::GameObject& parent, std::string_view name) {
  return engine::GameObject::Create(std::string(name), &parent.GetTransform());
}

engine::RectTransform& UiBuilder::Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                                        engine::Vec2 size) {
  // Works for an object that has just been created as well as one already placed: TextButton calls
  // Require again on the caption after Label has placed it.
  engine::RectTransform& rect = engine::RectTransform::Require(object);
  rect.SetAnchoredRect(anchor, position, size);
  return rect;
}

engine::Image& UiBuilder::Panel(engine::GameObject& parent, std::string_view name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size, engine::Color fill) {
  engine::GameObject& panel = Child(parent, name);
  Place(panel, anchor, position, size);
  auto& image = panel.AddComponent<engine::Image>();
  image.SetSprite(engine::ShapeArt::RoundedPanel(14, fill, kOutline, 4));
  // The sprite is made without knowing `size`, so slicing is what fits it to the panel: corners
  // keep their shape and the middle stretches.
  image.type = engine::Image::Type::Sliced;
  return image;
}

engine::Text& UiBuilder::Label(engine::GameObject& parent, std::string_view name, std::string_view text,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize) {
  engine::GameObject& label = Child(parent, name);
  Place(label, anchor, position, size);
  auto& t = label.AddComponent<engine::Text>();
  t.SetText(text);
  t.fontSize = fontSize;
  // The shadow grows with the text: a font size of 50 gives an offset of 3.
  t.shadowOffset = fontSize * 0.06f;
  t.shrinkToFit = true;
  t.raycastTarget = false;  // labels never catch a tap meant for what they sit on
  return t;
}

engine::Button& UiBuilder::TextButton(engine::GameObject& parent, std::string_view name, std::string_view caption,
                                      engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                      engine::Color fill) {
  engine::Image& face = Panel(parent, name, anchor, position, size, fill);
  auto& button = face.GetGameObject().AddComponent<engine::Button>();
  button.targetGraphic = &face;
  // The caption follows the button's height: 100 units high gives text of size 45, before any
  // shrinking to fit.
  engine::Text& text = Label(face.GetGameObject(), "Caption", caption, {0.5f, 0.5f}, {}, size, size.y * 0.45f);
  engine::RectTransform::Require(text.GetGameObject()).Stretch();
  return button;
}

}  // namespace game
