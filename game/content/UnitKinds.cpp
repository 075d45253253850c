#include "game/content/UnitKinds.h"

#include <algorithm>

namespace game {

// One row per kind of the roster. The shared parts of every unit (hub, health,
// side formers, follow handler, collider, nav agents, the children) are built
// by BuildUnitTemplate; what makes a kind fight its own way goes in its adder:
//
//   void AddArcherParts(UnitParts& p) {
//     auto& mover = p.brain.AddComponent<Mover>();      // movingTarget = p.movingTarget
//     p.brain.AddComponent<StateUnitBehaviour>();       // wired to the unit by the builder
//     p.brain.AddComponent<ArrowsRangeAttack>();
//     p.model.AddComponent<UnitSpriteAnimation>();      // the Model already has its Animator
//   }
//
// and name it in the kind's row. A Behaviour on the Brain is wired by the
// builder after the adder ran: Unit::behaviour, Behaviour::unit, and
// applyShellsPoint (the Model's "Shells Target") when the adder left it unset.
const std::vector<UnitKind>& UnitKinds() {
  static const std::vector<UnitKind> kinds{
      // key            role                radius height  adder
      {"King", UnitRole::King, 0.6f, 2.4f, nullptr},           {"Castle", UnitRole::Building, 2.0f, 4.0f, nullptr},
      {"Swordsman", UnitRole::Fighter, 0.4f, 1.8f, nullptr},   {"Dog", UnitRole::Fighter, 0.35f, 1.0f, nullptr},
      {"Ninja", UnitRole::Fighter, 0.35f, 1.7f, nullptr},      {"Archer", UnitRole::Fighter, 0.35f, 1.8f, nullptr},
      {"Javelineer", UnitRole::Fighter, 0.35f, 1.8f, nullptr}, {"FireMage", UnitRole::Fighter, 0.35f, 1.8f, nullptr},
      {"BlastMage", UnitRole::Fighter, 0.35f, 1.8f, nullptr},  {"FlameWeaver", UnitRole::Fighter, 0.35f, 1.8f, nullptr},
      {"Healer", UnitRole::Fighter, 0.35f, 1.8f, nullptr},     {"Brute", UnitRole::Fighter, 0.6f, 2.4f, nullptr},
      {"Hunter", UnitRole::Fighter, 0.4f, 1.8f, nullptr},      {"Miner", UnitRole::Miner, 0.35f, 1.5f, nullptr},
      {"Mine", UnitRole::Mine, 1.2f, 2.0f, nullptr},
  };
  return kinds;
}

const UnitKind* FindUnitKind(std::string_view key) {
  const auto& kinds = UnitKinds();
  auto it = std::find_if(kinds.begin(), kinds.end(), [key](const UnitKind& k) { return key == k.key; });
  return it == kinds.end() ? nullptr : &*it;
}

}  // namespace game
