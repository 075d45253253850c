#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class Unit;

// What a kind's template is made of, handed to the kind's part adder.
// Layout (see UnitTemplates.h):
//   root "<key> Sprite"          what the pool hands out; carries the spawn pose
//     unit "<key>"               Unit, UnitHealth, CharacterCollider, nav agents
//       "Brain"                  mover, behaviour, attack
//       "Model"                  Animator, side formers, figure; "Shells Target" child
//       "Follow"                 UnitFollowTransformHandler + SimpleFollowTo(model); "HP Bar", "Progress Bar"
//     "Moving Target"            where the mover sends the path agent
struct UnitParts {
  engine::GameObject& root;
  engine::GameObject& unitObject;
  engine::GameObject& brain;
  engine::GameObject& model;
  engine::GameObject& follow;
  engine::GameObject& movingTarget;
  Unit& unit;
};

enum class UnitRole {
  Fighter,   // walks and fights
  King,      // walks with its troops; its fall ends the battle
  Building,  // main building: never moves
  Miner,     // walks between mines and its base
  Mine,      // a built mine: never moves
  Neutral,   // walks and fights for no side; pays a bounty
  Hero,      // steered by the player's stick
};

// Adds a kind's behaviour, mover, attack and animation to its template.
using UnitPartsAdder = void (*)(UnitParts& parts);

struct UnitKind {
  const char* key;  // the card's unitNameKey
  UnitRole role;
  float colliderRadius;  // metres
  float colliderHeight;  // full height, caps included
  UnitPartsAdder addParts = nullptr;

  bool Walks() const { return role != UnitRole::Building && role != UnitRole::Mine; }
  // Height of the health bar's anchor above the unit's feet.
  float BarHeight() const { return colliderHeight + 0.35f; }
};

// Every kind of the roster, one row each.
const std::vector<UnitKind>& UnitKinds();
// The row of that key, or null.
const UnitKind* FindUnitKind(std::string_view key);

}  // namespace game
