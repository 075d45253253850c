/*
 * Gathers the problems of the settings, the stored pages and the bot's phase files into one
 * report. The settings are read first because their unit keys are needed to check the pages.
 * Loaders report trouble by logging, so a scoped log observer turns their error lines into report
 * entries.
 */
#include "app/common/StartupContentCheck.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ai/AIPhaseLoader.h"
#include "game/content/BotHandlerTemplate.h"
#include "game/core/ContentCheck.h"
#include "game/core/GameSettingsParser.h"
#include "game/core/SettingsLoader.h"

namespace app {
namespace {

// The errors a loader logs while it reads one asset become that asset's problems.
class LoggedErrors {
 public:
  // The callback holds this object's address, so the destructor must unregister it and the object
  // cannot be copied.
  LoggedErrors()
      : m_id(engine::Log::AddObserver([this](const engine::LogRecord& record) {
          if (record.level == engine::LogLevel::Error) m_messages.push_back(record.message);
        })) {}
  ~LoggedErrors() { engine::Log::RemoveObserver(m_id); }
  LoggedErrors(const LoggedErrors&) = delete;
  LoggedErrors& operator=(const LoggedErrors&) = delete;

  void ReportAs(const std::string& where, game::ContentReport& report) const {
    for (const std::string& message : m_messages) report.Add(where, message);
  }

 private:
  // Declared before m_id, so the list already exists when the observer is registered.
  std::vector<std::string> m_messages;
  int m_id;
};

std::vector<std::string> UnitKeysOfSettings(game::ContentReport& report) {
  const std::string where(game::SettingsLoader::Path);
  LoggedErrors errors;
  // A fresh read, so its errors are heard even when the settings were loaded before.
  const std::shared_ptr<game::GameSettings> settings = game::GameSettingsParser::Load(game::SettingsLoader::Path);
  errors.ReportAs(where, report);
  std::vector<std::string> keys;
  // Settings that did not load give an empty list here, which ends in the "lists no unit cards"
  // problem below.
  for (const game::UnitCardPtr& card : settings ? settings->AllCards : std::vector<game::UnitCardPtr>{}) {
    if (card && !card->unitNameKey.empty()) keys.push_back(card->unitNameKey);
  }
  if (keys.empty()) report.Add(where, "lists no unit cards");
  return keys;
}

// Each phase gets its own observer and report, so an error is filed under the path that caused it.
void CheckBotPhases(game::ContentReport& report) {
  for (std::string_view path : {game::BotOpeningPhasePath, game::BotMiddlePhasePath, game::BotEndGamePhasePath}) {
    LoggedErrors errors;
    const bool loaded = game::AIPhaseLoader::Load(path) != nullptr;
    game::ContentReport phase;
    errors.ReportAs(std::string(path), phase);
    // A loader that returned null without logging an error still has to fail the check; one that
    // did log is not reported twice.
    if (!loaded && phase.Passed()) phase.Add(std::string(path), "could not be read");
    report.Append(phase);
  }
}

}  // namespace

game::ContentReport StartupContentCheck::Run() {
  game::ContentReport report;
  const std::vector<std::string> unitKeys = UnitKeysOfSettings(report);
  report.Append(game::ContentCheck::CheckPages(game::ContentCheck::ReadStoredPages(), unitKeys));
  CheckBotPhases(report);
  return report;
}

}  // namespace app
