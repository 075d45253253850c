/*
 * Decides how each unit kind looks and paints the pictures of the buildings. A table maps a kind's
 * key to its body, gear and proportions; UnitLooks::Of joins that row with the side's colour, and
 * BuildingSprite turns such a look into a sprite drawn on a vector canvas. The drawing helpers
 * work in canvas pixels with y growing upward and paint in call order, so later shapes cover
 * earlier ones. Finished pictures go through the shared art cache, and unknown keys are remembered
 * so that each is logged once.
 */
#include "game/content/UnitLooks.h"

#include <fmt/format.h>
#include <algorithm>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ArtCache.h"
#include "engine/render/StickFigureArt.h"
#include "engine/render/VectorCanvas.h"
#include "game/content/UnitFigureRenderer.h"
#include "game/core/SettingsLoader.h"

namespace game {
namespace {

using engine::Color;
using engine::HeadGear;
using engine::Vec2;
using engine::WeaponShape;

// Fallbacks for sides 0 and 1, used when the settings' colour list is too short to hold their
// slot.
constexpr Color kBlue{0.25f, 0.55f, 1.f, 1.f};
constexpr Color kRed{0.95f, 0.3f, 0.25f, 1.f};
constexpr Color kNeutralAmber{0.92f, 0.66f, 0.16f, 1.f};  // creatures of no side: neither army's colour
constexpr Color kInk{0.07f, 0.07f, 0.09f, 1.f};
// Zero alpha is the mark for "not set": Of tests nothing but alpha, so an opaque black would still
// count as a chosen colour.
constexpr Color kNone{0.f, 0.f, 0.f, 0.f};

// The rows of kLooks fill these fields by position. Swapping two fields of the same type, such as
// scale and limbWidth, would still compile and quietly change every row.
struct KindLook {
  const char* key;
  UnitFigureBody body;
  HeadGear gear;
  WeaponShape weapon;
  float scale;      // figure size: kings and brutes tower, dogs and miners are small
  float limbWidth;  // heavier kinds are thicker
  Color accent;     // headgear; kNone keeps the default
  Color orb;        // staff glow; kNone keeps the default
  bool shield;
  float weaponLength;
};

// Mages share hat and staff and differ by hat and orb colour; the rest differ by outline.
const KindLook kLooks[] = {
    {"King",
     UnitFigureBody::Figure,
     HeadGear::Crown,
     WeaponShape::Sword,
     1.3f,
     0.09f,
     {0.98f, 0.8f, 0.15f, 1.f},
     kNone,
     false,
     1.15f},
    {"Castle", UnitFigureBody::Castle, HeadGear::None, WeaponShape::None, 1.f, 0.075f, kNone, kNone, false, 1.f},
    {"Swordsman", UnitFigureBody::Figure, HeadGear::Helmet, WeaponShape::Sword, 1.f, 0.075f, kNone, kNone, true, 1.f},
    {"Dog", UnitFigureBody::Figure, HeadGear::None, WeaponShape::None, 0.8f, 0.1f, kNone, kNone, false, 1.f},
    {"WildDog", UnitFigureBody::Figure, HeadGear::None, WeaponShape::None, 0.85f, 0.1f, kNone, kNone, false, 1.f},
    {"Hero", UnitFigureBody::Figure, HeadGear::Helmet, WeaponShape::Sword, 1.2f, 0.09f, kNone, kNone, true, 1.f},
    {"Ninja",
     UnitFigureBody::Figure,
     HeadGear::Headband,
     WeaponShape::Dagger,
     0.95f,
     0.065f,
     {0.9f, 0.1f, 0.15f, 1.f},
     kNone,
     false,
     1.f},
    {"Archer",
     UnitFigureBody::Figure,
     HeadGear::Hood,
     WeaponShape::Bow,
     1.f,
     0.07f,
     {0.2f, 0.55f, 0.25f, 1.f},
     kNone,
     false,
     1.f},
    {"Javelineer", UnitFigureBody::Figure, HeadGear::Helmet, WeaponShape::Javelin, 1.f, 0.075f, kNone, kNone, false,
     1.2f},
    {"FireMage",
     UnitFigureBody::Figure,
     HeadGear::WizardHat,
     WeaponShape::Staff,
     1.f,
     0.07f,
     {0.8f, 0.15f, 0.1f, 1.f},
     {1.f, 0.45f, 0.1f, 1.f},
     false,
     1.f},
    {"BlastMage",
     UnitFigureBody::Figure,
     HeadGear::WizardHat,
     WeaponShape::Staff,
     1.f,
     0.07f,
     {0.45f, 0.2f, 0.7f, 1.f},
     {0.8f, 0.45f, 1.f, 1.f},
     false,
     1.f},
    {"FlameWeaver",
     UnitFigureBody::Figure,
     HeadGear::WizardHat,
     WeaponShape::Staff,
     1.f,
     0.07f,
     {0.15f, 0.15f, 0.18f, 1.f},
     {1.f, 0.9f, 0.25f, 1.f},
     false,
     1.1f},
    {"Healer",
     UnitFigureBody::Figure,
     HeadGear::Hood,
     WeaponShape::Staff,
     1.f,
     0.07f,
     {0.96f, 0.96f, 0.96f, 1.f},
     {0.35f, 1.f, 0.5f, 1.f},
     false,
     1.f},
    {"Brute", UnitFigureBody::Figure, HeadGear::Horns, WeaponShape::Hammer, 1.4f, 0.11f, kNone, kNone, false, 1.2f},
    {"Hunter",
     UnitFigureBody::Figure,
     HeadGear::Hood,
     WeaponShape::Axe,
     1.05f,
     0.08f,
     {0.5f, 0.33f, 0.16f, 1.f},
     kNone,
     false,
     1.f},
    {"Miner",
     UnitFigureBody::Figure,
     HeadGear::MinerCap,
     WeaponShape::Pickaxe,
     0.9f,
     0.075f,
     {0.95f, 0.8f, 0.2f, 1.f},
     kNone,
     false,
     1.f},
    {"Mine", UnitFigureBody::Mine, HeadGear::None, WeaponShape::None, 1.f, 0.075f, kNone, kNone, false, 1.f},
};

// Matches the exact key and returns the first hit, so a second row with the same key would have no
// effect. The pointer leads into a static table and stays valid for the whole run.
const KindLook* FindLook(std::string_view key) {
  for (const KindLook& look : kLooks) {
    if (key == look.key) return &look;
  }
  return nullptr;
}

// The set lives for the whole run, so asking for the same unknown look repeatedly does not flood
// the log. std::less<> lets count search by string_view without building a string.
void ReportUnknownOnce(std::string_view key) {
  static std::set<std::string, std::less<>> reported;
  if (reported.count(key) > 0) return;
  reported.emplace(key);
  engine::Log::Error(fmt::format("No figure look for unit kind '{}': drawn as a plain figure", key));
}

// Scales the colour and keeps alpha: the castle's stone red of 0.7 at a factor of 0.8 becomes
// 0.56.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The pole rises from `foot`; the cloth is a triangle fixed to its top 26 pixels, pointing right.
// It is drawn second so that it lies over the pole.
void DrawFlag(engine::VectorCanvas& c, Vec2 foot, float height, Color side) {
  const Vec2 pole[] = {foot, {foot.x, foot.y + height}};
  engine::StickFigureArt::DrawLimb(c, pole, 4.f, Color{0.55f, 0.36f, 0.18f, 1.f}, kInk, 2.f);
  const Vec2 cloth[] = {{foot.x + 2.f, foot.y + height - 2.f},
                        {foot.x + 40.f, foot.y + height - 14.f},
                        {foot.x + 2.f, foot.y + height - 26.f}};
  engine::StickFigureArt::DrawShape(c, cloth, side, kInk, 2.5f);
}

// A keep between two towers with battlements, the side's banner on top.
void DrawCastle(engine::VectorCanvas& c, Color side, bool ruined) {
  const Color stone{0.7f, 0.67f, 0.62f, 1.f};
  const Color shade = Darker(stone, 0.8f);
  // In ruin the towers fall below the keep, 95 against 120, while whole they rise above it, 220
  // against 190.
  const float top = ruined ? 120.f : 190.f;
  const float towerTop = ruined ? 95.f : 220.f;
  // The corners run round the box in order; listing them crosswise would draw a bow tie instead of
  // a rectangle.
  auto block = [&c](Vec2 min, Vec2 max, Color fill) {
    const Vec2 box[] = {min, {max.x, min.y}, max, {min.x, max.y}};
    engine::StickFigureArt::DrawShape(c, box, fill, kInk, 4.f);
  };
  // The keep goes first: both towers overlap it by 12 pixels (60 to 72 and 184 to 196) and cover
  // its side edges.
  block({60.f, 6.f}, {196.f, top}, stone);
  block({20.f, 6.f}, {72.f, towerTop}, shade);
  block({184.f, 6.f}, {236.f, towerTop}, shade);
  if (!ruined) {
    // Battlements start 2 pixels below the wall's top so that no gap shows at the join.
    for (float x : {20.f, 46.f, 184.f, 210.f}) block({x, towerTop - 2.f}, {x + 18.f, towerTop + 18.f}, shade);
    for (float x : {84.f, 118.f, 152.f}) block({x, top - 2.f}, {x + 20.f, top + 16.f}, stone);
    // The foot stands inside the middle battlement at 190 + 14 = 204, and the pole ends at 240,
    // within the 256-pixel picture.
    DrawFlag(c, {128.f, top + 14.f}, 36.f, side);
    // Banners in the side's colour on both towers: the owner reads from afar.
    block({34.f, towerTop - 90.f}, {58.f, towerTop - 30.f}, side);
    block({198.f, towerTop - 90.f}, {222.f, towerTop - 30.f}, side);
  } else {
    // Drawn over the broken walls but before the gate, which both states show.
    const Vec2 rubble[] = {{30.f, 6.f}, {90.f, 40.f}, {150.f, 30.f}, {226.f, 6.f}};
    engine::StickFigureArt::DrawShape(c, rubble, Darker(stone, 0.65f), kInk, 3.f);
  }
  // The gate.
  const Vec2 gate[] = {{104.f, 6.f}, {152.f, 6.f}, {152.f, 60.f}, {128.f, 80.f}, {104.f, 60.f}};
  engine::StickFigureArt::DrawShape(c, gate, Color{0.35f, 0.22f, 0.12f, 1.f}, kInk, 3.f);
}

// A timber-framed hole in a rock with gold showing, the side's flag beside it.
void DrawMine(engine::VectorCanvas& c, Color side, bool ruined) {
  const Vec2 rock[] = {{6.f, 4.f}, {20.f, 70.f}, {60.f, 104.f}, {110.f, 96.f}, {150.f, 60.f}, {154.f, 4.f}};
  engine::StickFigureArt::DrawShape(c, rock, Color{0.52f, 0.47f, 0.42f, 1.f}, kInk, 3.f);
  const Vec2 hole[] = {{52.f, 4.f}, {52.f, 52.f}, {80.f, 66.f}, {108.f, 52.f}, {108.f, 4.f}};
  engine::StickFigureArt::DrawShape(c, hole, Color{0.1f, 0.08f, 0.07f, 1.f}, kInk, 2.f);
  // A ruin keeps just the rock and the hole. The side's colour appears in the flag alone, so a
  // ruined mine looks the same for both owners.
  if (ruined) return;
  const Color wood{0.55f, 0.36f, 0.18f, 1.f};
  const Vec2 postL[] = {{50.f, 4.f}, {50.f, 58.f}};
  const Vec2 postR[] = {{110.f, 4.f}, {110.f, 58.f}};
  const Vec2 beam[] = {{44.f, 60.f}, {116.f, 60.f}};
  // The arrays decay to pointers in this list, so the length 2 is given by hand; a line with a
  // third point would lose it.
  for (auto* line : {postL, postR, beam}) engine::StickFigureArt::DrawLimb(c, {line, 2}, 7.f, wood, kInk, 2.f);
  for (Vec2 nugget : {Vec2{30.f, 40.f}, Vec2{128.f, 30.f}, Vec2{120.f, 66.f}}) {
    engine::StickFigureArt::DrawDisc(c, nugget, 6.f, Color{1.f, 0.82f, 0.2f, 1.f}, kInk, 2.f);
  }
  DrawFlag(c, {140.f, 60.f}, 54.f, side);
}

}  // namespace

Color UnitLooks::SideColor(int sideIndex) {
  if (sideIndex == NeutralSideIndex) return kNeutralAmber;
  if (sideIndex != 0 && sideIndex != 1) return Color::White();
  const auto& colors = SettingsLoader::GetSettings().factionColors.factionColorsSetter;
  // Slot 0 of the settings list is not used for a side. With a list of two colours, side 0 takes
  // slot 1, but side 1 needs slot 2 and falls back to the built-in red.
  const std::size_t slot = sideIndex == 0 ? 1 : 2;  // FactionColor::Blue, FactionColor::Red
  if (colors.size() > slot) return colors[slot];
  return sideIndex == 0 ? kBlue : kRed;
}

// The side's colour is set before the lookup, so even an unknown key returns a figure in its
// side's colour.
UnitLook UnitLooks::Of(std::string_view kindKey, int sideIndex) {
  UnitLook look;
  look.figure.body = SideColor(sideIndex);
  const KindLook* kind = FindLook(kindKey);
  if (!kind) {
    ReportUnknownOnce(kindKey);
    return look;
  }
  look.body = kind->body;
  // Buildings keep a scale of 1 because their size comes from the picture: the castle's 256 pixels
  // at 64 per unit make 4 units.
  look.worldScale = kind->body == UnitFigureBody::Figure ? 1.7f : 1.f;
  engine::StickFigureLook& f = look.figure;
  f.headGear = kind->gear;
  f.weapon = kind->weapon;
  f.bodyScale = kind->scale;
  f.limbWidth = kind->limbWidth;
  f.shield = kind->shield;
  f.weaponLength = kind->weaponLength;
  if (kind->accent.a > 0.f) f.accent = kind->accent;
  if (kind->orb.a > 0.f) f.orbColor = kind->orb;
  // Applies to the king at exactly 1.3 and the brute at 1.4. Both sides of the test are the same
  // float value, so the king passes.
  if (kind->scale >= 1.3f) f.headRadius = 0.12f;
  return look;
}

// Any body other than Castle is drawn as a mine, so pass a building's look here.
engine::Sprite UnitLooks::BuildingSprite(const UnitLook& look, std::string_view key, bool ruined) {
  const bool castle = look.body == UnitFigureBody::Castle;
  engine::ArtFormat format;
  format.width = castle ? 256 : 160;
  format.height = castle ? 256 : 118;
  // Near the bottom edge: 0.02 of 256 is about 5 pixels, close to y = 6 where the castle's walls
  // begin, so the building stands on its position.
  format.pivot = {0.5f, 0.02f};
  format.pixelsPerUnit = castle ? 64.f : 60.f;
  const Color side = look.figure.body;
  // The side's colour is not part of this cache key, so callers need a different `key` for each
  // side's picture.
  const std::string fullKey = fmt::format("building/{}/{}", key, ruined ? "ruin" : "whole");
  // The painter captures copies, so it does not depend on `look` outliving this call.
  return engine::ArtCache::Shared().Get(fullKey, format, [castle, side, ruined](engine::VectorCanvas& c) {
    if (castle) {
      DrawCastle(c, side, ruined);
    } else {
      DrawMine(c, side, ruined);
    }
  });
}

// A second call on the same model changes nothing. AddKingParts looks this renderer up, so the
// figure has to be added before the king's parts.
void AddUnitFigure(engine::GameObject& model) {
  if (!model.GetComponent<UnitFigureRenderer>()) model.AddComponent<UnitFigureRenderer>();
}

}  // namespace game
