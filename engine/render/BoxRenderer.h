#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

// A solid box centred on its object (walls, blocks, buildings' bases), its
// faces shaded by one fixed light so the shape reads without textures.
class BoxRenderer : public Component, public WorldDrawable {
 public:
  Vec3 size{1.f, 1.f, 1.f};
  Color color{0.55f, 0.5f, 0.45f, 1.f};
  int sortingOrder = 0;  // sorted with the sprites by depth

  void OnEnable() override { RegisterDrawable(); }
  void OnDisable() override { UnregisterDrawable(); }

  int DrawOrder() const override { return sortingOrder; }
  Vec3 DrawPosition() const override;
  void DrawWorld(DrawContext& context) override;
};

}  // namespace engine
