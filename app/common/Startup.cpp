/*
 * Brings the engine up to its first loaded scene and reports how that went. The content check runs
 * before registration and scene loading, so damaged content returns before the engine is stepped.
 * After that the start-up scene is requested and the engine is stepped until the loading canvas's
 * load is done. The result is judged from that load, the active scene and the parameter table.
 */
#include "app/common/Startup.h"

#include "app/common/StartupContentCheck.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/content/GameContent.h"
#include "game/content/StartupScene.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SettingsLoader.h"

namespace app {
namespace {

constexpr float kFrame = 1.f / 60.f;
// The start-up scene loads on frame 1 and asks for the first scene, which loads
// on frame 2; the margin covers a load deferred behind a table rebuild.
constexpr int kMaxFrames = 120;

// Null while there is no loading canvas, so callers test the pointer before they use it.
std::shared_ptr<engine::SceneLoadOperation> FirstSceneLoad() {
  auto canvas = game::LoadingCanvas::Instance();
  return canvas ? canvas->LoadingOperation() : nullptr;
}

}  // namespace

StartupResult RunStartup(engine::Engine& engine) {
  const game::ContentReport content = StartupContentCheck::Run();
  if (!content.Passed()) {
    StartupResult refused;
    refused.contentProblems = content.Message();
    engine::Log::Error(refused.contentProblems);
    std::printf("Stick Crowns: start-up refused, the content is damaged (%zu problems, listed in the log)\n",
                content.Problems().size());
    std::fflush(stdout);
    return refused;
  }
  game::RegisterGameContent();
  auto startupLoad = engine.LoadSceneAsync(std::string(game::StartupSceneName));
  // 120 steps of 1/60 s bound the wait to 2 s of game time; a failed start-up load ends it sooner.
  for (int frame = 0; frame < kMaxFrames && !startupLoad->failed; ++frame) {
    engine.Step(kFrame);
    auto firstLoad = FirstSceneLoad();
    if (firstLoad && firstLoad->isDone) break;
  }

  StartupResult result;
  result.parameterCount = game::SettingsLoader::Parameters().Count();
  auto firstLoad = FirstSceneLoad();
  // The loop may have ended on its frame limit or a failure, so every condition is tested afresh
  // here.
  result.ok = result.parameterCount > 0 && firstLoad && firstLoad->isDone && !firstLoad->failed && engine.ActiveScene().Name() == firstLoad->sceneName;
  if (result.ok) {
    result.firstScene = firstLoad->sceneName;
    std::printf("Stick Crowns: first scene \"%s\", %zu parameters\n", result.firstScene.c_str(), result.parameterCount);
  } else {
    const std::string wanted = firstLoad ? firstLoad->sceneName : std::string("(none requested)");
    engine::Log::Error("Start-up did not reach its first scene " + wanted);
    std::printf("Stick Crowns: start-up failed (first scene %s), %zu parameters\n", wanted.c_str(),
                result.parameterCount);
  }
  std::fflush(stdout);
  return result;
}

}  // namespace app
