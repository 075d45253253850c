/*
 * Keeps the placed units in one list per card, and derives the count, the battle deck and the
 * saved formation from it. Placing or removing a unit changes only that list; Recalculate then
 * drops dead references and renews the count, the deck and the views' used state, and UpdateCards
 * refreshes and sorts the strip before calling it. Loading pays for and spawns each saved unit,
 * while clearing deletes units through the build system. The older hand is a separate list of
 * battle units, and changes to it end in UpdateCards as well.
 */
#include "game/menu/UiPlayerCards.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/match/UiFaction.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/menu/SelectCardWindow.h"
#include "game/menu/SpawnedUnit.h"
#include "game/menu/UIError.h"
#include "game/menu/UIFormationBuildGoldChecker.h"
#include "game/menu/UiAvailableCard.h"
#include "game/menu/UiCardCreator.h"
#include "game/menu/UiFormationBuildSystem.h"
#include "game/profile/PlayerCardsData.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/units/Unit.h"

namespace game {
namespace {

// Null when the setting is empty or holds another kind of spawner, so callers check it.
FormationBuildSpawner* Spawner() {
  return dynamic_cast<FormationBuildSpawner*>(SettingsLoader::GetSettings().Global.FormationBuildSpawner.Get());
}

}  // namespace

void UiPlayerCards::Start() {
  CreateAvailableCards();
  m_maxCards = UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue(MaxCards));
  m_minCards = UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue(MinCards));
  // Set only once the views and limits exist; until then OnEnable leaves the refresh to the call
  // below.
  m_started = true;
  UpdateCards();
  if (engine::Button* back = backButton.Get()) m_connections.push_back(back->onClick.Connect([this] { OnBackButtonClicked(); }));
  if (engine::Button* clear = clearButton.Get()) {
    m_connections.push_back(clear->onClick.Connect([this] { OnClearButtonClicked(); }));
  }
}

void UiPlayerCards::OnEnable() {
  if (m_started) UpdateCards();
  m_scrollToStartDue = true;
}

// The strip's content is laid out by then, so position 0 is its true start.
void UiPlayerCards::Update() {
  if (!m_scrollToStartDue) return;
  m_scrollToStartDue = false;
  if (engine::ScrollRect* strip = scroll.Get()) {
    // Leftover scroll movement would carry the strip away from the start again. Only the
    // horizontal position is reset.
    strip->StopMovement();
    strip->SetNormalizedPosition({0.f, strip->NormalizedPosition().y});
  }
}

void UiPlayerCards::CreateAvailableCards() {
  // A second call would add another view of each card to the strip.
  if (!m_allAvailableCards.empty()) return;
  for (const UnitCardPtr& card : PlayerCardsData::AllUnitCards()) CreateAvailableCard(card);
  SortAvailableCardOrder();
}

UiAvailableCard* UiPlayerCards::CreateAvailableCard(const UnitCardPtr& card) {
  UiCardCreator* creator = availableCreator.Get();
  UiDeckCard* view = creator ? creator->CreateCard(card) : nullptr;
  // A null view or one of another type gives null here, and then nothing is registered.
  auto* available = dynamic_cast<UiAvailableCard*>(view);
  if (available) m_allAvailableCards.emplace_back(available);
  return available;
}

// Orders the views with two stable sorts, then copies that order to the scene. The second sort
// keeps the level order inside each group: unlocked 5, locked 2, unlocked 1 becomes 1, 2, 5 and
// then 1, 5 and the locked 2. A view without card data counts as locked at level 0.
void UiPlayerCards::SortAvailableCardOrder() {
  // Dead views go first, because the sort keys and the loop below dereference every reference.
  std::erase_if(m_allAvailableCards, [](const engine::Ref<UiAvailableCard>& view) { return !view; });
  auto unlockLevel = [](const engine::Ref<UiAvailableCard>& v) { return v->CardData() ? v->CardData()->CardUnlockLevel() : 0; };
  auto locked = [](const engine::Ref<UiAvailableCard>& v) { return !v->CardData() || !v->CardData()->IsUnlocked(); };
  std::stable_sort(m_allAvailableCards.begin(), m_allAvailableCards.end(),
                   [&](const auto& a, const auto& b) { return unlockLevel(a) < unlockLevel(b); });
  std::stable_sort(m_allAvailableCards.begin(), m_allAvailableCards.end(),
                   [&](const auto& a, const auto& b) { return !locked(a) && locked(b); });
  for (std::size_t i = 0; i < m_allAvailableCards.size(); ++i) m_allAvailableCards[i]->GetTransform().SetSiblingIndex(i);
}

void UiPlayerCards::UpdateCards() {
  for (const engine::Ref<UiAvailableCard>& view : m_allAvailableCards) {
    if (UiAvailableCard* card = view.Get()) card->UpdateCard(false, false);
  }
  SortAvailableCardOrder();
  Recalculate();
}

