#pragma once
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

// A headless engine with the interface event system and one screen canvas on
// a 1920 x 1080 screen (canvas units are pixels there).
class UiTest : public testing_support::TestWorld {
 protected:
  UiTest() {
    engine::Screen::Reset();
    events = &engine::UiEventSystem::Install(engine);
    engine::GameObject& go = Create("Canvas");
    canvas = &go.AddComponent<engine::Canvas>();
  }
  ~UiTest() override { engine::Screen::Reset(); }

  engine::Transform& Root() { return canvas->GetTransform(); }

  // An object anchored at `anchor` of its parent, at `position` from it, of `size`.
  engine::GameObject& Ui(const std::string& name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    engine::RectTransform& rect = go.AddComponent<engine::RectTransform>();
    rect.pivot = pivot;
    rect.SetAnchoredRect(anchor, position, size);
    return go;
  }
  engine::Image& Block(engine::GameObject& go, engine::Color color = engine::Color::White()) {
    engine::Image& image = go.AddComponent<engine::Image>();
    image.color = color;
    return image;
  }
  void Layout() { canvas->UpdateLayoutForScreen(); }
  engine::GameObject* TopAt(engine::Vec2 p) { return events->TopObjectAt(p); }

  engine::UiEventSystem* events = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
