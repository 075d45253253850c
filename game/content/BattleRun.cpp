/*
 * Plays one battle without a person at the screen and gathers its figures. Setup prepares the game
 * and loads the map, StepFrame advances it by one fixed frame, and Run repeats that until
 * StepFrame says stop, then fills a Result. Event callbacks count summoned units, lucky blocks and
 * the winner along the way, while gold and mines are read from the factions at the end. The deck,
 * the formation and the mirror flag are process-wide values which the destructor resets, so two
 * runs must not overlap.
 */
#include "game/content/BattleRun.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ai/AISetuper.h"
#include "game/ai/BaseAIHandler.h"
#include "game/ai/PlayerAutopilot.h"
#include "game/battle_ui/UiStrategyMode.h"
#include "game/battle_ui/UiTimeScale.h"
#include "game/content/BattleMaps.h"
#include "game/content/NeutralCards.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/content/StrategyAutopilot.h"
#include "game/effects/LuckyBlockSpawn.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckComparer.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/menu/FormationArea.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/profile/PlayerCardsData.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/units/BaseHeroAttack.h"
#include "game/units/HeroBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {
namespace {

// A map whose load is not done after this many frames counts as failed, so Setup cannot wait
// forever.
constexpr int kLoadFrameLimit = 30;
constexpr int kFramesAfterEnd = 60;  // the losing side's units die, the closing glide starts

// The key has to match exactly. Null means no such card, which the callers report as an error.
UnitCardPtr FindCard(const std::string& key) {
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().AllCards) {
    if (card && card->unitNameKey == key) return card;
  }
  return nullptr;
}

// Null while no battle is set up, so Setup tests it once the load is over.
GameState* Match() { return SettingsLoader::GetSettings().gameState.Get(); }

// The cast gives null both for an empty slot and for a spawner of another type; Run then leaves
// the formation costs as they were.
const FormationBuildSpawner* Spawner() {
  return dynamic_cast<const FormationBuildSpawner*>(SettingsLoader::GetSettings().Global.FormationBuildSpawner.Get());
}

}  // namespace

// Only sides 0 and 1 have a slot in the opened figures, so another faction's block adds to its
// effect alone. A null or unknown kind adds to no effect.
void BattleRun::LuckyBlockFigures::Count(int factionId, const char* kind) {
  if (factionId == 0 || factionId == 1) ++opened[factionId];
  const std::string_view k = kind ? kind : "";
  if (k == "gold") ++gold;
  if (k == "unit") ++unit;
  if (k == "explosion") ++explosion;
  if (k == "buff") ++buff;
}

// Each pair is the player's figure, then the bot's, as in "income":[120,95]. Doubled braces in the
// format text print as single ones.
std::string BattleRun::Result::GoldJson() const {
  const auto pair = [this](GoldSource source) {
    return fmt::format("[{},{}]", gold[0].Earned(source), gold[1].Earned(source));
  };
  return fmt::format(
      "{{\"income\":{},\"mines\":{},\"miners\":{},\"bounty\":{},\"lucky\":{},\"spent\":[{},{}]}}",
      pair(GoldSource::Income), pair(GoldSource::Mines), pair(GoldSource::Miners), pair(GoldSource::Bounty),
      pair(GoldSource::Lucky), gold[0].spent, gold[1].spent);
}

// The arguments are matched to the braces by position alone, so a new field must go into the same
// place in both lists. The hero part brings its own trailing comma: when it is left out, the text
// before real_seconds stays valid JSON.
std::string BattleRun::Result::ToJson() const {
  const std::string winnerText = winner ? std::to_string(*winner) : std::string("null");
  const LuckyBlockFigures& lb = luckyBlocks;
  return fmt::format(
      "{{\"seed\":{},\"map\":\"{}\",\"winner\":{},\"game_seconds\":{:.2f},\"summoned\":[{},{}],"
      "\"gold_earned\":[{},{}],\"formation_cost\":[{},{}],\"start_gold\":[{},{}],\"lucky_blocks\":{{\"dropped\":{},"
      "\"opened\":[{},{}],\"effects\":{{\"gold\":{},\"unit\":{},\"explosion\":{},\"buff\":{}}}}},"
      "\"strategy_switches\":[{},{}],\"gold\":{},\"capped\":[{},{}],\"mines_built\":[{},{}],\"miners\":[{},{}],"
      "{}\"real_seconds\":{:.3f}}}",
      seed, map, winnerText, gameSeconds, summoned[0], summoned[1], goldEarned[0], goldEarned[1], formationCost[0],
      formationCost[1], startGold[0], startGold[1], lb.dropped, lb.opened[0], lb.opened[1], lb.gold, lb.unit,
      lb.explosion, lb.buff, strategySwitches[0], strategySwitches[1], GoldJson(), gold[0].capped, gold[1].capped,
      minesBuilt[0], minesBuilt[1], miners[0], miners[1],
      hero ? fmt::format("\"hero\":{{\"alive\":{},\"walked\":{:.2f},\"swings\":{}}},", heroAlive, heroWalked, heroSwings)
           : std::string(),
      realSeconds);
}

