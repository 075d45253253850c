/*
 * Registers the first tutorial scene, for now a static welcome screen with a title, a hint and one
 * button. Pressing the button records the tutorial's progress and loads the main menu, so no
 * battle is played here.
 */
#include "game/content/TutorialMap1Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiBuilder.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SceneNames.h"

namespace game {
namespace {

// Until the scripted first battle exists, its scene says so and leads on to the menu.
void BuildPlaceholder(engine::Scene& scene) {
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Tutorial Canvas");
  engine::GameObject& backdrop = UiBuilder::Child(canvas, "Backdrop");
  engine::RectTransform::Require(backdrop).Stretch();
  backdrop.AddComponent<engine::Image>().color = {0.22f, 0.4f, 0.3f, 1.f};
  UiBuilder::Label(canvas, "Title", "Welcome, commander!", {0.5f, 0.5f}, {0.f, 200.f}, {1400.f, 160.f}, 110.f);
  UiBuilder::Label(canvas, "Hint", "Tap a card to summon its unit. Bring down the enemy king.", {0.5f, 0.5f},
                   {0.f, 40.f}, {1500.f, 90.f}, 52.f);
  engine::Button& next = UiBuilder::TextButton(canvas, "Continue Button", "Continue", {0.5f, 0.5f}, {0.f, -160.f},
                                               {560.f, 160.f}, {0.3f, 0.72f, 0.32f, 1.f});
  // The stage is set before the load so that the menu already finds it when it starts. The handler
  // captures nothing and so doesn't depend on this scene's objects.
  next.onClick.Add([] {
    ApplicationEnterPoint::SetTutorialMenuStage();  // the first battle counts as played
    LoadingCanvas::LoadScene(SceneNames::DefaultMainMenu);
  });
}

}  // namespace

void RegisterTutorialMap1Scene() {
  engine::Engine::RegisterScene(SceneNames::DefaultFirstTutorialScene, [](engine::Scene& scene) {
    BuildPlaceholder(scene);
    // The loading cover is lifted only after the screen is built, so the player doesn't see it
    // half made.
    LoadingCanvas::HideLoading();
  });
}

}  // namespace game
