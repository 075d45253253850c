/*
 * Keeps two objects, each built on first use: the asset loaded from Path, and one copy of it that
 * GetSettings hands out by reference. Parameters works on that copy and adds an empty table if it
 * has none.
 */
#include "game/core/SettingsLoader.h"

#include "game/core/GameSettingsParser.h"

namespace game {
namespace {

std::shared_ptr<GameSettings>& LoadedAsset() {
  static std::shared_ptr<GameSettings> asset;
  return asset;
}

std::unique_ptr<GameSettings>& HeldCopy() {
  static std::unique_ptr<GameSettings> copy;
  return copy;
}

}  // namespace

std::shared_ptr<GameSettings> SettingsLoader::GetSettingsRoot() {
  if (!LoadedAsset()) LoadedAsset() = GameSettingsParser::Load(Path);
  return LoadedAsset();
}

GameSettings& SettingsLoader::GetSettings() {
  std::unique_ptr<GameSettings>& copy = HeldCopy();
  if (!copy) copy = std::make_unique<GameSettings>(*GetSettingsRoot());
  return *copy;
}

UnitsSettings& SettingsLoader::Parameters() {
  GameSettings& settings = GetSettings();
  if (!settings.ParameterValues) settings.ParameterValues = std::make_shared<UnitsSettings>();
  return *settings.ParameterValues;
}

// References handed out earlier by GetSettings dangle after this; the next call loads the asset
// afresh.
void SettingsLoader::ResetForTests() {
  HeldCopy().reset();
  LoadedAsset().reset();
}

}  // namespace game
