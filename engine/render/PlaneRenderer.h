#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

// A flat rectangle on its object's local x/z plane, centred on the object:
// the field's ground. Drawn as a grid of cells so that a checker pattern and
// the perspective stay right near the camera.
class PlaneRenderer : public Component, public WorldDrawable {
 public:
  Vec2 size{10.f, 10.f};  // along local x and z, world units
  Color color{0.36f, 0.62f, 0.3f, 1.f};
  // A second colour for alternate cells; alpha 0 gives a plain plane.
  Color checkerColor{0.f, 0.f, 0.f, 0.f};
  float cellSize = 2.f;
  int sortingOrder = -1000;  // ground sits below everything else by default

  void OnEnable() override { RegisterDrawable(); }
  void OnDisable() override { UnregisterDrawable(); }

  int DrawOrder() const override { return sortingOrder; }
  Vec3 DrawPosition() const override;
  void DrawWorld(DrawContext& context) override;

 private:
  Color CellColor(int ix, int iz, bool checker) const;
  bool DrawWholeInView(DrawContext& context, int nx, int nz, bool checker) const;
};

}  // namespace engine
