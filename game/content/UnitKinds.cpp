#include "game/content/UnitKinds.h"

#include <algorithm>

#include "game/content/UnitKindParts.h"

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
      {"King", UnitRole::King, 0.6f, 2.4f, &AddKingParts},
      {"Castle", UnitRole::Building, 2.0f, 4.0f, &AddCastleParts},
      {"Swordsman", UnitRole::Fighter, 0.4f, 1.8f, &AddSwordsmanParts},
      {"Dog", UnitRole::Fighter, 0.35f, 1.0f, &AddDogParts},
      {"Ninja", UnitRole::Fighter, 0.35f, 1.7f, &AddNinjaParts},
      {"Archer", UnitRole::Fighter, 0.35f, 1.8f, &AddArcherParts},
      {"Javelineer", UnitRole::Fighter, 0.35f, 1.8f, &AddJavelineerParts},
      {"FireMage", UnitRole::Fighter, 0.35f, 1.8f, &AddFireMageParts},
      {"BlastMage", UnitRole::Fighter, 0.35f, 1.8f, &AddBlastMageParts},
      {"FlameWeaver", UnitRole::Fighter, 0.35f, 1.8f, &AddFlameWeaverParts},
      {"Healer", UnitRole::Fighter, 0.35f, 1.8f, &AddHealerParts},
      {"Brute", UnitRole::Fighter, 0.6f, 2.4f, &AddBruteParts},
      {"Hunter", UnitRole::Fighter, 0.4f, 1.8f, &AddHunterParts},
      {"Miner", UnitRole::Miner, 0.35f, 1.5f, &AddMinerParts},
      {"Mine", UnitRole::Mine, 1.2f, 2.0f, &AddMineParts},
      {"WildDog", UnitRole::Neutral, 0.35f, 1.0f, &AddNeutralDogParts},
      {"Hero", UnitRole::Hero, 0.45f, 2.0f, &AddHeroParts},
  };
  return kinds;
}

const UnitKind* FindUnitKind(std::string_view key) {
  const auto& kinds = UnitKinds();
  auto it = std::find_if(kinds.begin(), kinds.end(), [key](const UnitKind& k) { return key == k.key; });
  return it == kinds.end() ? nullptr : &*it;
}

}  // namespace game
