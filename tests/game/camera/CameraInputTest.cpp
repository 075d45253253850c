#include <gtest/gtest.h>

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
  void Drag(int finger, Vec2 from, Vec2 to) {
    input->QueueDown(finger, from);
    Step();
    input->QueueMove(finger, to);
    Step();
    input->QueueUp(finger, to);
    Step();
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

TEST_F(CameraInputTest, VerticalDragsMoveAlongXAndHorizontalOnesAlongZ) {
  BuildRig(false);
  Drag(0, {500.f, 300.f}, {700.f, 400.f});  // 100 up, 200 right at 0.001 per pixel
  EXPECT_NEAR(mover->CamLerpPos().x, 0.35f, 1e-5f);
  EXPECT_NEAR(mover->CamLerpPos().z, 0.2f, 1e-5f);
  EXPECT_NEAR(rig->LocalPosition().x, 4.f, 1e-4f);
  EXPECT_NEAR(rig->LocalPosition().z, 4.f, 1e-4f);

  mover->camSpeedFactor = 2.f;
  Drag(0, {500.f, 300.f}, {500.f, 250.f});
  EXPECT_NEAR(mover->CamLerpPos().x, 0.25f, 1e-5f) << "the speed factor doubles the drag";
}

TEST_F(CameraInputTest, DraggingPastABorderKeepsTheFractionAtZeroOrOne) {
  BuildRig(false);
  Drag(0, {500.f, 100.f}, {1900.f, 1000.f});
  EXPECT_EQ(mover->CamLerpPos().x, 1.f);
  EXPECT_EQ(mover->CamLerpPos().z, 1.f);
  EXPECT_FLOAT_EQ(rig->LocalPosition().x, 30.f);
  EXPECT_FLOAT_EQ(rig->LocalPosition().z, 20.f);

  Drag(0, {1900.f, 1070.f}, {10.f, 10.f});
  EXPECT_EQ(mover->CamLerpPos().x, 0.f);
  EXPECT_EQ(mover->CamLerpPos().z, 0.f);
  EXPECT_FLOAT_EQ(rig->LocalPosition().x, -10.f);

  Drag(0, {10.f, 10.f}, {110.f, 60.f});
  EXPECT_NEAR(mover->CamLerpPos().x, 0.05f, 1e-5f) << "back from the border at once, nothing stored beyond it";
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
  EXPECT_EQ(mover->CamLerpPos().x, 0.25f);
  EXPECT_EQ(mover->CamLerpPos().z, 0.f);
  input->QueueUp(0, {900.f, 800.f});
  Step();

  Drag(0, {900.f, 500.f}, {900.f, 600.f});
  EXPECT_NEAR(mover->CamLerpPos().x, 0.35f, 1e-5f) << "a drag from the field pans";
}

TEST_F(CameraInputTest, NoDraggingWhileMovingIsForbidden) {
  BuildRig(false);
  mover->SetCanMove(false);
  Drag(0, {500.f, 300.f}, {500.f, 600.f});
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
  EXPECT_NEAR(zoom->CurrentZoom(), 0.45f, 1e-5f) << "0.5 + (0.5 - 1) x 0.1: fingers apart zoom in";
  const engine::Vec3 expected = engine::Vec3::Lerp(zoom->minZoomLocalPos, zoom->maxZoomLocalPos, 0.45f);
  EXPECT_NEAR(engine::Vec3::Distance(cameraMain->Transform().LocalPosition(), expected), 0.f, 1e-4f);
  const engine::Vec3 toPivot = (zoom->lookAtPivot->Position() - cameraMain->Transform().Position()).Normalized();
  EXPECT_NEAR(engine::Vec3::Distance(cameraMain->Transform().Forward(), toPivot), 0.f, 1e-4f) << "facing the pivot";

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

TEST_F(CameraInputTest, PinchingIsOffWhileTheZoomGlides) {
  BuildRig(false);
  match->RaiseLoadFinished();
  Step();
  const float gliding = zoom->CurrentZoom();
  input->QueueDown(0, {800.f, 540.f});
  input->QueueDown(1, {1120.f, 540.f});
  Step();
  input->QueueMove(0, {960.f - 10.f, 540.f});
  input->QueueMove(1, {960.f + 10.f, 540.f});
  Step();
  EXPECT_NEAR(zoom->CurrentZoom(), gliding - 2.f * 1.5f / 60.f, 1e-4f) << "only the glide moved the zoom";
}

}  // namespace
}  // namespace camera_tests