// Empty lists stay in place, so HasEntry can be true for a card with no units left. Lists of 3 and
// 0 live units give a count of 3 and one card in the battle deck.
void UiPlayerCards::Recalculate() {
  m_cardsCount = 0;
  for (Entry& entry : m_spawnedUnits) {
    std::erase_if(entry.second, [](const engine::Ref<SpawnedUnit>& unit) { return !unit; });
    m_cardsCount += static_cast<int>(entry.second.size());
  }
  // The deck is rebuilt after the dead references are gone, since it takes every card whose list
  // is not empty.
  AddDeckToComparer();
  for (const engine::Ref<UiAvailableCard>& view : m_allAvailableCards) {
    if (UiAvailableCard* card = view.Get()) card->RefreshUsed();
  }
}

void UiPlayerCards::AddDeckToComparer() {
  std::vector<UnitCardPtr>& list = DeckComparer::List();
  list.clear();
  for (const Entry& entry : m_spawnedUnits) {
    if (!entry.second.empty()) list.push_back(entry.first);
  }
}

// Cards match by address, so two card objects with the same data would have separate entries.
UiPlayerCards::Entry* UiPlayerCards::FindEntry(const UnitCard* card) {
  for (Entry& entry : m_spawnedUnits) {
    if (entry.first.get() == card) return &entry;
  }
  return nullptr;
}

const UiPlayerCards::Entry* UiPlayerCards::FindEntry(const UnitCard* card) const {
  for (const Entry& entry : m_spawnedUnits) {
    if (entry.first.get() == card) return &entry;
  }
  return nullptr;
}

// The reference holds only until another entry is added, as the vector may then move its entries.
UiPlayerCards::Entry& UiPlayerCards::EnsureEntry(const UnitCardPtr& card) {
  if (Entry* entry = FindEntry(card.get())) return *entry;
  return m_spawnedUnits.emplace_back(card, std::vector<engine::Ref<SpawnedUnit>>{});
}

bool UiPlayerCards::HasEntry(const UnitCardPtr& card) const { return FindEntry(card.get()) != nullptr; }

int UiPlayerCards::GetUsedCardAmount(const UnitCardPtr& card) const {
  const Entry* entry = card ? FindEntry(card.get()) : nullptr;
  if (!entry) return 0;
  // Counts live units only, because dead references can remain in the list until the next
  // Recalculate.
  return static_cast<int>(std::count_if(entry->second.begin(), entry->second.end(),
                                        [](const engine::Ref<SpawnedUnit>& unit) { return static_cast<bool>(unit); }));
}

// The unit is in its list before the event is raised, so listeners can find it. The count and the
// battle deck are not renewed here; that takes a Recalculate.
void UiPlayerCards::AddSpawnedUnit(SpawnedUnit& spawnedUnit) {
  EnsureEntry(spawnedUnit.UnitCard()).second.emplace_back(&spawnedUnit);
  OnUnitSpawned.Raise();
}

void UiPlayerCards::RemoveSpawnedUnit(SpawnedUnit& spawnedUnit) {
  Entry* entry = FindEntry(spawnedUnit.UnitCard().get());
  if (entry) {
    auto& units = entry->second;
    const auto it = std::find_if(units.begin(), units.end(),
                                 [&](const engine::Ref<SpawnedUnit>& unit) { return unit.Get() == &spawnedUnit; });
    if (it != units.end()) {
      // Erasing invalidates the iterator, so the method returns at once. The entry itself stays,
      // even when this was its last unit.
      units.erase(it);
      return;
    }
  }
  engine::Log::Error("Cannot find unit", &GetGameObject());
}

// Units come out grouped by card, not in the order they were placed, with positions local to their
// parent.
std::vector<SpawnedUnitData> UiPlayerCards::GetCurrentSpawn() const {
  std::vector<SpawnedUnitData> units;
  for (const Entry& entry : m_spawnedUnits) {
    for (const engine::Ref<SpawnedUnit>& unit : entry.second) {
      if (SpawnedUnit* placed = unit.Get()) units.push_back({entry.first, placed->GetTransform().LocalPosition()});
    }
  }
  return units;
}

void UiPlayerCards::SaveCurrentFormation() const { DeckLoader::SaveFormationDeck(GetCurrentSpawn()); }

void UiPlayerCards::SaveFormationData() {
  DeckLoader::SaveFormationDeck(GetCurrentSpawn());
  UpdateCards();
}

