#pragma once
#include "engine/core/Event.h"

namespace game {

// Where the battle camera asks for the start and end titles. The battle result
// window listens while it lives (hold the EventConnection); with no window in
// the scene the requests simply go unheard.
class BattleTitles {
 public:
  static engine::Event<>& StartTitleRequested();
  static engine::Event<bool>& EndTitleRequested();  // isWin: the player won

  static void ShowStartTitle() { StartTitleRequested().Raise(); }
  static void ShowEndTitle(bool isWin) { EndTitleRequested().Raise(isWin); }
};

}  // namespace game
