/*
 * Turns a JSON record into a phase object that bot handlers later clone. Load refuses the record
 * as a whole when it can't be read or names another type; otherwise it starts from a default-built
 * phase and lets the two readers overwrite single fields. So a bad number costs only its own
 * field, while a bad record gives null.
 */
#include "game/ai/AIPhaseLoader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/ai/AIPhase_Simple.h"

namespace game {
namespace {

using nlohmann::json;

void WrongType(std::string_view path, const char* key, const char* expected) {
  engine::Log::Error(fmt::format("Bot phase '{}': '{}' should be {}; the default is kept", path, key, expected));
}

// An integer such as 45 passes too, since is_number() covers both kinds; the text "45" or a JSON
// null is logged and out stays as it was.
void ReadFloat(const json& root, const char* key, float& out, std::string_view path) {
  auto it = root.find(key);
  if (it == root.end()) return;
  if (it->is_number()) {
    out = it->get<float>();
  } else {
    WrongType(path, key, "a number");
  }
}

// Stricter than ReadFloat: 3 is taken, but 3.0 is held by the parser as a float and refused.
void ReadInt(const json& root, const char* key, int& out, std::string_view path) {
  auto it = root.find(key);
  if (it == root.end()) return;
  if (it->is_number_integer()) {
    out = it->get<int>();
  } else {
    WrongType(path, key, "an integer");
  }
}

}  // namespace

std::shared_ptr<const AIState> AIPhaseLoader::Load(std::string_view path) {
  std::optional<json> root = engine::Resources::LoadJson(path);
  if (!root || !root->is_object()) {
    engine::Log::Error(fmt::format("Bot phase '{}' is missing or unreadable", path));
    return nullptr;
  }
  const std::string type = root->value("type", std::string("AIPhase_Simple"));
  if (type != "AIPhase_Simple") {
    engine::Log::Error(fmt::format("Bot phase '{}' has the unknown type '{}'", path, type));
    return nullptr;
  }
  auto phase = std::make_shared<AIPhase_Simple>();
  ReadFloat(*root, "manaRecoveryIntervalMultiplier", phase->manaRecoveryIntervalMultiplier, path);
  ReadFloat(*root, "cooldownFactor", phase->cooldownFactor, path);
  ReadFloat(*root, "phaseDuration", phase->phaseDuration, path);
  ReadInt(*root, "maxUnitSameSpawn", phase->maxUnitSameSpawn, path);
  return phase;
}

}  // namespace game
