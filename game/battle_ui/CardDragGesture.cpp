#include "game/battle_ui/CardDragGesture.h"

#include "engine/core/GameObject.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/core/GlobalConstants.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/SpawnZoneSystem.h"

namespace game {

bool CardDragGesture::Refused(const UiUnitCardButton* button) { return !button || button->UsageManuallyBlocked(); }

bool CardDragGesture::IsOverCardBar(const engine::PointerEventData& data) {
  const engine::GameObject* under = data.pointerCurrentRaycast.Get();
  return under && under->CompareTag(GlobalConstants::tag_UnitCard);
}

void CardDragGesture::Begin(const engine::PointerEventData& data) {
  isCardMoving = true;
  m_pointerId = data.pointerId;
  cachedPointerPosition = data.position;
}

// Coming back to the card takes it back rather than quick-summoning.
void CardDragGesture::KeepFromClick(engine::PointerEventData& data) const {
  if (Owns(data)) data.eligibleForClick = false;
}

void CardDragGesture::End() {
  isCardMoving = false;
  // Never made anew here: this also runs while the scene is taken down.
  SpawnZoneSystem* zones = SpawnZoneSystem::Instance();
  if (Faction* player = UiFaction::Get(); zones && player) zones->HideSpawnZone(*player);
}

}  // namespace game
