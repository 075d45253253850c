/*
 * Shows one card at a time and upgrades it. Both ways of opening set up the removal button, the
 * active unit and the marker, then meet in OpenScreen, which stores the card and has UpdateInfo
 * draw it. An upgrade spends the gold, raises the card and calls UpdateInfo again in update mode;
 * Update then counts health and damage up over several frames from the values saved by the
 * previous draw. Closing clears the active unit but keeps the active card.
 */
#include "game/menu/SelectCardWindow.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/ActiveUnitSelection.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitReferences.h"
#include "game/menu/SpawnedUnit.h"
#include "game/menu/UiCollectionCard.h"
#include "game/menu/UiFormationBuildSystem.h"
#include "game/menu/UiPlayerCards.h"
#include "game/profile/PlayerCardsData.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

int LevelRequirement(const UnitCard& card) { return PlayerCardsData::CardUpgradePlayerLevelRequirement(card); }

}  // namespace

void SelectCardWindow::Start() {
  if (engine::Button* b = exit.Get()) m_connections.push_back(b->onClick.Connect([this] { CloseScreen(); }));
  if (engine::Button* b = upgrade.Get()) m_connections.push_back(b->onClick.Connect([this] { UpgradeCardButton(); }));
  if (engine::Button* b = destroy.Get()) m_connections.push_back(b->onClick.Connect([this] { DestroyUnitButton(); }));
  if (ActiveUnitSelection* marker = activeUnitSelection.Get()) {
    // The marker passes a plain component, so the cast filters out anything that is not a
    // SpawnedUnit.
    m_connections.push_back(marker->DeleteUnitRequested.Connect([](engine::Component& unit) {
      auto* placed = dynamic_cast<SpawnedUnit*>(&unit);
      UiFormationBuildSystem* build = UiFormationBuildSystem::Instance();
      if (placed && build) build->DeleteUnit(*placed);
    }));
    m_connections.push_back(marker->CloseCardWindowRequested.Connect([this] { CloseScreen(); }));
  }
}

void SelectCardWindow::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SelectCardWindow::ShowDestroy(bool shown) {
  if (engine::Button* b = destroy.Get()) b->GetGameObject().SetActive(shown);
}

void SelectCardWindow::ShowMenuButtons(bool shown) {
  for (const engine::Ref<engine::GameObject>& button : buttonsToHide) SetShown(button, shown);
}

bool SelectCardWindow::IsOpen() const {
  const engine::GameObject* window = uiCardInfo.Get();
  return window && window->ActiveSelf();
}

void SelectCardWindow::OpenScreenFromDeckCard(const UnitCardPtr& card) {
  ShowDestroy(false);
  // Clears a unit left from an earlier opening, which DestroyUnitButton would otherwise delete.
  m_activeUnit = nullptr;
  HideActiveSelection();
  OpenScreen(card);
}

void SelectCardWindow::OpenScreenFromSpawnedUnit(const UnitCardPtr& card, SpawnedUnit& unit) {
  ShowDestroy(true);
  m_activeUnit = unit;
  if (ActiveUnitSelection* marker = activeUnitSelection.Get()) marker->Initialize(unit, 1.8f);
  OpenScreen(card);
}

void SelectCardWindow::OpenScreen(const UnitCardPtr& card) {
  if (!card) return;
  ShowMenuButtons(false);
  m_activeCard = card;
  SetShown(uiCardInfo, true);
  // No count-up on opening: the saved values may belong to another card.
  UpdateInfo(false);
}

void SelectCardWindow::CloseScreen() {
  ShowDestroy(false);
  ShowMenuButtons(true);
  SetShown(uiCardInfo, false);
  HideActiveSelection();
  m_activeUnit = nullptr;
}

void SelectCardWindow::DeselectActive() {
  ShowDestroy(false);
  HideActiveSelection();
}

void SelectCardWindow::HideActiveSelection() {
  if (ActiveUnitSelection* marker = activeUnitSelection.Get()) marker->Hide();
}

