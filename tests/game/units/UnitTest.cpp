/*
 * Exercises units along both ways into a battle, spawned from a card or placed by hand, and then
 * the parts around them: side formers, behaviours, trash bins and event listeners. Most tests use
 * the fixture's probe kind, whose 100 base health makes the expected numbers easy to work out.
 * Many of them begin in a state that differs from the expected one, so an operation that did
 * nothing would fail. PlaceByHand goes round the spawner, which is why its units are held to
 * different rules on registering and on the card.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "game/core/UnitCardEventChannels.h"
#include "game/profile/PlayerCardsData.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/units/BaseAttack.h"
#include "game/units/IMoverComponent.h"
#include "game/units/SimpleColorSideFormer.h"
#include "game/units/SpriteSideFormer.h"
#include "game/units/TrashBin.h"
#include "game/units/UnitEventChannels.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSideFormer.h"
#include "tests/game/units/UnitTestSupport.h"

namespace {

using testing_support::LogCapture;
using unit_tests::ProbeBehaviour;

class UnitTest : public unit_tests::ProbeFixture {
 protected:
  // A hand-placed probe: built from its template, set up before it wakes.
  game::Unit& PlaceByHand(int factionIndex, int level) {
    auto tmpl = engine::Resources::LoadTemplate(game::UnitTemplatePath("Probe"));
    engine::GameObject& root = engine::GameObject::InstantiateInactive(*tmpl);
    // The root is still inactive at this point, so the search is told to include inactive objects;
    // otherwise there would be no unit to set up.
    auto* unit = root.GetComponentInChildren<game::Unit>(true);
    game::UnitSideFormer* side = unit->SideFormer();
    // With customSetup on, the unit takes its faction, level and card from the fields below, so
    // they must all be in place before SetActive wakes it.
    side->customSetup = true;
    side->factionIndex = factionIndex;
    side->unitLevel = level;
    side->cardReference = probe;
    root.SetActive(true);
    return *unit;
  }
};

TEST_F(UnitTest, AKingFightsAtItsFactionsLevelAndTheSharedCardStaysAsItWas) {
  game::UnitCardPtr king = Card("King", 0);
  // The card says level 0 and the faction says 4, so a 4 on the unit's card can only have come
  // from the faction. It is set before the spawn because the king's copy is made then.
  Player().Level = 4;
  game::Unit* unit = Spawn("King", Player(), {});
  ASSERT_NE(unit, nullptr);
  EXPECT_NE(unit->CardReference(), king) << "a private copy";
  EXPECT_EQ(unit->CardReference()->level, 4);
  EXPECT_EQ(king->level, 0);
  const float baseHealth = game::SettingsLoader::Parameters().GetValue("King_health");
  ASSERT_GT(baseHealth, 0.f);
  // Each level adds 6 % of the base health, so level 4 gives 1.24 times the value in the table.
  EXPECT_FLOAT_EQ(unit->Health()->MaxHP(), baseHealth * (1.f + 0.06f * 4));
}

TEST_F(UnitTest, OtherKindsKeepTheSharedCard) {
  game::UnitCardPtr dog = Card("Dog", 2);
  // The faction's level differs from the card's 2 on purpose: a kind that followed its faction, as
  // the king does, would need a copy of its own, and the pointer check below would fail.
  Player().Level = 7;
  game::Unit* unit = Spawn("Dog", Player(), {}, 2);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->CardReference(), dog);
}

TEST_F(UnitTest, ARotatedRootHandsItsRotationToTheModel) {
  const engine::Quat spawnRotation = Enemy().ControllerRoot->Rotation();
  game::Unit* unit = Spawn("Swordsman", Enemy(), {});
  ASSERT_NE(unit, nullptr);
  // The turn is moved and not doubled: the root ends up unrotated and the model alone carries the
  // controller's rotation. The model is compared by angle, since rounding may keep the two
  // quaternions from being exactly equal.
  EXPECT_EQ(unit->GetTransform().Parent()->LocalRotation(), engine::Quat::Identity());
  EXPECT_LT(engine::Quat::Angle(unit->Model()->LocalRotation(), spawnRotation), 0.01f);
}

TEST_F(UnitTest, AnUnrotatedRootLeavesTheModelAsAuthoredEvenOnAReusedBody) {
  game::Unit* first = Spawn("Swordsman", Enemy(), {});  // turned by the enemy's controller
  ASSERT_NE(first, nullptr);
  first->Despawn();
  // The first life left this body's model turned, so finding the identity now shows that a spawn
  // resets the rotation as well as setting it.
  game::Unit* again = Spawn("Swordsman", Player(), {});  // the player's controller is unrotated
  ASSERT_EQ(again, first) << "the pool hands the same body out again";
  EXPECT_EQ(again->Model()->LocalRotation(), engine::Quat::Identity());
}

TEST_F(UnitTest, AFactionWithIdMinusOneGoesOnLayerZero) {
  game::Faction neutral;
  neutral.ID = -1;
  // Bit 25 is set, so the zero layers below follow from the ID of -1 and not from an empty value
  // here.
  neutral.Layer = 1u << 25;
  game::Unit* unit = game::UnitCardSpawner::SpawnReturn(probe, neutral, {});
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetGameObject().Layer(), 0);
  EXPECT_EQ(unit->GetTransform().Parent()->GetGameObject().Layer(), 0);
  EXPECT_EQ(unit->SideFormer()->FactionIndex(), -1);
  // A level 0 probe has 100 health, so a single blow of 1000 is sure to kill it.
  unit->Health()->ApplyDamage(1000.f, nullptr);  // leaves the local faction before it goes
}

TEST_F(UnitTest, SetSideTouchesOnlyTheSideFormersParentAndGrandparent) {
  game::Unit* unit = game::UnitCardSpawner::SpawnReturn(probe, Enemy(), {});
  ASSERT_NE(unit, nullptr);
  // The layer goes to the two objects above the side former and does not spread down to their
  // other children, which is why the model and the follow handler are expected to stay on 0
  // throughout.
  engine::Transform* parent = unit->SideFormer()->GetTransform().Parent();
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(parent->Parent(), nullptr);
  EXPECT_EQ(parent->GetGameObject().Layer(), kEnemyLayer);
  EXPECT_EQ(parent->Parent()->GetGameObject().Layer(), kEnemyLayer);
  EXPECT_EQ(unit->Model()->GetGameObject().Layer(), 0) << "the model itself keeps its layer";
  EXPECT_EQ(unit->FollowHandler()->GetGameObject().Layer(), 0);
  unit->SideFormer()->SetSide(Player());
  EXPECT_EQ(parent->GetGameObject().Layer(), kPlayerLayer) << "a new side moves both again";
  EXPECT_EQ(parent->Parent()->GetGameObject().Layer(), kPlayerLayer);
  EXPECT_EQ(unit->Model()->GetGameObject().Layer(), 0);
}

TEST_F(UnitTest, SetSideWithoutUnitIsReportedAndChangesNothing) {
  engine::GameObject& holder = Create("Holder");
  // The body gets a parent so that a layer change would have somewhere to land. The holder staying
  // on layer 0 then shows that SetSide stopped before it touched the hierarchy.
  engine::GameObject& body = engine::GameObject::Create("Body", &holder.GetTransform());
  auto& side = body.AddComponent<game::UnitSideFormer>();
  LogCapture log;
  side.SetSide(Enemy());
  EXPECT_TRUE(log.Contains("unit reference missed"));
  EXPECT_EQ(side.FactionIndex(), -1);
  EXPECT_EQ(holder.Layer(), 0);
}

TEST_F(UnitTest, SetSideUntargetPutsTheUnitOnTheFirstFaction) {
  game::Unit* unit = game::UnitCardSpawner::SpawnReturn(probe, Enemy(), {});
  ASSERT_NE(unit, nullptr);
  // The unit starts as an enemy with index 1, so the faction, the index and the layer all have to
  // change for the checks below to hold.
  unit->SideFormer()->SetSideUntarget();
  EXPECT_EQ(unit->GetFaction(), &Player());
  EXPECT_EQ(unit->SideFormer()->FactionIndex(), 0);
  EXPECT_EQ(unit->GetGameObject().Layer(), kPlayerLayer);
}

TEST_F(UnitTest, HandPlacedUnitsJoinTheirFactionWithoutRegistering) {
  struct Case {
    int factionIndex;
    game::Faction* expected;
    bool error;
  };
  // Index 1 names the enemy. An index of -1 falls back to the player without complaint, while 2
  // and -5 match no faction and fall back to the player with an error in the log.
  for (const Case& c :
       {Case{1, &Enemy(), false}, Case{-1, &Player(), false}, Case{2, &Player(), true}, Case{-5, &Player(), true}}) {
    SCOPED_TRACE(c.factionIndex);
    LogCapture log;
    game::Unit& unit = PlaceByHand(c.factionIndex, 3);
    EXPECT_EQ(unit.GetFaction(), c.expected);
    // The index ends up as the ID of the faction that was joined, not the number that was
    // authored: the case with 2 reads back 0.
    EXPECT_EQ(unit.SideFormer()->FactionIndex(), c.expected->ID);
    EXPECT_EQ(log.Contains("Custom index is greater than the number of factions set in GameSetuper"), c.error);
    ASSERT_NE(unit.CardReference(), nullptr);
    EXPECT_NE(unit.CardReference(), probe) << "a copy at the unit's level";
    EXPECT_EQ(unit.CardReference()->level, 3);
    EXPECT_EQ(probe->level, 0);
    // Level 3 on the probe's 100 base health gives 100 * 1.18 = 118.
    EXPECT_FLOAT_EQ(unit.Health()->MaxHP(), 100.f * (1.f + 0.06f * 3));
    // A spawned unit is found by this lookup; one placed by hand belongs to the faction but is not
    // in its register.
    EXPECT_EQ(c.expected->GetUnitByTransform(unit.UnitTransform()), nullptr);
  }
}

TEST_F(UnitTest, InitialisationEnablesTheBehaviourAndRunsItEveryLife) {
  game::Unit* unit = game::UnitCardSpawner::SpawnReturn(probe, Player(), {});
  ASSERT_NE(unit, nullptr);
  auto* behaviour = dynamic_cast<ProbeBehaviour*>(unit->GetBehaviour());
  ASSERT_NE(behaviour, nullptr) << "the builder wires the brain's behaviour to the unit";
  EXPECT_EQ(behaviour->UnitContainer(), unit);
  EXPECT_NE(behaviour->ShellsTarget(), nullptr);
  behaviour->SetEnabled(false);
  // The spawn was the first initialisation and this is the second, hence the count of 2. The
  // behaviour was switched off just before, so finding it enabled shows that initialising turns it
  // back on.
  unit->InitializeUnit(probe);
  EXPECT_TRUE(behaviour->Enabled());
  EXPECT_EQ(behaviour->initializations, 2);
}

// A mover and an attack that exist only to be found.
struct StubMover : engine::Component, game::IMoverComponent {
  float MoveSpeed() const override { return 0.f; }
  void SetMoveSpeed(float) override {}
  float RotationSpeed() const override { return 0.f; }
  void SetRotationSpeed(float) override {}
  float ColliderRadius() const override { return 0.f; }
  void SetColliderRadius(float) override {}
  float ColliderHeight() const override { return 0.f; }
  void SetColliderHeight(float) override {}
  void Push(engine::Vec3, float) override {}
};
struct StubAttack : game::BaseAttack {
  void Attack(float) override {}
};

TEST_F(UnitTest, BehaviourFindsTheMoverAndAttackOnItsObject) {
  engine::GameObject& brain = Create("Brain");
  auto& behaviour = brain.AddComponent<ProbeBehaviour>();
  // Without a mover or an attack on the object, both lookups must come back null. They are made
  // during Initialize, so the parts added further down are found by the second call.
  behaviour.Initialize();
  EXPECT_EQ(behaviour.MoverComponent(), nullptr);
  EXPECT_EQ(behaviour.AttackComponent(), nullptr);
  auto& mover = brain.AddComponent<StubMover>();
  auto& attack = brain.AddComponent<StubAttack>();
  behaviour.Initialize();
  EXPECT_EQ(behaviour.MoverComponent(), &mover);
  EXPECT_EQ(behaviour.AttackComponent(), &attack);
}

TEST_F(UnitTest, SpriteSideFormerPicksTheColourVariant) {
  struct Case {
    bool white;
    bool black;
    int index;
    const char* expected;  // null: no controller
  };
  // With both flags on, the index decides: 1 gives white, 0 gives black, and 2 or -1 gives no
  // controller. A single flag wins over the index, so white alone answers 0 and 5 alike. With
  // neither flag, 1 still gives white and 3 gives none.
  const Case cases[] = {
      {true, true, 1, "Probe_white_AOC"},  {true, true, 0, "Probe_black_AOC"},   {true, true, 2, nullptr},
      {true, true, -1, nullptr},           {true, false, 0, "Probe_white_AOC"},  {true, false, 5, "Probe_white_AOC"},
      {false, true, 1, "Probe_black_AOC"}, {false, false, 1, "Probe_white_AOC"}, {false, false, 3, nullptr},
  };
  for (const char* path : {"Probe_white_AOC", "Probe_black_AOC"}) {
    engine::AnimatorControllerRegistry::Register(path, std::make_shared<engine::AnimatorController>(path));
  }
  engine::GameObject& model = Create("Model");
  auto& animator = model.AddComponent<engine::Animator>();
  auto& colors = model.AddComponent<game::SpriteSideFormer>();
  // This call hands over the card, whose key "Probe" goes into the controller names. The calls in
  // the loop pass only an index and rely on what was set up here, so it has to come first.
  colors.SetColorSide(0, *probe);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.white << c.black << c.index);
    colors.white = c.white;
    colors.black = c.black;
    colors.SetColorSide(c.index);
    if (c.expected) {
      ASSERT_TRUE(animator.HasController());
      EXPECT_EQ(animator.Controller()->Name(), c.expected);
    } else {
      // The animator is shared by the cases. The case before {true, true, 2} leaves the black
      // controller on it, so this also checks that an index without a match removes the old one.
      EXPECT_FALSE(animator.HasController());
    }
  }
}

TEST_F(UnitTest, SpriteSideFormerBuildsItsPathsFromTheAuthoredKeyWord) {
  game::Unit* unit = Spawn("Archer", Enemy(), {});
  ASSERT_NE(unit, nullptr);
  auto* colors = unit->Model()->GetGameObject().GetComponent<game::SpriteSideFormer>();
  ASSERT_NE(colors, nullptr);
  // The key word is followed by a fixed ending for each colour, so "Archer" gives
  // "Archer_white_AOC" and "Archer_black_AOC".
  EXPECT_EQ(colors->FullWhitePath(), "Archer_white_AOC");
  EXPECT_EQ(colors->FullBlackPath(), "Archer_black_AOC");
  auto* animator = unit->Model()->GetGameObject().GetComponent<engine::Animator>();
  ASSERT_TRUE(animator->HasController());
  EXPECT_EQ(animator->Controller()->Name(), "Archer_white_AOC") << "faction 1 shows white";
}

TEST_F(UnitTest, SimpleColorSideFormerShowsOnlyTheFactionsBody) {
  engine::GameObject& model = Create("Model");
  auto& colors = model.AddComponent<game::SimpleColorSideFormer>();
  for (const char* name : {"Blue", "Red"}) {
    // The position in the list is the faction index: Blue answers to 0 and Red to 1.
    colors.bodies.emplace_back(engine::GameObject::Create(name, &model.GetTransform()));
  }
  colors.SetColorSide(1);
  EXPECT_FALSE(colors.bodies[0]->ActiveSelf());
  EXPECT_TRUE(colors.bodies[1]->ActiveSelf());
  // No body stands at index 7, so both are hidden; there is no fallback to the first body or to
  // the one shown last.
  colors.SetColorSide(7);
  EXPECT_FALSE(colors.bodies[0]->ActiveSelf());
  EXPECT_FALSE(colors.bodies[1]->ActiveSelf());
}

TEST_F(UnitTest, FollowHandlerFallsBackToItsOwnTransform) {
  auto& handler = Create("Follow").AddComponent<game::UnitFollowTransformHandler>();
  // With no bar assigned, the handler's own transform stands in, so callers have a place to attach
  // to either way.
  EXPECT_EQ(&handler.HPBar(), &handler.GetTransform());
  EXPECT_EQ(&handler.ProgressBar(), &handler.GetTransform());
  engine::GameObject& bar = engine::GameObject::Create("Bar", &handler.GetTransform());
  handler.hpBar = bar.GetTransform();
  EXPECT_EQ(&handler.HPBar(), &bar.GetTransform());
}

TEST_F(UnitTest, TrashBinsAreNamedContainersMadeAgainOnceGone) {
  // The child bin is asked for before the root bin, which shows that it brings its parent into
  // being by itself.
  engine::Transform& fx = game::TrashBin::FxBin();
  EXPECT_EQ(fx.GetGameObject().Name(), "FX Bin");
  EXPECT_EQ(fx.Parent(), &game::TrashBin::RootBin());
  EXPECT_EQ(game::TrashBin::RootBin().GetGameObject().Name(), "Trash Bin");
  EXPECT_EQ(game::TrashBin::RootBin().Parent(), nullptr);
  EXPECT_EQ(game::TrashBin::ProgressBarsBin().GetGameObject().Name(), "Progress Bars");
  EXPECT_EQ(game::TrashBin::SpawnVisualizationModelsBin().GetGameObject().Name(), "Spawn Visualization Models");
  EXPECT_EQ(&game::TrashBin::FxBin(), &fx) << "made once";
  // Destroying the root takes the child bins with it, but only queues them, so the old objects
  // still exist when FxBin is called next. The bins therefore have to look at the destroyed state
  // and not just at whether an object is there.
  engine::GameObject::Destroy(game::TrashBin::RootBin().GetGameObject());
  engine::Transform& fresh = game::TrashBin::FxBin();
  EXPECT_FALSE(fresh.GetGameObject().IsDestroyed()) << "a bin queued for destruction is replaced at once";
  // The step carries out the queued destruction. The new bins must survive it and still be the
  // ones handed out.
  Step();
  EXPECT_EQ(&game::TrashBin::FxBin(), &fresh);
  EXPECT_EQ(fresh.Parent(), &game::TrashBin::RootBin());
}

TEST_F(UnitTest, UnitAndCardListenersForwardWhileEnabled) {
  auto units = std::make_shared<game::UnitEvent>();
  auto cards = std::make_shared<game::UnitCardEvent>();
  engine::GameObject& panel = Create("Panel");
  auto& unitListener = panel.AddComponent<game::UnitListener>();
  auto& cardListener = panel.AddComponent<game::UnitCardListener>();
  unitListener.SetGameEvent(units);
  cardListener.SetGameEvent(cards);
  // Both lists are declared before the connections whose callbacks refer to them, so they are
  // destroyed after those connections.
  std::vector<game::Unit*> heardUnits;
  std::vector<game::UnitCardPtr> heardCards;
  auto u =
      unitListener.EventResponse().Connect([&](const engine::Ref<game::Unit>& x) { heardUnits.push_back(x.Get()); });
  auto c = cardListener.EventResponse().Connect([&](const game::UnitCardPtr& x) { heardCards.push_back(x); });
  game::Unit* unit = game::UnitCardSpawner::SpawnReturn(probe, Player(), {});
  units->Raise(engine::Ref<game::Unit>(unit));
  cards->Raise(probe);
  // An inactive panel silences both listeners. Each event is raised once before this and once
  // after, so each list must hold exactly one entry.
  panel.SetActive(false);
  units->Raise(engine::Ref<game::Unit>(unit));
  cards->Raise(probe);
  EXPECT_EQ(heardUnits, (std::vector<game::Unit*>{unit}));
  EXPECT_EQ(heardCards, (std::vector<game::UnitCardPtr>{probe}));
}

}  // namespace
