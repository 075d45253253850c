#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiDrawArgs.h"

namespace engine {

class RectTransform;

// Base of everything an interface draws (images, texts). `raycastTarget`
// makes it catch pointers: a pointer over it counts as over the interface.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform& GetRectTransform();
  void SetColor(Color c) { color = c; }
  void SetAlpha(float alpha) { color.a = alpha; }
  // Set by a Selectable to show its state; multiplies `color` when drawn.
  void SetStateTint(Color tint) { m_stateTint = tint; }
  Color StateTint() const { return m_stateTint; }

  virtual void Draw(const UiDrawArgs& args) = 0;
  // Size this graphic would like in canvas units (its current size by default).
  virtual Vec2 PreferredSize();

  void Awake() override;
  void OnDestroy() override;

 protected:
  Color DrawColor(float alpha) const {
    return {color.r * m_stateTint.r, color.g * m_stateTint.g, color.b * m_stateTint.b, color.a * m_stateTint.a * alpha};
  }

 private:
  Color m_stateTint = Color::White();
};

}  // namespace engine
