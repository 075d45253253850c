/*
 * Runs a trial battle between two armies, from setup to result. Setup checks the kinds, seeds the
 * generator, loads the scene, publishes two factions in the process-wide settings and fills the
 * unit pools. StepFrame then brings in arrivals, sends waiting units on, steps the engine and
 * recounts the living, until Over says stop. Spawning, rallying and counting share the per-side
 * unit lists, whose refs may read null. Run drives the whole loop, and a host can also call Setup
 * and StepFrame itself.
 */
#include "game/content/ArenaFight.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/ArenaScene.h"
#include "game/content/GameContent.h"
#include "game/content/UnitKinds.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/match/PoolInitializer.h"
#include "game/match/UiFaction.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/spawning/UnitTargetPointSetter.h"
#include "game/units/HitLedger.h"
#include "game/units/IdleState.h"
#include "game/units/Mover.h"
#include "game/units/MovingAndSearchTargetState.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {
namespace {

// Indexed by side. These are layer numbers: SetLayer takes them as they are, while the factions'
// masks need them passed through LayerBit.
constexpr int kFactionLayers[2] = {30, 31};
constexpr int kCrowdHeadroom = 256;
// LoadArena gives up after this many engine steps, so a scene that never finishes loading cannot
// hang Setup.
constexpr int kSetupFrameLimit = 10;
constexpr int kRallyEveryFrames = 60;
constexpr float kRallyTolerance = 3.f;  // metres: a nearer goal is not worth a new path
constexpr float kThrongRadius = 6.f;    // metres: this near its goal a walker has as good as arrived

// A linear search by name key; null entries in the card list are skipped. Null when no card has
// the key, which Setup treats as failure.
UnitCardPtr FindCardByKey(const std::string& key) {
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().AllCards) {
    if (card && card->unitNameKey == key) return card;
  }
  return nullptr;
}

// Adds only what the host's engine lacks. A NavWorld already there is just given the arena's
// obstacle layers; the crowd size is chosen only when the system is made here.
void EnsureSystems(engine::Engine& engine, int perSide) {
  if (!engine.GetSystem<engine::PhysicsWorld>()) engine.AddSystem<engine::PhysicsWorld>();
  HitLedger::Install(engine);
  if (engine::NavWorld* nav = engine.GetSystem<engine::NavWorld>()) {
    nav->SetObstacleLayers(ArenaScene::ObstacleLayers);
    return;
  }
  engine::NavWorld::Settings settings;
  settings.obstacleLayers = ArenaScene::ObstacleLayers;
  // Raises the limit but never lowers it: 40 a side asks for at least 40 + 256 = 296 agents.
  settings.maxAgentsPerCrowd = std::max(settings.maxAgentsPerCrowd, perSide + kCrowdHeadroom);
  engine.AddSystem<engine::NavWorld>(settings);
}

// The load is asynchronous, so the engine is stepped until it reports an end. These steps are not
// counted in m_frames and so take nothing from the fight's time limit.
bool LoadArena(engine::Engine& engine) {
  auto load = engine.LoadSceneAsync(ArenaScene::Name);
  for (int frame = 0; frame < kSetupFrameLimit && !load->isDone && !load->failed; ++frame) {
    engine.Step(ArenaFight::FrameSeconds);
  }
  if (!load->isDone || load->failed) {
    engine::Log::Error("The arena scene did not load");
    return false;
  }
  return true;
}

}  // namespace

std::string ArenaFight::Result::ToJson() const {
  // Without a winner the text is a bare null, not a quoted string, so a reader of the JSON can
  // tell a draw from side 0.
  const std::string winnerText = winner ? std::to_string(*winner) : std::string("null");
  return fmt::format(
      "{{\"seed\":{},\"per_side\":{},\"winner\":{},\"game_seconds\":{:.2f},\"frames\":{},\"survivors\":[{},{}],"
      "\"hits\":{},\"ms_per_frame\":{:.3f}}}",
      seed, perSide, winnerText, gameSeconds, frames, survivors[0], survivors[1], hits, msPerFrame);
}

// Options are put in range once here: no kinds means the whole fighting roster, which also keeps
// the modulo in SpawnOne from dividing by zero, and a negative army size becomes 0.
ArenaFight::ArenaFight(engine::Engine& engine, Options options) : m_engine(engine), m_options(std::move(options)) {
  if (m_options.kinds.empty()) m_options.kinds = FightingKinds();
  m_options.perSide = std::max(m_options.perSide, 0);
}