// Only stores its arguments; the game is not touched until Setup.
BattleRun::BattleRun(engine::Engine& engine, Options options) : m_engine(engine), m_options(std::move(options)) {}

// The callbacks use this object, so their connections go first. The rest are process-wide values,
// cleared so that the next battle does not start with this one's deck, formation or mirror flag.
BattleRun::~BattleRun() {
  m_connections.clear();
  DeckComparer::List().clear();
  FormationBuildSpawner::PlayerFormationOverride().reset();
  AISetuper::MirrorsPlayer() = false;
}

// The order matters throughout: what the scene reads while it loads has to be in place before the
// load, and what looks for objects in the scene comes after it. False means that no battle is
// ready and StepFrame will do nothing.
bool BattleRun::Setup() {
  if (!BattleMaps::IsBattleMap(m_options.map)) {
    engine::Log::Error(fmt::format("No battle map named '{}'", m_options.map));
    return false;
  }
  // Seeded before the content is registered and the map is built, so draws made during either
  // already depend on the seed.
  engine::Random::Seed(m_options.seed);
  RegisterGameContent();
  GameSystems::Install(m_engine);
  EnsureBalanceTable();
  SkipTutorials();
  // The formation goes first because a deck that was not given is derived from it.
  if (!ApplyFormation() || !ApplyPlayerDeck()) return false;
  OwnPlayerDeck();
  AISetuper::MirrorsPlayer() = m_options.mirror;
  // Connected for this one load only, to change the scene between its building and its first
  // frame.
  engine::EventConnection beforeStart =
      m_engine.SceneLoaded().Connect([this](engine::Scene& scene) { BeforeFirstFrame(scene); });
  auto load = m_engine.LoadSceneAsync(m_options.map);
  // The load moves on only as the engine steps. These frames are not counted in the battle's
  // frames or seconds, which StepFrame alone adds up.
  for (int frame = 0; frame < kLoadFrameLimit && !load->isDone && !load->failed; ++frame) m_engine.Step(FrameSeconds);
  beforeStart.Disconnect();
  if (!load->isDone || load->failed || !Match() || !FactionAt(0) || !FactionAt(1)) {
    engine::Log::Error(fmt::format("The battle map '{}' did not set up a battle", m_options.map));
    return false;
  }
  // The autopilot is attached inside the scene callback, which cannot return a result, so a
  // failure is carried here in a flag.
  if (m_autopilotFailed) return false;
  if (m_options.mirror) AttackFromTheStart();
  if (m_options.autopilot && !m_options.mirror) AttachStrategyAutopilot();
  ApplySpeed();
  WatchFactions();
  WatchLuckyBlocks();
  m_ready = true;
  return true;
}

// The old choice is dropped first, and the new one is stored only after all checks pass, so a
// refused formation leaves none behind. An empty option is no error: the game's own formation is
// used.
bool BattleRun::ApplyFormation() {
  auto& chosen = FormationBuildSpawner::PlayerFormationOverride();
  chosen.reset();
  if (m_options.formation.empty()) return true;
  std::vector<UnitCardPtr> units;
  for (const auto& [key, count] : m_options.formation) {
    UnitCardPtr card = FindCard(key);
    if (!card) {
      engine::Log::Error(fmt::format("No card '{}' for the player's formation", key));
      return false;
    }
    // One entry per unit: a card with a count of 3 is put in three times. The count must not be
    // negative, since it is turned into an unsigned size.
    units.insert(units.end(), static_cast<std::size_t>(count), card);
  }
  int cost = 0;
  for (const UnitCardPtr& card : units) cost += card->Cost();
  const int budget = SettingsLoader::GetSettings().Global.MaxGold();
  // Spending the budget to the last coin is allowed: 100 of 100 passes, 101 does not.
  if (cost > budget) {
    engine::Log::Error(fmt::format("The player's formation costs {} gold, more than the budget of {}", cost, budget));
    return false;
  }
  // Fewer places than units means that the field is full. The formation is then refused as a
  // whole, not cut down.
  std::vector<SpawnedUnitData> laidOut = FormationArea::Arrange(units);
  if (laidOut.size() < units.size()) {
    engine::Log::Error(fmt::format("The player's formation has {} units; the field holds {}", units.size(), laidOut.size()));
    return false;
  }
  chosen = std::move(laidOut);
  return true;
}

