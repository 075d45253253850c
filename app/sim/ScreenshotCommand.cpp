// stickcrowns-sim screenshot: runs a scene headless and saves one frame as a PNG.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/StartupContentCheck.h"
#include "app/sim/ContentGate.h"
#include "app/sim/ScratchDataDirectory.h"
#include "app/sim/SimCommand.h"
#include "app/sim/SimOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "game/content/GameSystems.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareTarget.h"
#include "game/content/ArenaFight.h"
#include "game/content/BattleMaps.h"
#include "game/content/BattleRun.h"
#include "game/content/ContentErrorScene.h"
#include "game/content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/match/UiFaction.h"
#include "game/spawning/OreDeposit.h"
#include "game/spawning/SpawnZoneSystem.h"

namespace {

constexpr const char* kArenaScene = "Arena";
constexpr float kStep = 1.f / 60.f;
constexpr int kMaxSide = 8192;

struct ScreenshotArgs {
  std::string scene;
  std::string out;
  float at = 0.f;
  int width = 1280;
  int height = 720;
  std::uint64_t seed = 1;
  int perSide = 16;  // the army of each side when the scene is the arena
  std::vector<std::string> playerDeck;  // a battle map's player deck
  bool hero = false;                    // the player's hero joins a battle map's battle
  std::string mineDrag;                 // "hold" or "build": a finger drags the mine card onto a deposit
};

constexpr int kDragFrames = 20;         // finger down on the card, then along to the deposit
constexpr float kBuildShownAfter = 0.8f;  // "build": seconds between the release and the picture

int MineDragFrames(const std::string& mode) {
  if (mode.empty()) return 0;
  return kDragFrames + (mode == "build" ? static_cast<int>(std::lround(kBuildShownAfter / kStep)) : 0);
}

engine::GameObject* FindNamed(const engine::Scene& scene, const std::string& name) {
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    if (engine::Transform* found = scene.Root(i).GetTransform().Find(name)) return &found->GetGameObject();
  }
  return nullptr;
}

// The player's free deposit nearest the bottom of the screen, as the camera shows it.
bool FreeDepositOnScreen(engine::Vec2& at) {
  game::Faction* player = game::UiFaction::Get();
  game::SpawnZoneSystem* zones = game::SpawnZoneSystem::Instance();
  const engine::Camera* camera = engine::Camera::Main();
  if (!player || !zones || !camera) return false;
  const std::vector<game::OreDeposit*> free = zones->GetMinesAvailableForBuilding(*player);
  if (free.empty()) return false;
  bool found = false;
  for (const game::OreDeposit* deposit : free) {
    const engine::Vec3 screen = camera->WorldToScreenPoint(deposit->GetTransform().Position());
    if (!found || screen.y < at.y) at = {screen.x, screen.y};
    found = true;
  }
  return found;
}

// A finger drags the mine card onto a free deposit: held there ("hold"), or
// let go and the build left running ("build").
template <class Fight>
bool DragMineCard(engine::Engine& engine, Fight& fight, const std::string& mode) {
  for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
  engine::GameObject* card = FindNamed(engine.ActiveScene(), "Mine Card");
  engine::Vec2 deposit;
  if (!card || !FreeDepositOnScreen(deposit)) return false;
  const engine::Vec2 from = engine::RectTransform::Require(*card).ScreenRect().Center();
  engine::InputSystem& input = *engine::InputSystem::Find();
  input.QueueDown(0, from);
  fight.StepFrame();
  for (int i = 1; i < kDragFrames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kDragFrames - 1);
    input.QueueMove(0, from + (deposit - from) * t);
    fight.StepFrame();
  }
  if (mode == "hold") return true;
  input.QueueUp(0, deposit);
  for (int i = kDragFrames; i < MineDragFrames(mode); ++i) fight.StepFrame();
  return true;
}

bool ParseSize(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return sim::ParseWholeNumber(text.substr(0, x), w) && sim::ParseWholeNumber(text.substr(x + 1), h) && w > 0 &&
         h > 0 && w <= kMaxSide && h <= kMaxSide;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "stickcrowns-sim screenshot: %s\n", message.c_str());
  return 1;
}

void DeclareScreenshotOptions(CLI::App& command, ScreenshotArgs& a) {
  command.add_option("--scene", a.scene, "scene to show")->required();
  command.add_option("--out", a.out, "PNG file to write")->required();
  sim::AddSeconds(command, "--at", a.at, "game seconds to play before the picture", 0.f, 24.f * 3600.f, false);
  command
      .add_option_function<std::string>(
          "--size",
          [&a](const std::string& text) {
            if (!ParseSize(text, a.width, a.height)) {
              throw CLI::ValidationError("--size", "needs WIDTHxHEIGHT, each from 1 to 8192, not '" + text + "'");
            }
          },
          "picture size")
      ->type_name("WxH")
      ->default_str("1280x720");
  sim::AddSeed(command, a.seed);
  sim::AddWholeNumber(command, "--per-side", a.perSide, "units on each side when the scene is the arena", 1, 5000);
  sim::AddCardList(command, "--player-deck", a.playerDeck, "the player's deck when the scene is a battle map");
  command.add_flag("--hero", a.hero, "the player's hero joins a battle map's battle, walking up the field");
  command
      .add_option("--mine-drag", a.mineDrag,
                  "on a battle map, nobody else plays the player's side and a finger drags the mine card onto a free "
                  "deposit: hold (the ghost on it) or build (let go, the build running)")
      ->check(CLI::IsMember({"hold", "build"}));
}

