#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec2.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace testing_support {

// The game's own scenes (menu, battle maps) headless on a screen of the given
// size, the tutorials off: how the tests meet the game as a player does.
class ContentSceneTest : public game_tests::GameTest {
 protected:
  explicit ContentSceneTest(int width = 1280, int height = 720);
  ~ContentSceneTest() override;

  // Loads the scene and lets it set itself up.
  void Load(const std::string& scene, int frames = 2);
  // The first object of that name in the active scene, inactive ones too.
  engine::GameObject* Find(const std::string& name);
  static engine::GameObject* FindIn(engine::GameObject& object, const std::string& name);
  // Every component of that kind in the active scene, inactive ones too.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    const engine::Scene& scene = engine.ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren<T>(found, true);
    return found;
  }
  // A finger down and up at a screen position, a frame each.
  void Tap(engine::Vec2 at);
};

}  // namespace testing_support
