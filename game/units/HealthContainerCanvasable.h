#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// A unit's world-space health bar: a level badge while unhurt, a side-coloured
// bar once hurt. Built from the settings' bar template (hpBoxTemplate).
class HealthContainerCanvasable : public engine::Component {
 public:
  engine::Ref<engine::GameObject> levelIcon;         // the badge group
  engine::Ref<engine::GameObject> healthBar;         // the bar group
  engine::Ref<engine::GameObject> levelImage;        // badge inside the bar group
  engine::Ref<engine::GameObject> levelSingleImage;  // badge shown alone
  float fillDur = 1.f;
  bool needShowIcon = true;  // the badge group still alternates with the bar

  // Every life: side sprites, fill time, the badge timer, the bar hidden.
  void Initialize(bool ourTeam);
  void SetLevel(int lvl);
  // Full health shows the badge, anything less the bar; the slider then moves
  // to the ratio over fillDur. `timer` is not used.
  void SetValue(float currentHpInPercent, float timer = 0.f);
  void HideBar();
  void ShowBar();

  float SliderValue() const { return m_sliderValue; }
  int ShownLevel() const { return m_level; }
  bool ShowsOurTeam() const { return m_ourTeam; }

 private:
  engine::Routine HideLevelIconLater(float seconds);
  engine::Routine Fill(float target);
  void SetSliderValue(float value) { m_sliderValue = value; }
  static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

  float m_sliderValue = 0.f;
  int m_level = 0;
  bool m_ourTeam = false;
};

}  // namespace game
