/*
 * Turns pointer events on a card into a drag: a press begins it, moves show or hide the ghost
 * depending on whether the finger is over the card bar, and the release either cancels or goes on
 * to Release. The gesture's state is in m_drag, while the ghost's active flag records that the
 * finger is out on the field. Derived widgets build their ghost with MakeGhostFigure and must
 * register it through SetGhostObject, or the base can neither hide it nor report its position.
 */
#include "game/battle_ui/CardDragWidget.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/core/GlobalConstants.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/units/TrashBin.h"

namespace game {
namespace {

// The ground stands in for a catcher surface: the battlefield is flat.
constexpr engine::LayerMask kCatcherLayers = engine::LayerBit(GlobalConstants::layer_MainPlane) |
                                             engine::LayerBit(GlobalConstants::layer_SpawnVisualizationRaycast);

}  // namespace

void CardDragWidget::Start() { mainCamera = engine::Camera::Main(); }

void CardDragWidget::OnDisable() {
  // Without this, a widget switched off halfway through a drag would still count as moving.
  if (m_drag.IsMoving()) m_drag.End();
  HideGhost();
}

void CardDragWidget::OnPointerDown(engine::PointerEventData& data) {
  if (m_drag.IsMoving() || CardDragGesture::Refused(cardButton.Get()) || !cardButton->IsEnoughMoney()) return;
  m_drag.Begin(data);
}

void CardDragWidget::OnBeginDrag(engine::PointerEventData& data) { m_drag.KeepFromClick(data); }

void CardDragWidget::OnDrag(engine::PointerEventData& data) {
  if (CardDragGesture::Refused(cardButton.Get()) || !m_drag.Owns(data)) return;
  m_drag.Follow(data);
  Faction* player = UiFaction::Get();
  if (CardDragGesture::IsOverCardBar(data)) {
    // The hiding is done once, on the move that enters the bar; later moves over the bar find the
    // ghost hidden and skip it.
    if (GhostShown()) {
      HideGhost();
      if (player) SpawnZoneSystem::GetOrCreate().HideSpawnZone(*player);
    }
    return;
  }
  if (!GhostShown()) ShowGhost(player);
  JudgeSpot(data.position);
}

void CardDragWidget::OnPointerUp(engine::PointerEventData& data) {
  if (CardDragGesture::Refused(cardButton.Get()) || !m_drag.Owns(data)) return;
  m_drag.End();
  if (CardDragGesture::IsOverCardBar(data) || !GhostShown()) {
    HideGhost();  // taken back to the card bar, or never dragged out: nothing is spent
    return;
  }
  JudgeSpot(data.position);  // the verdict where the finger left the screen
  Release();
  HideGhost();
}

bool CardDragWidget::GhostShown() const {
  const engine::GameObject* ghost = m_ghostObject.Get();
  return ghost && ghost->ActiveSelf();
}

// The zero vector also stands for "no ghost yet", so ask GhostShown where the difference matters.
engine::Vec3 CardDragWidget::GhostPosition() const {
  const engine::GameObject* ghost = m_ghostObject.Get();
  return ghost ? ghost->GetTransform().Position() : engine::Vec3::Zero();
}

void CardDragWidget::HideGhost() {
  if (engine::GameObject* ghost = m_ghostObject.Get()) ghost->SetActive(false);
}

engine::GameObject& CardDragWidget::MakeGhostFigure(const char* name, float size) const {
  engine::GameObject& ghost = engine::GameObject::Create(name, &TrashBin::SpawnVisualizationModelsBin());
  // The picture sits on a child, so moving the returned root carries it along.
  engine::GameObject& figure = engine::GameObject::Create("Figure", &ghost.GetTransform());
  auto& sprite = figure.AddComponent<engine::SpriteRenderer>();
  if (const UiUnitCardButton* button = cardButton.Get()) sprite.SetSprite(button->unitLogoSprite);
  sprite.size = {size, size};
  sprite.sortingOrder = 50;
  return ghost;
}

// Writes point only on success, so a caller can preset the value it wants to keep on a miss.
bool CardDragWidget::GroundUnder(engine::Vec2 screen, engine::Vec3& point) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  // Falls back to a fresh lookup while Start has not run or once the cached camera is gone.
  const engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
  if (!world || !camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  engine::RaycastHit hit;
  if (!world->Raycast(ray.origin, ray.direction, hit, kRayLength, kCatcherLayers, engine::TriggerQuery::Ignore)) {
    return false;
  }
  point = hit.point;
  return true;
}

}  // namespace game
