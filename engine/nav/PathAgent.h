#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {

class NavWorld;

// Follows navmesh paths to a destination, in the crowd of its avoidance group
// (AvoidanceAgent on the same object). The NavWorld moves it once per frame,
// after LateUpdate; it writes the object's x/z and keeps the object's height
// above the navmesh as it was when the agent joined.
//
// Searches are asynchronous: SearchPath (and a change of destination picked up
// by the automatic search) queues a request that the NavWorld serves within a
// per-frame budget, so a path may arrive a few frames later. Meanwhile
// PathPending() is true and ReachedEndOfPath() false; an agent that had a path
// keeps following it until the new one arrives.
class PathAgent : public Component {
 public:
  static constexpr float kUnset = std::numeric_limits<float>::infinity();

  Vec3 Destination() const { return m_destination; }
  // Changes the goal; the path follows at the next search (SearchPath, or the
  // automatic one while CanSearch).
  void SetDestination(Vec3 destination) { m_destination = destination; }
  bool HasDestination() const { return m_destination.x != kUnset; }
  // Queues a search to the current destination.
  void SearchPath();

  // True once the agent stands within EndReachedDistance of the end of its
  // current path (the destination, or the nearest reachable point to it).
  bool ReachedEndOfPath() const { return m_reachedEnd && !m_pending; }
  bool PathPending() const { return m_pending; }
  // The last search found no way from the agent to the destination.
  bool PathFailed() const { return m_failed; }

  float MaxSpeed() const { return m_maxSpeed; }
  void SetMaxSpeed(float speed);
  // A stopped agent keeps its path but stands (others may still push it).
  bool IsStopped() const { return m_stopped; }
  void SetStopped(bool stopped);
  // Without CanMove the agent plans but leaves its object where it is.
  bool CanMove() const { return m_canMove; }
  void SetCanMove(bool canMove);
  // Automatic re-search every RepathInterval seconds while the destination moves.
  bool CanSearch() const { return m_canSearch; }
  void SetCanSearch(bool canSearch) { m_canSearch = canSearch; }
  float RepathInterval() const { return m_repathInterval; }
  void SetRepathInterval(float seconds) { m_repathInterval = seconds > 0.f ? seconds : 0.f; }
  // Turns the object to face its velocity, at RotationSpeed degrees per second.
  bool EnableRotation() const { return m_enableRotation; }
  void SetEnableRotation(bool enable) { m_enableRotation = enable; }
  float RotationSpeed() const { return m_rotationSpeed; }
  void SetRotationSpeed(float degreesPerSecond) { m_rotationSpeed = degreesPerSecond; }
  float Radius() const { return m_radius; }
  void SetRadius(float radius);
  float Height() const { return m_height; }
  void SetHeight(float height);
  float EndReachedDistance() const { return m_endReachedDistance; }
  void SetEndReachedDistance(float distance) { m_endReachedDistance = distance; }
  float Acceleration() const { return m_acceleration; }
  void SetAcceleration(float acceleration);

  Vec3 Velocity() const { return m_velocity; }
  // Raised right before a search for this agent starts.
  Event<>& BeforeSearch() { return m_beforeSearch; }

  // Engine bookkeeping.
  void AvoidanceChanged();
  int WorldSlot() const { return m_slot; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  void ParamsChanged();

  Vec3 m_destination{kUnset, kUnset, kUnset};
  float m_maxSpeed = 5.f;
  float m_radius = 0.5f;
  float m_height = 2.f;
  float m_acceleration = 40.f;
  float m_repathInterval = 0.5f;
  float m_rotationSpeed = 360.f;
  float m_endReachedDistance = 0.2f;
  bool m_stopped = false;
  bool m_canMove = true;
  bool m_canSearch = true;
  bool m_enableRotation = true;

  // Kept by the NavWorld.
  bool m_reachedEnd = false;
  bool m_pending = false;
  bool m_failed = false;
  Vec3 m_velocity{};
  int m_slot = -1;
  Ref<NavWorld> m_world;
  Event<> m_beforeSearch;
};

}  // namespace engine
