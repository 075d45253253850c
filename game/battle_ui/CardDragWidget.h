#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/ui/PointerHandlers.h"
#include "game/battle_ui/CardDragGesture.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class Faction;
class UiUnitCardButton;

// What every card that is dragged out of the bar onto the field does the same
// way: a press on a card the player can pay for begins the drag; out of the
// bar the ghost and the zone marking show and the ghost follows the finger;
// back over the bar both hide and a release there spends nothing. The card kind decides what its ghost looks like, which zones it
// marks, how the spot under the finger is judged and what a release does.
class CardDragWidget : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
 public:
  static constexpr float kRayLength = 100.f;

  engine::Ref<UiUnitCardButton> cardButton;

  bool IsCardMoving() const { return m_drag.IsMoving(); }
  bool GhostShown() const;
  engine::Vec3 GhostPosition() const;

  void OnPointerDown(engine::PointerEventData& data) final;
  void OnBeginDrag(engine::PointerEventData& data) final;
  void OnDrag(engine::PointerEventData& data) final;
  void OnPointerUp(engine::PointerEventData& data) final;

  void Start() override;
  void OnDisable() override;

 protected:
  // The finger left the card bar: the ghost (made the first time and kept,
  // see SetGhostObject) and the card's zone marking show.
  virtual void ShowGhost(Faction* player) = 0;
  // Moves the ghost to the spot under the finger and judges it.
  virtual void JudgeSpot(engine::Vec2 screen) = 0;
  // Let go out of the bar, after the spot there was judged.
  virtual void Release() = 0;

  const CardDragGesture& Drag() const { return m_drag; }
  void HideGhost();
  void SetGhostObject(engine::GameObject& ghost) { m_ghostObject = ghost; }
  const engine::Ref<engine::GameObject>& GhostObject() const { return m_ghostObject; }
  // A ghost root in the ghosts' bin with the card's picture as its figure.
  engine::GameObject& MakeGhostFigure(const char* name, float size) const;
  // The ground under a screen point; false where the ray finds none.
  bool GroundUnder(engine::Vec2 screen, engine::Vec3& point) const;

 private:
  engine::Ref<engine::GameObject> m_ghostObject;
  engine::Ref<engine::Camera> mainCamera;
  CardDragGesture m_drag;
};

}  // namespace game
