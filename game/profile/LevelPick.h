#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/core/LevelConfiguration.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// One tile of the level roulette: it grows as it nears the strip's centre mark.
class LevelPick : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> caption;  // optional: the map's name under its picture
  engine::Ref<engine::RectTransform> centerRect;
  engine::Ref<engine::RectTransform> resizableRect;
  engine::Vec2 minSize{200.f, 200.f};
  engine::Vec2 maxSize{260.f, 260.f};
  float distanceDecrease = 400.f;  // canvas units from the mark at which a tile is smallest
  float posFix = 300.f;            // offset of the tile's measured x from its centre
  LevelConfiguration level;

  void Initialize(const LevelConfiguration& configuration, engine::Ref<engine::RectTransform> center,
                  const std::string& title);
  float Distance() const { return m_distance; }
  // After the strip moved this frame (its scroll lays the canvas out as it moves).
  void LateUpdate() override;

 private:
  float m_distance = 0.f;
};

}  // namespace game
