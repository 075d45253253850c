#pragma once
#include <string>

#include "engine/core/Color.h"

namespace engine {

enum class HeadGear { None, Crown, Helmet, Hood, WizardHat, Headband, MinerCap, Horns };

enum class WeaponShape { None, Sword, Dagger, Spear, Javelin, Bow, Staff, Hammer, Axe, Pickaxe };

// How a stick figure looks, apart from its pose: the silhouette (size,
// thickness, headgear, weapon, shield) tells the kind, the body colour tells
// the side. Sizes are in figure units (the figure is about one unit tall
// before bodyScale).
struct StickFigureLook {
  Color body{0.2f, 0.45f, 0.95f, 1.f};
  Color outline{0.07f, 0.07f, 0.09f, 1.f};
  Color accent{0.95f, 0.8f, 0.2f, 1.f};        // headgear
  Color weaponColor{0.78f, 0.8f, 0.85f, 1.f};  // blade, tip, head
  Color woodColor{0.55f, 0.36f, 0.18f, 1.f};   // shafts, bows
  Color orbColor{1.f, 0.45f, 0.1f, 1.f};       // the glow on a staff
  float bodyScale = 1.f;
  float limbWidth = 0.075f;
  float outlineWidth = 0.03f;
  float headRadius = 0.11f;
  HeadGear headGear = HeadGear::None;
  WeaponShape weapon = WeaponShape::None;
  float weaponLength = 1.f;  // multiplies the weapon's usual length
  bool shield = false;       // on the back hand
  Color shieldColor{0.6f, 0.4f, 0.2f, 1.f};

  // A short text that differs whenever the drawing would: part of cache keys.
  std::string Key() const;
};

}  // namespace engine
