#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LazySingleton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class InfiniteScroll;
class ScrollRect;
class ScrollSnap;
}  // namespace engine

namespace game {

class LevelPickCreator;

// The level roulette behind Play: fades in, flings the endless strip of level
// tiles to the left for `duration` seconds, lets it slow down, snaps it to a
// tile, fades to black and loads that tile's battle, remembered as "LastLevel".
// It runs once per window.
class LevelPickingWindow : public LazySingleton<LevelPickingWindow> {
 public:
  static constexpr std::string_view LastLevelSave = "LastLevel";
  static constexpr float Damping = 1000.f;
  static constexpr float FadeSeconds = 0.5f;
  static constexpr float FlingAfterSeconds = 0.3f;
  static constexpr float SettleSeconds = 1.f;

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::CanvasGroup> hideCanvasGroup;
  engine::Ref<engine::InfiniteScroll> infiniteScroll;
  engine::Ref<LevelPickCreator> levelPicks;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::ScrollSnap> scrollSnap;
  float speed = 10.f;
  float duration = 2.f;
  float slowDownTime = 3.f;

  // Raised with the scene name just before it loads.
  engine::Event<const std::string&> LevelChosen;

  void Show();
  void LoadLevel(int index) { m_levelToGo = index; }
  bool Started() const { return m_started; }
  int LevelToGo() const { return m_levelToGo; }

 private:
  engine::Routine ShowSequence();
  engine::Routine Fling();
  engine::Routine Hide();
  std::string ChosenScene();

  bool m_started = false;
  bool m_shown = false;
  int m_levelToGo = -1;
  engine::EventConnection m_snapEnded;
};

}  // namespace game
