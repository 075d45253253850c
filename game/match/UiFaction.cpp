#include "game/match/UiFaction.h"

#include "engine/core/Engine.h"
#include "game/core/EditorDebug.h"
#include "game/match/Faction.h"

namespace game {

void UiFaction::Set(Faction* faction) {
  if (!faction) {
    Clear();
    return;
  }
  if (s_faction) {
    EditorDebug::Log("Faction Initialized exception");
    return;
  }
  s_faction = faction;
  // One shot: the holder empties with the scene that filled it.
  s_sceneUnloaded = engine::Engine::Get().SceneUnloaded().Connect([](const engine::Scene&) { Clear(); });
}

void UiFaction::Clear() {
  s_faction = nullptr;
  s_sceneUnloaded.Disconnect();
}

}  // namespace game
