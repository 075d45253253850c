#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "game/ai/AIStates.h"
#include "game/core/UnitCard.h"
#include "game/spawning/ColliderSize.h"

namespace game {

class AIState;
class Faction;
class GameSettings;
class Unit;
class UnitSpawnZone;

// The bot's body in a battle, on the bot handler template under the bot's
// controller object. It owns the deck with one cooldown per card, runs the
// phases (opening, middle, end game) on a decision tick, picks a new spawn
// zone every ChangeSpawnLinePeriodDuration seconds, and carries out a phase's
// summon: cooldown check, payment through the bank, the card's summon time,
// then the unit and its spawn effect. It acts only between the battle's start
// and end; the end deactivates its object, so a summon still waiting then
// never appears.
class BaseAIHandler : public engine::Component {
 public:
  struct DeckEntry {
    UnitCardPtr card;
    engine::Ref<Unit> unit;  // the Unit of the card's template (an inactive copy kept by the handler)
  };

  AIStates aiStates;  // the phase assets, set by the template

  // Once, by the bot creation (or the autopilot). Builds the deck from
  // `unitCards` (the mine card stays out of it) and enters phase 1.
  void Initialize(Faction& botFaction, const std::vector<UnitCardPtr>& unitCards, const UnitCardPtr& mineCard);
  void SetState(AIState& nextState);
  // Replaces the deck, its cooldowns and unit sizes, for a deck changed after
  // the set-up. Groups already drawn keep their indices; one past the new deck
  // is dropped when its turn comes.
  void RebuildDeck(const std::vector<UnitCardPtr>& unitCards);
  // Logged and refused while the card cools down; silent when the gold is short.
  void SpawnUnit(int cardIndexInDeck, engine::Vec3 position);
  // The card's cooldown is over (exactly 0). An index outside the deck is not ready.
  bool InNotInCooldown(int cardIndexInDeck) const;

  const std::vector<ColliderSize>& UnitsCollidersSize() const { return m_unitsCollidersSize; }
  AIState* CurrentState() const { return m_currentState; }
  const AIStates& States() const { return aiStates; }
  GameSettings& Settings() const;
  Faction* GetFaction() const { return m_faction.Get(); }
  const std::vector<DeckEntry>& Deck() const { return m_deck; }
  UnitSpawnZone* SpawnZone() const { return m_spawnZone.Get(); }
  float CooldownFactor = 1.f;  // multiplies card cooldowns; set by the running phase
  // The bot gives up whatever gold a summon leaves; a side that keeps it (the
  // simulated player, who spends gold as a player does) saves it for the next.
  bool keepsSpareGold = false;

  bool IsEnable() const { return m_isEnable; }
  // Seconds left of each deck card's cooldown (one slot more than the deck).
  const std::vector<float>& DeckCooldown() const { return m_deckCooldown; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 protected:
  virtual void InitializeAdditional() {}

 private:
  void BuildDeck(const std::vector<UnitCardPtr>& unitCards);
  ColliderSize ReadColliderSize(const DeckEntry& entry) const;
  void SwitchFinishedPhase();
  void LowerCooldowns(float dt);
  void OnGameStarted();
  void OnGameEnded();
  engine::Routine SummonRoutine(int cardIndexInDeck, engine::Vec3 position);
  engine::Routine SpawnZoneChangeRoutine();

  std::vector<float> m_deckCooldown;
  float m_timer = 0.f;
  bool m_isEnable = false;
  std::vector<ColliderSize> m_unitsCollidersSize;
  AIState* m_currentState = nullptr;  // one of aiStates' bound phases
  engine::Ref<Faction> m_faction;
  UnitCardPtr m_mineCard;  // never summoned by the phases
  std::vector<DeckEntry> m_deck;
  engine::Ref<UnitSpawnZone> m_spawnZone;
  engine::Ref<engine::GameObject> m_deckTemplates;  // inactive copies of the deck's templates
  engine::EventConnection m_gameStarted;
  engine::EventConnection m_gameEnded;
};

}  // namespace game
