/*
 * Drives a block from falling through capture to opening, with landed, currentFaction and isOpened
 * as its state. Landing swaps the falling box for the trigger circle; a trooper entering then
 * claims the block and starts the fill routine, and the last one leaving cancels it. When the fill
 * completes, Open performs the effect, reports it and schedules the removal. The first faction in
 * the settings counts as the player's and cannot capture.
 */
#include "game/effects/LuckyBehaviour.h"

#include <bit>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GlobalConstants.h"
#include "game/core/SettingsLoader.h"
#include "game/effects/FillAreaFX.h"
#include "game/effects/LuckyBlock.h"
#include "game/effects/LuckyBlockSpawn.h"
#include "game/match/Faction.h"
#include "game/units/DelayedDestroy.h"
#include "game/units/Unit.h"

namespace game {
namespace {

const Faction* FirstFaction() {
  const auto& factions = SettingsLoader::GetSettings().Factions;
  return factions.empty() ? nullptr : factions.front().Get();
}

// The unit behind a collider tagged as a trooper; reported when it has none.
Unit* TrooperOf(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag(GlobalConstants::tag_TrooperUnit)) return nullptr;
  Unit* unit = other.GetGameObject().GetComponent<Unit>();
  if (!unit) engine::Log::Error(LuckyBehaviour::kMissingUnit, &other.GetGameObject());
  return unit;
}

}  // namespace

bool LuckyBehaviour::IsPlayerFaction(const Faction& faction) { return &faction == FirstFaction(); }

float LuckyBehaviour::Fill() const {
  const FillAreaFX* fx = luckyBlockFX.Get();
  return fx ? fx->FillAmount() : 0.f;
}

void LuckyBehaviour::SetFill(float value) {
  if (FillAreaFX* fx = luckyBlockFX.Get()) fx->SetFillAmount(value);
}

void LuckyBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  if (!landed && collision.otherLayer == GlobalConstants::layer_MainPlane) Land();
}

void LuckyBehaviour::Land() {
  landed = true;
  if (engine::BoxCollider* box = fallCollider.Get()) box->SetEnabled(false);
  if (engine::CapsuleCollider* circle = triggerCollider.Get()) circle->SetEnabled(true);
  // With the box off nothing would hold the block up, so physics must stop moving the body.
  if (engine::RigidBody* rigidBody = body.Get()) rigidBody->SetKinematic(true);
  SetFill(0.f);
  if (FillAreaFX* fx = luckyBlockFX.Get()) fx->GetGameObject().SetActive(true);
  // Layer is a bit mask and SetLayer takes an index: a mask of 256 has bit width 9, which gives
  // layer 8. A zero mask is skipped, as it would give -1.
  if (const Faction* first = FirstFaction(); first && first->Layer != 0) {
    GetGameObject().SetLayer(std::bit_width(first->Layer) - 1);
  }
}

void LuckyBehaviour::OnTriggerEnter(engine::Collider& other) {
  // A running capture is not contested: entrants of any faction are ignored until it is called
  // off.
  if (!landed || isOpened || currentFaction) return;
  Unit* unit = TrooperOf(other);
  Faction* faction = unit ? unit->GetFaction() : nullptr;
  if (!faction || IsPlayerFaction(*faction)) return;
  currentFaction = faction;
  if (FillAreaFX* fx = luckyBlockFX.Get()) {
    fx->SetFillColor(SettingsLoader::GetSettings().factionColors.GetColor(faction->factionColor));
  }
  StopAllRoutines();
  StartRoutine(FillUp());
}

void LuckyBehaviour::OnTriggerExit(engine::Collider& other) {
  if (isOpened || !currentFaction) return;
  Unit* unit = TrooperOf(other);
  const Faction* capturer = currentFaction.Get();
  if (!unit || unit->GetFaction() != capturer) return;
  // Asks the physics world instead of counting entries and exits, so the capture holds while
  // another of the capturer's colliders overlaps the circle.
  if (!AnyCapturerInCircle(*capturer)) CallOffCapture();
}

bool LuckyBehaviour::AnyCapturerInCircle(const Faction& faction) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  const engine::CapsuleCollider* circle = triggerCollider.Get();
  if (!world || !circle) return false;
  std::vector<engine::Collider*> inside;
  world->OverlapSphere(GetTransform().Position(), circle->Radius(), inside, faction.Layer,
                       engine::TriggerQuery::Ignore);
  return !inside.empty();
}

void LuckyBehaviour::CallOffCapture() {
  // Ends FillUp, which would otherwise go on raising the fill after the reset.
  StopAllRoutines();
  currentFaction = nullptr;
  SetFill(0.f);
}

engine::Routine LuckyBehaviour::FillUp() {
  // With timeToFullFill 2 and frames of 0.5 s the fill shows 0, 0.25, 0.5 and 0.75, then 1 after
  // the loop. A time of 0 skips the loop and opens the block at once.
  for (float elapsed = 0.f; elapsed < timeToFullFill; elapsed += engine::Time::DeltaTime()) {
    SetFill(timeToFullFill > 0.f ? elapsed / timeToFullFill : 1.f);
    co_await engine::NextFrame{};
  }
  SetFill(1.f);
  Open();
}

void LuckyBehaviour::Open() {
  Faction* faction = currentFaction.Get();
  if (isOpened || !faction) return;
  // Set before the effect runs, so trigger calls it may cause find the block already opened.
  isOpened = true;
  LuckyBlockEvent(*faction);
  if (engine::GameObject* shown = model.Get()) shown->SetActive(false);
  engine::Transform* root = GetTransform().Parent();
  DelayedDestroy::Schedule(root ? root->GetGameObject() : GetGameObject(), destroyDelay);
}

void LuckyBehaviour::LuckyBlockEvent(Faction& faction) {
  LuckyBlock* chooser = luckyBlock.Get();
  const char* kind = chooser ? chooser->Perform(faction) : nullptr;
  // The opening is reported even without a chooser, then with a null kind.
  if (LuckyBlockSpawn* source = spawner.Get()) source->ReportOpened(faction, kind);
}

}  // namespace game
