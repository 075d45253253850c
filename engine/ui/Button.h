#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when pressed and released over it while usable. A press
// that turns into a drag (of an enclosing scroll view) is not a click.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // What a click does, for code that presses the button itself (tutorials, tests).
  // Refused while the button is not usable.
  bool Press();

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
