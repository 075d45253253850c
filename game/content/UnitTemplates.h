#pragma once
#include <string>
#include <string_view>

#include "game/content/UnitKinds.h"

namespace engine {
class GameObject;
}

namespace game {

// "SpriteUnits/<key> Sprite": the resource path of a kind's template.
std::string UnitTemplatePath(std::string_view key);

// Builds a kind's whole unit into a template root (layout in UnitKinds.h):
// the shared parts, then the kind's adder, then the wiring of its behaviour.
// Returns the parts so that callers (tests, variants) may add more.
UnitParts BuildUnitTemplate(const UnitKind& kind, engine::GameObject& root);

// Registers the template of every kind of the roster.
void RegisterUnitTemplates();

}  // namespace game
