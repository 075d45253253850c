#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The end of a battle as the player sees it until the result window comes:
// when the camera's closing glide asks for the end title, the panel shows who
// won and offers to play again (the same map) or to go to the menu.
class BattleEndPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // hidden until the end
  engine::Ref<engine::Text> title;

  static constexpr const char* WinText = "Victory!";
  static constexpr const char* LossText = "Defeat";

  void Show(bool isWin);
  bool Shown() const;
  void PlayAgain();
  void GoToMenu();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventConnection m_endTitle;
};

}  // namespace game
