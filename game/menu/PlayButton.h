#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class LevelPickingWindow;

// The menu's Play: opens the level roulette, and is usable only while the
// formation holds a unit. While it is not, a second button over it says why.
class PlayButton : public engine::Component {
 public:
  engine::Ref<LevelPickingWindow> levelPicking;
  engine::Ref<engine::Button> notifyButton;
  engine::Ref<engine::Button> button;
  // Whether the formation holds a unit. Unset: the deck screen's live card
  // list, else the saved formation.
  std::function<bool()> checkCards;

  void Start() override;
  // Call when the formation may have changed (leaving the deck screen).
  void UpdateStatus();
  // UpdateStatus on every raise of `formationMayHaveChanged`, for as long as the button lives.
  void UpdateOn(engine::Event<>& formationMayHaveChanged);
  void UpdateButtonStatus(bool status);
  void Notify();
  void Play();
  bool CheckCards() const;

 private:
  engine::EventConnection m_play;
  engine::EventConnection m_notify;
  std::vector<engine::EventConnection> m_updateOn;
};

}  // namespace game
