/*
 * Runs the two drags that edit the formation: a new card carried from the strip, and a placed unit
 * picked up by holding a finger on it. Both go through OnBeginDragCard, OnDragCard and
 * OnEndDragCard and share the current card, model and mode, which FinishDrag clears before it
 * refreshes the screens and saves. m_draggingUnit tells the two apart. A new card has been paid
 * for by its strip view when the drag began, so a failed placement must refund it; a move costs
 * nothing unless the unit is binned, which returns its price.
 */
#include "game/menu/UiFormationBuildSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Finger.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/GlobalConstants.h"
#include "game/core/SettingsLoader.h"
#include "game/menu/DraggingImage.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/menu/SelectCardWindow.h"
#include "game/menu/SpawnedUnit.h"
#include "game/menu/UIFormationBuildGoldChecker.h"
#include "game/menu/UIFormationBuilderCardsGetter.h"
#include "game/menu/UiAvailableCard.h"
#include "game/menu/UiCollectionCard.h"
#include "game/menu/UiPlayerCards.h"
#include "game/spawning/ModelSpawnChecker.h"

namespace game {
namespace {

// Raises the ghost by 0.01 above the hit point. Placed and moved units take over the ghost's
// position, and since each position starts from a fresh hit, the lift does not add up over several
// moves.
constexpr engine::Vec3 kLift{0.f, 0.01f, 0.f};

FormationBuildSpawner* Spawner() {
  // Yields null when the settings hold no spawner of this type; callers then go on without a model
  // and refund the card.
  return dynamic_cast<FormationBuildSpawner*>(SettingsLoader::GetSettings().Global.FormationBuildSpawner.Get());
}

void RefreshScreens(const UnitCardPtr& card) {
  if (UIFormationBuilderCardsGetter* getter = UIFormationBuilderCardsGetter::Instance()) {
    if (UiAvailableCard* view = getter->GetCard(card)) view->UpdateCard(false, false);
  }
  if (UiPlayerCards* deck = UiPlayerCards::Instance()) deck->UpdateCards();
}

void CloseCardWindow() {
  if (SelectCardWindow* window = SelectCardWindow::Instance()) window->CloseScreen();
}

}  // namespace

void UiFormationBuildSystem::OverrideableCreate() {
  // Only an empty mask gets the default, so a mask set beforehand is kept.
  if (!spawnPlaneLayer) spawnPlaneLayer = engine::LayerBit(GlobalConstants::layer_SpawnVisualizationRaycast);
  if (!unitFaction1Layer) unitFaction1Layer = engine::LayerBit(GlobalConstants::layer_Faction1);
}

void UiFormationBuildSystem::OnEnable() {
  engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) return;
  m_fingerDown = input->FingerDown().Connect([this](engine::Finger& finger) { OnFingerDown(finger); });
  m_fingerUp = input->FingerUp().Connect([this](engine::Finger& finger) { OnFingerUp(finger); });
}

void UiFormationBuildSystem::OnDisable() {
  m_fingerDown.Disconnect();
  m_fingerUp.Disconnect();
  // The release will no longer be heard, and a hold left set would make OnFingerDown ignore later
  // presses.
  m_fingerHeld = false;
}

engine::Camera* UiFormationBuildSystem::MainCamera() { return engine::Camera::Main(); }

ModelSpawnChecker* UiFormationBuildSystem::CurrentModel() const { return m_currentModel.Get(); }

void UiFormationBuildSystem::RefundCost(const UnitCardPtr& card) {
  if (UIFormationBuildGoldChecker* budget = UIFormationBuildGoldChecker::Instance(); budget && card) {
    budget->Add(card->Cost(), true);
  }
}

void UiFormationBuildSystem::ShowDragHelpers(bool shown) {
  if (engine::GameObject* plane = spawnPlane.Get()) plane->SetActive(shown);
  if (engine::GameObject* bin = unitBin.Get()) bin->SetActive(shown);
  // These objects are shown exactly when the drag helpers are not.
  for (const engine::Ref<engine::GameObject>& hint : hiddenDuringDrag) {
    if (engine::GameObject* object = hint.Get()) object->SetActive(!shown);
  }
}

void UiFormationBuildSystem::OnBeginDragCard(const UnitCardPtr& card, engine::Vec2 screenPosition) {
  if (!card) return;
  m_currentUnitCard = card;
  FormationBuildSpawner* spawner = Spawner();
  m_currentModel = spawner ? spawner->GetModel(card) : nullptr;
  if (DraggingImage* image = draggingImage.Get()) image->Show(UiCollectionCard::Picture(*card, false), screenPosition);
  ShowDragHelpers(true);
  // Each drag starts as a card picture; the first OnDragCard over the spawn plane switches to the
  // model. Gold is not touched here, because this also starts the move of a unit already paid for.
  m_currentDragMode = CardMode::Card;
  CloseCardWindow();
}

