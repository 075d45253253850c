#pragma once
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/UnitCard.h"
#include "game/deck/SpawnedUnitData.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine

namespace game {

class SpawnedUnit;
class Unit;
class UiAvailableCard;
class UiCardCreator;
class UiDeckCard;

// The deck screen: a strip of every collection card (unlocked by unlock level,
// then locked by unlock level), the formation placed on the menu field grouped
// by card, its count, and the formation's distinct cards published as the
// player's battle deck (DeckComparer). It saves the formation when the player
// leaves the screen, and the menu saves it again when the app quits or the
// page is hidden.
class UiPlayerCards : public engine::Component {
 public:
  static constexpr std::string_view MinCards = "PlayerDeckUnitAmountToPlay_min";
  static constexpr std::string_view MaxCards = "PlayerDeckUnitAmountToPlay_max";

  engine::Ref<UiCardCreator> availableCreator;
  engine::Ref<UiCardCreator> pickedCreator;
  engine::Ref<engine::Button> clearButton;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Button> backButton;

  engine::Event<> OnUnitSpawned;
  engine::Event<> ReturnedToMainMenu;
  engine::Event<int> DeckCreated;

  static UiPlayerCards* Instance() { return s_instance.Get(); }
  static void Initialize(UiPlayerCards* uiPlayerCards) { s_instance = uiPlayerCards; }

  void UpdateCards();
  void Recalculate();
  int GetUsedCardAmount(const UnitCardPtr& card) const;
  int CardsCount() const { return m_cardsCount; }
  void AddSpawnedUnit(SpawnedUnit& spawnedUnit);
  void RemoveSpawnedUnit(SpawnedUnit& spawnedUnit);
  void SaveFormationData();
  void SaveFormation() { SaveFormationData(); }
  // Writes the formation as it stands, without refreshing the views: after
  // every placement, move and removal, so no way out of the screen loses one.
  void SaveCurrentFormation() const;
  void LoadAndSpawnFromFormationData(engine::Transform& unitsRoot);
  std::vector<SpawnedUnitData> GetCurrentSpawn() const;
  void CheckSpawnedForUpdate();
  void ClearUnits();
  void OnClearButtonClicked();
  void OnBackButtonClicked();
  bool CheckCards() const { return m_cardsCount > 0; }
  bool CheckCardsCount() const { return CheckCards(); }
  // Whether the card has an entry (possibly empty) in the formation.
  bool HasEntry(const UnitCardPtr& card) const;

  // The older hand of battle units beside the formation.
  bool TryAddCard(const UnitCardPtr& card);
  bool PickCard(const UnitCardPtr& card) { return TryAddCard(card); }
  bool IsCardInHand(const UnitCardPtr& card) const;
  bool CanAddCard() const { return m_cardsCount < m_maxCards; }
  void AddCardInHand(Unit& unit, const UnitCardPtr& card);
  void RemoveCardFromHand(const UnitCardPtr& card);

  void ToggleExtra(UiDeckCard& card);
  void CloseExtra();

  void CreateAvailableCards();
  UiAvailableCard* CreateAvailableCard(const UnitCardPtr& card);
  void SortAvailableCardOrder();
  const std::vector<engine::Ref<UiAvailableCard>>& AvailableCards() const { return m_allAvailableCards; }

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  using Entry = std::pair<UnitCardPtr, std::vector<engine::Ref<SpawnedUnit>>>;
  Entry* FindEntry(const UnitCard* card);
  const Entry* FindEntry(const UnitCard* card) const;
  Entry& EnsureEntry(const UnitCardPtr& card);
  void AddDeckToComparer();

  static inline engine::Ref<UiPlayerCards> s_instance;
  std::vector<engine::Ref<UiAvailableCard>> m_allAvailableCards;
  std::vector<Entry> m_spawnedUnits;  // in the order each card was first placed since the last clear
  std::vector<std::pair<engine::Ref<Unit>, UnitCardPtr>> m_cardsInHand;
  engine::Ref<UiDeckCard> m_currentExtra;
  std::vector<engine::EventConnection> m_connections;
  int m_cardsCount = 0;
  int m_maxCards = 0;
  int m_minCards = 0;
  bool m_started = false;
  bool m_scrollToStartDue = false;
};

}  // namespace game
