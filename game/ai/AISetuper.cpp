/*
 * Puts a bot together in a fixed order: handler object, nickname, level, preset and deck, and last
 * the handler's start on that deck. CreateBotDeck measures the player by level, average card
 * level, total wins and win streak, and turns them into random offsets for the bot. The preset is
 * picked by the resulting level, and its cards are cloned before their levels are changed. Apart
 * from the mirror case, the draws made here come from the bot's own stream, so their number and
 * order decide what the stream yields later in the battle.
 */
#include "game/ai/AISetuper.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Resources.h"
#include "game/ai/BaseAIHandler.h"
#include "game/ai/RandomNicknameGetter.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/core/EditorDebug.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

// Goes through the resource cache when one exists, else loads straight from the resources.
std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path) {
  if (CachedResourcesLoader* cache = CachedResourcesLoader::Instance()) return cache->Load<engine::Template>(path);
  return engine::Resources::LoadTemplate(path);
}

}  // namespace

DeckPresetPtr AISetuper::New(engine::Transform& rootObject, Faction& faction) {
  GameSettings& settings = SettingsLoader::GetSettings();
  BaseAIHandler* handler = InstantiateHandler(rootObject);
  faction.NickName = RandomNicknameGetter::Get();
  // The first faction counts as the player. Without one, the bot's own level and deck serve as the
  // yardstick.
  const Faction* player = settings.Factions.empty() ? nullptr : settings.Factions[0].Get();
  DeckPresetPtr preset = CreateBotDeck(faction, player ? *player : faction);
  settings.AI.BotDeckPreset = preset;
  // Comes last because the handler builds its deck from faction.deck, which CreateBotDeck has just
  // filled.
  if (handler) handler->Initialize(faction, faction.deck, faction.mineCard);
  return preset;
}

BaseAIHandler* AISetuper::InstantiateHandler(engine::Transform& parent) {
  const std::string& path = SettingsLoader::GetSettings().AI.AIHandlerTemplate;
  std::shared_ptr<const engine::Template> tmpl = LoadTemplate(path);
  if (!tmpl) {
    engine::Log::Error(fmt::format("Bot handler template '{}' not found; the bot will not play", path),
                       &parent.GetGameObject());
    return nullptr;
  }
  engine::GameObject& copy = engine::GameObject::Instantiate(*tmpl, &parent);
  BaseAIHandler* handler = copy.GetComponentInChildren<BaseAIHandler>(true);
  if (!handler) engine::Log::Error(fmt::format("Bot handler template '{}' holds no BaseAIHandler", path), &copy);
  return handler;
}

// One flag for the whole process, handed out by reference so that callers set it by assignment; it
// stays set until someone clears it.
bool& AISetuper::MirrorsPlayer() {
  static bool mirrors = false;
  return mirrors;
}

DeckPresetPtr AISetuper::CreateBotDeck(Faction& bot, const Faction& player) {
  const AISettings& ai = SettingsLoader::GetSettings().AI;
  if (MirrorsPlayer()) {
    bot.Level = player.Level;
    // Copies the pointers, not the cards: a level changed on one side would change on the other.
    bot.deck = player.deck;
    // Only names the battle's preset (its units stay home): drawn aside, so the
    // bot's own stream starts the battle as untouched as the player's.
    engine::RandomStream aside(engine::Random::NextU32());
    return SelectDeckPreset(ai, bot.Level + 1, aside);
  }
  const int avg = AverageCardLevel(player.deck);
  const bool simple = PlayerDataStorageHandler::WinStreak() < ai.WinStreakToCreatePowerfulBot;
  const AISettings::IntRange levelRange = simple ? ai.AdditionalLevelRange : ai.PowerfulBotAdditionalLevelRange;
  const AISettings::IntRange cardRange =
      simple ? ai.UnitsAdditionalLevelRange : ai.PowerfulBotUnitsAdditionalLevelRange;
  EditorDebug::Log(simple ? "Created simple bot" : "Created powerful bot");

  const int wins = PlayerDataStorageHandler::WinTotal();
  // Fewer than 5 wins gives level 0 without a draw. After that a player of level 2 and a draw of
  // -3 give -1, which is raised to 0.
  bot.Level = wins < FirstWinsAtLevelZero ? 0 : std::max(0, player.Level + RandomInclusive(levelRange, bot.randomStream));
  EditorDebug::Log(fmt::format("Bot level = {}", bot.Level));

  // Presets are matched against the level plus one, so a bot of level 0 looks for a range that
  // holds 1.
  DeckPresetPtr preset = SelectDeckPreset(ai, bot.Level + 1, bot.randomStream);
  std::vector<UnitCardPtr> deck = CreateFormationBotDeck(*preset);
  // These are the same card objects the returned preset holds, so the levels set here show in
  // both. Up to 3 wins a card gets the plain average; later an average of 8 and a draw of 2 give
  // 10, cut to 9.
  for (const UnitCardPtr& card : deck) {
    const int d = RandomInclusive(cardRange, bot.randomStream);  // drawn for every card, used or not
    const int level = wins <= FirstWinsAtAverageCards ? avg : avg + d;
    card->level = std::clamp(level, 0, MaxCardLevel);
  }
  bot.deck = std::move(deck);
  return preset;
}

