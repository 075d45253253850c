#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

// A marking painted on the ground (its object's local x/z plane, lifted a
// hair): spawn-zone borders, capture circles, selection rings.
class GroundShapeRenderer : public Component, public WorldDrawable {
 public:
  enum class Shape { Rect, RectOutline, Disc, Ring };

  Shape shape = Shape::Ring;
  Vec2 size{2.f, 2.f};  // rect: extent along x and z; disc and ring: diameter in x
  float lineWidth = 0.15f;
  Color color{1.f, 1.f, 1.f, 0.6f};
  // Share of a disc or ring that is drawn, counter-clockwise from +x (a capture progress).
  float fillAmount = 1.f;
  int segments = 48;
  int sortingOrder = -900;  // above the ground, below everything standing on it

  void OnEnable() override { RegisterDrawable(); }
  void OnDisable() override { UnregisterDrawable(); }

  int DrawOrder() const override { return sortingOrder; }
  Vec3 DrawPosition() const override;
  void DrawWorld(DrawContext& context) override;

 private:
  void DrawQuad(DrawContext& context, Vec2 a, Vec2 b, Vec2 c, Vec2 d) const;
};

}  // namespace engine