void UiFormationBuildSystem::SwitchMode() {
  // Flips the mode, so callers check the current one first; an unneeded call would show the wrong
  // one of picture and model.
  m_currentDragMode = m_currentDragMode == CardMode::Card ? CardMode::Unit : CardMode::Card;
  const bool unitMode = m_currentDragMode == CardMode::Unit;
  if (DraggingImage* image = draggingImage.Get()) {
    if (unitMode) {
      image->Hide();
    } else {
      image->GetGameObject().SetActive(true);
    }
  }
  if (ModelSpawnChecker* model = m_currentModel.Get()) {
    if (unitMode) {
      model->Show();
    } else {
      model->Hide();
    }
  }
}

bool UiFormationBuildSystem::OverInterface(engine::Vec2 screen) const {
  const engine::UiEventSystem* events = engine::UiEventSystem::Find();
  return events && const_cast<engine::UiEventSystem*>(events)->IsPointerOverUi(screen);
}

bool UiFormationBuildSystem::RaycastSpawnPlane(engine::Vec2 screen, engine::Vec3& point) const {
  engine::Camera* camera = MainCamera();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  if (!camera || !physics) return false;
  // A ghost under a control would be hidden by it: over the interface the drag shows the card.
  if (OverInterface(screen)) return false;
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  engine::RaycastHit hit;
  // Trigger colliders count as hits, so the spawn plane may be a trigger.
  if (!physics->Raycast(ray.origin, ray.direction, hit, RayLength, spawnPlaneLayer, engine::TriggerQuery::Collide)) {
    return false;
  }
  point = hit.point;
  return true;
}

void UiFormationBuildSystem::OnDragCard(engine::Vec2 screenPosition) {
  if (!m_currentUnitCard) return;
  engine::Vec3 point;
  if (RaycastSpawnPlane(screenPosition, point)) {
    if (m_currentDragMode == CardMode::Card) SwitchMode();
    if (ModelSpawnChecker* model = m_currentModel.Get()) {
      model->GetTransform().SetPosition(point + kLift);
      // The check follows the move, so that it judges the new position; the result is read through
      // CanSpawn when the drag ends.
      model->CheckSpawnPossibility();
    }
    return;
  }
  if (m_currentDragMode == CardMode::Unit) SwitchMode();
  if (DraggingImage* image = draggingImage.Get()) image->MoveTo(screenPosition);
}

void UiFormationBuildSystem::OnEndDragCard(engine::Vec2 screenPosition) {
  if (!m_currentUnitCard) return;
  // A copy is needed because FinishDrag clears m_currentUnitCard before it refreshes the card's
  // view.
  const UnitCardPtr card = m_currentUnitCard;
  if (m_draggingUnit) {
    EndMove(screenPosition);
  } else {
    EndNewCard(screenPosition);
  }
  FinishDrag(card);
}

void UiFormationBuildSystem::EndNewCard(engine::Vec2 screenPosition) {
  (void)screenPosition;
  ModelSpawnChecker* model = m_currentModel.Get();
  if (m_currentDragMode == CardMode::Unit && model) {
    FormationBuildSpawner* spawner = Spawner();
    // A blocked position or a missing spawner gives no unit, which leads to the refund below.
    SpawnedUnit* unit = model->CanSpawn() && spawner ? spawner->SpawnUnitByModel(*model, m_currentUnitCard) : nullptr;
    if (unit) {
      unit->GetGameObject().SetActive(true);
      if (UiPlayerCards* deck = UiPlayerCards::Instance()) deck->AddSpawnedUnit(*unit);
      engine::Log::Info("Formation: placed a " + m_currentUnitCard->unitNameKey);
    } else {
      RefundCost(m_currentUnitCard);
    }
    model->Hide();
    return;
  }
  // Reached when the finger is released off the spawn plane, or when there was no model to place.
  if (DraggingImage* image = draggingImage.Get()) image->Hide();
  RefundCost(m_currentUnitCard);
}

void UiFormationBuildSystem::EndMove(engine::Vec2 screenPosition) {
  SpawnedUnit* unit = m_draggingUnit.Get();
  ModelSpawnChecker* model = m_currentModel.Get();
  if (m_currentDragMode == CardMode::Unit && model) {
    // On a blocked position the unit keeps its old place, since BeginMove only hid it.
    if (unit && model->CanSpawn()) unit->GetTransform().SetPosition(model->GetTransform().Position());
    model->Hide();
  } else {
    if (DraggingImage* image = draggingImage.Get()) image->Hide();
    if (unit && OverBin(screenPosition)) {
      DeleteUnit(*unit);
      CloseCardWindow();
      // Keeps the lines below from showing a unit that has just been handed back to the spawner.
      unit = nullptr;
    }
  }
  if (unit) unit->GetGameObject().SetActive(true);
  m_draggingUnit = nullptr;
}

