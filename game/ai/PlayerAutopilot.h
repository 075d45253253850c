#pragma once

namespace game {

class BaseAIHandler;
class Faction;

// For the simulator only: lets the bot's decision logic play a side, usually
// the player's (faction 0), with that side's own deck. Nothing in the game
// creates it; a host that wants it calls Attach once per battle.
//
//   game::PlayerAutopilot::Attach(*settings.Factions[0]);
//
// Call it after the battle setup (the faction has its deck and controller, the
// match state exists), before or after GameStarted. It instantiates the bot
// handler template (AISettings::AIHandlerTemplate) under the faction's
// ControllerRoot, so the side plays the same three phases as the bot, with the
// same gold interval multipliers and cooldown factors, summoning into
// SpawnZoneSystem::GetRandomUnitSpawnZone(faction). The player's card levels
// are left as they are. It stops with the battle's end, like the bot.
class PlayerAutopilot {
 public:
  // The running handler, or null (logged) when the faction has no controller
  // root or the handler template is missing.
  // With `economy`, the side also builds mines and summons miners by a rule
  // of its own (AutopilotEconomy) when its deck holds those cards. With
  // `keepsSpareGold` it keeps what a summon leaves, as a player does, instead
  // of giving it up as the bot does.
  static BaseAIHandler* Attach(Faction& faction, bool economy = false, bool keepsSpareGold = false);
};

}  // namespace game
