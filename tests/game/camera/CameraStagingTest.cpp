/*
 * Plays the camera through a battle's opening and end by raising match events and stepping
 * simulated time. Each glide is sampled shortly before and shortly after its computed arrival,
 * which shows that titles and the battle's start wait for the rig. The log from the fixture gives
 * the order of events, while the mover's and the zoom's flags show when the player may drag or
 * pinch. Further cases cover tutorials, an interrupted opening and a rig without a mover.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "tests/game/camera/CameraRigFixture.h"

namespace camera_tests {
namespace {

using Strings = std::vector<std::string>;

// Compares positions given as fractions between the borders, not world units. The glide may end
// with a small rounding error in x and z, but y takes no part in it and must be zero.
void ExpectFractions(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_FLOAT_EQ(actual.y, 0.f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraRigTest, TheRigStandsBetweenItsBordersByItsFractions) {
  BuildRig(false);
  EXPECT_FLOAT_EQ(rig->LocalPosition().x, 0.f) << "x borders (-10, 30) at 0.25";
  EXPECT_FLOAT_EQ(rig->LocalPosition().y, 5.f) << "the height is the rig's own";
  EXPECT_FLOAT_EQ(rig->LocalPosition().z, 0.f);
  EXPECT_EQ(zoom->CurrentZoom(), 0.5f);
  // The start zoom is 0.5, so the camera belongs midway between its two zoom positions.
  const engine::Vec3 half = engine::Vec3::Lerp(zoom->minZoomLocalPos, zoom->maxZoomLocalPos, 0.5f);
  EXPECT_EQ(cameraMain->Transform().LocalPosition(), half) << "the camera is placed by the start zoom";
  EXPECT_NE(cameraMain->Camera(), nullptr);
}

TEST_F(CameraRigTest, TheOpeningGlideEndsInTheStartTitleAndStartsTheBattle) {
  game_tests::AnalyticsRecorder analytics;
  BuildRig(false);
  match->RaiseLoadFinished();
  EXPECT_FALSE(mover->CanMove()) << "no dragging during the opening";
  EXPECT_FALSE(zoom->isEnable) << "no pinching during the zoom glide";
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].status, game::ProgressionStatus::Start);
  EXPECT_EQ(analytics.events[0].name, "Battle");

  // From (0.25, 0) to (0.5, 0.2) is 0.32 at 0.175 per second: about 1.83 s.
  StepSeconds(1.5f);
  // At 0.175 per second, 1.5 s cover about 0.26 of the 0.32, so the rig is still under way.
  EXPECT_TRUE(log.empty()) << "nothing before the rig arrives";
  EXPECT_EQ(match->Current(), States::PreGame);
  EXPECT_TRUE(mover->IsGliding());

  StepSeconds(0.5f);
  EXPECT_EQ(log, (Strings{"start title", "started"}));
  EXPECT_EQ(match->Current(), States::Game);
  ExpectFractions(mover->CamLerpPos(), {0.5f, 0.f, 0.2f});
  // The fractions in world units: x is -10 + 0.5 * 40 = 10, and z is 0.2 * 20 = 4.
  EXPECT_FLOAT_EQ(rig->LocalPosition().x, 10.f);
  EXPECT_FLOAT_EQ(rig->LocalPosition().z, 4.f);
  EXPECT_TRUE(mover->CanMove());
  EXPECT_EQ(zoom->CurrentZoom(), 0.f) << "zoomed in at 1.5 per second";
  EXPECT_TRUE(zoom->isEnable);
  EXPECT_EQ(cameraMain->Transform().LocalPosition(), zoom->minZoomLocalPos);
}

TEST_F(CameraRigTest, InATutorialTheOpeningGlideEndsWithoutStartingTheBattle) {
  BuildRig(true);
  LoadAndOpen();
  // Arrival still gives control back to the player in a tutorial; only the title and the start of
  // the battle are held back until StartTitle is called.
  EXPECT_FALSE(mover->IsGliding());
  EXPECT_TRUE(mover->CanMove());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(match->Current(), States::PreGame);

  cameraMain->StartTitle();  // the tutorial's own step
  EXPECT_EQ(log, (Strings{"start title", "started"}));
  EXPECT_EQ(match->Current(), States::Game);
}

TEST_F(CameraRigTest, TheEndGlideGoesToTheWinnersEndAndTheEndTitleFollowsOnArrival) {
  struct Case {
    int loser;
    float endZ;
    float secondsToArrive;  // from z 0.2 at 0.5 per second
    const char* title;
  };
  // Faction 0 is the player's side here: when faction 1 loses, the rig goes to z 1, which is 0.8 /
  // 0.5 = 1.6 s away, and when faction 0 loses, to z 0, which is 0.2 / 0.5 = 0.4 s away.
  for (const Case& c : {Case{1, 1.f, 1.6f, "end title win"}, Case{0, 0.f, 0.4f, "end title loss"}}) {
    SCOPED_TRACE(c.title);
    BuildRig(false);
    LoadAndOpen();
    log.clear();
    // The opening left the zoom at 0, where the end glide would have nothing to do, so it is moved
    // to the far end first.
    zoom->SetCurrentZoom(1.f);

    match->RaiseGameEnded(*factions[c.loser]);
    EXPECT_FALSE(mover->CanMove());
    EXPECT_FALSE(zoom->isEnable);
    // This step stops 0.1 s before the arrival and the next one ends 0.1 s after it.
    StepSeconds(c.secondsToArrive - 0.1f);
    EXPECT_TRUE(log.empty()) << "the title waits for the rig";

    StepSeconds(0.2f);
    EXPECT_EQ(log, (Strings{c.title}));
    ExpectFractions(mover->CamLerpPos(), {0.5f, 0.f, c.endZ});
    EXPECT_FALSE(mover->CanMove()) << "the rig stays where the end glide left it";

    // From 1 to 0 at 0.5 per second takes 2 s, counted from the game's end, so this wait is enough
    // in both cases.
    StepSeconds(2.f);
    EXPECT_EQ(zoom->CurrentZoom(), 0.f) << "the zoom glides in at 0.5 per second";
    EXPECT_FALSE(zoom->isEnable);
    EXPECT_EQ(log.size(), 1u);
    // The old rig has to be gone before the next case builds its own, or two rigs would share the
    // world.
    engine::GameObject::Destroy(rig->GetGameObject());
    Step();
  }
}

TEST_F(CameraRigTest, AnEndDuringTheOpeningGlideReplacesIt) {
  BuildRig(true);
  match->RaiseLoadFinished();
  // Half a second is well short of the 1.83 s the opening needs, so the end glide begins from a
  // point on the way.
  StepSeconds(0.5f);
  match->RaiseGameStarted();  // a tutorial may start its battle before the camera arrives
  match->RaiseGameEnded(*factions[0]);
  StepSeconds(3.f);
  EXPECT_EQ(log, (Strings{"started", "end title loss"})) << "the end title shows once, on the end glide's arrival";
  ExpectFractions(mover->CamLerpPos(), {0.5f, 0.f, 0.f});
  EXPECT_FALSE(mover->CanMove()) << "the interrupted opening does not allow dragging afterwards";
}

TEST_F(CameraRigTest, WithoutARigTheOpeningEndsAtOnceAndTheMenuStartsNoBattle) {
  struct Case {
    States start;
    Strings log;
    std::size_t analytics;
  };
  for (const Case& c : {Case{States::PreGame, {"start title", "started"}, 1u}, Case{States::MainMenu, {}, 0u}}) {
    game_tests::AnalyticsRecorder analytics;
    BuildRig(false, c.start);
    // Only the link to the mover is cut. With no glide to wait for, the results are expected
    // straight after the event, without a step.
    cameraMain->camMover = nullptr;
    log.clear();
    match->RaiseLoadFinished();
    EXPECT_EQ(log, c.log) << "a battle scene without a rig still starts";
    EXPECT_EQ(analytics.events.size(), c.analytics) << "the menu's LoadFinished is no battle start";
    engine::GameObject::Destroy(rig->GetGameObject());
    Step();
  }
}

}  // namespace
}  // namespace camera_tests
