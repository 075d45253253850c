/*
 * Decides whether a finger on a strip card scrolls the strip or carries the card to the field.
 * OnBeginDrag leaves the choice open or settles on scrolling at once, OnDrag settles it when the
 * finger has moved far enough, and later events go to the scroll rect or to UiFormationBuildSystem
 * until OnEndDrag resets the state. RefreshUsed supplies what the choice rests on, from the deck,
 * the budget and the count that the base class's SetupLevel computed.
 */
#include "game/menu/UiAvailableCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameSettings.h"
#include "game/core/SettingsLoader.h"
#include "game/menu/UIFormationBuildGoldChecker.h"
#include "game/menu/UiFormationBuildSystem.h"
#include "game/menu/UiPlayerCards.h"

namespace game {
namespace {

constexpr engine::Color kPlaceable = engine::Color::White();
constexpr engine::Color kGreyed{0.45f, 0.45f, 0.48f, 1.f};
constexpr float kDegrees = 57.2957795f;

bool BudgetCovers(int price) {
  const UIFormationBuildGoldChecker* budget = UIFormationBuildGoldChecker::Instance();
  // With no budget in the scene nothing is affordable, so no card can be placed.
  return budget && budget->EnoughGold(price);
}

}  // namespace

void UiAvailableCard::OverrideStart() {
  RefreshUsed();
  SetButtonLocked(cardData && cardData->IsUnlocked());
  Scroll();
  settings = SettingsLoader::GetSettings();
}

void UiAvailableCard::UpdateCardOverride() {
  RefreshUsed();
  // Runs after RefreshUsed so that the locked look has the last word on the card's colours.
  SetButtonLocked(cardData && cardData->IsUnlocked());
}

void UiAvailableCard::RefreshUsed() {
  if (!cardData) return;
  const UiPlayerCards* deck = UiPlayerCards::Instance();
  // Unlike currentCardCount, this leaves out a copy that is being dragged: with 3 owned and 2 used
  // it is 1, while currentCardCount is already 0 during the drag.
  unusedCard = cardData->amount - (deck ? deck->GetUsedCardAmount(cardData) : 0);
  m_placeable = cardData->IsUnlocked() && BudgetCovers(cardData->Cost()) && currentCardCount > 0;
  SetupLogo(!m_placeable);
  if (engine::Image* face = cardFace.Get()) face->color = m_placeable ? kPlaceable : kGreyed;
  if (engine::Button* button = additionalButton.Get()) button->SetInteractable(m_placeable);
}

void UiAvailableCard::SetButtonLocked(bool isUnlocked) {
  for (engine::GameObject* part : {levelGo.Get(), priceGo.Get(), countOfCardsGO.Get()}) {
    if (part) part->SetActive(isUnlocked);
  }
  if (engine::Button* button = cardButton.Get()) button->SetInteractable(isUnlocked);
  if (!isUnlocked) {
    SetupLogo(true);
    if (engine::Image* face = cardFace.Get()) face->color = kGreyed;
  }
  if (engine::GameObject* blocker = blackBlocker.Get()) blocker->SetActive(!isUnlocked);
}

void UiAvailableCard::SetCardUsed(bool foundInDeck) {
  used = foundInDeck;
  if (cardData && !cardData->IsUnlocked()) {
    if (engine::GameObject* checked = checkedCard.Get()) checked->SetActive(foundInDeck);
  }
}

void UiAvailableCard::OverrideAdditional() {
  UiPlayerCards* deck = UiPlayerCards::Instance();
  if (!deck || !cardData) return;
  // Works as a toggle on the hand: the flag last given to SetCardUsed picks removing or adding.
  if (used) {
    deck->RemoveCardFromHand(cardData);
  } else {
    deck->TryAddCard(cardData);
  }
}

engine::ScrollRect* UiAvailableCard::Scroll() {
  if (!scrollRect) scrollRect = GetGameObject().GetComponentInParent<engine::ScrollRect>();
  return scrollRect.Get();
}

engine::Vec2 UiAvailableCard::CanvasMovement(const engine::PointerEventData& data) const {
  const engine::Vec2 moved = data.position - data.pressPosition;
  const engine::Canvas* canvas = GetGameObject().GetComponentInParent<engine::Canvas>();
  // Pixels are divided by the canvas scale, so 300 pixels at scale 2 count as 150 units; a missing
  // or zero scale counts as 1.
  const float pixelsPerUnit = canvas && canvas->ScaleFactor() > 0.f ? canvas->ScaleFactor() : 1.f;
  return {moved.x / pixelsPerUnit, moved.y / pixelsPerUnit};
}

bool UiAvailableCard::IsCardDragging(engine::Vec2 movingVector) const {
  const float length = std::sqrt(movingVector.x * movingVector.x + movingVector.y * movingVector.y);
  if (length <= 0.f) return false;
  // The angle from straight up is the arc cosine of y / length, clamped because rounding could
  // push it outside the valid range. With the 45 degree fallback, (30, 40) gives about 37 and
  // drags the card, while (40, 30) gives about 53 and scrolls.
  const float angle = std::acos(std::clamp(movingVector.y / length, -1.f, 1.f)) * kDegrees;
  const float limit = settings ? settings->UI.DragCardOrScrollingAngle : 45.f;
  return angle < limit;
}

void UiAvailableCard::StartScrolling(engine::PointerEventData& data) {
  currentDrugState = DragState::Scrolling;
  if (engine::ScrollRect* scroll = Scroll()) scroll->OnBeginDrag(data);
}

void UiAvailableCard::StartCardDrag(engine::PointerEventData& data) {
  currentDrugState = DragState::CardDragging;
  if (UiFormationBuildSystem* build = UiFormationBuildSystem::Instance()) build->OnBeginDragCard(cardData, data.position);
  // Counts the dragged copy as gone although the deck does not hold it yet. The build system's
  // refresh at the end of the drag recounts without this correction.
  UpdateCard(false, true);
  // The price is paid at the start of the drag; UiFormationBuildSystem gives it back if no unit
  // gets placed.
  if (UIFormationBuildGoldChecker* budget = UIFormationBuildGoldChecker::Instance()) budget->Spend(cardData->Cost(), true);
}

void UiAvailableCard::OnBeginDrag(engine::PointerEventData& data) {
  if (!Scroll()) return;
  currentDrugState = DragState::UndefinedAction;
  // The budget is asked again here because m_placeable dates from the last refresh, and gold may
  // have been spent on another card since.
  if (!cardData || unusedCard <= 0 || !m_placeable || !BudgetCovers(cardData->Cost())) StartScrolling(data);
}

void UiAvailableCard::OnDrag(engine::PointerEventData& data) {
  engine::ScrollRect* scroll = Scroll();
  if (!scroll) return;
  switch (currentDrugState) {
    case DragState::UndefinedAction: {
      const engine::Vec2 moved = CanvasMovement(data);
      const float threshold = settings ? settings->UI.DragCardOrScrollingTreshold : 10000.f;
      // The threshold is compared with the squared distance: the fallback 10000 means 100 units,
      // so (60, 80) is still undecided.
      if (moved.x * moved.x + moved.y * moved.y <= threshold) return;
      if (IsCardDragging(moved)) {
        StartCardDrag(data);
      } else {
        StartScrolling(data);
      }
      return;
    }
    case DragState::CardDragging:
      if (UiFormationBuildSystem* build = UiFormationBuildSystem::Instance()) build->OnDragCard(data.position);
      return;
    case DragState::Scrolling:
      scroll->OnDrag(data);
      return;
  }
}

void UiAvailableCard::OnEndDrag(engine::PointerEventData& data) {
  engine::ScrollRect* scroll = Scroll();
  if (!scroll) return;
  if (currentDrugState == DragState::Scrolling) scroll->OnEndDrag(data);
  if (currentDrugState == DragState::CardDragging) {
    if (UiFormationBuildSystem* build = UiFormationBuildSystem::Instance()) build->OnEndDragCard(data.position);
  }
  // A release before the threshold reaches this line without telling anyone, since neither gesture
  // had begun.
  currentDrugState = DragState::UndefinedAction;
}

}  // namespace game
