#pragma once
#include <vector>

#include "game/core/AISettings.h"
#include "game/core/DeckPreset.h"
#include "game/core/UnitCard.h"

namespace engine {
class RandomStream;
class Transform;
}  // namespace engine

namespace game {

class BaseAIHandler;
class Faction;

// Creates the bot of a battle during the scene's setup: its handler (from
// AISettings::AIHandlerTemplate) under the bot's controller, a nickname, a
// level and a deck preset that fit the player's record, the deck made of
// private copies of the preset's cards with their levels, and the running
// handler. The bot is "simple" while the player's win streak is short and
// "powerful" from WinStreakToCreatePowerfulBot on.
class AISetuper {
 public:
  static constexpr int MaxCardLevel = 9;
  static constexpr int FirstWinsAtLevelZero = 5;     // below this many wins the bot stays at level 0
  static constexpr int FirstWinsAtAverageCards = 3;  // up to this many wins its cards sit at the player's average

  // Returns the preset chosen (also stored as AI.BotDeckPreset). Without a
  // handler template the bot still gets its name and deck, logged.
  static DeckPresetPtr New(engine::Transform& rootObject, Faction& faction);
  // Sets bot.Level and bot.deck from the player's deck and profile, drawing
  // from the bot's own stream.
  static DeckPresetPtr CreateBotDeck(Faction& bot, const Faction& player);
  // A private copy (its cards copied too) of a random preset whose level range
  // holds botLevel. None fits: logged, the preset with the highest minimum below
  // the level (or the first) stands in; no presets at all gives an empty one.
  static DeckPresetPtr SelectDeckPreset(const AISettings& settings, int botLevel, engine::RandomStream& random);
  static std::vector<UnitCardPtr> CreateFormationBotDeck(const DeckPreset& deckPreset);

  // Integer division of the deck's summed levels by its size; 0 for none.
  static int AverageCardLevel(const std::vector<UnitCardPtr>& deck);
  static bool Fits(const DeckPreset& preset, int botLevel);

  // While set, the bot takes the player's own army: the player's deck (the same
  // cards, so the same levels), the player's level and, through the formation
  // spawner, the player's formation. Only the simulator's mirror battles set it.
  static bool& MirrorsPlayer();

  // A copy of the handler template under `parent`, not yet initialised; null
  // (logged) when the template or its handler is missing.
  static BaseAIHandler* InstantiateHandler(engine::Transform& parent);

 private:
  static int RandomInclusive(AISettings::IntRange range, engine::RandomStream& random);
  static DeckPresetPtr PrivateCopy(const DeckPreset& preset);
  static DeckPresetPtr StandInPreset(const AISettings& settings, int botLevel);
};

}  // namespace game
