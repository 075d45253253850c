/*
 * Builds the main menu in code: a 3-D field with its camera, one canvas holding two pages between
 * a top and a bottom bar, and a separate canvas for messages. Build runs the helpers in a fixed
 * order and gathers pointers in one Parts value, which later helpers read, so a helper has to come
 * after those that fill what it uses. The pointers refer to objects in the scene and own nothing.
 * The menu field is switched on last, when the screens are wired to it. A level picker for play
 * without a screen reads the same saved level name as the level window.
 */
#include "game/content/MainMenuScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaneRenderer.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ArmyPageBuilder.h"
#include "game/content/BattleMaps.h"
#include "game/content/BonusChestBuilder.h"
#include "game/content/LevelRouletteBuilder.h"
#include "game/content/MenuField.h"
#include "game/content/MenuHomePage.h"
#include "game/content/MenuTopBar.h"
#include "game/content/UiBuilder.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsLoader.h"
#include "game/menu/FormationArea.h"
#include "game/menu/MenuCameraFraming.h"
#include "game/menu/PlayButton.h"
#include "game/menu/ScreenButton.h"
#include "game/menu/ScreenSwapping.h"
#include "game/menu/UIError.h"
#include "game/menu/UiPlayerCards.h"
#include "game/menu/UpdateUI.h"
#include "game/profile/LevelPickCreator.h"
#include "game/profile/LevelPickingWindow.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

constexpr engine::Color kGround{0.33f, 0.58f, 0.27f, 1.f};
constexpr engine::Color kSky{0.2f, 0.36f, 0.55f, 1.f};
constexpr engine::Color kBar{0.1f, 0.12f, 0.18f, 1.f};
constexpr engine::Color kPageButton{0.24f, 0.3f, 0.44f, 1.f};
constexpr engine::Color kSelected{1.f, 0.8f, 0.22f, 1.f};
constexpr engine::Color kMessage{0.12f, 0.1f, 0.14f, 0.94f};
constexpr engine::Color kMessageRim{0.95f, 0.35f, 0.3f, 1.f};
constexpr int kMessagesSortingOrder = 60;
constexpr engine::Vec2 kPageButtonSize{320.f, 118.f};
// World units, with the length along z and the width along x. The meadow is derived from both: 14
// x 6 = 84 wide and 24 x 4 = 96 long.
constexpr float kFieldLength = 24.f;
constexpr float kFieldWidth = 14.f;

