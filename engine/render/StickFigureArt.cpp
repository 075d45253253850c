/*
 * Turns a look and a pose into an outlined picture of a stick figure. Get asks the shared cache
 * first and on a miss calls Render, which sizes a bitmap with Bounds, paints it with Draw and
 * crops it to the ink. Draw and Bounds both start from ScalePose, so they work on the same scaled
 * joints, and a change to the size of headgear, weapon or shield in one must be matched in the
 * other. Parts are layered by drawing order alone: an outline first, its fill over it, far limbs
 * before near ones.
 */
#include "engine/render/StickFigureArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/render/ArtCache.h"

namespace engine {
namespace {

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The figure's joints scaled by its body scale.
struct Scaled {
  StickFigurePose p;
  float s;
  float limb;
  float ow;
  float head;
};

// The pose is copied first and each joint then overwritten through its index, weaponTip included.
// limb, ow and head come out scaled too, so callers must not multiply them by s again.
Scaled ScalePose(const StickFigureLook& look, const StickFigurePose& pose) {
  Scaled out{pose, look.bodyScale, look.limbWidth * look.bodyScale, look.outlineWidth * look.bodyScale,
             look.headRadius * look.bodyScale};
  for (int i = 0; i < StickFigurePose::kJointCount; ++i) out.p.SetJoint(i, pose.Joint(i) * look.bodyScale);
  return out;
}

// Unit vector along the weapon. When the tip lies within 0.0001 of the hand it falls back to the
// line of the forearm, and then to +x, so a zero vector is never normalised.
Vec2 WeaponDirection(const StickFigurePose& p) {
  Vec2 d = p.weaponTip - p.rightHand;
  if (d.SqrLength() < 1e-8f) d = p.rightHand - p.rightElbow;
  if (d.SqrLength() < 1e-8f) d = {1.f, 0.f};
  return d.Normalized();
}

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

// Quad of a bar from a to b with half-width h.
std::array<Vec2, 4> Bar(Vec2 a, Vec2 b, float h) {
  const Vec2 n = Perp((b - a).Normalized()) * h;
  // Corners run round the bar with the two at b next to each other, so that the sword can insert
  // its point between b[1] and b[2].
  return {a + n, b + n, b - n, a - n};
}

// h is the head's centre and r its radius; offsets are multiples of r, so the gear grows with the
// head. Runs after the head disc and covers part of it.
void DrawHeadGear(VectorCanvas& c, const StickFigureLook& look, Vec2 h, float r, float ow) {
  const Color out = look.outline;
  switch (look.headGear) {
    case HeadGear::None:
      return;
    case HeadGear::Crown: {
      const float base = h.y + 0.55f * r, top = h.y + 1.55f * r, mid = h.y + 1.15f * r;
      const Vec2 crown[] = {{h.x - 0.95f * r, base}, {h.x + 0.95f * r, base}, {h.x + 1.05f * r, top},
                            {h.x + 0.5f * r, mid},   {h.x, top + 0.15f * r},  {h.x - 0.5f * r, mid},
                            {h.x - 1.05f * r, top}};
      StickFigureArt::DrawShape(c, crown, look.accent, out, ow);
      StickFigureArt::DrawDisc(c, {h.x, base + 0.3f * r}, 0.18f * r, Color{0.9f, 0.15f, 0.2f, 1.f}, out, ow * 0.5f);
      return;
    }
    case HeadGear::Helmet:
    case HeadGear::MinerCap:
    case HeadGear::Horns: {
      const Color metal = look.headGear == HeadGear::MinerCap ? look.accent : Shade(look.weaponColor, 0.85f);
      // The dark dome is wider by ow and reaches 4 degrees further at each end, so a rim shows
      // around the metal one.
      c.Pie(h, r * 1.12f + ow, -8.f, 188.f, out);
      c.Pie(h, r * 1.12f, -4.f, 184.f, metal);
      c.Line({h.x - 1.2f * r, h.y}, {h.x + 1.25f * r, h.y}, 0.28f * r + 2.f * ow, out);
      c.Line({h.x - 1.2f * r, h.y}, {h.x + 1.25f * r, h.y}, 0.28f * r, metal);
      if (look.headGear == HeadGear::MinerCap) {
        c.Glow({h.x + 1.0f * r, h.y + 0.55f * r}, 0.9f * r, Color{1.f, 0.95f, 0.6f, 0.7f});
        StickFigureArt::DrawDisc(c, {h.x + 0.85f * r, h.y + 0.55f * r}, 0.28f * r, Color{1.f, 1.f, 0.85f, 1.f}, out,
                                 ow * 0.6f);
      }
      if (look.headGear == HeadGear::Horns) {
        const Color ivory{0.95f, 0.92f, 0.8f, 1.f};
        const Vec2 left[] = {
            {h.x - 0.8f * r, h.y + 0.6f * r}, {h.x - 1.4f * r, h.y + 1.1f * r}, {h.x - 1.3f * r, h.y + 1.7f * r}};
        const Vec2 right[] = {
            {h.x + 0.8f * r, h.y + 0.6f * r}, {h.x + 1.4f * r, h.y + 1.1f * r}, {h.x + 1.3f * r, h.y + 1.7f * r}};
        StickFigureArt::DrawLimb(c, left, 0.3f * r, ivory, out, ow * 0.7f);
        StickFigureArt::DrawLimb(c, right, 0.3f * r, ivory, out, ow * 0.7f);
      }
      return;
    }
    case HeadGear::Hood: {
      StickFigureArt::DrawDisc(c, {h.x - 0.2f * r, h.y + 0.12f * r}, 1.3f * r, look.accent, out, ow);
      const Vec2 cape[] = {{h.x - 1.2f * r, h.y}, {h.x - 0.4f * r, h.y - 1.0f * r}, {h.x - 1.6f * r, h.y - 1.9f * r}};
      StickFigureArt::DrawShape(c, cape, look.accent, out, ow);
      // The hood disc covers the head's place, so the face is painted on top of it, a little
      // forward of centre.
      c.Circle({h.x + 0.28f * r, h.y - 0.05f * r}, 0.78f * r, Shade(look.body, 0.9f));
      return;
    }
    case HeadGear::WizardHat: {
      const Vec2 cone[] = {{h.x - 0.85f * r, h.y + 0.55f * r},
                           {h.x + 0.85f * r, h.y + 0.55f * r},
                           {h.x - 0.2f * r, h.y + 2.2f * r},
                           {h.x - 0.9f * r, h.y + 2.7f * r}};
      StickFigureArt::DrawShape(c, cone, look.accent, out, ow);
      c.Ellipse({h.x, h.y + 0.55f * r}, {1.45f * r + ow, 0.26f * r + ow}, 0.f, out);
      c.Ellipse({h.x, h.y + 0.55f * r}, {1.45f * r, 0.26f * r}, 0.f, look.accent);
      return;
    }
    case HeadGear::Headband: {
      const Vec2 band[] = {{h.x - 0.98f * r, h.y + 0.3f * r}, {h.x + 0.98f * r, h.y + 0.36f * r}};
      const Vec2 tail1[] = {
          {h.x - 0.9f * r, h.y + 0.3f * r}, {h.x - 1.7f * r, h.y + 0.1f * r}, {h.x - 2.3f * r, h.y - 0.25f * r}};
      const Vec2 tail2[] = {
          {h.x - 0.9f * r, h.y + 0.3f * r}, {h.x - 1.6f * r, h.y - 0.3f * r}, {h.x - 2.0f * r, h.y - 0.8f * r}};
      StickFigureArt::DrawLimb(c, tail1, 0.22f * r, look.accent, out, ow * 0.6f);
      StickFigureArt::DrawLimb(c, tail2, 0.22f * r, look.accent, out, ow * 0.6f);
      StickFigureArt::DrawLimb(c, band, 0.32f * r, look.accent, out, ow * 0.6f);
      return;
    }
  }
}

// d runs along the weapon from the hand and n across it. Shafts and blades take their length from
// L, which includes weaponLength, and their thickness from s, so a longer one does not get
// thicker.
void DrawWeapon(VectorCanvas& c, const StickFigureLook& look, const Scaled& f) {
  const Vec2 hnd = f.p.rightHand;
  const Vec2 d = WeaponDirection(f.p);
  Vec2 n = Perp(d);
  const float s = f.s, L = look.weaponLength * f.s, ow = f.ow;
  const Color out = look.outline, metal = look.weaponColor, wood = look.woodColor;
  switch (look.weapon) {
    case WeaponShape::None:
      return;
    case WeaponShape::Sword:
    case WeaponShape::Dagger: {
      const float blade = look.weapon == WeaponShape::Sword ? 0.5f : 0.24f;
      const Vec2 grip[] = {hnd - d * 0.07f * s, hnd};
      StickFigureArt::DrawLimb(c, grip, 0.04f * s, wood, out, ow);
      const auto b = Bar(hnd + d * 0.03f * s, hnd + d * blade * L, 0.03f * s);
      // The point goes in between the bar's two far corners. At scale and weaponLength 1 a sword
      // ends 0.57 from the hand and a dagger 0.31.
      const Vec2 bladeShape[] = {b[0], b[1], hnd + d * (blade + 0.07f) * L, b[2], b[3]};
      StickFigureArt::DrawShape(c, bladeShape, metal, out, ow);
      const Vec2 guard[] = {hnd + d * 0.03f * s + n * 0.085f * s, hnd + d * 0.03f * s - n * 0.085f * s};
      StickFigureArt::DrawLimb(c, guard, 0.04f * s, Shade(metal, 0.7f), out, ow);
      return;
    }
    case WeaponShape::Spear:
    case WeaponShape::Javelin: {
      const bool spear = look.weapon == WeaponShape::Spear;
      // A spear's point ends at 0.6 + 0.18 = 0.78 L ahead of the hand, just inside the 0.8 that
      // Bounds allows.
      const float back = spear ? 0.35f : 0.2f, front = spear ? 0.6f : 0.45f, width = spear ? 0.035f : 0.028f;
      const Vec2 shaft[] = {hnd - d * back * L, hnd + d * front * L};
      StickFigureArt::DrawLimb(c, shaft, width * s, wood, out, ow);
      const Vec2 base = hnd + d * front * L;
      const Vec2 tip[] = {base + n * 0.055f * s, base + d * (spear ? 0.18f : 0.12f) * L, base - n * 0.055f * s};
      StickFigureArt::DrawShape(c, tip, metal, out, ow);
      return;
    }
    case WeaponShape::Bow: {
      const float radius = 0.32f * L;
      // With the centre one radius behind the hand, the middle of the arc passes through the hand.
      const Vec2 center = hnd - d * radius;
      const float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
      const float spread = 62.f * Mathf::Deg2Rad;
      const float a0 = a * Mathf::Deg2Rad - spread, a1 = a * Mathf::Deg2Rad + spread;
      const Vec2 end0 = center + Vec2{std::cos(a0), std::sin(a0)} * radius;
      const Vec2 end1 = center + Vec2{std::cos(a1), std::sin(a1)} * radius;
      const Vec2 string[] = {end0, end1};
      c.Polyline(string, 0.012f * s, Color{0.95f, 0.95f, 0.9f, 1.f});
      // Two degrees longer at each end than the wood, which leaves the tips outlined.
      c.Arc(center, radius, a - 62.f, a + 62.f, 0.05f * s + 2.f * ow, out);
      c.Arc(center, radius, a - 60.f, a + 60.f, 0.05f * s, wood);
      return;
    }
    case WeaponShape::Staff: {
      const Vec2 shaft[] = {hnd - d * 0.45f * L, hnd + d * 0.45f * L};
      StickFigureArt::DrawLimb(c, shaft, 0.04f * s, wood, out, ow);
      const Vec2 orb = hnd + d * 0.52f * L;
      c.Glow(orb, 0.24f * s, look.orbColor.WithAlpha(0.75f));
      StickFigureArt::DrawDisc(c, orb, 0.075f * s, look.orbColor, out, ow * 0.8f);
      c.Circle(orb + Vec2{-0.02f, 0.025f} * s, 0.025f * s, Color{1.f, 1.f, 1.f, 0.85f});
      return;
    }
    case WeaponShape::Hammer: {
      const Vec2 shaft[] = {hnd - d * 0.12f * s, hnd + d * 0.55f * L};
      StickFigureArt::DrawLimb(c, shaft, 0.045f * s, wood, out, ow);
      const Vec2 at = hnd + d * 0.55f * L;
      const Vec2 hd = d * 0.09f * s, hn = n * 0.15f * s;
      const Vec2 head[] = {at - hd + hn, at + hd + hn, at + hd - hn, at - hd - hn};
      StickFigureArt::DrawShape(c, head, metal, out, ow);
      return;
    }
    case WeaponShape::Axe: {
      const Vec2 shaft[] = {hnd - d * 0.1f * s, hnd + d * 0.5f * L};
      StickFigureArt::DrawLimb(c, shaft, 0.04f * s, wood, out, ow);
      // With the axe upright, d = (0, 1) gives n = (-1, 0), behind the figure; negating it puts
      // the blade on the +x side.
      if (n.x < 0.f) n = -n;  // the blade faces forward
      const Vec2 at = hnd + d * 0.42f * L;
      const Vec2 blade[] = {at - d * 0.06f * s, at - d * 0.13f * s + n * 0.2f * s, at + d * 0.1f * s + n * 0.24f * s,
                            at + d * 0.1f * s};
      StickFigureArt::DrawShape(c, blade, metal, out, ow);
      return;
    }
    case WeaponShape::Pickaxe: {
      const Vec2 shaft[] = {hnd - d * 0.1f * s, hnd + d * 0.5f * L};
      StickFigureArt::DrawLimb(c, shaft, 0.04f * s, wood, out, ow);
      const Vec2 at = hnd + d * 0.5f * L;
      const Vec2 head[] = {at + n * 0.22f * s - d * 0.09f * s, at + n * 0.11f * s, at, at - n * 0.11f * s,
                           at - n * 0.22f * s - d * 0.09f * s};
      StickFigureArt::DrawLimb(c, head, 0.045f * s, metal, out, ow);
      return;
    }
  }
}

}  // namespace

void StickFigureArt::DrawLimb(VectorCanvas& canvas, std::span<const Vec2> points, float width, Color fill,
                              Color outline, float outlineWidth) {
  // width is the full thickness, so the outline is added on both sides: 0.075 with an outline of
  // 0.03 strokes 0.135.
  canvas.Polyline(points, width + 2.f * outlineWidth, outline);
  canvas.Polyline(points, width, fill);
}

void StickFigureArt::DrawDisc(VectorCanvas& canvas, Vec2 center, float radius, Color fill, Color outline,
                              float outlineWidth) {
  canvas.Circle(center, radius + outlineWidth, outline);
  canvas.Circle(center, radius, fill);
}

void StickFigureArt::DrawShape(VectorCanvas& canvas, std::span<const Vec2> polygon, Color fill, Color outline,
                               float outlineWidth) {
  // The fill covers the inner half of the stroke, leaving the outline outside the shape.
  canvas.Polyline(polygon, 2.f * outlineWidth, outline, true);
  canvas.Polygon(polygon, fill);
}

// Far to near: left leg and arm, torso, head with its gear, right leg, weapon, right arm, shield.
// Moving a call changes what hides what.
void StickFigureArt::Draw(VectorCanvas& canvas, const StickFigureLook& look, const StickFigurePose& pose) {
  const Scaled f = ScalePose(look, pose);
  const StickFigurePose& p = f.p;
  const Color back = Shade(look.body, 0.72f);
  const Vec2 backLeg[] = {p.hip, p.leftKnee, p.leftFoot};
  const Vec2 backArm[] = {p.leftShoulder, p.leftElbow, p.leftHand};
  DrawLimb(canvas, backLeg, f.limb, back, look.outline, f.ow);
  DrawLimb(canvas, backArm, f.limb * 0.9f, back, look.outline, f.ow);

  const Vec2 torso[] = {p.hip, p.neck};
  DrawLimb(canvas, torso, f.limb * 1.3f, look.body, look.outline, f.ow);
  const Vec2 neckToHead[] = {p.neck, p.head};
  DrawLimb(canvas, neckToHead, f.limb * 0.8f, look.body, look.outline, f.ow);
  if (look.headGear != HeadGear::Hood) DrawDisc(canvas, p.head, f.head, look.body, look.outline, f.ow);
  DrawHeadGear(canvas, look, p.head, f.head, f.ow);
  // Has to follow the headgear, since the hood's face circle would paint over it.
  canvas.Circle(p.head + Vec2{0.45f, 0.12f} * f.head, 0.16f * f.head, look.outline);  // the eye shows the facing

  const Vec2 frontLeg[] = {p.hip, p.rightKnee, p.rightFoot};
  DrawLimb(canvas, frontLeg, f.limb, look.body, look.outline, f.ow);
  // Before the near arm, so the hand closes over the grip.
  DrawWeapon(canvas, look, f);
  const Vec2 frontArm[] = {p.rightShoulder, p.rightElbow, p.rightHand};
  DrawLimb(canvas, frontArm, f.limb * 0.9f, look.body, look.outline, f.ow);
  if (look.shield) {
    const Vec2 at = p.leftHand + Vec2{0.05f, 0.02f} * f.s;
    canvas.Ellipse(at, Vec2{0.1f, 0.17f} * f.s + Vec2{f.ow, f.ow}, 0.f, look.outline);
    canvas.Ellipse(at, Vec2{0.1f, 0.17f} * f.s, 0.f, look.shieldColor);
    DrawDisc(canvas, at, 0.035f * f.s, Shade(look.weaponColor, 0.9f), look.outline, f.ow * 0.5f);
  }
}

// Grows a box from the hip outwards by padded points; rough allowances stand in for the exact
// shapes, since Render crops afterwards.
void StickFigureArt::Bounds(const StickFigureLook& look, const StickFigurePose& pose, Vec2& min, Vec2& max) {
  const Scaled f = ScalePose(look, pose);
  min = max = f.p.hip;
  auto include = [&](Vec2 q, float pad) {
    min = {std::min(min.x, q.x - pad), std::min(min.y, q.y - pad)};
    max = {std::max(max.x, q.x + pad), std::max(max.y, q.y + pad)};
  };
  const float pad = f.limb + 2.f * f.ow;
  // Leaves out the last joint, weaponTip: it gives a direction only, and the weapon's real reach
  // is added below.
  for (int i = 0; i < StickFigurePose::kJointCount - 1; ++i) include(f.p.Joint(i), pad);
  // In head radii above the centre: the wizard hat's tip is at 2.7, the crown's middle point at
  // 1.7.
  const float gearTop = look.headGear == HeadGear::WizardHat ? 2.8f : (look.headGear == HeadGear::None ? 1.f : 1.9f);
  include(f.p.head, f.head * 1.5f + f.ow);
  include(f.p.head + Vec2{0.f, f.head * gearTop}, f.ow * 2.f);
  if (look.headGear == HeadGear::Headband || look.headGear == HeadGear::Hood) {
    include(f.p.head + Vec2{-f.head * 2.4f, -f.head * 1.9f}, f.ow * 2.f);
  }
  if (look.weapon != WeaponShape::None) {
    const Vec2 d = WeaponDirection(f.p), n = Perp(d);
    // At scale and weaponLength 1 this allows 0.8 ahead of the hand, 0.48 behind for the staff's
    // 0.45, and 0.35 to each side for the bow, whose ends lie 0.28 out.
    const float reach = 0.8f * look.weaponLength * f.s;
    const float side = 0.35f * look.weaponLength * f.s;
    include(f.p.rightHand + d * reach, side * 0.5f);
    include(f.p.rightHand - d * reach * 0.6f, side * 0.3f);
    include(f.p.rightHand + n * side, f.ow * 2.f);
    include(f.p.rightHand - n * side, f.ow * 2.f);
  }
  // With the default outline the shield's top is 0.02 + 0.17 + 0.03 = 0.22 above the hand.
  if (look.shield) include(f.p.leftHand, 0.22f * f.s);
}

Bitmap StickFigureArt::Render(const StickFigureLook& look, const StickFigurePose& pose, float pixelsPerUnit,
                              Vec2& pivot) {
  Vec2 min, max;
  Bounds(look, pose, min, max);
  // Also catches zero, negative and NaN values, for which the comparison is false.
  const float ppu = pixelsPerUnit > 1.f ? pixelsPerUnit : 1.f;
  // The extra two pixels leave a margin of one on each side.
  const int w = std::max(1, static_cast<int>(std::ceil((max.x - min.x) * ppu)) + 2);
  const int h = std::max(1, static_cast<int>(std::ceil((max.y - min.y) * ppu)) + 2);
  Bitmap image(w, h);
  VectorCanvas canvas(image);
  // Puts the box's lower left corner at (1, 1): with min.x = -0.3 and ppu 64 the origin is 20.2,
  // and -0.3 * 64 + 20.2 = 1.
  const Vec2 origin{1.f - min.x * ppu, 1.f - min.y * ppu};
  canvas.SetView(origin, ppu);
  Draw(canvas, look, pose);
  // The bounds are generous; cut the picture to its ink so drawing it touches fewer pixels.
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The top byte is alpha, so even a faint glow counts as ink.
      if ((image.Pixel(x, y) >> 24) == 0u) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // No ink was found: right is still -1 and left still w. The whole image is returned with its
  // uncropped pivot, as the crop size below would be negative.
  if (right < left) {
    pivot = {origin.x / static_cast<float>(w), origin.y / static_cast<float>(h)};
    return image;
  }
  const int cw = right - left + 1, ch = bottom - top + 1;
  Bitmap cropped(cw, ch);
  cropped.CopyFrom(image, -left, -top);
  // The origin measured from the bottom-left corner of the cropped picture.
  const float originX = origin.x - static_cast<float>(left);
  // Rows count from the top but the origin from the bottom, so the rows cut below the ink are
  // subtracted: h = 100 and bottom = 97 cut 2, turning 10 into 8.
  const float originY = origin.y - static_cast<float>(h - 1 - bottom);
  pivot = {originX / static_cast<float>(cw), originY / static_cast<float>(ch)};
  return cropped;
}

// Only key is looked up. look, pose and pixelsPerUnit are ignored on a hit, so the caller must
// give a different key whenever one of them changes.
Sprite StickFigureArt::Get(std::string_view key, const StickFigureLook& look, const StickFigurePose& pose,
                           float pixelsPerUnit) {
  ArtCache& cache = ArtCache::Shared();
  std::string fullKey = "figure/";
  fullKey += key;
  if (const Sprite* found = cache.Find(fullKey)) return *found;
  Vec2 pivot;
  const Bitmap image = Render(look, pose, pixelsPerUnit, pivot);
  ArtFormat format;
  format.width = image.Width();
  format.height = image.Height();
  format.pivot = pivot;
  format.pixelsPerUnit = pixelsPerUnit;
  return cache.Put(fullKey, image, format);
}

}  // namespace engine