void SelectCardWindow::DestroyUnitButton() {
  SpawnedUnit* unit = m_activeUnit.Get();
  // The unit may have been destroyed or deactivated since the window opened; then only the window
  // closes.
  if (unit && unit->GetGameObject().ActiveInHierarchy()) {
    if (UiFormationBuildSystem* build = UiFormationBuildSystem::Instance()) build->DeleteUnit(*unit);
  }
  HideActiveSelection();
  CloseScreen();
}

bool SelectCardWindow::CheckCanUpgrade(const UnitCard& card) {
  return card.IsUnlocked() && PlayerCardsData::IsUpgradeAvailable(card);
}

int SelectCardWindow::GetActiveHealth() const {
  return m_activeCard ? static_cast<int>(PlayerCardsData::GetUnitHealth(*m_activeCard)) : 0;
}

int SelectCardWindow::GetActiveDamage() const {
  return m_activeCard ? static_cast<int>(PlayerCardsData::GetUnitDamage(*m_activeCard)) : 0;
}

int SelectCardWindow::GetHealthAdd() const {
  if (!m_activeCard) return 0;
  // Both values are truncated before subtracting, so the gain matches the whole numbers on show:
  // 100.6 to 110.4 gives 110 - 100 = 10, where truncating the difference of 9.8 would give 9.
  return static_cast<int>(PlayerCardsData::GetPlayerUnitAfterUpgradeHealth(*m_activeCard)) - GetActiveHealth();
}

int SelectCardWindow::GetDamageAdd() const {
  if (!m_activeCard) return 0;
  return static_cast<int>(PlayerCardsData::GetPlayerUnitAfterUpgradeDamage(*m_activeCard)) - GetActiveDamage();
}

// Redraws the window from the active card. With updateMode false the new health and damage appear
// at once and a running count-up is dropped; with true those two are left to Update.
void SelectCardWindow::UpdateInfo(bool updateMode) {
  if (!m_activeCard) return;
  UnitCard& card = *m_activeCard;
  if (UiCollectionCard* draw = activeCardDraw.Get()) draw->Initialize(m_activeCard);
  const bool top = card.ReachedMaxLevel();
  const int requirement = LevelRequirement(card);
  const bool levelOk = requirement <= PlayerDataStorageHandler::PlayerLevel();
  const int cost = PlayerCardsData::GetCardUpgradeCostInGold(card);
  // The top level is tested first, so a maxed card reads Max whatever level or gold the player
  // has.
  if (top) {
    SetText(upgradeCost, "Max");
  } else if (levelOk) {
    SetText(upgradeCost, std::to_string(cost));
  } else {
    // Levels are stored from zero and shown from one: a requirement of 4 passes at player level 4
    // and otherwise reads Reach Level 5.
    SetText(upgradeCost, fmt::format("Reach Level {}", requirement + 1));
  }
  const bool canUpgrade = card.IsUnlocked() && levelOk && PlayerDataStorageHandler::CheckForGold(cost) && !top;
  SetShown(upgradeGoldCoinIcon, levelOk && !top);
  if (engine::Button* b = upgrade.Get()) b->SetInteractable(canUpgrade);
  // The gains are shown only while the upgrade can be bought.
  for (const engine::Ref<engine::GameObject>* icon : {&damageUpIcon, &healthUpIcon}) SetShown(*icon, canUpgrade);
  if (engine::Text* t = healthAdd.Get()) t->GetGameObject().SetActive(canUpgrade);
  if (engine::Text* t = damageAdd.Get()) t->GetGameObject().SetActive(canUpgrade);
  SetText(nameCont, card.UnitName());
  SetText(moveSpeed, fmt::format("{:g}", card.CardDefMovSpeed()));
  SetText(levelText, card.IsUnlocked() ? fmt::format("Level {}", card.level + 1) : std::string("Locked"));
  const int newHealth = GetActiveHealth();
  const int newDamage = GetActiveDamage();
  // The old saved values become the start before the new ones overwrite them; in the other order
  // the count-up would have no distance to cover. Going from 100 to 120 health leaves m_healthFrom
  // at 100 and m_healthSaved at 120.
  m_healthFrom = m_healthSaved;
  m_damageFrom = m_damageSaved;
  m_healthSaved = newHealth;
  m_damageSaved = newDamage;
  m_countUp = updateMode ? 0.f : -1.f;
  if (!updateMode) {
    if (engine::Text* t = health.Get()) t->SetInt(newHealth);
    if (engine::Text* t = damage.Get()) t->SetInt(newDamage);
  }
  SetText(healthAdd, fmt::format("+ {}", GetHealthAdd()));
  SetText(damageAdd, fmt::format("+ {}", GetDamageAdd()));
}

