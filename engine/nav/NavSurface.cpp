/*
 * Offers a walkable rectangle to the NavWorld while enabled. Adding, removing or resizing it just
 * marks the navmesh dirty, so several changes share one later rebuild.
 */
#include "engine/nav/NavSurface.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavWorld.h"

namespace engine {

void NavSurface::SetSize(Vec2 size) {
  m_size = size;
  if (NavWorld* world = NavWorld::Find(); world && IsActiveAndEnabled()) world->MarkNavMeshDirty();
}

void NavSurface::OnEnable() {
  if (NavWorld* world = NavWorld::Find()) {
    world->AddSurface(*this);
  } else {
    NavWorld::ReportMissing(GetGameObject());
  }
}

void NavSurface::OnDisable() {
  if (NavWorld* world = NavWorld::Find()) world->RemoveSurface(*this);
}

}  // namespace engine
