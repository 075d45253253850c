/*
 * Runs a miner's round trip between mine and base through four state objects. The orders set
 * CurrentTarget where the trip needs a new one and change state through SetState, while Update and
 * FixedUpdate only forward to the current state. Dig waits out miningTime and orders the delivery;
 * BackToWork pays the faction and starts the next trip. InitializeOverridable has to run before
 * any order, because it creates the states.
 */
#include "game/units/MinerUnitBehaviour.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/nav/DestinationFollower.h"
#include "engine/nav/PathAgent.h"
#include "game/core/SettingsLoader.h"
#include "game/economy/EconomicsHandler.h"
#include "game/economy/MinePlace.h"
#include "game/match/Faction.h"
#include "game/units/BaseAttack.h"
#include "game/units/MineBuildingBehaviour.h"
#include "game/units/Mover.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitHealth.h"

namespace game {

GameSettings& MinerUnitBehaviour::Settings() const { return SettingsLoader::GetSettings(); }

void MinerUnitBehaviour::InitializeOverridable() {
  Unit* owner = UnitContainer();
  Faction* faction = owner ? owner->GetFaction() : nullptr;
  if (!owner || !faction) return;
  ++faction->CountOfDiggers;
  ++faction->MinersSummoned;
  m_counted = true;
  if (UnitHealth* health = owner->Health()) {
    m_diedConnection = health->OnDiedFromUnit.Connect([this](Unit* killer) { OnDied(killer); });
  }
  m_mover = GetGameObject().GetComponent<Mover>();
  if (Mover* mover = m_mover.Get()) mover->Initialize(*owner, owner->Model() ? *owner->Model() : owner->UnitTransform());
  m_states = std::make_unique<MinerStates>();
  // Replacing m_states destroyed the previous life's states, so this pointer must be dropped
  // before SetState, which would otherwise call Exit on a dead object.
  m_currentState = nullptr;
  m_heldAtHome = false;
  TargetMine = nullptr;
  CurrentTarget = nullptr;
  if (BaseAttack* attack = AttackComponent()) attack->Initialize(*owner, Settings());
  if (UnitAnimator* unitAnimator = animator.Get()) unitAnimator->Initialize(*owner);
  castleTransform = FindDeliveryPoint();
  SetEnabled(true);
  // Idle comes first so that a miner who finds no free mine still has a current state; OrderAll
  // skips miners without one.
  SetState(m_states->Idle);
  if (FindMine()) GoToMine();
}

// Asks the behaviour of the faction's MainBuilding, be it a king or a building, for its delivery
// point. The result is null while no main building is registered, and InitializeOverridable stores
// it once per life.
engine::Transform* MinerUnitBehaviour::FindDeliveryPoint() const {
  const Unit* owner = UnitContainer();
  const Faction* faction = owner ? owner->GetFaction() : nullptr;
  auto* base = faction ? dynamic_cast<Unit*>(faction->MainBuilding.Get()) : nullptr;
  Behaviour* behaviour = base ? base->GetBehaviour() : nullptr;
  return behaviour ? behaviour->GoldDeliveryPoint() : nullptr;
}

void MinerUnitBehaviour::OrderAll(Faction& faction, bool home) {
  faction.ForEachUnit([home](FactionUnit& candidate) {
    auto* unit = dynamic_cast<Unit*>(&candidate);
    auto* miner = unit ? dynamic_cast<MinerUnitBehaviour*>(unit->GetBehaviour()) : nullptr;
    // A miner not yet initialized has no states and a dead one has no current state; an order
    // would fail on the first and set the second walking again.
    if (!miner || !miner->m_states || !miner->m_currentState) return;
    if (home) {
      miner->OnStrategyDefence();
    } else {
      miner->OnStrategyMine();
    }
  });
}

// Walks through the faction's units and keeps the nearest mine with a free place. Squared
// distances are enough to rank them: 3 and 5 units compare as 9 and 25. TargetMine is overwritten
// in any case with a faction, so it becomes null when no mine qualifies.
bool MinerUnitBehaviour::FindMine() {
  Unit* owner = UnitContainer();
  Faction* faction = owner ? owner->GetFaction() : nullptr;
  if (!faction) return false;
  const engine::Vec3 from = owner->UnitTransform().Position();
  MinePlace* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  faction->ForEachUnit([&](FactionUnit& candidate) {
    auto* unit = dynamic_cast<Unit*>(&candidate);
    Behaviour* behaviour = unit ? unit->GetBehaviour() : nullptr;
    if (!behaviour || !dynamic_cast<MineBuildingBehaviour*>(behaviour)) return;
    auto* place = unit->GetGameObject().GetComponentInChildren<MinePlace>();
    if (!place || !place->HasPlace()) return;
    const float distance = (place->GetTransform().Position() - from).SqrLength();
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = place;
    }
  });
  TargetMine = nearest;
  return nearest != nullptr;
}

void MinerUnitBehaviour::Update() {
  if (m_currentState) m_currentState->FrameUpdate();
}

void MinerUnitBehaviour::FixedUpdate() {
  if (m_currentState) m_currentState->PhysicsUpdate();
}

// Exit runs while the old state is still current. Enter comes last, when the pointer and the
// behaviour are set, so it can use Behaviour() and even change state itself. Setting the running
// state again leaves and re-enters it.
void MinerUnitBehaviour::SetState(MinerState& next) {
  MinerState* previous = m_currentState;
  if (previous) previous->Exit(&next);
  m_currentState = &next;
  next.SetBehaviour(this);
  next.Enter(previous);
}