// The count-up of health and damage after an upgrade.
void SelectCardWindow::Update() {
  if (m_countUp < 0.f) return;
  m_countUp += engine::Time::UnscaledDeltaTime();
  // Held at 1 once the time is up, so the last step lands exactly on the new value. From 100 to
  // 120 health, 0.5 s gives t = 0.5 and shows 110.
  const float t = m_countUp >= CountUpSeconds ? 1.f : m_countUp / CountUpSeconds;
  if (engine::Text* h = health.Get()) h->SetInt(m_healthFrom + static_cast<int>(static_cast<float>(m_healthSaved - m_healthFrom) * t));
  if (engine::Text* d = damage.Get()) d->SetInt(m_damageFrom + static_cast<int>(static_cast<float>(m_damageSaved - m_damageFrom) * t));
  if (t >= 1.f) m_countUp = -1.f;
}

void SelectCardWindow::CreateFx() {
  engine::GameObject* place = fxPlace.Get();
  if (!upgradeFx || !place) return;
  engine::GameObject& fx = upgradeFx(*place);
  engine::Ref<engine::GameObject> shown = fx;
  // The tween changes nothing and serves as a timer: after FxSeconds it destroys the effect. The
  // Ref is looked up only then, because the object may be gone by that time.
  engine::Tween::Value(fx, 0.f, 1.f, FxSeconds, [](float) {}).OnComplete([shown] {
    if (engine::GameObject* object = shown.Get()) engine::GameObject::Destroy(*object);
  });
}

void SelectCardWindow::PunchUpgradeButton() {
  engine::Button* button = upgrade.Get();
  if (!button) return;
  engine::Transform& t = button->GetTransform();
  // Ends an earlier punch first, so that two tweens do not set the scale against each other.
  engine::Tween::Kill(t, true);
  engine::Ref<engine::Transform> ref = t;
  engine::Tween::Value(t, 0.f, 1.f, 0.5f, [ref](float k) {
    // Half a sine wave: the scale starts at 1, peaks at 1.2 when k is 0.5 and is back at 1 at the
    // end.
    const float scale = 1.f + 0.2f * std::sin(k * 3.14159265f);
    if (engine::Transform* tr = ref.Get()) tr->SetLocalScale({scale, scale, 1.f});
  });
}

void SelectCardWindow::UpgradeCardButton() {
  if (!m_activeCard) return;
  const int cost = PlayerCardsData::GetCardUpgradeCostInGold(*m_activeCard);
  // The order matters: TrySpendGold runs only after the card has passed its check, so a refused
  // card costs no gold.
  if (!CheckCanUpgrade(*m_activeCard) || !PlayerDataStorageHandler::TrySpendGold(cost)) return;
  PlayerCardsData::UpgradePlayerCard(*m_activeCard);
  // Has to follow the upgrade, as it reads the new values from the card and counts up to them.
  UpdateInfo(true);
  CreateFx();
  PunchUpgradeButton();
  // Uses the assigned deck screen, else the shared instance, so the deck's cards follow the new
  // level too.
  if (UiPlayerCards* deck = cardsController ? cardsController.Get() : UiPlayerCards::Instance()) deck->UpdateCards();
}

}  // namespace game
