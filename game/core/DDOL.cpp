/*
 * Forwards the component's own object to the engine's keep-alive call.
 */
#include "game/core/DDOL.h"

#include "engine/core/GameObject.h"

namespace game {

void DDOL::CustomDDOL() { engine::GameObject::DontDestroyOnLoad(GetGameObject()); }

}  // namespace game