// Without a mine the miner still enters ApproachingMine, with a null CurrentTarget that
// IsMinerCloseToTarget never reports as reached.
void MinerUnitBehaviour::GoToMine() {
  MinePlace* mine = TargetMine.Get();
  CurrentTarget = mine ? &mine->GetTransform() : nullptr;
  SetState(m_states->ApproachingMine);
}

void MinerUnitBehaviour::Mine() { SetState(m_states->Mining); }

void MinerUnitBehaviour::GoldDelivery() {
  CurrentTarget = castleTransform;
  SetState(m_states->ToBaseState);
}

void MinerUnitBehaviour::BackToWork() {
  Unit* owner = UnitContainer();
  if (Faction* faction = owner ? owner->GetFaction() : nullptr) {
    // Through the bank, so a delivery respects the cap like every other source.
    const int paid = faction->MineTickIncome > 0
                         ? EconomicsHandler::TryAdd(faction->MineTickIncome, *faction, GoldSource::Miners)
                         : 0;
    if (paid > 0) faction->GoldGainedAt.Raise(paid, owner->UnitTransform().Position());
  }
  // A mine that is gone or has no free place is exchanged for the nearest free one; otherwise the
  // miner keeps its old mine, even if another is nearer now.
  if (!TargetMine || !TargetMine->HasPlace()) FindMine();
  GoToMine();
}

void MinerUnitBehaviour::OnStrategyDefence() {
  // Set before the state changes, so that Exit and Enter already see the new order.
  m_heldAtHome = true;
  CurrentTarget = castleTransform;
  SetState(m_states->ToBaseState);
}

void MinerUnitBehaviour::OnStrategyMine() {
  m_heldAtHome = false;
  if (!TargetMine) FindMine();
  MinePlace* mine = TargetMine.Get();
  CurrentTarget = mine ? &mine->GetTransform() : nullptr;
  SetState(m_states->ApproachingMine);
}

// Measures on the ground only, so a raised delivery point can still be reached. With a limit of 2,
// an offset of (1, 5, 1) counts as 1 + 1 = 2, below 4, and is close.
bool MinerUnitBehaviour::IsMinerCloseToTarget() const {
  const engine::Transform* target = CurrentTarget.Get();
  if (!target) return false;
  const float d = Settings().Global.minerNearToBaseDistance;
  const Unit* owner = UnitContainer();
  const engine::Vec3 at = owner ? owner->UnitTransform().Position() : GetTransform().Position();
  engine::Vec3 delta = target->Position() - at;
  delta.y = 0.f;
  return delta.SqrLength() < d * d;
}

// Height counts here, unlike in IsMinerCloseToTarget: an offset of (1, 5, 1) gives 27 and is not
// within 2 units.
bool MinerUnitBehaviour::IsPointClose(engine::Vec3 point, float closeDistance) const {
  const Unit* owner = UnitContainer();
  const engine::Vec3 at = owner ? owner->UnitTransform().Position() : GetTransform().Position();
  return (point - at).SqrLength() < closeDistance * closeDistance;
}

void MinerUnitBehaviour::StartDigging() {
  // One dig at a time: starting again drops the running one and waits the full miningTime anew.
  m_digging.Stop();
  m_digging = StartRoutine(Dig());
}

void MinerUnitBehaviour::StopDigging() { m_digging.Stop(); }

engine::Routine MinerUnitBehaviour::Dig() {
  co_await engine::Wait{miningTime};
  // The delivery is ordered only after the full wait, so a dig stopped early sends nobody home.
  GoldDelivery();
}

engine::PathAgent* MinerUnitBehaviour::Agent() const {
  const Mover* mover = m_mover.Get();
  return mover ? mover->AStarMover() : nullptr;
}

void MinerUnitBehaviour::StopAgent() {
  if (engine::PathAgent* agent = Agent()) agent->SetStopped(true);
}

void MinerUnitBehaviour::ReleaseAgent() {
  if (engine::PathAgent* agent = Agent()) agent->SetStopped(false);
}

void MinerUnitBehaviour::FollowCurrentTarget() {
  Unit* owner = UnitContainer();
  auto* follower = owner ? owner->GetGameObject().GetComponent<engine::DestinationFollower>() : nullptr;
  // The follower is handed the target even when it is null; the agent then gets no new
  // destination.
  if (follower) follower->SetTarget(CurrentTarget.Get());
  if (engine::PathAgent* agent = Agent(); agent && CurrentTarget) {
    agent->SetDestination(CurrentTarget->Position());
    agent->SearchPath();
  }
}

void MinerUnitBehaviour::PlayAnimation(const char* state) {
  if (UnitAnimator* unitAnimator = animator.Get()) unitAnimator->SetAnimationState(state);
}

void MinerUnitBehaviour::OnDied(Unit*) {
  m_diedConnection.Disconnect();
  Unit* owner = UnitContainer();
  Faction* faction = owner ? owner->GetFaction() : nullptr;
  // Undoes the raise made in InitializeOverridable. The flag keeps one life from being subtracted
  // twice, and MinersSummoned stays as it is.
  if (faction && m_counted) --faction->CountOfDiggers;
  m_counted = false;
  // Leaving the running state gives its working place back and ends the dig unpaid.
  if (m_currentState) m_currentState->Exit(nullptr);
  // From here on Update and FixedUpdate do nothing.
  m_currentState = nullptr;
  StopDigging();
  StopAgent();
  if (UnitAnimator* unitAnimator = animator.Get()) unitAnimator->PlayDeathAnimation();
}

void MinerUnitBehaviour::OnDisable() {
  StopDigging();
  m_diedConnection.Disconnect();
}

}  // namespace game
