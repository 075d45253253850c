/*
 * Registers a king placed in the scene as its faction's main building, sends it towards the
 * enemy's and ends the match when it dies. InitializeOverridable sets MainBuilding, which the
 * opposing king reads in Start, so both must be initialised before either starts if they are to
 * find each other. Start also connects the signals behind the damage blink and the summon gesture,
 * and OnDisable disconnects them.
 */
#include "game/units/KingBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/FactionStartZone.h"
#include "game/match/GameState.h"
#include "game/units/Mover.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitHealth.h"

namespace game {

void KingBehaviour::InitializeOverridable() {
  StateUnitBehaviour::InitializeOverridable();
  Unit* owner = UnitContainer();
  Faction* faction = owner ? owner->GetFaction() : nullptr;
  if (!faction) {
    engine::Log::Error("King has no faction", &GetGameObject());
    return;
  }
  if (FactionStartZone* zone = spawnZone.Get()) {
    zone->Initialize(*faction);  // it becomes the faction's start zone
  } else {
    engine::Log::Warning("King has no start spawn zone: its faction summons nowhere", &GetGameObject());
    // Cleared so that the faction does not keep a start zone set earlier.
    faction->spawnZoneSettings.startSpawnZone = nullptr;
  }
  // Placed in the scene, not summoned: nobody else registers it.
  faction->AddUnit(*owner);
  faction->MainBuilding = owner;
}

Faction* KingBehaviour::EnemyFaction() const {
  const Faction* own = OwnFaction();
  const GameSettings& settings = SettingsLoader::GetSettings();
  // The condition groups as (own && ID == 1): ID 1 faces index 0, while any other ID, or no
  // faction, faces index 1. With a single faction in the settings, index 1 is out of range and the
  // result is null.
  const std::size_t enemyIndex = own && own->ID == 1 ? 0 : 1;
  return enemyIndex < settings.Factions.size() ? settings.Factions[enemyIndex].Get() : nullptr;
}

void KingBehaviour::Start() {
  Unit* owner = UnitContainer();
  if (!owner || !CurrentState()) return;  // not initialised: a broken template, already reported
  TargetEnemyBase();
  if (Mover* mover = GetMover(); mover && mover->MovingTarget() && centerPoint) {
    mover->MovingTarget()->SetPosition(centerPoint->Position());
  }
  // Read before the damage signal is connected, so a blink's tint can never be stored as the
  // default.
  if (engine::SpriteRenderer* sprite = kingSprite.Get()) m_defaultColor = sprite->color;
  SubscribeKingEvents(*owner);
  // Without a target the king stays in the state it was initialised to.
  if (TargetUnit()) SetState(States().ApproachingTarget());
}

void KingBehaviour::TargetEnemyBase() {
  Faction* enemy = EnemyFaction();
  FactionUnit* base = enemy ? enemy->MainBuilding.Get() : nullptr;
  // The cast of a null base is null, so a missing enemy also clears an earlier target.
  SetTargetUnit(dynamic_cast<Unit*>(base));
  if (!TargetUnit()) engine::Log::Warning("King finds no enemy king or main building to march on", &GetGameObject());
}

void KingBehaviour::SubscribeKingEvents(Unit& owner) {
  if (UnitHealth* health = owner.Health()) {
    // The handlers capture this, so the connections are kept to be cut in OnDisable.
    m_damageConnection = health->OnDamageApplied.Connect([this](Unit* from) { OnDamageApplied(from); });
  }
  if (Faction* faction = owner.GetFaction()) {
    m_spawnConnection = faction->UnitSpawned.Connect([this] { SpawnAnimation(); });
  }
}

void KingBehaviour::OnDisable() {
  m_damageConnection.Disconnect();
  m_spawnConnection.Disconnect();
  // A blink cut short by death or disabling must not leave the king tinted.
  if (engine::SpriteRenderer* sprite = kingSprite.Get(); sprite && m_damageAppliedBlink.IsRunning()) {
    sprite->color = m_defaultColor;
  }
  m_damageAppliedBlink = {};
}

void KingBehaviour::SpawnAnimation() {
  // In any other state the gesture is dropped, so it does not replace that state's animation.
  if (CurrentState() != &States().ApproachingTarget()) return;
  if (UnitAnimator* unitAnimator = GetUnitAnimator()) unitAnimator->SetAnimationState(SummonGesture);
}

void KingBehaviour::OnDamageApplied(Unit*) {
  // A hit during a blink neither restarts nor extends it: two hits within one duration give a
  // single blink, timed from the first.
  if (m_damageAppliedBlink.IsRunning() || !kingSprite || !IsActiveAndEnabled()) return;
  m_damageAppliedBlink = StartRoutine(Blink());
}

engine::Routine KingBehaviour::Blink() {
  kingSprite->color = damageColor;
  co_await engine::Wait{duration};
  // The reference is read again because the sprite may have gone during the wait.
  if (engine::SpriteRenderer* sprite = kingSprite.Get()) sprite->color = m_defaultColor;
}

void KingBehaviour::OnDeath(Unit* killedBy) {
  // The base handling of the death finishes before the match is declared over.
  StateUnitBehaviour::OnDeath(killedBy);
  EndMatchAsLoser();
}

void KingBehaviour::EndMatchAsLoser() {
  Faction* faction = OwnFaction();
  GameState* state = SettingsLoader::GetSettings().gameState.Get();
  if (faction && state) state->RaiseGameEnded(*faction);
}

}  // namespace game
