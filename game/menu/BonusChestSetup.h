#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "game/core/LazySingleton.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class EffectHandler;

// The menu's bonus chest: its progress, the cards won in the last battle
// flying into it, and the button that opens it when full.
class BonusChestSetup : public LazySingleton<BonusChestSetup> {
 public:
  static constexpr float FillDelay = 2.f;
  static constexpr float FillSeconds = 0.5f;
  static constexpr float FlightGap = 0.2f;

  // Positions of a card flight, anchored at the centre of cardParent (canvas units).
  engine::Vec2 cardStartPosition{};
  engine::Vec2 cardCenterPosition{};
  engine::Vec2 cardChestPosition{};
  engine::Ref<engine::GameObject> cardParent;
  std::function<engine::GameObject&(engine::GameObject& parent)> cardAnim;
  engine::Ref<engine::Text> amount;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Button> openButton;
  engine::Ref<engine::GameObject> effect;
  int tutorialChestAmount = 10;

  static void EnqueueCardToAddToChest(int amount);
  static void SetQueueToAdd(int value);
  static int ChestQueueToAdd();
  static int ChestMaxCards();
  static int ChestCurrentCards();
  static int ChestDefaultValue();

  void UpdateValue();
  void DefaultInitialization() { UpdateValue(); }
  void CardsPrizeInitialization() { CardPrize(); }
  void OpenChest();
  void SetChestInteractivity(bool to);

  // What the widget shows now (tests read it as the player would).
  int ShownCurrent() const { return m_shownCurrent; }
  int FlightsStarted() const { return m_flights; }
  bool CanOpen() const;

  void Start() override;
  void OnDestroy() override;

 private:
  int CurrentForDisplay() const;
  void Show(int current, int max, float fraction);
  void CardPrize();
  engine::Routine CardPrizeRoutine();
  engine::Routine FillUpdate();
  engine::Routine CardFlight();
  bool ChestOnTheRight() const;

  engine::Ref<EffectHandler> effectHandler;
  engine::EventConnection m_panelClosed;
  int m_shownCurrent = 0;
  int m_flights = 0;
};

}  // namespace game
