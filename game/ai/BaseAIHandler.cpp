/*
 * Drives a bot through a battle. Initialize takes the faction and deck, copies the phases and
 * enters the first one; Update then runs while the match is on, feeding the current phase its
 * frames and its slower decision ticks. The phase answers through SpawnUnit, which checks cooldown
 * and gold and starts a routine that places the unit after its summon time. A second routine keeps
 * changing the spawn zone. Deck, cooldowns and collider sizes share one index, which is also what
 * phases use to name a card.
 */
#include "game/ai/BaseAIHandler.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/ai/AIState.h"
#include "game/core/SettingsLoader.h"
#include "game/economy/EconomicsHandler.h"
#include "game/effects/FXFactory.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/match/PoolInitializer.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/units/Unit.h"

namespace game {
namespace {

// Radius, then height; stands in for a deck card whose template gives no collider.
constexpr ColliderSize kFallbackColliderSize{0.5f, 1.f};

}  // namespace

GameSettings& BaseAIHandler::Settings() const { return SettingsLoader::GetSettings(); }

void BaseAIHandler::Initialize(Faction& botFaction, const std::vector<UnitCardPtr>& unitCards,
                               const UnitCardPtr& mineCard) {
  // Has to be set before BuildDeck, which compares cards with it.
  m_mineCard = mineCard;  // the phases build no mines: the card stays out of their deck
  m_faction = botFaction;
  if (GameState* state = Settings().gameState.Get()) {
    m_gameStarted = state->GameStarted().Connect([this] { OnGameStarted(); });
    m_gameEnded = state->GameEnded().Connect([this](Faction&) { OnGameEnded(); });
    // Attached after the start (the simulator's autopilot): play at once.
    if (state->Current() == GameState::States::Game) m_isEnable = true;
  }
  BuildDeck(unitCards);
  aiStates.Initialize(*this);
  InitializeAdditional();
  // The first phase is entered here, even before the match starts: its gold interval and cooldown
  // factor apply at once, while its timers wait for m_isEnable.
  SetState(*aiStates.Phase1());
}

// Phases aren't told of the change, so indices they still hold may now mean another card or lie
// past the end. The mine card is read again first because BuildDeck filters by it.
void BaseAIHandler::RebuildDeck(const std::vector<UnitCardPtr>& unitCards) {
  if (const Faction* faction = m_faction.Get()) m_mineCard = faction->mineCard;
  BuildDeck(unitCards);
}

// Skipped cards leave no gap, so a deck index isn't an index into unitCards: A, mine, null, B
// becomes A at 0 and B at 1.
void BaseAIHandler::BuildDeck(const std::vector<UnitCardPtr>& unitCards) {
  m_deck.clear();
  m_unitsCollidersSize.clear();
  // The template copies hang under the old holder and go with it, so rebuilding doesn't pile them
  // up.
  if (engine::GameObject* old = m_deckTemplates.Get()) engine::GameObject::Destroy(*old);
  engine::GameObject& holder = engine::GameObject::Create("Deck Templates", &GetTransform());
  holder.SetActive(false);  // copies to read, never to wake
  m_deckTemplates = holder;
  for (const UnitCardPtr& card : unitCards) {
    if (!card) continue;
    if (m_mineCard && card->unitNameKey == m_mineCard->unitNameKey) continue;  // mines go on deposits
    DeckEntry entry{card, {}};
    // A card without a usable template still joins the deck; its entry.unit stays empty and
    // ReadColliderSize falls back.
    if (std::shared_ptr<const engine::Template> tmpl = PoolInitializer::LoadUnitTemplate(*card)) {
      engine::GameObject& copy = engine::GameObject::Instantiate(*tmpl, &holder.GetTransform());
      if (Unit* unit = copy.GetComponentInChildren<Unit>(true)) entry.unit = *unit;
    }
    m_deck.push_back(std::move(entry));
  }
  // Assigning afresh also clears cooldowns still running from an earlier deck.
  m_deckCooldown.assign(m_deck.size() + 1, 0.f);
  for (const DeckEntry& entry : m_deck) m_unitsCollidersSize.push_back(ReadColliderSize(entry));
}

// A character collider wins over a capsule when the template has both. The fallback is logged but
// returned like a real size, so the size list keeps one entry per deck card.
ColliderSize BaseAIHandler::ReadColliderSize(const DeckEntry& entry) const {
  if (Unit* unit = entry.unit.Get()) {
    const engine::GameObject& object = unit->GetGameObject();
    if (auto* controller = object.GetComponentInChildren<engine::CharacterCollider>(true))
      return {controller->Radius(), controller->Height()};
    if (auto* capsule = object.GetComponentInChildren<engine::CapsuleCollider>(true))
      return {capsule->Radius(), capsule->Height()};
  }
  engine::Log::Error(
      fmt::format("Cant find char controller or capsule collider in {} unit template", entry.card->unitNameKey),
      &GetGameObject());
  return kFallbackColliderSize;
}

// The old phase leaves before the new one enters, so its gold scaling is undone before the next is
// applied. On the first call there is nothing to leave and Enter gets null.
void BaseAIHandler::SetState(AIState& nextState) {
  AIState* previous = m_currentState;
  if (previous) previous->Exit(&nextState);
  m_currentState = &nextState;
  m_timer = Settings().AI.TickDuration;  // the next frame decides at once
  nextState.Enter(previous);
}

void BaseAIHandler::Start() { StartRoutine(SpawnZoneChangeRoutine()); }

void BaseAIHandler::Update() {
  if (!m_isEnable || !m_currentState) return;
  // Runs before the phase is updated, so a phase that finishes in its FrameUpdate may still get
  // that frame's tick and is replaced on the next frame.
  SwitchFinishedPhase();
  const float dt = engine::Time::DeltaTime();
  // Lowered before the tick, so a card whose cooldown runs out in this frame can be played in it.
  LowerCooldowns(dt);
  m_currentState->FrameUpdate();
  m_timer += dt;
  if (m_timer >= Settings().AI.TickDuration) {
    m_currentState->TickUpdate();
    // The surplus is dropped, not carried over: with a tick of 0.5 and frames of 0.2 the phase
    // decides each 0.6.
    m_timer = 0.f;
  }
}

// The third phase has no successor: once finished it stays current and goes on playing.
void BaseAIHandler::SwitchFinishedPhase() {
  if (!m_currentState->IsFinished) return;
  if (m_currentState == aiStates.Phase1()) {
    SetState(*aiStates.Phase2());
  } else if (m_currentState == aiStates.Phase2()) {
    SetState(*aiStates.Phase3());
  }
}

void BaseAIHandler::LowerCooldowns(float dt) {
  // Stopping at exactly 0 is what lets InNotInCooldown compare with ==: 0.1 left and a frame of
  // 0.16 give 0, not -0.06.
  for (float& cooldown : m_deckCooldown) cooldown = std::max(0.f, cooldown - dt);
}

// True when the card is ready to play; an index outside the deck counts as not ready.
bool BaseAIHandler::InNotInCooldown(int cardIndexInDeck) const {
  if (cardIndexInDeck < 0 || static_cast<std::size_t>(cardIndexInDeck) >= m_deck.size()) return false;
  return m_deckCooldown[static_cast<std::size_t>(cardIndexInDeck)] == 0.f;
}

void BaseAIHandler::SpawnUnit(int cardIndexInDeck, engine::Vec3 position) {
  Faction* faction = m_faction.Get();
  if (!faction || cardIndexInDeck < 0 || static_cast<std::size_t>(cardIndexInDeck) >= m_deck.size()) {
    engine::Log::Error(fmt::format("No card {} in the bot's deck", cardIndexInDeck), &GetGameObject());
    return;
  }
  if (!InNotInCooldown(cardIndexInDeck)) {
    engine::Log::Error("You should check card cooldown before spawn", &GetGameObject());
    return;
  }
  const UnitCard& card = *m_deck[static_cast<std::size_t>(cardIndexInDeck)].card;
  // Paid only after the index and cooldown checks, so a refused call costs nothing. If the gold
  // falls short, no cooldown starts.
  if (!EconomicsHandler::TrySpend(card.Cost(), *faction)) return;
  StartRoutine(SummonRoutine(cardIndexInDeck, position));
}

engine::Routine BaseAIHandler::SummonRoutine(int cardIndexInDeck, engine::Vec3 position) {
  // Holds its own pointer to the card, because the deck may be rebuilt during the wait below.
  const UnitCardPtr card = m_deck[static_cast<std::size_t>(cardIndexInDeck)].card;
  const float speed = m_faction ? m_faction->coolDownSpeed : 1.f;
  // The cooldown runs from the start of the summon, not from the unit's arrival: a base of 4 with
  // factor 0.5 and speed 2 gives 1.
  m_deckCooldown[static_cast<std::size_t>(cardIndexInDeck)] = card->CardDefSpawnCd() * CooldownFactor / speed;
  co_await engine::Wait{card->summonDuration};
  Faction* faction = m_faction.Get();
  if (!faction) co_return;
  UnitCardSpawner::SpawnToPos(card, *faction, position);
  FXFactory::SpawnFXAtPos(Settings().visualFX.spawnFX, position + engine::Vec3::Up() * FXFactory::SpawnFXHeight,
                          engine::Quat::Identity(), FXFactory::SpawnFXLifetime);
}

// Picks a zone before its first wait, provided the faction is already set. When no zone is found
// the old one is cleared, not kept.
engine::Routine BaseAIHandler::SpawnZoneChangeRoutine() {
  for (;;) {
    if (Faction* faction = m_faction.Get()) {
      UnitSpawnZone* zone = SpawnZoneSystem::GetOrCreate().GetRandomUnitSpawnZone(*faction);
      m_spawnZone = zone ? engine::Ref<UnitSpawnZone>(*zone) : engine::Ref<UnitSpawnZone>();
    }
    co_await engine::Wait{Settings().AI.ChangeSpawnLinePeriodDuration};
  }
}

void BaseAIHandler::OnGameStarted() { m_isEnable = true; }

void BaseAIHandler::OnGameEnded() {
  m_isEnable = false;
  GetGameObject().SetActive(false);  // stops the summons still waiting
}

// Both callbacks capture this, so they are cut here; Initialize is what connects them.
void BaseAIHandler::OnDisable() {
  m_gameStarted.Disconnect();
  m_gameEnded.Disconnect();
}

}  // namespace game
