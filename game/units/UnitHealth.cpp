/*
 * Keeps a unit's hit points and the health bar that shows them. Initialize resets both for a new
 * life, then damage and heals change the current value, raise events and refresh the bar. Damage
 * that uses up the health leads to Death, which reports the killer, takes the unit out of its
 * faction and hides the bar.
 */
#include "game/units/UnitHealth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitsSettings.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/profile/PlayerCardsData.h"
#include "game/units/HealthContainerCanvasable.h"
#include "game/units/Unit.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "game/units/UnitSideFormer.h"

namespace game {

void UnitHealth::Initialize(Unit& owner) {
  isDead = false;
  unit = owner;
  const UnitCard* card = owner.CardReference().get();
  // The owner's card must be set before this; without one the maximum is 0, and the bar's fraction
  // is then 0 too.
  maxHealth = card ? PlayerCardsData::GetUnitHealth(*card) : 0.f;
  m_pushingResistance =
      SettingsLoader::Parameters().GetValue(owner.UnitKeyWord() + "_pushingResistance", &GetGameObject());
  m_currentHealth = maxHealth;
  maxBarTimer = SettingsLoader::GetSettings().healthContainer.hpBoxOffTime;
  SetUpBar(owner);
}

void UnitHealth::ApplyDamage(float value, Unit* from) {
  if (isDead) return;
  m_currentHealth -= value;
  // Listeners get the raw result: 50 damage to a unit with 30 left reports -20, and Death sets the
  // stored value to 0 afterwards.
  OnHealthChanged.Raise(m_currentHealth);
  OnDamageApplied.Raise(from);
  if (m_currentHealth <= 0.f) Death(from);
  RefreshBar();
}

void UnitHealth::ApplyHeal(float value) {
  if (isDead) return;
  m_currentHealth += value;
  OnHealthChanged.Raise(m_currentHealth);
  if (m_currentHealth > maxHealth) m_currentHealth = maxHealth;
  RefreshBar();
}

void UnitHealth::SetMaxHealth(float value) {
  maxHealth = value;
  // A heal of zero reuses the cap and the bar refresh: lowering the maximum to 60 at 80 health
  // leaves 60, while raising it adds no health.
  ApplyHeal(0.f);
}

void UnitHealth::Death(Unit* from) {
  m_currentHealth = 0.f;
  // A listener of the damage events may itself deal the final blow, so the outer call can arrive
  // here a second time; the death is still reported once.
  if (isDead) return;
  isDead = true;
  OnDiedFromUnit.Raise(from);
  if (Unit* owner = unit.Get()) {
    if (Faction* faction = owner->GetFaction()) faction->RemoveUnit(*owner);
  }
  HideBarObject();
}

void UnitHealth::SetUpBar(Unit& owner) {
  if (!container) container = CreateBar(owner);
  HealthContainerCanvasable* bar = container.Get();
  if (!bar) return;
  Faction* player = UiFaction::Get();
  const UnitSideFormer* side = owner.SideFormer();
  const bool ourTeam = player && side && side->FactionIndex() == player->ID;
  // Set again every life, since a reused bar may now serve another side or card level.
  bar->Initialize(ourTeam);
  const UnitCard* card = owner.CardReference().get();
  bar->SetLevel((card ? card->level : 0) + 1);  // levels are shown counting from 1
  bar->GetTransform().SetLocalPosition(engine::Vec3::Zero());
  bar->GetTransform().SetLocalRotation(engine::Quat::Identity());
}

HealthContainerCanvasable* UnitHealth::CreateBar(Unit& owner) {
  const std::string& path = SettingsLoader::GetSettings().healthContainer.hpBoxTemplate;
  if (path.empty()) return nullptr;  // a kind without a bar
  auto tmpl = engine::Resources::LoadTemplate(path);
  if (!tmpl) {
    engine::Log::Error(fmt::format("Health bar template '{}' is missing", path), &GetGameObject());
    return nullptr;
  }
  UnitFollowTransformHandler* follow = owner.FollowHandler();
  engine::Transform* anchor = follow ? &follow->HPBar() : &GetTransform();
  engine::GameObject& bar = engine::GameObject::Instantiate(*tmpl, anchor);
  auto* canvasable = bar.GetComponentInChildren<HealthContainerCanvasable>(true);
  if (!canvasable) engine::Log::Error("Health bar template has no HealthContainerCanvasable", &bar);
  return canvasable;
}

void UnitHealth::RefreshBar() {
  if (HealthContainerCanvasable* bar = container.Get()) bar->SetValue(CurrentHPInPercent());
}

void UnitHealth::HideBarObject() {
  if (HealthContainerCanvasable* bar = container.Get()) bar->GetGameObject().SetActive(false);
}

void UnitHealth::OnDisable() {
  // Back in the pool: the bar is shown again, ready for the next life.
  if (HealthContainerCanvasable* bar = container.Get()) bar->GetGameObject().SetActive(true);
}

}  // namespace game
