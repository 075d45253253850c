#include "game/content/HealthBarTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/units/HealthContainerCanvasable.h"

namespace game {
namespace {

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
  return engine::GameObject::Create(name, &parent.GetTransform());
}

void BuildHealthBar(engine::GameObject& root) {
  root.SetName("Health Bar");
  auto& bar = root.AddComponent<HealthContainerCanvasable>();
  engine::GameObject& icon = Child(root, "Level Icon");
  engine::GameObject& single = Child(icon, "Level Single");
  engine::GameObject& group = Child(root, "Bar");
  Child(group, "Fill");
  engine::GameObject& level = Child(group, "Level");
  bar.levelIcon = icon;
  bar.levelSingleImage = single;
  bar.healthBar = group;
  bar.levelImage = level;
}

}  // namespace

void RegisterHealthBarTemplate() {
  engine::Resources::RegisterTemplate(std::string(HealthBarTemplatePath), BuildHealthBar);
}

}  // namespace game
