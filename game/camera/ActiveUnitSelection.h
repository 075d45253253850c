#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The marker under the placed formation unit whose card window is open, with a
// delete button beside it. The marker is this component's object: shown by
// Initialize, hidden by Hide.
class ActiveUnitSelection : public engine::Component {
 public:
  // A model this high gets scale 1; taller and shorter models scale with it.
  static constexpr float kHeightAtScaleOne = 1.8f;

  engine::Ref<engine::GameObject> clearButton;  // gets the KillButton when the marker first runs
  float minSize = 1.3f;

  // The formation editor and the card window are later screens: they listen
  // here while they live instead of being called by name.
  engine::Event<engine::Component&> DeleteUnitRequested;  // the formation editor's DeleteUnit(unit)
  engine::Event<> CloseCardWindowRequested;               // the card window's CloseScreen()

  // Marks `unit` (a placed formation unit). `modelHeight` is the height of its
  // card's placement model; the marker scales to max(height / 1.8, minSize).
  void Initialize(engine::Component& unit, float modelHeight);
  void Hide();
  // The delete button: removes the marked unit if it still stands, then closes the card window.
  void KillButton();
  // The marked unit, null when none or when it was destroyed or returned to its pool.
  engine::Component* ActiveUnit() const;

  void Start() override;

 private:
  engine::Ref<engine::Component> m_activeUnit;
  engine::EventConnection m_killPressed;
};

}  // namespace game
