/*
 * Checks which behaviour states the presets give to each kind of unit. Assign fills in shared
 * prototypes, and Initialize then makes the unit's own copies, so the first test inspects
 * prototypes and the second the live states. Together they guard against a variant that no kind
 * uses and against copies that lose their type.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/content/UnitKinds.h"
#include "game/content/UnitStatePresets.h"
#include "game/units/ApproachingEnemyStateToBase.h"
#include "game/units/ApproachingTargetWithoutReagring.h"
#include "game/units/HealState.h"
#include "game/units/PriorityApproachingTargetState.h"
#include "game/units/PriorityAttackState.h"
#include "game/units/UnitBehaviourStates.h"

namespace behaviour_tests {
namespace {

// True for T and for types derived from it. An unset prototype gives false, since dynamic_cast of
// a null pointer yields null.
template <class T, class P>
bool Is(const std::shared_ptr<const P>& prototype) {
  return dynamic_cast<const T*>(prototype.get()) != nullptr;
}

TEST(UnitStatePresetsTest, EveryStateVariantIsTheTacticOfSomeKind) {
  std::set<std::string> used;
  std::set<std::string> roster;
  // The roster is gathered completely first, because a priority list may name a kind that comes
  // later in the loop.
  for (const game::UnitKind& kind : game::UnitKinds()) roster.insert(kind.key);
  for (const game::UnitKind& kind : game::UnitKinds()) {
    game::UnitBehaviourStates states;
    game::UnitStatePresets::Assign(kind.key, states);
    if (Is<game::ApproachingEnemyStateToBase>(states.approachingTarget)) used.insert("base");
    if (Is<game::ApproachingTargetWithoutReagring>(states.approachingTarget)) used.insert("keeps");
    if (auto* p = dynamic_cast<const game::PriorityApproachingTargetState*>(states.approachingTarget.get())) {
      used.insert("priority approach");
      for (const std::string& name : p->unitPriorityKeyNames) EXPECT_TRUE(roster.count(name)) << name;
    }
    if (auto* p = dynamic_cast<const game::PriorityAttackState*>(states.attack.get())) {
      used.insert("priority attack");
      auto* approach = dynamic_cast<const game::PriorityApproachingTargetState*>(states.approachingTarget.get());
      ASSERT_NE(approach, nullptr) << kind.key << ": a priority attack pairs with a priority approach";
      // Equal lists, order included, keep a unit from approaching by one preference and attacking
      // by another.
      EXPECT_EQ(p->unitPriorityKeyNames, approach->unitPriorityKeyNames);
    }
    if (Is<game::HealState>(states.attack)) used.insert("heal");
    if (!states.approachingTarget && !states.attack) used.insert("plain");
  }
  // Set equality works both ways: a variant that no kind uses leaves its tag missing and fails the
  // test.
  EXPECT_EQ(used, (std::set<std::string>{"base", "keeps", "priority approach", "priority attack", "heal", "plain"}));
}

TEST(UnitStatePresetsTest, TheHealerHealsAndPlainKindsGetThePlainStates) {
  game::UnitBehaviourStates healer;
  game::UnitStatePresets::Assign("Healer", healer);
  EXPECT_TRUE(Is<game::HealState>(healer.attack));
  healer.Initialize();
  EXPECT_NE(dynamic_cast<game::HealState*>(&healer.Attack()), nullptr) << "the private copy keeps the type";
  EXPECT_NE(&healer.Attack(), healer.attack.get()) << "and is the unit's own";

  game::UnitBehaviourStates swordsman;
  game::UnitStatePresets::Assign("Swordsman", swordsman);
  swordsman.Initialize();
  // typeid demands the exact class here; a dynamic_cast would also accept a state derived from it.
  EXPECT_EQ(typeid(swordsman.ApproachingTarget()), typeid(game::ApproachingTargetState));
  EXPECT_EQ(typeid(swordsman.Attack()), typeid(game::AttackState));
}

}  // namespace
}  // namespace behaviour_tests