// Sets up a staged fight (the arena's or a battle map's) and plays it for `frames` frames.
template <class Fight>
bool Stage(engine::Engine& engine, std::unique_ptr<Fight>& fight, typename Fight::Options options, const ScreenshotArgs& a,
           int frames) {
  options.seed = a.seed;
  options.maxSeconds = a.at + 1.f;
  fight = std::make_unique<Fight>(engine, options);
  if (!fight->Setup()) return false;
  for (int i = 0; i < frames && fight->StepFrame(); ++i) {
  }
  return true;
}

int RunScreenshot(const ScreenshotArgs& a) {
  // Damaged content shows the error screen a player would meet, and nothing else.
  const bool errorScreen = a.scene == game::ContentErrorSceneName;
  if (!errorScreen && !sim::ContentGate::Passes("screenshot")) return sim::ContentGate::kExitCode;
  if (errorScreen) {
    const game::ContentReport content = app::StartupContentCheck::Run();
    if (content.Passed()) return Fail("the content is sound, so there is no error screen to show");
    game::RegisterContentErrorScene(content.Message());
  }

  sim::ScratchDataDirectory scratch;  // a screenshot never changes the player's saved data
  engine::Engine engine;
  engine::Random::Seed(a.seed);
  game::GameSystems::Install(engine);
  engine::Screen::SetDisplayResolution(a.width, a.height);
  engine::Screen::SetResolution(a.width, a.height, false);
  game::RegisterGameContent();
  game::EnsureBalanceTable();
  if (!engine::Engine::HasScene(a.scene)) {
    std::string known;
    for (const std::string& name : engine::Engine::SceneNames()) known += (known.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "stickcrowns-sim screenshot: no scene '%s' (known: %s)\n", a.scene.c_str(), known.c_str());
    return 2;
  }
  // The first step loads the scene; every step is 1/60 s of game time.
  const int frames = std::max(1, static_cast<int>(std::lround(a.at / kStep)));
  // The arena is empty until a fight is staged in it, so its picture shows one.
  std::unique_ptr<game::ArenaFight> fight;
  std::unique_ptr<game::BattleRun> battle;
  if (game::BattleMaps::IsBattleMap(a.scene)) {
    // A battle map shows a battle: the autopilot plays the player's side.
    game::BattleRun::Options options;
    options.map = a.scene;
    options.playerDeck = a.playerDeck;
    options.playerHero = a.hero;
    if (a.hero) options.heroScript = {{0.f, {0.3f, 0.f}, false}};
    if (!a.mineDrag.empty()) options.autopilot = false;  // the deposits and the gold stay the finger's
    const int dragFrames = MineDragFrames(a.mineDrag);
    if (!Stage(engine, battle, options, a, std::max(1, frames - dragFrames))) {
      return Fail("the battle could not be set up");
    }
    if (dragFrames > 0 && !DragMineCard(engine, *battle, a.mineDrag)) {
      return Fail("no mine card or no free deposit of the player to drag it onto");
    }
  } else if (a.scene == kArenaScene) {
    game::ArenaFight::Options options;
    options.perSide = a.perSide;
    if (!Stage(engine, fight, options, a, frames)) return Fail("the arena fight could not be set up");
  } else {
    engine.LoadSceneAsync(a.scene);
    engine.StepFrames(frames, kStep);
  }
  if (engine.ActiveScene().Name() != a.scene) {
    std::fprintf(stderr, "stickcrowns-sim screenshot: scene '%s' is no longer shown after %.2f s (now '%s')\n",
                 a.scene.c_str(), a.at, engine.ActiveScene().Name().c_str());
  }

  engine::SoftwareTarget target(a.width, a.height);
  if (!target.Valid()) return 1;
  engine::SceneDrawer drawer;
  drawer.Draw(target);
  if (!target.SavePng(a.out)) return 1;
  std::printf("screenshot: scene \"%s\" at %.2f s (%d frames), %dx%d, %d drawables -> %s\n", a.scene.c_str(),
              static_cast<double>(frames) * kStep, frames, a.width, a.height,
              drawer.LastWorldCount() + drawer.LastOverlayCount(), a.out.c_str());
  return 0;
}

const sim::SimCommandRegistrar kRegistrar("screenshot", "runs a scene headless and saves one frame as a PNG",
                                          &DeclareScreenshotOptions, &RunScreenshot);

}  // namespace
