/*
 * Holds both title events as function-local statics, created on first use and shared by all
 * callers.
 */
#include "game/camera/BattleTitles.h"

namespace game {

engine::Event<>& BattleTitles::StartTitleRequested() {
  static engine::Event<> requested;
  return requested;
}

engine::Event<bool>& BattleTitles::EndTitleRequested() {
  static engine::Event<bool> requested;
  return requested;
}

}  // namespace game
