#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/content/BattleHud.h"
#include "game/match/GameState.h"
#include "tests/support/UnitFixture.h"

namespace game {
class UnitStartSpawnZone;
}

namespace testing_support {

// The unit battlefield with the input system, the player's start zone (18 x 4 m,
// three lanes) at kZoneRow and a camera straight above it, for tests that
// drive the battle interface with fingers on the screen. MakeHud builds the
// interface over a match that has not started.
class BattleHudFixture : public UnitFixture {
 protected:
  static constexpr engine::Vec3 kZoneRow{0.f, 0.f, -12.f};

  BattleHudFixture();

  // The match (before its start) and the player's HUD for the player's deck.
  void MakeHud(bool tutorial = false);
  engine::Vec2 ScreenCentreOf(engine::GameObject& object);
  engine::Vec2 ScreenCentreOf(const engine::Component& control) { return ScreenCentreOf(control.GetGameObject()); }
  // A finger down and up, one frame each, as the window sends them.
  void TapAt(engine::Vec2 at);

  game::UnitStartSpawnZone* startZone = nullptr;
  std::unique_ptr<game::GameState> state;
  game::BattleHud::Parts hud;
};

}  // namespace testing_support