// The field the formation stands on, seen from the side like a battle: the
// player's half (-z) on the left of the screen.
void BuildField(engine::Scene& scene, MainMenuScene::Parts& parts) {
  engine::GameObject& ground = scene.CreateGameObject("Main Plane");
  ground.SetLayer(BattleMaps::MainPlaneLayer);
  // The box is 0.2 thick and centred at y = -0.1, so its top face lies at y = 0, level with the
  // drawn plane.
  ground.AddComponent<engine::BoxCollider>(engine::Vec3{kFieldWidth, 0.2f, kFieldLength}, engine::Vec3{0.f, -0.1f, 0.f});
  auto& plane = ground.AddComponent<engine::PlaneRenderer>();
  plane.size = {kFieldWidth, kFieldLength};
  plane.color = kGround;
  plane.checkerColor = {kGround.r * 0.9f, kGround.g * 0.9f, kGround.b * 0.9f, 1.f};
  plane.cellSize = 3.f;
  parts.mainPlane = &ground.GetTransform();
  // Meadow round the field, so no edge of the world shows on a wide screen.
  engine::GameObject& meadow = scene.CreateGameObject("Meadow");
  // Slightly below the ground, so that the two planes do not compete for the same depth where they
  // overlap.
  meadow.GetTransform().SetPosition({0.f, -0.02f, 0.f});
  auto& grass = meadow.AddComponent<engine::PlaneRenderer>();
  grass.size = {kFieldWidth * 6.f, kFieldLength * 4.f};
  grass.color = {kGround.r * 0.82f, kGround.g * 0.82f, kGround.b * 0.82f, 1.f};
  grass.sortingOrder = -1001;

  // Framed for the Army page: the placement area above its strip of cards.
  engine::GameObject& spawn = scene.CreateGameObject("Player Spawn Point");
  // The spawn plane hangs under this transform and the camera's kept box is measured from the same
  // depth, so move the formation through RootDepth and not here alone.
  spawn.GetTransform().SetPosition({0.f, 0.f, MenuField::RootDepth});
  parts.spawnPoint = &spawn.GetTransform();

  engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetPosition(MenuField::CameraPosition);
  cameraObject.GetTransform().LookAt(MenuField::CameraTarget, {0.f, 1.f, 0.f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = MenuField::CameraFieldOfView;
  camera.backgroundColor = kSky;
  auto& framing = cameraObject.AddComponent<MenuCameraFraming>();
  framing.widePosition = MenuField::CameraPosition;
  framing.wideTarget = MenuField::CameraTarget;
  // The formation's ground with half a unit round it and a figure's height over it.
  framing.keptMin = {-FormationArea::HalfWidth - 0.5f, 0.f, MenuField::RootDepth + FormationArea::Back - 0.5f};
  // With RootDepth at -4.5 the kept box runs in z from Back - 5 to Front - 4, and in y from the
  // ground up to 2.
  framing.keptMax = {FormationArea::HalfWidth + 0.5f, 2.f, MenuField::RootDepth + FormationArea::Front + 0.5f};
}

// Leaves 150 units free at the bottom and 110 at the top, so the pages keep clear of both bars: at
// the 1080 reference height they get 820.
engine::GameObject& AddPagesArea(engine::GameObject& canvas) {
  engine::GameObject& area = UiBuilder::Child(canvas, "Pages");
  engine::RectTransform::Require(area).Stretch({0.f, MainMenuScene::BottomBarHeight}, {0.f, MenuTopBar::Height});
  return area;
}

engine::GameObject& AddPage(engine::GameObject& area, const char* name) {
  engine::GameObject& page = UiBuilder::Child(area, name);
  engine::RectTransform::Require(page).Stretch();
  return page;
}

// Nests the button and its highlight in one slot. The slot is 16 units larger than the button in
// each direction, so the stretched highlight shows as an 8-unit rim round it. The highlight starts
// hidden, and ScreenButton receives it together with the page the button stands for.
ScreenButton& AddPageButton(engine::GameObject& bar, const char* caption, float x, engine::GameObject& page) {
  engine::GameObject& slot = UiBuilder::Child(bar, std::string(caption) + " Page Button");
  UiBuilder::Place(slot, {0.5f, 0.5f}, {x, 0.f}, kPageButtonSize + engine::Vec2{16.f, 16.f});
  engine::GameObject& look = UiBuilder::Child(slot, "Selected");
  engine::RectTransform::Require(look).Stretch();
  auto& glow = look.AddComponent<engine::Image>();
  glow.SetSprite(engine::ShapeArt::RoundedPanel(20, kSelected, kSelected, 0));
  glow.type = engine::Image::Type::Sliced;
  glow.raycastTarget = false;
  look.SetActive(false);
  engine::Button& button =
      UiBuilder::TextButton(slot, "Button", caption, {0.5f, 0.5f}, {0.f, 0.f}, kPageButtonSize, kPageButton);
  auto& screenButton = slot.AddComponent<ScreenButton>();
  screenButton.button = button;
  screenButton.screen = page;
  screenButton.selectedLook = look;
  return screenButton;
}

// Needs homePage, armyPage and play set in parts beforehand, since it dereferences all three.
ScreenSwapping& AddBottomBar(engine::GameObject& canvas, MainMenuScene::Parts& parts) {
  engine::GameObject& bar = UiBuilder::Child(canvas, "Bottom Bar");
  engine::RectTransform& rect = engine::RectTransform::Require(bar);
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 0.f};
  rect.pivot = {0.5f, 0.f};
  // The anchors span the full width, so a width of 0 here means as wide as the canvas. With the
  // pivot at the bottom, a larger height grows upwards from the screen edge.
  rect.sizeDelta = {0.f, MainMenuScene::BottomBarHeight};
  auto& back = bar.AddComponent<engine::Image>();
  back.color = kBar;
  // Half a button plus 24 puts the two centres at -184 and 184, which leaves 48 units between the
  // buttons and 32 between their slots.
  ScreenButton& home = AddPageButton(bar, "Battle", -kPageButtonSize.x * 0.5f - 24.f, *parts.homePage);
  parts.play->UpdateOn(home.ButtonClicked);  // back from the deck screen: the formation may have changed
  AddPageButton(bar, "Army", kPageButtonSize.x * 0.5f + 24.f, *parts.armyPage);
  auto& swapping = bar.AddComponent<ScreenSwapping>();
  swapping.startScreen = *parts.homePage;
  return swapping;
}

// Handed to UIError as a function, so the look of a message is defined here while UIError holds
// the means to build one. The 900-wide text in the 960-wide panel leaves 30 units on each side.
void BuildMessageTemplate(engine::GameObject& message) {
  UiBuilder::Place(message, {0.5f, 0.5f}, {}, {960.f, 120.f});
  auto& face = message.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(18, kMessage, kMessageRim, 5));
  face.type = engine::Image::Type::Sliced;
  face.raycastTarget = false;  // a message never swallows a tap
  engine::Text& text = UiBuilder::Label(message, "Text", "", {0.5f, 0.5f}, {}, {900.f, 90.f}, 60.f);
  text.fontStyle = engine::FontStyle::Bold;
}

