#pragma once
#include "engine/core/Event.h"

namespace engine {

// The application's life as the host sees it. Pausing is raised when the app
// is about to quit, or to be hidden where it may be closed without another
// word (a browser tab, a phone's background): the last moment to save.
class Application {
 public:
  static Event<>& Pausing();
  static void RaisePausing() { Pausing().Raise(); }
};

}  // namespace engine
