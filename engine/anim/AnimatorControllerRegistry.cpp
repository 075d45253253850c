/*
 * Keeps one process-wide table from resource path to shared controller, which content code fills
 * and the game reads. Registering moves the pointer in, and loading hands out another shared owner
 * of the same object, so a controller replaced or unregistered later stays alive for whoever
 * already loaded it.
 */
#include "engine/anim/AnimatorControllerRegistry.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

using ControllerMap = std::map<std::string, std::shared_ptr<const RuntimeAnimatorController>, std::less<>>;

// Built on the first call, so registrations that run during static initialization find a
// constructed map.
ControllerMap& Controllers() {
  static ControllerMap controllers;
  return controllers;
}

}  // namespace

void AnimatorControllerRegistry::Register(std::string path,
                                          std::shared_ptr<const RuntimeAnimatorController> controller) {
  if (path.empty() || !controller) {
    Log::Error(fmt::format("Animator controller registration at '{}' ignored: {}", path,
                           path.empty() ? "empty path" : "no controller"));
    return;
  }
  Controllers().insert_or_assign(std::move(path), std::move(controller));
}

std::shared_ptr<const RuntimeAnimatorController> AnimatorControllerRegistry::Load(std::string_view path) {
  const auto& controllers = Controllers();
  // The map's transparent comparator lets a string_view be looked up without building a
  // std::string.
  if (auto it = controllers.find(path); it != controllers.end()) return it->second;
  Log::Error(fmt::format("Animator controller '{}' is not registered", path));
  return nullptr;
}

bool AnimatorControllerRegistry::Contains(std::string_view path) {
  return Controllers().find(path) != Controllers().end();
}

void AnimatorControllerRegistry::Unregister(std::string_view path) {
  auto& controllers = Controllers();
  if (auto it = controllers.find(path); it != controllers.end()) controllers.erase(it);
}

}  // namespace engine
