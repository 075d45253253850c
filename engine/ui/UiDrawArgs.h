#pragma once
#include "engine/render/DrawContext.h"
#include "engine/ui/Matrix2D.h"

namespace engine {

// What a graphic needs to draw itself: the map from its local canvas units
// to target pixels (y down), the alpha of its canvas groups.
struct UiDrawArgs {
  DrawContext& context;
  Matrix2D toTarget;
  float alpha = 1.f;
};

}  // namespace engine
