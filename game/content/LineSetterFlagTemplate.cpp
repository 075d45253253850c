/*
 * Builds the flag that marks a line on the field: an upright sprite with a flat ring on the ground
 * at its foot. The sprite is drawn in code and cached under a fixed key, so further flags reuse
 * the picture. Registration only ties the builder to its path.
 */
#include "game/content/LineSetterFlagTemplate.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ArtCache.h"
#include "engine/render/GroundShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorCanvas.h"

namespace game {
namespace {

constexpr engine::Color kPole{0.25f, 0.18f, 0.12f, 1.f};
constexpr engine::Color kCloth{0.2f, 0.5f, 1.f, 1.f};
constexpr engine::Color kClothEdge{0.08f, 0.2f, 0.5f, 1.f};
constexpr engine::Color kFootRing{1.f, 1.f, 1.f, 0.7f};

// 64 x 128 pixels, foot at the bottom centre; a metre and a quarter tall.
engine::Sprite FlagSprite() {
  engine::ArtFormat format;
  format.width = 64;
  format.height = 128;
  // The pivot at the bottom edge puts the object's position at the foot. At 100 pixels per unit
  // the picture is 0.64 wide and 1.28 high.
  format.pivot = {0.5f, 0.f};
  format.pixelsPerUnit = 100.f;
  return engine::ArtCache::Shared().Get("flag/line-setter", format, [](engine::VectorCanvas& canvas) {
    canvas.Line({30.f, 2.f}, {30.f, 124.f}, 5.f, kPole);
    canvas.Circle({30.f, 124.f}, 4.f, kPole);
    const std::array<engine::Vec2, 4> cloth{{{32.f, 120.f}, {62.f, 108.f}, {58.f, 92.f}, {32.f, 82.f}}};
    canvas.Polygon(cloth, kCloth);
    // The outline reuses the cloth's four points, so changing the shape there changes both.
    canvas.Polyline(cloth, 2.5f, kClothEdge, true);
  });
}

void BuildFlag(engine::GameObject& root) {
  root.SetName("Line Setter Flag");
  auto& sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite.SetSprite(FlagSprite());
  // With no offset of its own, the ring stays centred on the flag's position.
  engine::GameObject& foot = engine::GameObject::Create("Foot Ring", &root.GetTransform());
  auto& ring = foot.AddComponent<engine::GroundShapeRenderer>();
  ring.shape = engine::GroundShapeRenderer::Shape::Ring;
  ring.size = {1.f, 1.f};
  ring.lineWidth = 0.1f;
  ring.color = kFootRing;
}

}  // namespace

void RegisterLineSetterFlagTemplate() {
  engine::Resources::RegisterTemplate(std::string(LineSetterFlagTemplatePath), &BuildFlag);
}

}  // namespace game
