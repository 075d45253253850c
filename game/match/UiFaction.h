#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/match/Faction.h"

namespace game {

class Faction;

// The player's faction as the interface sees it, filled once per scene by the
// battle or menu setup. While it holds a live faction, setting another is
// refused (reported through the editor-only log) and the first is kept; it
// empties when the scene is unloaded.
class UiFaction {
 public:
  static Faction* Get() { return s_faction.Get(); }
  // Set(nullptr) empties the holder at once (hosts and tests that end a battle by hand).
  static void Set(Faction* faction);
  static void Clear();

 private:
  static inline engine::Ref<Faction> s_faction;
  static inline engine::EventConnection s_sceneUnloaded;
};

}  // namespace game