// The settings outlive the fight, so its factions and game state are taken out of them here,
// before the members that own them are destroyed.
ArenaFight::~ArenaFight() {
  GameSettings& settings = SettingsLoader::GetSettings();
  settings.Factions.clear();
  settings.gameState = nullptr;
}

std::vector<std::string> ArenaFight::FightingKinds() {
  std::vector<std::string> kinds;
  for (const UnitKind& kind : UnitKinds()) {
    if (kind.role == UnitRole::Fighter) kinds.emplace_back(kind.key);
  }
  return kinds;
}

// An unknown key and a known kind with another role are refused alike.
bool ArenaFight::IsFightingKind(const std::string& key) {
  const UnitKind* kind = FindUnitKind(key);
  if (kind && kind->role == UnitRole::Fighter) return true;
  engine::Log::Error("Not a fighting unit kind: " + key);
  return false;
}

// The order matters. Every kind is checked before anything is changed, the seed is set before
// later steps can draw random numbers, and the army size is set before the load because the
// scene's Build reads the width from it. The pools need the factions. m_ready is set last, so
// after a failure StepFrame still refuses to run, while a second call after success does nothing.
bool ArenaFight::Setup() {
  if (m_ready) return true;
  for (const std::string& key : m_options.kinds) {
    if (!IsFightingKind(key) || !FindCardByKey(key)) return false;
  }
  engine::Random::Seed(m_options.seed);
  RegisterGameContent();
  EnsureSystems(m_engine, m_options.perSide);
  ArenaScene::SetArmySize(m_options.perSide);
  if (!LoadArena(m_engine)) return false;
  EnsureBalanceTable();
  MakeFactions();
  PoolInitializer::CreateUnitsPool(SettingsLoader::GetSettings().Factions);
  m_engine.Step(FrameSeconds);  // wakes the scene: navmesh built, pools filled
  m_ready = true;
  return true;
}

void ArenaFight::MakeFactions() {
  GameSettings& settings = SettingsLoader::GetSettings();
  // The settings' list is emptied before m_factions frees the old factions, so it does not outlast
  // them.
  settings.Factions.clear();
  m_factions.clear();
  for (int side = 0; side < 2; ++side) {
    auto faction = std::make_unique<Faction>();
    faction->ID = side;
    faction->Layer = engine::LayerBit(kFactionLayers[side]);
    // With two sides, 1 - side is the other one: side 0 is on layer 30 with enemies on 31, side 1
    // the reverse.
    faction->EnemiesLayers = engine::LayerBit(kFactionLayers[1 - side]);
    faction->TargetEnemyLayer = faction->EnemiesLayers;
    faction->AlliesLayers = faction->Layer;
    faction->factionColor = side == 0 ? FactionColor::Blue : FactionColor::Red;
    faction->StayAtIdle = false;
    faction->StayAtIdleAfterSpawn = false;
    for (const std::string& key : m_options.kinds) faction->deck.push_back(FindCardByKey(key));
    engine::GameObject& controller = engine::GameObject::Create(side == 0 ? "Player Controller" : "Enemy Controller");
    controller.SetTag("FactionController");
    controller.SetLayer(kFactionLayers[side]);
    // Each controller faces the middle: side 0's base is at z = -24 and keeps yaw 0, side 1's is
    // at z = 24 and is turned by 180 degrees.
    controller.GetTransform().SetPositionAndRotation(
        ArenaScene::BasePosition(side),
        engine::Quat::Euler({0.f, ArenaScene::BasePosition(side).z < 0.f ? 0.f : 180.f, 0.f}));
    faction->ControllerRoot = controller.GetTransform();
    faction->UnitSpawnPoint = controller.GetTransform();
    faction->SeedRandomStream();
    settings.Factions.emplace_back(*faction);
    m_factions.push_back(std::move(faction));
  }
  UiFaction::Set(m_factions[0].get());  // blue is the player's side: its bars are blue
  // Each side walks towards the other's base.
  for (int side = 0; side < 2; ++side) {
    // A second loop, because each side needs the other's ControllerRoot and both factions must
    // exist by then.
    engine::Transform* enemyBase = m_factions[1 - side]->ControllerRoot.Get();
    m_factions[side]->EnemyMainBuilding = enemyBase;
    UnitTargetPointSetter::New(*m_factions[side]->ControllerRoot, side, settings);
  }
  m_gameState = std::make_unique<GameState>(GameState::States::Game, settings, false);
  settings.gameState = *m_gameState;
}

