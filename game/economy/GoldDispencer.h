#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LazySingleton.h"
#include "game/match/GameMode.h"

namespace game {

class Faction;

// The steady battle income. When it first runs it gives every faction the
// default gold interval and amount; from GameStarted on, one routine per
// faction pays GoldRegenerationAmount every GoldRegenerationDuration seconds
// (the first payment one interval after the start; a changed interval applies
// from the next wait), and every 10 s all intervals shorten by the mode's
// "_increaseSpeed" percentage. Income goes on after the battle ends, until the
// component goes with its scene.
class GoldDispencer : public LazySingleton<GoldDispencer> {
 public:
  static constexpr std::string_view IncreaseGainSpeed = "_increaseSpeed";
  static constexpr float IncreaseSpeedPeriod = 10.f;   // seconds
  static constexpr float MinShortenedDuration = 0.2f;  // seconds; below it a step ends

  // The percentage "<mode name>_increaseSpeed" (0, with a logged error, when missing).
  static float IncreaseGainSpeedValue(GameMode mode);

  // Takes the live factions and listens for the battle's start.
  void Initialize(GameMode mode);
  // One shortening step, factions in array order: an interval already below
  // 0.2 s ends the step, leaving later factions unchanged this time.
  void IncreaseSpeed();

  GameMode Mode() const { return gameMode; }

  void Start() override;
  void OnDisable() override;

 private:
  void SetDefaultIncome();
  void OnGameStarted();
  engine::Routine PaymentLoop(engine::Ref<Faction> faction);
  engine::Routine SpeedIncreaseLoop();

  std::vector<engine::Ref<Faction>> factions;
  GameMode gameMode = GameMode::KingsMode;
  engine::EventConnection m_gameStartedConnection;
  engine::EventConnection m_gameEndedConnection;
};

}  // namespace game
