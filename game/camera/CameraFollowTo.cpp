/*
 * Records the offset to the player's controller root once, in Start, then reapplies it each
 * Update.
 */
#include "game/camera/CameraFollowTo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"

namespace game {

void CameraFollowTo::Start() {
  const Faction* faction = UiFaction::Get();
  engine::Transform* root = faction ? faction->ControllerRoot.Get() : nullptr;
  if (!root) {
    engine::Log::Error("CameraFollowTo found no controller root of the player faction", &GetGameObject());
    return;
  }
  // Must precede the offset below, since moving the parent moves this object too.
  if (engine::Transform* parent = GetTransform().Parent()) parent->SetPosition(root->Position());
  m_target = root;
  // Root at x 10 and camera at 4 store 6; when the root reaches 12, Update places the camera at 8.
  m_followDelta = root->Position() - GetTransform().Position();
}

void CameraFollowTo::Update() {
  if (engine::Transform* target = m_target.Get()) GetTransform().SetPosition(target->Position() - m_followDelta);
}

}  // namespace game
