#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

// Controllers and override controllers by resource path ("Dog_white_AOC"),
// registered by content code once per process and loaded by the game.
class AnimatorControllerRegistry {
 public:
  // Registers (or replaces) the controller at path. A null controller or an
  // empty path is logged and ignored.
  static void Register(std::string path, std::shared_ptr<const RuntimeAnimatorController> controller);
  // The controller at path, or null with a logged error when none is registered.
  static std::shared_ptr<const RuntimeAnimatorController> Load(std::string_view path);
  static bool Contains(std::string_view path);
  static void Unregister(std::string_view path);
};

}  // namespace engine
