/*
 * Starts the game's content and systems without a battle of its own, then lets a test load a
 * scene, look up objects by name and tap the screen. The constructor must finish its registrations
 * before Load is called, and Find searches whichever scene is active at that moment.
 */
#include "tests/support/ContentSceneTest.h"

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/deck/DeckComparer.h"

namespace testing_support {

ContentSceneTest::ContentSceneTest(int width, int height) {
  engine::Screen::SetDisplayResolution(width, height);
  engine::Screen::SetResolution(width, height, false);
  game::RegisterGameContent();
  game::GameSystems::Install(engine);
  game::EnsureBalanceTable();
  game::ApplicationEnterPoint::DisableTutorial();
}

// The list is static and outlives the test, so it is emptied to keep entries from reaching the
// next one.
ContentSceneTest::~ContentSceneTest() { game::DeckComparer::List().clear(); }

void ContentSceneTest::Load(const std::string& scene, int frames) {
  // The load is asynchronous, so frames have to pass before Find can see the new scene.
  engine.LoadSceneAsync(scene);
  Step(frames);
}

engine::GameObject* ContentSceneTest::Find(const std::string& name) {
  const engine::Scene& scene = engine.ActiveScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    if (engine::GameObject* found = FindIn(scene.Root(i), name)) return found;
  }
  return nullptr;
}

// Goes depth first, the object before its children. With a name used twice, a deep child of the
// first root is found before the second root itself.
engine::GameObject* ContentSceneTest::FindIn(engine::GameObject& object, const std::string& name) {
  if (object.Name() == name) return &object;
  for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i) {
    if (engine::GameObject* found = FindIn(object.GetTransform().Child(i).GetGameObject(), name)) return found;
  }
  return nullptr;
}

void ContentSceneTest::Tap(engine::Vec2 at) {
  engine::InputSystem::Find()->QueueDown(0, at);
  Step();
  engine::InputSystem::Find()->QueueUp(0, at);
  Step();
}

}  // namespace testing_support
