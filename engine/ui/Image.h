#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// An interface picture: a sprite (or a plain rectangle without one), tinted
// by `color`, drawn whole, nine-sliced or partly filled. The fill fields are
// plain data that game code sets headless (health bars, cooldown overlays).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left, Right. Vertical: Bottom, Top. Radial: where the sweep starts.
  enum class FillOrigin { Left, Right, Bottom, Top };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Top;
  float fillAmount = 1.f;  // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetSprite(const Sprite& s) { sprite = s; }
  void SetFillAmount(float amount);
  float FillAmount() const { return fillAmount; }

  void Draw(const UiDrawArgs& args) override;
  Vec2 PreferredSize() override;

 private:
  void DrawSimple(const UiDrawArgs& args, const Rect& local, Color color);
  void DrawSliced(const UiDrawArgs& args, const Rect& local, Color color);
  void DrawFilledLinear(const UiDrawArgs& args, const Rect& local, Color color);
  void DrawFilledRadial(const UiDrawArgs& args, const Rect& local, Color color);
  // Draws the part `uv` (0..1 of the sprite region) of the picture into `local`.
  void DrawPart(const UiDrawArgs& args, const Rect& local, const Rect& uv, Color color);
  Rect AspectFitted(const Rect& local) const;
};

}  // namespace engine
