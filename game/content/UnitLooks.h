#pragma once
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/StickFigureLook.h"

namespace engine {
class GameObject;
}

namespace game {

// What a unit is drawn as: a posed stick figure (upright or on all fours) or a
// building that only knows standing and ruined.
enum class UnitFigureBody { Figure, Castle, Mine };

struct UnitLook {
  UnitFigureBody body = UnitFigureBody::Figure;
  engine::StickFigureLook figure;  // body colour is the side's colour
  float worldScale = 1.7f;         // metres per figure unit
};

// One look per roster kind, each told apart by its silhouette (size, headgear,
// weapon, shield) and tinted with its side's colour.
class UnitLooks {
 public:
  // Side 0 is blue, side 1 red (the settings' faction colours when loaded),
  // anything else white.
  // The creatures of no side: the faction ID the battle setup gives them.
  static constexpr int NeutralSideIndex = 2;
  static engine::Color SideColor(int sideIndex);
  // An unknown key is logged once and drawn as a plain figure.
  static UnitLook Of(std::string_view kindKey, int sideIndex);
  // The picture of a building: `ruined` after its death. Cached per key.
  static engine::Sprite BuildingSprite(const UnitLook& look, std::string_view key, bool ruined);
};

// Puts the figure renderer on a unit template's "Model" (after its Animator).
void AddUnitFigure(engine::GameObject& model);

}  // namespace game
