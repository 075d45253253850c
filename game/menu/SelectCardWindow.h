#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/LazySingleton.h"
#include "game/core/UnitCard.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ActiveUnitSelection;
class SpawnedUnit;
class UiCollectionCard;
class UiPlayerCards;

// The card window over the deck screen: the card's health, damage, move speed
// and level, the gains of the next level, and the upgrade for gold (copies are
// shown as progress and never spent). Opened from a unit placed on the field it
// also offers to remove that unit, which the selection marker shows.
class SelectCardWindow : public LazySingleton<SelectCardWindow> {
 public:
  engine::Ref<UiPlayerCards> cardsController;
  engine::Ref<engine::Button> exit;
  engine::Ref<engine::Button> upgrade;
  engine::Ref<engine::Button> destroy;
  engine::Ref<engine::GameObject> uiCardInfo;
  std::vector<engine::Ref<engine::GameObject>> buttonsToHide;
  engine::Ref<engine::GameObject> content;
  engine::Ref<UiCollectionCard> activeCardDraw;
  engine::Ref<engine::GameObject> upgradeIcon;
  engine::Ref<engine::GameObject> damageUpIcon;
  engine::Ref<engine::GameObject> healthUpIcon;
  engine::Ref<engine::GameObject> upgradeGoldCoinIcon;
  engine::Ref<ActiveUnitSelection> activeUnitSelection;
  engine::Ref<engine::Text> health;
  engine::Ref<engine::Text> damage;
  engine::Ref<engine::Text> nameCont;
  engine::Ref<engine::Text> moveSpeed;
  engine::Ref<engine::Text> healthAdd;
  engine::Ref<engine::Text> damageAdd;
  engine::Ref<engine::Text> upgradeCost;
  engine::Ref<engine::Text> levelText;
  // Builds the upgrade effect under fxPlace (the scene's content draws it).
  std::function<engine::GameObject&(engine::GameObject& parent)> upgradeFx;
  engine::Ref<engine::GameObject> fxPlace;
  static constexpr float FxSeconds = 1.1f;

  static constexpr float CountUpSeconds = 1.f;

  void OpenScreenFromDeckCard(const UnitCardPtr& card);
  void OpenScreenFromSpawnedUnit(const UnitCardPtr& card, SpawnedUnit& unit);
  void OpenScreen(const UnitCardPtr& card);
  void CloseScreen();
  void DeselectActive();
  void HideActiveSelection();
  void DestroyUnitButton();
  void UpgradeCardButton();
  static bool CheckCanUpgrade(const UnitCard& card);
  void CreateFx();

  int GetActiveHealth() const;
  int GetActiveDamage() const;
  int GetHealthAdd() const;
  int GetDamageAdd() const;
  bool IsOpen() const;
  const UnitCardPtr& ActiveCard() const { return m_activeCard; }

  void Start() override;
  void Update() override;

 private:
  void UpdateInfo(bool updateMode);
  void ShowMenuButtons(bool shown);
  void PunchUpgradeButton();
  void ShowDestroy(bool shown);
  static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

  UnitCardPtr m_activeCard;
  engine::Ref<SpawnedUnit> m_activeUnit;
  int m_healthSaved = 0;
  int m_damageSaved = 0;
  int m_healthFrom = 0;
  int m_damageFrom = 0;
  float m_countUp = -1.f;  // seconds into the count-up, -1 when none runs
  std::vector<engine::EventConnection> m_connections;
};

}  // namespace game