DeckPresetPtr AISetuper::SelectDeckPreset(const AISettings& settings, int botLevel, engine::RandomStream& random) {
  std::vector<const DeckPreset*> candidates;
  for (const DeckPresetPtr& preset : settings.BotDeckPresets) {
    if (preset && Fits(*preset, botLevel)) candidates.push_back(preset.get());
  }
  if (candidates.empty()) return StandInPreset(settings, botLevel);
  const int pick = random.Range(0, static_cast<int>(candidates.size()));
  return PrivateCopy(*candidates[static_cast<std::size_t>(pick)]);
}

DeckPresetPtr AISetuper::StandInPreset(const AISettings& settings, int botLevel) {
  // The strongest preset the level has outgrown, else the first one.
  const DeckPreset* best = nullptr;
  // With ranges 1 to 3, 4 to 5 and 8 to 10 and level 6, the second wins: 8 is too high and 4 beats
  // 1. On equal minimums the earlier preset stays.
  for (const DeckPresetPtr& preset : settings.BotDeckPresets) {
    if (!preset || preset->levelRange.x > static_cast<float>(botLevel)) continue;
    if (!best || preset->levelRange.x > best->levelRange.x) best = preset.get();
  }
  // Takes effect only when the first pass found nothing, that is when the minimums all lie above
  // the level.
  for (const DeckPresetPtr& preset : settings.BotDeckPresets) {
    if (!best && preset) best = preset.get();
  }
  engine::Log::Error(fmt::format("No bot deck preset fits bot level {}; {}", botLevel,
                                 best ? "'" + best->name + "' stands in" : "the bot gets an empty deck"));
  return best ? PrivateCopy(*best) : std::make_shared<DeckPreset>();
}

// Copying the preset alone would still share its cards through their pointers, so each one is
// cloned as well.
DeckPresetPtr AISetuper::PrivateCopy(const DeckPreset& preset) {
  auto copy = std::make_shared<DeckPreset>(preset);
  // From here on the bot's card levels never touch the shared cards of the collection.
  for (DeckPreset::Entry& entry : copy->spawnedUnitData) {
    if (entry.card) entry.card = std::make_shared<UnitCard>(*entry.card);
  }
  return copy;
}

std::vector<UnitCardPtr> AISetuper::CreateFormationBotDeck(const DeckPreset& deckPreset) {
  std::vector<UnitCardPtr> deck;
  for (const DeckPreset::Entry& entry : deckPreset.Data()) {
    if (entry.card) deck.push_back(entry.card);
  }
  return deck;
}

// Null cards count neither in the sum nor in the size; levels 3, 4 and 4 give 11 / 3 = 3.
int AISetuper::AverageCardLevel(const std::vector<UnitCardPtr>& deck) {
  int sum = 0;
  int count = 0;
  for (const UnitCardPtr& card : deck) {
    if (!card) continue;
    sum += card->level;
    ++count;
  }
  return count == 0 ? 0 : sum / count;
}

// Both ends belong to the range, and a maximum of -1 leaves it open: 5 to -1 holds 5 and
// everything above.
bool AISetuper::Fits(const DeckPreset& preset, int botLevel) {
  const float level = static_cast<float>(botLevel);
  return preset.levelRange.x <= level && (level <= preset.levelRange.y || preset.levelRange.y == -1.f);
}

// Range leaves out its upper end, hence the + 1: a range of 0 to 2 asks for Range(0, 3) and can
// give 0, 1 or 2.
int AISetuper::RandomInclusive(AISettings::IntRange range, engine::RandomStream& random) {
  return random.Range(range.x, range.y + 1);
}

}  // namespace game
