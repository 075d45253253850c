/*
 * The static local constructs the event on first use, whichever caller comes first.
 */
#include "engine/core/Application.h"

namespace engine {

Event<>& Application::Pausing() {
  static Event<> pausing;
  return pausing;
}

}  // namespace engine