// The deck given, or what the menu would publish: the formation's distinct cards in order.
bool BattleRun::ApplyPlayerDeck() {
  // Edits the shared list in place. With no deck given, a formation of A, B, A yields the deck A,
  // B; a given deck is taken as it is, repeats included.
  std::vector<UnitCardPtr>& deck = DeckComparer::List();
  deck.clear();
  if (m_options.playerDeck.empty()) {
    for (const SpawnedUnitData& unit : FormationBuildSpawner::PlayerFormation()) {
      if (unit.UnitCard && std::find(deck.begin(), deck.end(), unit.UnitCard) == deck.end()) deck.push_back(unit.UnitCard);
    }
  }
  for (const std::string& key : m_options.playerDeck) {
    UnitCardPtr card = FindCard(key);
    if (!card) {
      engine::Log::Error(fmt::format("No card '{}' for the player's deck", key));
      return false;
    }
    deck.push_back(card);
  }
  return true;
}

// A simulated player has left the tutorials behind, so a map plays as a normal battle.
void BattleRun::SkipTutorials() { ApplicationEnterPoint::DisableTutorial(); }

// A player plays only cards they own: the simulated one owns its deck, as a
// real one owns the cards the first start grants.
void BattleRun::OwnPlayerDeck() {
  // An empty list stands for the starting deck here.
  const std::vector<UnitCardPtr>& chosen = DeckComparer::List();
  for (const UnitCardPtr& card : chosen.empty() ? SettingsLoader::GetSettings().startDeck : chosen) {
    // Only cards with an amount of 0 are topped up, so repeated runs in one process do not pile up
    // copies.
    if (card && card->amount == 0) PlayerCardsData::IncreaseCardAmountBy(*card, card->CardDefaultAmount());
  }
}

// The autopilot joins with the bot, before the map's first frame, so both
// sides' handlers start together and pick their first zones in the same frame.
void BattleRun::BeforeFirstFrame(engine::Scene& scene) {
  // Runs inside the load. Missing factions are passed over here because Setup tests for them once
  // the load is over.
  if (m_options.mirror) LeaveOutLuckyBlocks(scene);
  if (!m_options.neutrals) {
    if (engine::GameObject* spawner = scene.Find("Neutral Spawner")) spawner->SetActive(false);
  }
  if (!FactionAt(0) || !FactionAt(1)) return;
  if (m_options.autopilot && !AttachAutopilot()) m_autopilotFailed = true;
  // The first option gives the bot the player's random stream, the second exchanges the two. With
  // both set, two equal streams are exchanged, which changes nothing.
  if (m_options.mirror && m_options.sameDraws) FactionAt(1)->randomStream = FactionAt(0)->randomStream;
  if (m_options.mirror && m_options.swapDraws) std::swap(FactionAt(0)->randomStream, FactionAt(1)->randomStream);
}

// In a mirror both sides play by the bot's rules: it gives up spare gold and never defends.
bool BattleRun::AttachAutopilot() {
  const bool playerRules = !m_options.mirror;
  return PlayerAutopilot::Attach(*FactionAt(0), m_options.autopilotEconomy, /*keepsSpareGold=*/playerRules) != nullptr;
}

// Only the bot opens lucky blocks, so a mirror leaves them out: they would be a
// bonus for one side. Runs before the scene's first frame, so none ever drops.
void BattleRun::LeaveOutLuckyBlocks(engine::Scene& scene) {
  if (engine::GameObject* spawn = scene.Find("Lucky Block Spawn")) spawn->SetActive(false);
}