// Places the side's next unit. Kinds go round in turn by index: with three kinds, unit 4 gets kind
// 4 % 3 = 1.
void ArenaFight::SpawnOne(int side) {
  const int index = m_spawned[side];
  const std::string& key = m_options.kinds[static_cast<std::size_t>(index) % m_options.kinds.size()];
  UnitCardPtr card = FindCardByKey(key);
  // Counted before the spawn is known to have worked. SpawnDue loops until this count reaches what
  // is due, so a failed spawn must use up its place or the loop would never end.
  ++m_spawned[side];
  Unit* unit =
      card ? UnitCardSpawner::SpawnReturn(card, *m_factions[side], ArenaScene::FormationSlot(side, index)) : nullptr;
  if (!unit) return;
  m_units[side].emplace_back(unit);
  if (UnitHealth* health = unit->Health()) {
    // Both sides add to the same m_hits. The handler captures this, so it counts only for the
    // fight that placed the unit.
    m_hitConnections.push_back(health->OnDamageApplied.Connect([this](Unit*) { ++m_hits; }));
  }
}

void ArenaFight::SpawnDue() {
  // At least 1, so an arrival time of 0 brings everyone on the first frame and the division below
  // has no zero divisor.
  const int arrivalFrames = std::max(1, static_cast<int>(m_options.arrivalSeconds / FrameSeconds));
  const long long frame = std::min(m_frames + 1, arrivalFrames);
  // The share due by the end of this frame, rounded down. For 40 a side over 60 frames, the first
  // frame gives 40 * 1 / 60 = 0, the second 80 / 60 = 1 and the last 40. The product is taken in
  // 64 bits so that large armies cannot overflow it.
  const int due = static_cast<int>(static_cast<long long>(m_options.perSide) * frame / arrivalFrames);
  // The armies come in turn about, first one side then the other leading a
  // pair, so neither holds the earlier places in every list the units join.
  while (m_spawned[0] < due || m_spawned[1] < due) {
    // The number of full pairs placed, modulo 2: after 0 units side 0 leads, after 2 side 1, after
    // 4 side 0 again.
    const int lead = (m_spawned[0] + m_spawned[1]) / 2 % 2;
    for (int side : {lead, 1 - lead}) {
      if (m_spawned[side] < due) SpawnOne(side);
    }
  }
}

// Recounts from the refs rather than tracking deaths, so a null ref or a unit without health
// simply counts as not alive.
void ArenaFight::CountAlive() {
  for (int side = 0; side < 2; ++side) {
    int alive = 0;
    for (const engine::Ref<Unit>& ref : m_units[side]) {
      const Unit* unit = ref.Get();
      const UnitHealth* health = unit ? unit->Health() : nullptr;
      if (health && health->IsAlive()) ++alive;
    }
    m_alive[side] = alive;
  }
}

int ArenaFight::Alive(int side) const { return m_alive[side]; }

Faction* ArenaFight::SideFaction(int side) const {
  if (side < 0 || side >= static_cast<int>(m_factions.size())) return nullptr;
  return m_factions[static_cast<std::size_t>(side)].get();
}

bool ArenaFight::Over() const {
  if (!m_ready) return false;
  if (static_cast<float>(m_frames) * FrameSeconds >= m_options.maxSeconds) return true;
  // A side with no one alive has lost only when both armies have fully come in. The m_frames test
  // is there because m_alive is still 0 for both before the first count, which would end the fight
  // at once.
  const bool allArrived = m_spawned[0] >= m_options.perSide && m_spawned[1] >= m_options.perSide;
  return allArrived && m_frames > 0 && (m_alive[0] == 0 || m_alive[1] == 0);
}

// The arena has no buildings to draw the armies together at the end, so
// units that walked through the battle without meeting anyone would stand at
// the far end for ever. Once a second, those standing, or searching at the end
// of their walk (or in the throng round it), are sent towards the middle of
// what is left of the enemy army. A unit still on its way is left alone:
// sending every searcher to the middle turned a wide army's flanks sideways
// before they met anyone.
bool ArenaFight::IsWaitingForWork(const State* state, const engine::PathAgent& agent) {
  if (dynamic_cast<const IdleState*>(state)) return true;
  // A pending path is ruled out first, so a unit that has just been given a new goal is not judged
  // by the path it had before.
  if (!dynamic_cast<const MovingAndSearchTargetState*>(state) || agent.PathPending()) return false;
  if (agent.ReachedEndOfPath()) return true;
  // Survivors walking to the same far point throng round it and never reach it.
  engine::Vec3 left = agent.Destination() - agent.GetTransform().Position();
  // Only the distance along the ground counts, so a difference in height cannot keep a unit out of
  // the throng.
  left.y = 0.f;
  return left.SqrLength() < kThrongRadius * kThrongRadius;
}