// Adds to whatever is already placed, so a caller that wants to replace the formation clears it
// first.
void UiPlayerCards::LoadAndSpawnFromFormationData(engine::Transform& unitsRoot) {
  (void)unitsRoot;  // the spawner places under its own player root, which this is
  FormationBuildSpawner* spawner = Spawner();
  UIFormationBuildGoldChecker* budget = UIFormationBuildGoldChecker::Instance();
  for (const SpawnedUnitData& saved : FormationBuildSpawner::PlayerFormation()) {
    if (!saved.UnitCard) continue;
    Entry& entry = EnsureEntry(saved.UnitCard);
    // The price is paid before the unit is spawned, and the first refusal ends the loading. With
    // 10 gold and costs of 4, 5, 3 and 1, the first two leave 1, the 3 is refused and the last is
    // not tried.
    if (!budget || !budget->Spend(saved.UnitCard->Cost(), false)) {
      engine::Log::Error("Cant spawn more units from prefs because gold is over", &GetGameObject());
      break;
    }
    if (SpawnedUnit* unit = spawner ? spawner->SpawnUnitByCard(saved.UnitCard, saved.LocalPosition) : nullptr) {
      entry.second.emplace_back(unit);
    }
  }
  UpdateCards();
}

void UiPlayerCards::CheckSpawnedForUpdate() {
  // The comparison goes element by element, so the same units in another order also cause a
  // rebuild.
  if (DeckLoader::GetFormationDeck() == GetCurrentSpawn()) return;
  ClearUnits();
  if (FormationBuildSpawner* spawner = Spawner(); spawner && spawner->PlayerUnitsRoot()) {
    LoadAndSpawnFromFormationData(*spawner->PlayerUnitsRoot());
  }
}

void UiPlayerCards::ClearUnits() {
  UiFormationBuildSystem* build = UiFormationBuildSystem::Instance();
  // Works on a copy, since RemoveSpawnedUnit erases from the very lists that would otherwise be
  // walked while units are deleted.
  std::vector<engine::Ref<SpawnedUnit>> all;
  for (const Entry& entry : m_spawnedUnits) all.insert(all.end(), entry.second.begin(), entry.second.end());
  for (const engine::Ref<SpawnedUnit>& unit : all) {
    if (SpawnedUnit* placed = unit.Get(); placed && build) build->DeleteUnit(*placed);
  }
  // Drops the emptied entries too, so the next placements set a new card order.
  m_spawnedUnits.clear();
}

void UiPlayerCards::OnClearButtonClicked() {
  ClearUnits();
  UpdateCards();
  SaveCurrentFormation();
}

void UiPlayerCards::OnBackButtonClicked() {
  // Saved before the event is raised, so listeners find the stored formation up to date.
  SaveFormationData();
  ReturnedToMainMenu.Raise();
  if (SelectCardWindow* window = SelectCardWindow::Instance()) window->HideActiveSelection();
}

bool UiPlayerCards::TryAddCard(const UnitCardPtr& card) {
  if (m_cardsCount == m_maxCards) {
    UIError::CallError(UIError::FullDeckError);
    return false;
  }
  if (IsCardInHand(card)) {
    UIError::CallError(UIError::CardExistError);
    return false;
  }
  Faction* faction = UiFaction::Get();
  const engine::Transform* root = faction ? faction->ControllerRoot.Get() : nullptr;
  if (!faction || !root) return false;
  // Spawned only after the refusals above, and recorded only if a unit came back, so a failed call
  // leaves the hand as it was.
  Unit* unit = UnitCardSpawner::SpawnReturn(card, *faction, root->Position());
  if (!unit) return false;
  m_cardsInHand.emplace_back(unit, card);
  UpdateCards();
  return true;
}

bool UiPlayerCards::IsCardInHand(const UnitCardPtr& card) const {
  return std::any_of(m_cardsInHand.begin(), m_cardsInHand.end(), [&](const auto& held) { return held.second == card; });
}

void UiPlayerCards::AddCardInHand(Unit& unit, const UnitCardPtr& card) {
  m_cardsInHand.emplace_back(&unit, card);
  UpdateCards();
}

void UiPlayerCards::RemoveCardFromHand(const UnitCardPtr& card) {
  const auto it = std::find_if(m_cardsInHand.begin(), m_cardsInHand.end(), [&](const auto& held) { return held.second == card; });
  if (it == m_cardsInHand.end()) return;
  // The unit may already be gone; its place in the hand is still given up below. A live one leaves
  // its faction before its parent object is destroyed.
  if (Unit* unit = it->first.Get()) {
    if (Faction* faction = unit->GetFaction()) faction->RemoveUnit(*unit);
    if (engine::Transform* parent = unit->GetTransform().Parent()) engine::GameObject::Destroy(parent->GetGameObject());
  }
  m_cardsInHand.erase(it);
  UpdateCards();
}

// Keeps one extra open at a time: the same card again closes it, another card closes the former
// one first.
void UiPlayerCards::ToggleExtra(UiDeckCard& card) {
  if (m_currentExtra.Get() == &card) {
    CloseExtra();
    return;
  }
  CloseExtra();
  m_currentExtra = card;
  card.OpenExtra();
}

void UiPlayerCards::CloseExtra() {
  if (UiDeckCard* open = m_currentExtra.Get()) open->CloseExtra();
  m_currentExtra = nullptr;
}

}  // namespace game