// The bot's army always attacks; in a mirror the player's does too, through the
// toggle as a player would tap it.
void BattleRun::AttackFromTheStart() {
  // ChangeMode flips the state, so it is called only when the toggle is not yet in battle mode;
  // otherwise it would call the attack off. Without the HUD nothing happens.
  engine::GameObject* hud = m_engine.ActiveScene().Find("Battle HUD");
  UiStrategyMode* toggle = hud ? hud->GetComponentInChildren<UiStrategyMode>() : nullptr;
  if (toggle && !toggle->BattleMode()) toggle->ChangeMode();
}

// Needs both factions and the match to exist, which Setup has tested by now. The winner stays
// unset unless the match reports an end.
void BattleRun::WatchFactions() {
  for (int side = 0; side < 2; ++side) {
    m_connections.push_back(FactionAt(side)->UnitSpawned.Connect([this, side] { ++m_summoned[side]; }));
  }
  m_connections.push_back(Match()->GameEnded().Connect([this](Faction& winner) { m_winner = winner.ID; }));
}

// Through the speed button, as a player would, so the screen shows the speed.
void BattleRun::ApplySpeed() {
  // A speed of 0 becomes 1 and one of 5 becomes 3. The button's index is one less than the speed,
  // so the loop below taps until index 2 for speed 3. Without a button the time scale is set
  // directly.
  const int speed = std::clamp(m_options.speed, 1, 3);
  engine::GameObject* hud = m_engine.ActiveScene().Find("Battle HUD");
  UiTimeScale* button = hud ? hud->GetComponentInChildren<UiTimeScale>() : nullptr;
  if (!button) {
    engine::Time::SetTimeScale(static_cast<float>(speed));
    return;
  }
  while (button->Index() + 1 != speed) button->ChangeTimeScale();
}

void BattleRun::AttachStrategyAutopilot() {
  engine::GameObject* hud = m_engine.ActiveScene().Find("Battle HUD");
  UiStrategyMode* toggle = hud ? hud->GetComponentInChildren<UiStrategyMode>() : nullptr;
  if (!toggle) return;  // a map without the controls plays on the units' own rules
  auto& pilot = hud->AddComponent<StrategyAutopilot>();
  pilot.toggle = toggle;
  pilot.own = FactionAt(0);
  pilot.enemy = FactionAt(1);
}

// Without a spawner the lucky block figures stay as they are. The reference is kept because the
// number of dropped blocks is read from the spawner at the end.
void BattleRun::WatchLuckyBlocks() {
  engine::GameObject* object = m_engine.ActiveScene().Find("Lucky Block Spawn");
  LuckyBlockSpawn* spawn = object ? object->GetComponent<LuckyBlockSpawn>() : nullptr;
  if (!spawn) return;
  m_luckySpawn = spawn;
  m_connections.push_back(spawn->BlockOpened.Connect(
      [this](Faction& faction, const char* kind) { m_luckyBlocks.Count(faction.ID, kind); }));
}

// Null for an index past the end of the list as well as for an empty entry. The index must not be
// negative.
Faction* BattleRun::FactionAt(int index) const {
  const auto& factions = SettingsLoader::GetSettings().Factions;
  return index < static_cast<int>(factions.size()) ? factions[static_cast<std::size_t>(index)].Get() : nullptr;
}

bool BattleRun::Ended() const {
  const GameState* match = Match();
  return match && match->Current() == GameState::States::GameEnded;
}

// True asks for another frame. The real time covers only the hero's orders and the engine's step,
// while game time adds up the engine's own delta.
bool BattleRun::StepFrame() {
  if (!m_ready) return false;
  const auto start = std::chrono::steady_clock::now();
  DriveHero(static_cast<float>(m_frames) * FrameSeconds);
  m_engine.Step(FrameSeconds);
  m_realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++m_frames;
  m_gameSeconds += engine::Time::DeltaTime();
  const float seconds = m_gameSeconds;
  if (Ended()) {
    // A negative value means not ended yet, so the time is taken on the first ended frame and the
    // closing frames do not lengthen the battle.
    if (m_endSeconds < 0.f) m_endSeconds = seconds;
    // The first ended frame counts as 1 and the 60th returns false. The time limit below no longer
    // applies once the match has ended.
    return ++m_framesAfterEnd < kFramesAfterEnd;
  }
  return seconds < m_options.maxSeconds;
}