void UiFormationBuildSystem::FinishDrag(const UnitCardPtr& card) {
  ShowDragHelpers(false);
  m_currentUnitCard = nullptr;
  m_currentModel = nullptr;
  m_currentDragMode = CardMode::Card;
  // Comes after EndNewCard or EndMove has updated deck and budget, so the strip view recounts its
  // copies and affordability from the final state.
  RefreshScreens(card);
  if (const UiPlayerCards* deck = UiPlayerCards::Instance()) deck->SaveCurrentFormation();
}

bool UiFormationBuildSystem::OverBin(engine::Vec2 screen) {
  engine::UiEventSystem* events = engine::UiEventSystem::Find();
  if (!events) return false;
  events->RaycastAll(screen, m_graphicRaycastResults);
  for (const engine::RaycastResult& hit : m_graphicRaycastResults) {
    // Walks up the parents, so that hitting a child graphic of the bin panel counts as hitting the
    // bin.
    for (engine::GameObject* o = hit.gameObject; o;) {
      if (o->CompareTag(GlobalConstants::tag_UiBinPanel)) return true;
      engine::Transform* parent = o->GetTransform().Parent();
      o = parent ? &parent->GetGameObject() : nullptr;
    }
  }
  return false;
}

void UiFormationBuildSystem::DeleteUnit(SpawnedUnit& unit) {
  // The card is copied before the unit is returned, because the refund and the refresh still need
  // it afterwards.
  const UnitCardPtr card = unit.UnitCard();
  if (UiPlayerCards* deck = UiPlayerCards::Instance()) deck->RemoveSpawnedUnit(unit);
  FormationBuildSpawner::ReturnUnit(unit);
  m_draggingUnit = nullptr;
  RefundCost(card);
  RefreshScreens(card);
  if (const UiPlayerCards* deck = UiPlayerCards::Instance()) deck->SaveCurrentFormation();
}

void UiFormationBuildSystem::OnFingerDown(engine::Finger& finger) {
  // One finger at a time: a second press is ignored while another is held or a drag is running.
  if (m_fingerHeld || Dragging()) return;
  if (finger.startedOverGui || OverInterface(finger.screenPosition)) return;
  engine::Camera* camera = MainCamera();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  if (!camera || !physics) return;
  const engine::Ray ray = camera->ScreenPointToRay(finger.screenPosition);
  engine::RaycastHit hit;
  if (!physics->Raycast(ray.origin, ray.direction, hit, RayLength, unitFaction1Layer, engine::TriggerQuery::Collide)) {
    return;
  }
  SpawnedUnit* unit = hit.collider ? hit.collider->GetGameObject().GetComponentInParent<SpawnedUnit>() : nullptr;
  if (!unit) return;
  // The press only marks the unit. Update turns it into a move once it is held long enough, and
  // OnFingerUp treats it as a tap otherwise.
  m_targetedUnit = unit;
  m_finger = finger.index;
  m_fingerHeld = true;
}

// Every frame while the finger is held: the hold that turns a tap into a move
// needs no movement to be noticed.
void UiFormationBuildSystem::Update() {
  if (!m_fingerHeld) return;
  engine::InputSystem* input = engine::InputSystem::Find();
  engine::Finger* finger = input ? input->FindFinger(m_finger) : nullptr;
  // The frame of the release is left to OnFingerUp, which ends the gesture.
  if (!finger || finger->up) return;
  // Only moves of placed units are driven from here; a new card gets its OnDragCard calls from the
  // strip view.
  if (m_draggingUnit) {
    OnDragCard(finger->screenPosition);
    return;
  }
  if (m_targetedUnit && finger->age > HoldToMoveSeconds) BeginMove(finger->screenPosition);
}

void UiFormationBuildSystem::BeginMove(engine::Vec2 screen) {
  SpawnedUnit* unit = m_targetedUnit.Get();
  // Clearing the target makes sure that the release after a move is not also taken as a tap.
  m_targetedUnit = nullptr;
  if (!unit) return;
  if (SelectCardWindow* window = SelectCardWindow::Instance()) window->DeselectActive();
  OnBeginDragCard(unit->UnitCard(), screen);
  // Set after OnBeginDragCard, and it sends OnEndDragCard to EndMove instead of EndNewCard.
  m_draggingUnit = unit;
  unit->GetGameObject().SetActive(false);
}

void UiFormationBuildSystem::OnFingerUp(engine::Finger& finger) {
  if (!m_fingerHeld || finger.index != m_finger) return;
  m_fingerHeld = false;
  if (m_draggingUnit) {
    // Brings mode and ghost up to the release point first, since the finger may have moved since
    // the last Update.
    OnDragCard(finger.screenPosition);
    OnEndDragCard(finger.screenPosition);
  }
  SpawnedUnit* tapped = m_targetedUnit.Get();
  m_targetedUnit = nullptr;
  // Still set only if the hold never became a move, so this is a tap and opens the unit's card
  // window.
  if (tapped) {
    if (SelectCardWindow* window = SelectCardWindow::Instance()) window->OpenScreenFromSpawnedUnit(tapped->UnitCard(), *tapped);
  }
}

}  // namespace game
