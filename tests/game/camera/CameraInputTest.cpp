/*
 * Drives the camera rig with queued touch and wheel events and checks the result on screen. Drags
 * go through the mover, which holds the view as fractions from 0 to 1 along x and z; pinches and
 * the wheel go through the zoom, also held between 0 and 1. Queued events take effect when the
 * world steps, so each gesture is a sequence of queue and step. Two helpers convert between ground
 * points and screen pixels, which lets the tests state results as what a player would see.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/render/Ray.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/camera/CameraRigFixture.h"

namespace camera_tests {
namespace {

using engine::Vec2;

// Fingers on a 1920 x 1080 screen, so a screen pixel is a reference pixel.
class CameraInputTest : public CameraRigTest {
 protected:
  // Press, move and release each get a frame of their own, so the whole distance is covered in one
  // jump between two frames. The finger is up again at the end and can be reused.
  void Drag(int finger, Vec2 from, Vec2 to) {
    input->QueueDown(finger, from);
    Step();
    input->QueueMove(finger, to);
    Step();
    input->QueueUp(finger, to);
    Step();
  }
  // The rig mid-field, so a drag may go either way.
  void AwayFromTheBorders() {
    // Near a border the fraction would be clamped and the grabbed point would slip from under the
    // finger.
    mover->SetLerpT({0.5f, 0.f, 0.5f}, 1000.f, nullptr);
    Step(2);
  }
  // A button-sized image of the interface centred at `center`.
  void AddInterfacePanel(Vec2 center, Vec2 size) {
    engine::GameObject& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = engine::GameObject::Create("Panel", &canvas.GetTransform());
    panel.AddComponent<engine::RectTransform>().SetAnchoredRect({0.f, 0.f}, center, size);
    panel.AddComponent<engine::Image>();
  }
};

// Where a ground point appears on screen (y-up pixels).
engine::Vec2 OnScreen(const game::CameraMain& main, engine::Vec3 world) {
  const engine::Vec3 p = main.Camera()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

// The ground point under a screen position.
engine::Vec3 Under(const game::CameraMain& main, Vec2 screen) {
  // The ground is the plane y = 0. If the ray misses it, the EXPECT reports the failure and the
  // distance stays whatever the call left.
  const engine::Ray ray = main.Camera()->ScreenPointToRay(screen);
  float distance = 0.f;
  EXPECT_TRUE(ray.IntersectPlaneY(0.f, distance));
  return ray.GetPoint(distance);
}

TEST_F(CameraInputTest, TheFieldFollowsTheFingerInEveryDirection) {
  struct Case {
    const char* name;
    Vec2 from, to;
  };
  const Case cases[] = {{"right", {900.f, 500.f}, {1000.f, 500.f}},
                        {"left", {900.f, 500.f}, {820.f, 500.f}},
                        {"up", {900.f, 500.f}, {900.f, 560.f}},
                        {"down and right", {900.f, 500.f}, {960.f, 440.f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a new rig and destroys it at the end, so no drag starts from where the
    // previous one finished.
    BuildRig(false);
    AwayFromTheBorders();
    const engine::Vec3 grabbed = Under(*cameraMain, c.from);
    Drag(0, c.from, c.to);
    const Vec2 now = OnScreen(*cameraMain, grabbed);
    EXPECT_NEAR(now.x, c.to.x, 2.f) << "the grabbed point stays under the finger";
    EXPECT_NEAR(now.y, c.to.y, 2.f);
    engine::GameObject::Destroy(rig->GetGameObject());
    Step();
  }
}

TEST_F(CameraInputTest, ADragToTheRightMovesTheViewsContentToTheRight) {
  BuildRig(false);
  AwayFromTheBorders();
  const engine::Vec3 landmark = Under(*cameraMain, {960.f, 540.f});
  const float before = OnScreen(*cameraMain, landmark).x;
  Drag(0, {700.f, 540.f}, {900.f, 540.f});
  // The finger moves 200 pixels; the landmark has to follow by more than 150, which leaves room
  // for perspective and for a border.
  EXPECT_GT(OnScreen(*cameraMain, landmark).x, before + 150.f);

  mover->camSpeedFactor = 2.f;
  const float atOne = OnScreen(*cameraMain, landmark).x;
  Drag(0, {700.f, 540.f}, {720.f, 540.f});
  // 20 pixels of finger travel at factor 2 should move the landmark by about 40.
  EXPECT_NEAR(OnScreen(*cameraMain, landmark).x - atOne, 40.f, 6.f) << "the speed factor doubles the drag";
}

TEST_F(CameraInputTest, DraggingPastABorderKeepsTheFractionAtZeroOrOne) {
  BuildRig(false);
  // Six drags of 1700 by 900 pixels go far beyond what the field allows, so both fractions end on
  // a border.
  for (int i = 0; i < 6; ++i) Drag(0, {1800.f, 100.f}, {100.f, 1000.f});
  const engine::Vec3 far = mover->CamLerpPos();
  EXPECT_TRUE(far.x == 0.f || far.x == 1.f) << far.x;
  EXPECT_TRUE(far.z == 0.f || far.z == 1.f) << far.z;
  for (int i = 0; i < 6; ++i) Drag(0, {100.f, 1000.f}, {1800.f, 100.f});
  EXPECT_EQ(mover->CamLerpPos().x, 1.f - far.x) << "the other way ends at the other border";
  EXPECT_EQ(mover->CamLerpPos().z, 1.f - far.z);
  // The rig is now at the opposite end from `far`: a fraction of 1 puts it at x = 30, a fraction
  // of 0 at x = -10.
  EXPECT_FLOAT_EQ(rig->LocalPosition().x, far.x == 0.f ? 30.f : -10.f);

  const engine::Vec3 atBorder = mover->CamLerpPos();
  // This short drag runs against the last six. Had they stored their excess, it would be used up
  // without moving the view.
  Drag(0, {1000.f, 500.f}, {960.f, 520.f});
  EXPECT_NE(mover->CamLerpPos().x, atBorder.x) << "back from the border at once, nothing stored beyond it";
}

TEST_F(CameraInputTest, ADragThatStartsOverTheInterfaceDoesNotPanEvenWhenTheFingerLeavesIt) {
  BuildRig(false);
  AddInterfacePanel({200.f, 200.f}, {100.f, 100.f});
  input->QueueDown(0, {200.f, 200.f});
  Step();
  for (float y : {300.f, 500.f, 800.f}) {  // off the panel and on across the field
    input->QueueMove(0, {900.f, y});
    Step();
  }
  // 0.25 and 0 are the fractions the rig starts with, so equality means that none of the moves had
  // an effect.
  EXPECT_EQ(mover->CamLerpPos().x, 0.25f);
  EXPECT_EQ(mover->CamLerpPos().z, 0.f);
  // The finger must be lifted first, so that the next drag begins with a new press over the field.
  input->QueueUp(0, {900.f, 800.f});
  Step();

  Drag(0, {900.f, 500.f}, {900.f, 600.f});
  EXPECT_NE(mover->CamLerpPos().x, 0.25f) << "a drag from the field pans";
}

TEST_F(CameraInputTest, NoDraggingWhileMovingIsForbidden) {
  BuildRig(false);
  mover->SetCanMove(false);
  Drag(0, {500.f, 300.f}, {500.f, 600.f});
  // An upward drag changes the x fraction when panning is allowed, as the interface test shows, so
  // x is the one to watch.
  EXPECT_EQ(mover->CamLerpPos().x, 0.25f);
}

TEST_F(CameraInputTest, APinchChangesTheZoomAndTheZoomStaysWithinZeroAndOne) {
  BuildRig(false);
  input->QueueDown(0, {800.f, 540.f});
  input->QueueDown(1, {1120.f, 540.f});
  Step();
  input->QueueMove(0, {640.f, 540.f});  // spread 320 -> 640: ratio 0.5
  input->QueueMove(1, {1280.f, 540.f});
  Step();
  // The ratio is the old spread divided by the new one, so fingers moving apart give less than 1
  // and lower the zoom.
  EXPECT_NEAR(zoom->CurrentZoom(), 0.45f, 1e-5f) << "0.5 + (0.5 - 1) x 0.1: fingers apart zoom in";
  const engine::Vec3 expected = engine::Vec3::Lerp(zoom->minZoomLocalPos, zoom->maxZoomLocalPos, 0.45f);
  EXPECT_NEAR(engine::Vec3::Distance(cameraMain->Transform().LocalPosition(), expected), 0.f, 1e-4f);
  const engine::Vec3 toPivot = (zoom->lookAtPivot->Position() - cameraMain->Transform().Position()).Normalized();
  EXPECT_NEAR(engine::Vec3::Distance(cameraMain->Transform().Forward(), toPivot), 0.f, 1e-4f) << "facing the pivot";

  // A high speed pushes the sum far outside the range: 0.45 + (16 - 1) x 10 = 150.45 is held at 1.
  // The next move, 40 to 1720 pixels, gives about 1 - 9.8 and is held at 0.
  zoom->speed = 10.f;
  input->QueueMove(0, {940.f, 540.f});  // spread 640 -> 40: ratio 16
  input->QueueMove(1, {980.f, 540.f});
  Step();
  EXPECT_EQ(zoom->CurrentZoom(), 1.f);
  input->QueueMove(0, {100.f, 540.f});
  input->QueueMove(1, {1820.f, 540.f});
  Step();
  EXPECT_EQ(zoom->CurrentZoom(), 0.f);
}

TEST_F(CameraInputTest, SpreadingFingersAndTheWheelBringTheCameraInWhicheverEndIsNear) {
  for (bool nearAtOne : {false, true}) {
    SCOPED_TRACE(nearAtOne ? "zoom 1 near" : "zoom 0 near");
    BuildRig(false);
    // Swapping the end positions makes zoom 1 the near end. Spreading the fingers must then raise
    // the zoom instead of lowering it, which is why distance to the pivot is compared and not the
    // zoom value.
    if (nearAtOne) std::swap(zoom->minZoomLocalPos, zoom->maxZoomLocalPos);
    auto distance = [this] { return engine::Vec3::Distance(cameraMain->Transform().Position(), zoom->lookAtPivot->Position()); };
    const float start = distance();
    input->QueueDown(0, {800.f, 540.f});
    input->QueueDown(1, {1120.f, 540.f});
    Step();
    input->QueueMove(0, {700.f, 540.f});
    input->QueueMove(1, {1220.f, 540.f});
    Step();
    // Both fingers are lifted before the wheel turns, so the last change in distance comes from
    // the wheel alone.
    input->QueueUp(0, {700.f, 540.f});
    input->QueueUp(1, {1220.f, 540.f});
    Step();
    const float pinched = distance();
    EXPECT_LT(pinched, start) << "fingers apart: closer";
    input->QueueWheel({960.f, 540.f}, -2.f);
    Step();
    EXPECT_GT(distance(), pinched) << "the wheel down: farther";
    engine::GameObject::Destroy(rig->GetGameObject());
    Step();
  }
}

TEST_F(CameraInputTest, PinchingIsOffWhileTheZoomGlides) {
  BuildRig(false);
  // Finishing the load starts the glide; the value read after one step is the base for the
  // comparison.
  match->RaiseLoadFinished();
  Step();
  const float gliding = zoom->CurrentZoom();
  input->QueueDown(0, {800.f, 540.f});
  input->QueueDown(1, {1120.f, 540.f});
  Step();
  input->QueueMove(0, {960.f - 10.f, 540.f});
  input->QueueMove(1, {960.f + 10.f, 540.f});
  Step();
  // Two frames passed since the reading, and the glide takes 1.5 per second: 2 x 1.5 / 60 = 0.05.
  // The pinch from 320 to 20 pixels, at the speed of 0.1 seen above, would have added (16 - 1) x
  // 0.1 = 1.5.
  EXPECT_NEAR(zoom->CurrentZoom(), gliding - 2.f * 1.5f / 60.f, 1e-4f) << "only the glide moved the zoom";
}

}  // namespace
}  // namespace camera_tests
