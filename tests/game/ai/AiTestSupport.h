/*
 * Sets up a match in which a bot can be run step by step. The constructor links a waiting game
 * state to the shared settings, fixes the tick and zone periods and gives both factions a start
 * zone. A test then builds phases with Phase, hands them to MakeHandler and starts the battle
 * through the state. Parameters that a test depends on are changed through SetParameter.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/ai/AIPhase_Simple.h"
#include "game/ai/BaseAIHandler.h"
#include "game/core/SettingsLoader.h"
#include "game/match/GameState.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "tests/support/UnitFixture.h"

namespace ai_tests {

// The unit battlefield with a match waiting for its start and one circular
// start zone (radius 2, chance 10) before each faction: z = -10 for the
// player, z = +10 for the enemy.
class AiFixture : public testing_support::UnitFixture {
 protected:
  AiFixture() {
    game::GameSettings& settings = game::SettingsLoader::GetSettings();
    state = std::make_unique<game::GameState>(game::GameState::States::PreGame, settings, false);
    settings.gameState = *state;
    // The timings below are written for these periods, whatever the asset's tuning.
    settings.AI.TickDuration = 2.f;
    settings.AI.ChangeSpawnLinePeriodDuration = 20.f;
    GiveStartZone(Player(), {0.f, 0.f, -10.f});
    GiveStartZone(Enemy(), {0.f, 0.f, 10.f});
    // It lives to the end of the constructor, so it also catches what the step below logs.
    testing_support::LogCapture quiet;  // the zones find no flag template here
    Step();
  }
  // The settings outlive the fixture but do not own the state. The link is cleared here, before
  // the member is destroyed, so the next test does not find a dead state.
  ~AiFixture() override { game::SettingsLoader::GetSettings().gameState = nullptr; }

  void GiveStartZone(game::Faction& faction, engine::Vec3 centre) {
    engine::GameObject& zoneObject = Create("Zone " + std::to_string(faction.ID));
    zoneObject.GetTransform().SetPosition(centre);
    auto& zone = zoneObject.AddComponent<game::UnitSpawnZone>();
    zone.radiusInUnit = 2.f;
    auto& start = Create("Start Zone " + std::to_string(faction.ID)).AddComponent<game::UnitStartSpawnZone>();
    // The single zone is entered both as a choice and as the active one. That is done before
    // Initialize, and the faction gets the start zone last, once it is complete.
    start.spawnZones.emplace_back(zone);
    start.visualizationAndStartSpawnZone = zone;
    start.Initialize(faction);
    faction.spawnZoneSettings.startSpawnZone = start;
  }

  // A duration of -1 gives a phase that does not run out. maxSame is an exclusive bound, so 2
  // means groups of one card.
  static std::shared_ptr<game::AIPhase_Simple> Phase(float duration, int maxSame, float cooldownFactor = 1.f,
                                                     float goldMultiplier = 1.f) {
    auto phase = std::make_shared<game::AIPhase_Simple>();
    phase->phaseDuration = duration;
    phase->maxUnitSameSpawn = maxSame;
    phase->cooldownFactor = cooldownFactor;
    phase->manaRecoveryIntervalMultiplier = goldMultiplier;
    return phase;
  }

  // A handler with the given phases on the enemy's controller, started on `deck`.
  game::BaseAIHandler& MakeHandler(std::vector<game::UnitCardPtr> deck, std::shared_ptr<game::AIPhase_Simple> p1,
                                   std::shared_ptr<game::AIPhase_Simple> p2 = nullptr,
                                   std::shared_ptr<game::AIPhase_Simple> p3 = nullptr) {
    engine::GameObject& object = Create("Bot Handler");
    auto& handler = object.AddComponent<game::BaseAIHandler>();
    // Phases and deck must be in place before Initialize, which copies the phases and enters the
    // first one at once.
    handler.aiStates.phase1 = std::move(p1);
    handler.aiStates.phase2 = p2 ? std::move(p2) : Phase(-1.f, 2);
    handler.aiStates.phase3 = p3 ? std::move(p3) : Phase(-1.f, 2);
    Enemy().deck = std::move(deck);
    handler.Initialize(Enemy(), Enemy().deck, nullptr);
    return handler;
  }

  static void SetParameter(const std::string& key, float value) {
    // UpdateParameters takes a whole table, so one value is changed in a copy of the current one
    // and the other keys stay as they are.
    game::ParameterDictionary table = game::SettingsLoader::Parameters().Parameters();
    table[key] = value;
    game::SettingsLoader::Parameters().UpdateParameters(std::move(table));
  }

  // This gives the handler's private copy of the phase, not the object passed to MakeHandler. The
  // cast is valid because MakeHandler installs only this phase type.
  static game::AIPhase_Simple& Running(const game::BaseAIHandler& handler) {
    return static_cast<game::AIPhase_Simple&>(*handler.CurrentState());
  }

  std::unique_ptr<game::GameState> state;
};

}  // namespace ai_tests
