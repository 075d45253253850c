#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Canvas;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UiIntContainer;

// A unit's world-space health bar: a level badge while unhurt, a side-coloured
// bar once hurt. Built from the settings' bar template (hpBoxTemplate); every
// reference is set by the template. Works headless: the controls are data.
class HealthContainerCanvasable : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;  // 0..1
  engine::Ref<UiIntContainer> level;
  engine::Ref<UiIntContainer> levelSingle;
  engine::Ref<engine::Image> levelImage;        // badge inside the bar group
  engine::Ref<engine::Image> levelSingleImage;  // badge shown alone
  engine::Ref<engine::Image> fillBarImage;
  engine::Ref<engine::Image> trackImage;   // behind the fill: the health already lost
  engine::Ref<engine::Text> healthFigure;  // the current health, on always-shown bars
  engine::Sprite redLevel, blueLevel, redFill, blueFill, redTrack, blueTrack;
  engine::Ref<engine::GameObject> levelIcon;  // the badge group
  engine::Ref<engine::GameObject> healthBar;  // the bar group
  // The bar's own canvas: switched off while neither group shows anything, so
  // the crowd's unhurt units cost no layout or drawing.
  engine::Ref<engine::Canvas> canvas;
  float fillDur = 1.f;
  bool needShowIcon = true;  // the badge group still alternates with the bar
  // Kings: the bar and its figure stay up at full health too.
  bool alwaysShowBar = false;

  // Every life: side sprites, fill time, the badge timer, the bar hidden.
  void Initialize(bool ourTeam);
  void SetLevel(int lvl);
  // Full health shows the badge, anything less the bar; the slider then moves
  // from where it stands to the ratio over fillDur (a new call takes over from
  // the one still moving); `timer` is not used.
  void SetValue(float currentHpInPercent, float timer = 0.f);
  void HideBar();
  void ShowBar();
  void SetAlwaysShown(bool shown);
  void SetFigure(float currentHealth);
  void OnEnable() override;

  float SliderValue() const;

 private:
  engine::Routine HideLevelIconLater(float seconds);
  engine::Routine Fill(float target);
  void ShowCanvasWhileItShows();
  engine::RoutineHandle m_iconTimer;
  engine::RoutineHandle m_fill;
  float m_iconHideAfter = -1.f;  // a pending badge timer that could not start yet
  void SetSliderValue(float value);
  static void SetShown(engine::GameObject* object, bool shown);
  static void SetShown(const engine::Ref<engine::Image>& image, bool shown);
};

}  // namespace game