// Both centres are worked out before anyone is redirected. A side with no living unit ends the
// call early: there is no middle to walk to, and the average would divide by zero.
void ArenaFight::RallyWanderers() {
  engine::Vec3 centre[2];
  for (int side = 0; side < 2; ++side) {
    engine::Vec3 sum{};
    int count = 0;
    for (const engine::Ref<Unit>& ref : m_units[side]) {
      const Unit* unit = ref.Get();
      if (!unit || !unit->Health() || !unit->Health()->IsAlive()) continue;
      sum = sum + unit->UnitTransform().Position();
      ++count;
    }
    if (count == 0) return;
    centre[side] = sum * (1.f / static_cast<float>(count));
  }
  for (int side = 0; side < 2; ++side) {
    const engine::Vec3 goal = centre[1 - side];
    for (const engine::Ref<Unit>& ref : m_units[side]) {
      Unit* unit = ref.Get();
      if (!unit || !unit->Health() || !unit->Health()->IsAlive()) continue;
      auto* behaviour = dynamic_cast<StateUnitBehaviour*>(unit->GetBehaviour());
      State* state = behaviour ? behaviour->CurrentState() : nullptr;
      Mover* mover = behaviour ? behaviour->GetMover() : nullptr;
      engine::PathAgent* agent = mover ? mover->AStarMover() : nullptr;
      if (!agent || !IsWaitingForWork(state, *agent)) continue;
      // Units already heading within 3 metres of the goal keep their path, so a slowly shifting
      // centre does not cause a new search for each of them every second.
      if (engine::Vec3::SqrDistance(agent->Destination(), goal) < kRallyTolerance * kRallyTolerance) continue;
      // The mover's target transform, if it has one, is put on the same point as the path's end so
      // that the two agree.
      if (engine::Transform* target = mover->MovingTarget()) target->SetPosition(goal);
      mover->SetDestination(goal);
    }
  }
}

bool ArenaFight::StepFrame() {
  if (!m_ready || Over()) return false;
  SpawnDue();
  // True on frames 59, 119 and so on, counted from 0, so the first rally comes just before the
  // 60th step.
  if (m_frames % kRallyEveryFrames == kRallyEveryFrames - 1) RallyWanderers();
  if (m_options.timeFrames) {
    const auto start = std::chrono::steady_clock::now();
    m_engine.Step(FrameSeconds);
    const auto end = std::chrono::steady_clock::now();
    m_frameTimes.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  } else {
    m_engine.Step(FrameSeconds);
  }
  ++m_frames;
  // Counted after the step and before Over is asked, so a side that lost its last unit in this
  // step ends the fight now and not a frame later.
  CountAlive();
  return !Over();
}

ArenaFight::Result ArenaFight::CurrentResult() const {
  Result result;
  result.seed = m_options.seed;
  result.perSide = m_options.perSide;
  result.frames = m_frames;
  result.gameSeconds = static_cast<float>(m_frames) * FrameSeconds;
  result.survivors[0] = m_alive[0];
  result.survivors[1] = m_alive[1];
  result.hits = m_hits;
  // The winner stays empty when both sides have living units or neither has. The average step time
  // is 0 when no frames were timed.
  if (m_alive[0] > 0 && m_alive[1] == 0) result.winner = 0;
  if (m_alive[1] > 0 && m_alive[0] == 0) result.winner = 1;
  double total = 0.0;
  for (double ms : m_frameTimes) total += ms;
  result.msPerFrame = m_frameTimes.empty() ? 0.0 : total / static_cast<double>(m_frameTimes.size());
  return result;
}

ArenaFight::Result ArenaFight::Run() {
  if (!Setup()) return CurrentResult();
  // Room for all frames up front, so the list does not grow in the middle of a timed run: 180
  // seconds at 60 frames a second is about 10800 entries.
  m_frameTimes.reserve(static_cast<std::size_t>(m_options.maxSeconds / FrameSeconds) + 1);
  while (StepFrame()) {
  }
  return CurrentResult();
}

}  // namespace game
