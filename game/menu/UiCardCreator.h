#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/UnitCard.h"

namespace game {

class UiDeckCard;

// Makes card views under its own object from a template the scene's content
// supplies (a function that builds one view under a parent).
class UiCardCreator : public engine::Component {
 public:
  using CardTemplate = std::function<UiDeckCard&(engine::GameObject& parent)>;

  CardTemplate cardTemplate;
  bool setFirst = false;
  // The views of the units the menu tutorial points at.
  engine::Ref<engine::GameObject> NinjaCard;
  engine::Ref<engine::GameObject> DogCard;

  // None without a template.
  UiDeckCard* CreateCard(const UnitCardPtr& card);
};

}  // namespace game
