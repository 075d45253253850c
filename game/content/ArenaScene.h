#pragma once

#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Scene;
}

namespace game {

// "Arena": a plain walled field for trial fights, without kings or buildings.
// The field is a fixed depth (z, the armies face each other along it) and
// widens with the army so that the density stays the same for any size.
//   "Main Plane"   ground on layer 13: NavSurface, thin box collider, PlaneRenderer
//   "Wall n"       box colliders on layer 9 with BoxRenderer, across the middle with gaps
//   "Arena Camera" engine::Camera looking at the centre of the field
//   "Side n Base"  the far end of each side (what the target point setter aims at)
// The scene also makes the resource cache and publishes the plane as GameSettings::Global.MainPlane.
class ArenaScene {
 public:
  static constexpr const char* Name = "Arena";
  static constexpr int MainPlaneLayer = 13;
  static constexpr int WallLayer = 9;
  static constexpr engine::LayerMask ObstacleLayers = (engine::LayerMask{1} << 9) | (engine::LayerMask{1} << 16);
  static constexpr float Depth = 50.f;        // metres along z
  static constexpr float MinWidth = 40.f;     // metres along x
  static constexpr float AreaPerUnit = 6.f;   // square metres of field per unit of both sides
  static constexpr float UnitSpacing = 1.6f;  // metres between neighbours of a formation
  static constexpr float BackMargin = 4.f;    // from the field's end to an army's last row

  // The field's width and the formation for armies of `perSide` units; the next load uses them.
  static void SetArmySize(int perSide);
  static float Width();
  static float WidthFor(int perSide);

  // Where an army's base stands (the far end of its own half).
  static engine::Vec3 BasePosition(int side);
  // Formation slot `index` of a side's army: centred rows across the field
  // from the base towards the middle, facing the enemy. Side 0 stands at -z,
  // side 1 where side 0 would stand turned half round the field's centre.
  static engine::Vec3 FormationSlot(int side, int index);

  static void Build(engine::Scene& scene);
};

void RegisterArenaScene();

}  // namespace game
