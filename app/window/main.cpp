#include <cstdio>

#include "engine/core/Engine.h"

int main() {
  engine::Engine engine;
  engine.Step(1.f / 60.f);
  std::printf("Stick Crowns: engine started\n");
  return 0;
}
