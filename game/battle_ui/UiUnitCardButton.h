#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/render/Sprite.h"
#include "game/core/UnitCard.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

namespace game {

class Faction;
class GameSettings;
class UiImageFillContainer;
class UiIntContainer;
class UiSpriteContainer;

// One card of the player's deck in the battle's card bar: the unit's picture
// and gold cost, usable while the player can pay, the match allows it and the
// card is not cooling down. The drag widget places the unit; the button pays,
// starts the cooldown and summons one frame later with a spawn effect.
class UiUnitCardButton : public engine::Component {
 public:
  engine::Sprite unitLogoSprite;  // replaced by the card's picture when one is drawn under its cardBack key
  UnitCardPtr card;
  engine::Ref<UiSpriteContainer> unitLogoContainer;
  engine::Ref<UiIntContainer> unitCostContainer;
  engine::Ref<UiImageFillContainer> timeDelay;  // the cooldown overlay, full when the cooldown starts
  // Also dimmed while the card is unusable (the button dims its own graphic).
  std::vector<engine::Ref<engine::Graphic>> dimmedWhenUnusable;

  engine::Event<> ButtonClicked;  // every click the button accepts

  // Binds the button to a card: cost, cooldown, picture; not interactable until
  // the match starts (in a tutorial, until the tutorial unblocks it).
  void Initialize(UnitCardPtr unitCard);
  const UnitCardPtr& GetUnitCard() const { return card; }

  void UpdateButtonInteractivity(int currentGold);
  void SetCardInteractivityManually(bool isBlocked);
  // Shows another cost; the price paid stays the card's.
  void UpdateCost(int newCost);
  bool IsEnoughMoney() const;
  // Takes the cost from the player's gold, or answers false and takes nothing.
  bool TrySpendMoney();
  // Summons at `position` one frame later (or `delaySeconds` later, as a mine
  // stands once built) and starts the cooldown; the caller has paid.
  // afterSpawnAction runs right after the summon.
  void Spawn(engine::Vec3 position, std::function<void()> afterSpawnAction, float delaySeconds = 0.f);
  // Leaves the look to whoever drives the button (the first tutorial).
  void OnGoldUpdatedUnSubscribe();

  bool UsageManuallyBlocked() const { return m_usageManuallyBlocked; }
  bool SpawnDelayBlocked() const { return m_spawnDelayBlocked; }
  int SpawnCost() const { return m_spawnCost; }
  float CardDefDelay() const { return m_cardDefDelay; }
  bool IsInteractable() const;

 private:
  void SubscribeToMatch();
  void OnGameStarted();
  void OnGameEnded();
  void UpdateWithPlayerGold();
  void ShowCard();
  engine::Routine SummonRoutine(engine::Vec3 position, std::function<void()> afterSpawnAction, float delaySeconds);
  engine::Routine CooldownRoutine(float duration);
  bool MatchIsOver() const;
  void SpawnEffectAt(engine::Vec3 position) const;

  int m_spawnCost = 100;
  float m_cardDefDelay = 5.f;
  engine::Ref<engine::Button> m_button;
  bool m_spawnDelayBlocked = false;
  bool m_usageManuallyBlocked = true;
  engine::Ref<GameSettings> m_settings;
  engine::EventConnection m_clickConnection;
  engine::EventConnection m_goldConnection;
  engine::EventConnection m_startedConnection;
  engine::EventConnection m_endedConnection;
};

}  // namespace game
