#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {
class Transform;
}

namespace game {

// A flat circle or rectangle of the battlefield where a faction summons units.
// Its centre is its object's world position (height ignored). The marking is
// shown only while the player drags a card; every zone starts hidden.
class UnitSpawnZone : public engine::Component {
 public:
  enum class SpawnShape : int { Circle = 0, Rectangle = 1 };

  engine::Ref<engine::Transform> spriteRend;  // the marking's object, shown and hidden as a whole
  int selectionChanceForAI = 10;              // weight in the bot's random zone choice
  SpawnShape shape = SpawnShape::Circle;
  float radiusInUnit = 0.f;
  engine::Vec2 halfXZLengthInUnit{};  // (x, z) half extents of a rectangle unless autoSetFromScale
  bool autoSetFromScale = false;
  float autoScaleFactor = 1.f;

  SpawnShape Shape() const { return shape; }
  // Fixed when the zone wakes: a later rescale keeps the old extents.
  engine::Vec2 HalfXZSize() const { return m_halfXZSize; }
  float Radius() const { return radiusInUnit; }
  int SelectionChance() const { return selectionChanceForAI; }
  engine::Vec3 Center() const;

  // Shows or hides the marking object and the renderer on the zone's own object.
  void SetRendererActive(bool value);
  // World x within the zone's x extent, bounds included.
  bool IsPointXMatch(float x) const;

  void Awake() override;

 private:
  void FindOwnRenderer();

  engine::Ref<engine::Component> m_rend;
  engine::Vec2 m_halfXZSize{};
};

}  // namespace game
