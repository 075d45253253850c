/*
 * Gives tests of the game a world of their own, with process-wide state put back both before and
 * after each test. The fixture redirects the engine's data folder and preference store to a
 * temporary folder, and a test may also switch the resource root to a second one and write its own
 * files there. The recorder beside it subscribes to the analytics event and keeps what arrives for
 * later comparison.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/DataDirectory.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/DataSyncHandler.h"
#include "game/core/DynamicResolutionSetter.h"
#include "game/core/GameAnalytics.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SettingsLoader.h"
#include "game/core/SocialPlatform.h"
#include "game/core/UnitReferences.h"
#include "game/profile/PlayerCardsData.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "tests/support/TestWorld.h"

namespace game_tests {

// A headless engine with a fresh preference store and data folder, and every
// process-wide piece of the game back at its start-up state.
class GameTest : public testing_support::TestWorld {
 protected:
  // The folder is redirected and the store opened before the reset, so a reset that touches either
  // one meets this test's copy.
  GameTest() {
    engine::DataDirectory::Override(m_dataDir.Path());
    engine::PreferenceStore::OpenShared(m_dataDir.Path() / "prefs.sqlite");
    ResetGameState();
  }
  // State is reset while the store is still open. The temporary folders are members, so they are
  // destroyed after this body, when the store inside one of them is already closed.
  ~GameTest() override {
    ResetGameState();
    engine::PreferenceStore::CloseShared();
    engine::DataDirectory::ClearOverride();
    engine::Resources::SetAssetRoot(m_assetRoot);
  }

  static void ResetGameState() {
    game::SettingsLoader::ResetForTests();
    game::UnitReferences::ResetForTests();
    game::DataSyncHandler::ResetForTests();
    game::LoadingCanvas::ResetForTests();
    game::DynamicResolutionSetter::ResetForTests();
    game::PlayerCardsData::ResetForTests();
    game::PlayerDataStorageHandler::ResetForTests();
    game::GameAnalytics::ResetForTests();
    game::SocialPlatform::ResetForTests();
    engine::Screen::Reset();
  }

  // Replaces the parameter table of the settings copy.
  static void SetParameters(game::ParameterDictionary parameters) {
    game::SettingsLoader::Parameters().UpdateParameters(std::move(parameters));
  }

  // Points the resources at a fresh folder of their own; returns it.
  const std::filesystem::path& UseOwnAssets() {
    engine::Resources::SetAssetRoot(m_assetDir.Path());
    return m_assetDir.Path();
  }
  // The file is found by the resources only after UseOwnAssets. Parent folders are made first
  // because an ofstream does not create them, and binary mode keeps line ends and raw bytes as
  // given.
  void WriteAsset(const std::string& relativePath, const std::string& content) {
    const std::filesystem::path file = m_assetDir.Path() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  static engine::PreferenceStore& Store() { return engine::PreferenceStore::Shared(); }

  testing_support::TempDir m_dataDir;
  testing_support::TempDir m_assetDir;
  // The initializer runs before the constructor body, so it saves the root as it was before a test
  // could change it.
  std::filesystem::path m_assetRoot = engine::Resources::AssetRoot();
};

// Collects the analytics events reported while it lives.
class AnalyticsRecorder {
 public:
  AnalyticsRecorder()
      : m_connection(
            game::GameAnalytics::Reported().Connect([this](const game::ProgressionEvent& e) { events.push_back(e); })) {
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
  }
  // Declared before the connection, so the list exists when the first event can arrive and
  // outlives the connection on destruction.
  std::vector<game::ProgressionEvent> events;

 private:
  engine::EventConnection m_connection;
};

}  // namespace game_tests