void AddMessages(engine::Scene& scene) {
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Messages Canvas", kMessagesSortingOrder);
  engine::GameObject& root = UiBuilder::Child(canvas, "Messages");
  // Anchored at 60% of the screen height, a little above the middle, and as large as one message.
  UiBuilder::Place(root, {0.5f, 0.6f}, {}, {960.f, 120.f});
  auto& errors = canvas.AddComponent<UIError>();
  errors.messageTemplate = {"Message", &BuildMessageTemplate};
  errors.root = root.GetTransform();
}

// Needs parts.topInfo, so MenuTopBar::Build has to run first.
void AddProfile(engine::GameObject& canvas, MainMenuScene::Parts& parts) {
  auto& profile = canvas.AddComponent<PlayerDataStorageHandler>();
  profile.infoSetup = parts.topInfo;
  canvas.AddComponent<UpdateUI>();
}

}  // namespace

MainMenuScene::Parts MainMenuScene::Build(engine::Scene& scene) {
  Parts parts;
  BuildField(scene, parts);
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Main Menu Canvas");
  parts.canvas = &canvas;
  engine::GameObject& area = AddPagesArea(canvas);
  parts.homePage = &AddPage(area, "HomePage");
  parts.armyPage = &AddPage(area, "ArmyPage");
  // The deck screen's builder fills parts.armyPage here, and the bonus chest's
  // the home page's left side (MenuHomePage::ChestArea).
  parts.play = &MenuHomePage::Build(*parts.homePage);
  BonusChestBuilder::Build(*parts.homePage);
  parts.topInfo = &MenuTopBar::Build(canvas);
  parts.pages = &AddBottomBar(canvas, parts);
  AddProfile(canvas, parts);
  parts.play->levelPicking = LevelRouletteBuilder::Build(scene);
  AddMessages(scene);
  const MenuFieldParts field = MenuField::Build(scene, *parts.spawnPoint, *parts.mainPlane);
  // Comes after the field, because the deck screen is given the field's spawner, marker and setup
  // component.
  ArmyPageBuilder::Build(scene, *parts.armyPage, *parts.homePage, field);
  // Looks the cards up at each call and captures nothing, so the check does not hold on to an old
  // instance. Without an instance it answers false.
  parts.play->checkCards = [] {
    const UiPlayerCards* army = UiPlayerCards::Instance();
    return army && army->CheckCards();
  };
  // Wakes the setup object that MenuField::Build left inactive. Doing this earlier would start it
  // before the deck screen is built.
  MenuField::Activate(field);
  return parts;
}

// Only reads the saved last level; storing the new pick is left to the caller, as
// PlayerCareer::NextMap does.
std::string MainMenuScene::NextBattleScene() {
  const std::string last = engine::PreferenceStore::Shared().GetString(LevelPickingWindow::LastLevelSave);
  const std::vector<LevelConfiguration> offered =
      LevelPickCreator::OfferedLevels(SettingsLoader::GetSettings().BattleLevels, last);
  if (offered.empty()) {
    engine::Log::Error("No battle levels in the settings; nothing to play");
    return {};
  }
  return offered[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(offered.size())))].sceneName;
}

// The loading screen is hidden only after Build has returned, so it stays up while the menu is
// being put together. The returned Parts are dropped, as the scene holds the objects.
void RegisterMainMenuScene() {
  engine::Engine::RegisterScene(SceneNames::DefaultMainMenu, [](engine::Scene& scene) {
    MainMenuScene::Build(scene);
    LoadingCanvas::HideLoading();
  });
}

}  // namespace game