void BattleRun::DriveHero(float seconds) {
  if (!m_options.playerHero || Ended()) return;
  Faction* player = FactionAt(0);
  const GameState* match = Match();
  if (!player || !match || match->Current() != GameState::States::Game) return;
  // The flag is set before the summoning, so it is tried once even if no hero comes of it. The
  // script's clock starts at this same frame.
  if (!m_heroCalled) {
    m_heroCalled = true;
    m_heroSince = seconds;
    std::vector<UnitSpawnZone*> zones = SpawnZoneSystem::GetOrCreate().GetUnitSpawnZones(*player);
    // The middle of the player's first spawn zone, or the origin if there is none.
    const engine::Vec3 at = zones.empty() || !zones.front() ? engine::Vec3{} : zones.front()->Center();
    if (Unit* hero = UnitCardSpawner::SpawnReturn(NeutralCards::Hero(), *player, at)) {
      m_hero = *hero;
      m_heroLastPosition = hero->UnitTransform().Position();
    }
  }
  // Looked up again each frame, as the unit may be gone. A missing or dead hero gets no more
  // orders and adds no distance.
  Unit* unit = m_hero.Get();
  auto* hero = unit ? dynamic_cast<HeroBehaviour*>(unit->GetBehaviour()) : nullptr;
  if (!hero || !unit->Health() || !unit->Health()->IsAlive()) return;
  FollowHeroScript(*hero, seconds - m_heroSince);
  const engine::Vec3 now = unit->UnitTransform().Position();
  // Adds up the small steps between frames, so it is the length of the path: 3 units forward and 3
  // back make 6.
  m_heroWalked += engine::Vec3::Distance(now, m_heroLastPosition);
  m_heroLastPosition = now;
}

// The script has to be sorted by time, because the loop stops at the first order not yet due.
// Several due orders are carried out in one frame, in their order.
void BattleRun::FollowHeroScript(HeroBehaviour& hero, float battleSeconds) {
  const auto& script = m_options.heroScript;
  while (m_nextOrder < script.size() && script[m_nextOrder].seconds <= battleSeconds) {
    const Options::HeroOrder& order = script[m_nextOrder++];
    if (!order.attack) {
      // A stick order lasts until the next one replaces it, since Move below is called each frame
      // with the last value.
      m_stick = order.stick;
      continue;
    }
    const BaseHeroAttack* weapon = hero.HeroAttack();
    // A swing counts only if the weapon was ready before the call and no longer is after it, so an
    // order given during the cooldown is not counted.
    const bool ready = weapon && weapon->CanAttack();
    hero.Attack();
    if (ready && !weapon->CanAttack()) ++m_heroSwings;
  }
  hero.Move(m_stick);
}

// Calls Setup itself if that has not been done; when it fails, the result is an empty one with its
// default values.
BattleRun::Result BattleRun::Run() {
  if (!m_ready && !Setup()) return {};
  while (StepFrame()) {
  }
  Result result;
  result.seed = m_options.seed;
  result.map = m_options.map;
  // The moment the match ended, or all the time played if the limit came first.
  result.gameSeconds = m_endSeconds >= 0.f ? m_endSeconds : m_gameSeconds;
  result.luckyBlocks = m_luckyBlocks;
  // Comes after the figures are copied, since the copy would overwrite it: the callbacks count
  // opened blocks, not dropped ones.
  if (const LuckyBlockSpawn* spawn = m_luckySpawn.Get()) result.luckyBlocks.dropped = spawn->Dropped();
  result.realSeconds = m_realSeconds;
  for (int side = 0; side < 2; ++side) {
    result.summoned[side] = m_summoned[side];
    if (const Faction* faction = FactionAt(side)) {
      result.goldEarned[side] = faction->GoldEarned;
      result.strategySwitches[side] = faction->StrategySwitches();
      result.gold[side] = faction->goldLedger;
      result.minesBuilt[side] = faction->MinesStarted;  // a fallen mine frees its deposit and MineCount
      result.miners[side] = faction->MinersSummoned;
      result.startGold[side] = faction->StartGold;
    }
    if (const FormationBuildSpawner* spawner = Spawner()) result.formationCost[side] = spawner->FormationCost(side);
  }
  // Empty when the time limit stopped the battle, which ToJson writes as null.
  result.winner = m_winner;
  result.hero = m_options.playerHero;
  const Unit* hero = m_hero.Get();
  // False also when no hero was ever summoned, so it has meaning only together with the hero flag
  // above.
  result.heroAlive = hero && hero->Health() && hero->Health()->IsAlive();
  result.heroWalked = m_heroWalked;
  result.heroSwings = m_heroSwings;
  return result;
}

}  // namespace game
