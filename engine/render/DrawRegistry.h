#pragma once
#include <vector>

#include "engine/render/OverlayDrawable.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

// The drawables of live, enabled objects, kept up to date by the drawables
// themselves (they join when enabled and leave when disabled).
class DrawRegistry {
 public:
  static const std::vector<WorldDrawable*>& World() { return WorldList(); }
  static const std::vector<OverlayDrawable*>& Overlays() { return OverlayList(); }

 private:
  friend class WorldDrawable;
  friend class OverlayDrawable;
  static std::vector<WorldDrawable*>& WorldList();
  static std::vector<OverlayDrawable*>& OverlayList();
  static void Add(WorldDrawable& d);
  static void Remove(WorldDrawable& d);
  static void Add(OverlayDrawable& d);
  static void Remove(OverlayDrawable& d);
};

}  // namespace engine
