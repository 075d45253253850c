#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/LazySingleton.h"

namespace engine {
class GameObject;
}

namespace game {

class ScreenButton;

// The menu's pages: every ScreenButton among its children (inactive ones
// too) owns one page; on its first run only `startScreen` is shown.
class ScreenSwapping : public LazySingleton<ScreenSwapping> {
 public:
  std::vector<engine::Ref<ScreenButton>> buttons;
  engine::Ref<engine::GameObject> startScreen;

  void Start() override;
  void DeselectScreens();
  // Gathers the buttons again (a builder that added some after the first run).
  void CollectButtons();
};

}  // namespace game
