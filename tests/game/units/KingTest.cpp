/*
 * Covers the kings and main buildings that stand for a faction: how they register when placed, how
 * their fall ends a match, how a hit makes a king blink, and how a king answers summons and starts
 * its spawn zone. Tests about the outcome place both bases first, then call StartMatch, then kill;
 * the events land as strings in one shared log, so their order can be compared as well as their
 * content. The remaining tests need no running match and look at the placed base directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/BattleBases.h"
#include "game/match/GameState.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "game/units/KingBehaviour.h"
#include "game/units/MainBuildingBehaviour.h"
#include "game/units/UnitEnums.h"
#include "game/content/UnitFigureRenderer.h"
#include "game/units/UnitHealth.h"
#include "tests/support/UnitFixture.h"

namespace {

using game::BattleBase;
using game::Faction;
using game::GameState;

// Both sides' bases on the fixture's field, a running match, and a record of
// how it ended.
class KingTest : public testing_support::UnitFixture {
 protected:
  // Creates the match state, publishes it through the settings and raises the start before
  // subscribing, so the log holds only what follows the start. It may be called again in one test:
  // state and ended are then replaced, while the faction connections pile up.
  void StartMatch() {
    state = std::make_unique<GameState>(GameState::States::PreGame, game::SettingsLoader::GetSettings(), false);
    game::SettingsLoader::GetSettings().gameState = *state;
    state->RaiseGameStarted();
    ended = state->GameEnded().Connect([this](Faction& winner) { log.push_back("ended winner " + Id(winner)); });
    for (Faction* f : {&Player(), &Enemy()}) {
      connections.push_back(f->FactionWin.Connect([this](Faction& w) { log.push_back("win " + Id(w)); }));
      connections.push_back(f->FactionDied.Connect([this](Faction& l) { log.push_back("died " + Id(l)); }));
    }
  }
  static std::string Id(const Faction& f) { return std::to_string(f.ID); }
  // Deals one point more than the current health, which is lethal at any level, and names no
  // attacker.
  static void Kill(const BattleBase& base) {
    game::UnitHealth* health = base.unit->Health();
    health->ApplyDamage(health->CurrentHealth() + 1.f, nullptr);
  }
  // Faction 0 stands at z = -12 with yaw 0 and faction 1 at z = 12 with yaw 180, so the two bases
  // face each other across the field.
  BattleBase Place(bool king, int faction) {
    const float z = faction == 0 ? -12.f : 12.f;
    return king ? game::AddKing(faction, {0.f, 0.f, z}, faction == 0 ? 0.f : 180.f)
                : game::AddMainBuilding(faction, {0.f, 0.f, z}, faction == 0 ? 0.f : 180.f);
  }

  std::unique_ptr<GameState> state;
  engine::EventConnection ended;
  std::vector<engine::EventConnection> connections;
  std::vector<std::string> log;
};

TEST_F(KingTest, PlacedKingJoinsItsFactionAsRegisteredMainBuildingAndMarchesOnTheEnemyKing) {
  // Set before the king is placed, because its card takes the level from the faction.
  Player().Level = 3;
  BattleBase mine = Place(true, 0);
  BattleBase theirs = Place(true, 1);
  Step();
  ASSERT_NE(mine.unit, nullptr);
  EXPECT_EQ(mine.unit->GetFaction(), &Player());
  EXPECT_EQ(Player().MainBuilding.Get(), mine.unit);
  EXPECT_EQ(Enemy().MainBuilding.Get(), theirs.unit);
  EXPECT_EQ(Player().GetUnitByTransform(mine.unit->UnitTransform()), mine.unit);
  EXPECT_EQ(mine.unit->CardReference()->level, 3) << "a king fights at its faction's level";
  auto* king = mine.root->GetComponentInChildren<game::KingBehaviour>();
  ASSERT_NE(king, nullptr);
  EXPECT_EQ(king->TargetUnit(), theirs.unit);
  EXPECT_EQ(king->CurrentState(), &king->States().ApproachingTarget());
}

TEST_F(KingTest, BothKingsFallingInOneFrameEndTheMatchOnceForTheFirstToFall) {
  BattleBase mine = Place(true, 0);
  BattleBase theirs = Place(true, 1);
  Step();
  StartMatch();
  // No frame passes between the two kills. Faction 1 falls first and so loses; the player's own
  // fall afterwards adds neither a second result nor a "died 0" to the log.
  Kill(theirs);
  Kill(mine);
  Step();
  EXPECT_EQ(state->Current(), GameState::States::GameEnded);
  // The strings also fix the order of the events: the match end is heard first, then the winner's
  // event, then the loser's.
  EXPECT_EQ(log, (std::vector<std::string>{"ended winner 0", "win 0", "died 1"}));
}

TEST_F(KingTest, TheFactionWhoseBaseFallsLoses) {
  struct Case {
    bool king;
    int fallen;
    const char* expected;
  };
  const Case cases[] = {{true, 0, "ended winner 1"},
                        {true, 1, "ended winner 0"},
                        {false, 0, "ended winner 1"},
                        {false, 1, "ended winner 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.king ? "king" : "main building") + " of faction " + std::to_string(c.fallen));
    // The log belongs to the fixture and outlives a round, so it is emptied before the next case.
    log.clear();
    BattleBase bases[] = {Place(c.king, 0), Place(c.king, 1)};
    Step();
    StartMatch();
    Kill(bases[c.fallen]);
    ASSERT_FALSE(log.empty());
    // Only the first entry is compared, since the faction connections of earlier rounds are still
    // in the vector and may add entries behind it.
    EXPECT_EQ(log.front(), c.expected);
    // Both bases go before the next round places new ones at the same spots.
    for (const BattleBase& b : bases) engine::GameObject::Destroy(*b.root);
    Step();
  }
}

TEST_F(KingTest, KingDyingBeforeTheBattleStartsEndsNothing) {
  BattleBase mine = Place(true, 0);
  Place(true, 1);
  // Same setup as StartMatch but without raising the start, so the king falls while the match is
  // still in PreGame.
  state = std::make_unique<GameState>(GameState::States::PreGame, game::SettingsLoader::GetSettings(), false);
  game::SettingsLoader::GetSettings().gameState = *state;
  Step();
  Kill(mine);
  EXPECT_EQ(state->Current(), GameState::States::PreGame);
}

TEST_F(KingTest, HitsWithinOneBlinkLightTheKingOnceAndTheLightEndsAfterTheFirstHitsDuration) {
  BattleBase mine = Place(true, 0);
  Place(true, 1);
  Step();
  auto* king = mine.root->GetComponentInChildren<game::KingBehaviour>();
  ASSERT_NE(king->kingSprite.Get(), nullptr);
  engine::SpriteRenderer& sprite = *king->kingSprite;
  const engine::Color normal = sprite.color;
  // With 0.5 s per blink, the checks fall at 0.3 s and 0.55 s after the first hit. A blink
  // restarted by the second hit would last until 0.8 s and fail the last IsBlinking check.
  king->duration = 0.5f;
  mine.unit->Health()->ApplyDamage(1.f, nullptr);
  EXPECT_GT(sprite.flash, 0.f);
  EXPECT_EQ(sprite.color, normal) << "the blink brightens; it never tints";
  StepSeconds(0.3f);
  // Clearing the light by hand makes a restart visible, because a new blink would lift flash above
  // zero at once, as the first hit did.
  sprite.flash = 0.f;  // a second hit must not restart the blink
  mine.unit->Health()->ApplyDamage(1.f, nullptr);
  EXPECT_EQ(sprite.flash, 0.f);
  EXPECT_TRUE(king->IsBlinking());
  StepSeconds(0.25f);
  EXPECT_FALSE(king->IsBlinking());
  EXPECT_EQ(sprite.flash, 0.f);
}

// The blink adds the figure's own colours over it: whatever the art, a lit
// texel keeps its side's hue and never lands on the other side's colour.
TEST_F(KingTest, AHitOnTheBlueKingNeverShowsTheRedSidesColour) {
  BattleBase mine = Place(true, 0);
  BattleBase theirs = Place(true, 1);
  Step();
  auto* king = mine.root->GetComponentInChildren<game::KingBehaviour>();
  auto* enemyKing = theirs.root->GetComponentInChildren<game::KingBehaviour>();
  ASSERT_NE(king->kingSprite.Get(), nullptr);
  ASSERT_NE(enemyKing->kingSprite.Get(), nullptr);
  for (auto* k : {king, enemyKing}) {
    // The colour measurement below reads texture pixels, so each king's sprite has to be a drawn
    // figure with a valid picture.
    auto* figure = dynamic_cast<game::UnitFigureRenderer*>(k->kingSprite.Get());
    ASSERT_NE(figure, nullptr);
    figure->Refresh(nullptr);  // the picture a camera would draw
    ASSERT_TRUE(figure->sprite.Valid());
  }
  mine.unit->Health()->ApplyDamage(1.f, nullptr);
  ASSERT_TRUE(king->IsBlinking());
  const engine::SpriteRenderer& lit = *king->kingSprite;
  // Averages over the sprite's own rectangle, since the texture may be larger than this one
  // picture.
  auto bodyColour = [](const engine::SpriteRenderer& r, float flash) {
    // The mean of the figure's strongly coloured texels, as the frame shows them.
    const engine::Bitmap& pixels = r.sprite.texture->Pixels();
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = r.sprite.rect.y; y < r.sprite.rect.y + r.sprite.rect.height; ++y) {
      for (int x = r.sprite.rect.x; x < r.sprite.rect.x + r.sprite.rect.width; ++x) {
        const engine::Color c = engine::Bitmap::Unpack(pixels.Pixel(x, y));
        // Skips texels that are partly transparent or nearly grey, so outlines and metal do not
        // dilute the mean. Grey (0.5, 0.5, 0.5) has a spread of 0 and is dropped; (0.2, 0.4, 0.9)
        // has 0.7 and counts.
        if (c.a < 0.9f || std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.3f) continue;
        const float k = 1.f + flash;
        // Tint and blink multiply the texel, and each channel is cut off at 1. With a flash of
        // 0.5, a channel of 0.8 under a white tint gives 1.2 and counts as 1.
        sum[0] += std::min(1.f, c.r * r.color.r * k);
        sum[1] += std::min(1.f, c.g * r.color.g * k);
        sum[2] += std::min(1.f, c.b * r.color.b * k);
        ++n;
      }
    }
    // A picture without any strongly coloured texel leaves n at 0; the default colour avoids
    // dividing by it.
    return n ? engine::Color{float(sum[0] / n), float(sum[1] / n), float(sum[2] / n), 1.f} : engine::Color{};
  };
  const engine::Color blueLit = bodyColour(lit, lit.flash);
  // The enemy king was not hit, so it is measured with no flash, as the colour the lit blue king
  // must stay away from.
  const engine::Color red = bodyColour(*enemyKing->kingSprite, 0.f);
  EXPECT_GT(blueLit.b, blueLit.r + 0.2f) << "the lit blue king is still blue";
  EXPECT_GT(red.r, red.b + 0.2f) << "and the other king is red";
  EXPECT_GT(std::abs(blueLit.r - red.r) + std::abs(blueLit.b - red.b), 0.5f);
}

TEST_F(KingTest, SummonsMakeTheApproachingKingGesture) {
  BattleBase mine = Place(true, 0);
  Place(true, 1);
  Step();
  auto* king = mine.root->GetComponentInChildren<game::KingBehaviour>();
  auto* animator = mine.unit->Model()->GetGameObject().GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // The event is raised directly, so no unit has to be spawned for the king to react.
  Player().UnitSpawned.Raise();
  EXPECT_EQ(animator->CurrentStateName(), game::KingBehaviour::SummonGesture);

  king->SetState(king->States().Idle());
  // Replaces the gesture left from the first summon; otherwise the last check would read that old
  // state name.
  animator->Play(game::UnitAnims::Idle);
  Player().UnitSpawned.Raise();
  EXPECT_EQ(animator->CurrentStateName(), game::UnitAnims::Idle) << "no gesture outside the approach";
}

TEST_F(KingTest, KingStartsItsFactionsSpawnZoneAndPublishesIt) {
  auto& zone = Create("Start Zone").AddComponent<game::UnitStartSpawnZone>();
  auto& home = Create("Home Zone").AddComponent<game::UnitSpawnZone>();
  // The zone needs its inner zone before AddKing, because the king starts it during that call: the
  // checks follow without a frame in between.
  zone.visualizationAndStartSpawnZone = home;
  game::KingOptions options;
  options.spawnZone = &zone;
  game::AddKing(1, {0.f, 0.f, 12.f}, 180.f, options);
  EXPECT_EQ(zone.GetFaction(), &Enemy());
  EXPECT_EQ(zone.ActiveZone(), &home);
  EXPECT_EQ(Enemy().spawnZoneSettings.startSpawnZone.Get(), &zone);
}

TEST_F(KingTest, MainBuildingRegistersAsItsFactionsBaseWithAGoldPoint) {
  BattleBase base = Place(false, 1);
  Step();
  EXPECT_EQ(Enemy().MainBuilding.Get(), base.unit);
  auto* building = base.root->GetComponentInChildren<game::MainBuildingBehaviour>();
  ASSERT_NE(building, nullptr);
  ASSERT_NE(building->ApplyGoldPoint(), nullptr);
  // Faces -z: the gate stands on the field side.
  EXPECT_LT(building->ApplyGoldPoint()->Position().z, base.unit->UnitTransform().Position().z);
}

}  // namespace
