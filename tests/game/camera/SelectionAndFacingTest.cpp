/*
 * Checks two behaviours that depend on the scene's camera: the marker under a selected unit with
 * its delete button, and objects that turn to face the camera. The marker's requests are recorded
 * in a log, so pressing the button is judged by what it asks for and in which order. One test
 * presses it through real input and physics, the others directly. The facing tests place a camera
 * and an object at simple coordinates and compare the resulting axes with directions worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/ActiveUnitSelection.h"
#include "game/camera/CameraMain.h"
#include "game/camera/KillButton.h"
#include "game/core/SimpleLookAtCamera.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace camera_tests {
namespace {

using engine::Vec3;

// An empty component is enough, because the marker accepts a plain component as its unit and the
// tests only need its identity and position.
class MarkedUnit : public engine::Component {};

class SelectionTest : public game_tests::GameTest {
 protected:
  SelectionTest() {
    engine::GameObject& markerObject = Create("Marker");
    // The marker starts hidden, as it is when nothing is selected; Initialize is what shows it.
    markerObject.SetActive(false);
    marker = &markerObject.AddComponent<game::ActiveUnitSelection>();
    marker->clearButton = engine::GameObject::Create("Clear", &markerObject.GetTransform());
    engine::GameObject& unitObject = Create("MenuUnit");
    unitObject.GetTransform().SetPosition({3.f, 0.f, 4.f});
    unit = &unitObject.AddComponent<MarkedUnit>();
    // The address is compared so that a request for some other component would show up in the log
    // as a different word.
    connections.push_back(marker->DeleteUnitRequested.Connect(
        [this](engine::Component& u) { log.push_back(&u == unit ? "delete unit" : "delete other"); }));
    connections.push_back(marker->CloseCardWindowRequested.Connect([this] { log.push_back("close window"); }));
  }
  // Gives null until the marker has had its first run, since that is when the clear button
  // receives its KillButton. Tests must therefore call Initialize and Step before using it.
  game::KillButton* Button() const { return marker->clearButton->GetComponent<game::KillButton>(); }

  game::ActiveUnitSelection* marker = nullptr;
  MarkedUnit* unit = nullptr;
  std::vector<std::string> log;
  std::vector<engine::EventConnection> connections;
};

TEST_F(SelectionTest, TheMarkerScalesWithTheModelButNeverBelowItsMinimum) {
  struct Case {
    float modelHeight;
    float scale;
  };
  // A height of 3.6 gives a scale of 2, while 0.9 would give less than the minimum and is held at
  // 1.3. The second case also shows that a marker already in use can be initialized again without
  // hiding it first.
  for (Case c : {Case{0.9f, 1.3f}, Case{3.6f, 2.f}}) {
    marker->Initialize(*unit, c.modelHeight);
    EXPECT_FLOAT_EQ(marker->GetTransform().LocalScale().x, c.scale) << c.modelHeight;
    // The scale is the same on all three axes, so the marker keeps its shape.
    EXPECT_EQ(marker->GetTransform().LocalScale().y, marker->GetTransform().LocalScale().x);
    EXPECT_EQ(marker->GetTransform().LocalScale().z, marker->GetTransform().LocalScale().x);
  }
  EXPECT_EQ(marker->GetTransform().Position(), (Vec3{3.f, 0.f, 4.f}));
  EXPECT_TRUE(marker->GetGameObject().ActiveSelf());
  marker->Hide();
  EXPECT_FALSE(marker->GetGameObject().ActiveSelf());
  EXPECT_EQ(marker->ActiveUnit(), nullptr);
}

TEST_F(SelectionTest, TheDeleteButtonRemovesTheMarkedUnitOnlyWhileItStands) {
  marker->Initialize(*unit, 1.f);
  Step();  // first run: the clear button gets its KillButton
  ASSERT_NE(Button(), nullptr);
  Button()->Press();
  EXPECT_EQ(log, (std::vector<std::string>{"delete unit", "close window"}));

  log.clear();
  // The unit object still exists here, so a check for null would not notice that it has left the
  // field; the marker has to look at whether it is active. The window closes in either case.
  unit->GetGameObject().SetActive(false);  // back in its pool
  Button()->Press();
  EXPECT_EQ(log, (std::vector<std::string>{"close window"}));
}

TEST_F(SelectionTest, AFingerDownOnTheButtonsColliderPressesIt) {
  engine::InputSystem& input = engine::InputSystem::Install(engine);
  // The press is found by way of the button's collider, so this test needs a physics world besides
  // the input system.
  engine.AddSystem<engine::PhysicsWorld>();
  engine::GameObject& cameraObject = Create("Camera");
  cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});  // looking along +z at the button
  cameraObject.AddComponent<engine::Camera>();
  cameraObject.AddComponent<game::CameraMain>();
  marker->clearButton->AddComponent<engine::SphereCollider>(1.f);
  marker->Initialize(*unit, 1.f);
  // Initialize puts the marker at the unit's place, (3, 0, 4), so it is moved onto the camera's
  // axis afterwards. In the opposite order the move would be lost.
  marker->GetTransform().SetPosition({0.f, 0.f, 0.f});
  Step();

  input.QueueDown(0, {100.f, 100.f});  // beside it
  Step();
  // The finger is lifted again so that the next down counts as a new press of the same finger.
  input.QueueUp(0, {100.f, 100.f});
  Step();
  EXPECT_TRUE(log.empty());
  input.QueueDown(0, {960.f, 540.f});  // the screen's centre
  Step();
  // The finger is still down at this point: the button acts on the touch itself and does not wait
  // for the release.
  EXPECT_EQ(log, (std::vector<std::string>{"delete unit", "close window"}));
}

class FacingTest : public game_tests::GameTest {
 protected:
  FacingTest() {
    engine::GameObject& cameraObject = Create("Camera");
    cameraObject.GetTransform().SetPosition({0.f, 10.f, -10.f});
    cameraObject.AddComponent<game::CameraMain>();
  }
  // The lock is set before the first Step, so it is already in place when the component first
  // runs.
  game::SimpleLookAtCamera& MakeFacer(Vec3 position, bool lockY) {
    engine::GameObject& bar = Create("Bar");
    bar.GetTransform().SetPosition(position);
    auto& facer = bar.AddComponent<game::SimpleLookAtCamera>();
    facer.lockY = lockY;
    return facer;
  }
  // Reports both vectors on failure, which a plain comparison of distances would not do.
  static ::testing::AssertionResult Near(Vec3 actual, Vec3 expected) {
    if (Vec3::Distance(actual, expected) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
  }
};

TEST_F(FacingTest, WithLockYTheObjectTurnsOnlyAboutTheVerticalAxis) {
  game::SimpleLookAtCamera& locked = MakeFacer({10.f, 0.f, 0.f}, true);
  game::SimpleLookAtCamera& free = MakeFacer({10.f, 0.f, 0.f}, false);
  Step();
  const engine::Transform& l = locked.GetTransform();
  // From (10, 0, 0) to the camera at (0, 10, -10) the direction is (-10, 10, -10). The locked
  // object drops the height and keeps (-10, 0, -10); the free one tilts up along the full
  // direction.
  EXPECT_TRUE(Near(l.Forward(), Vec3{-10.f, 0.f, -10.f}.Normalized()));
  EXPECT_TRUE(Near(l.Up(), Vec3::Up()));
  EXPECT_TRUE(Near(free.GetTransform().Forward(), Vec3{-10.f, 10.f, -10.f}.Normalized()));
  EXPECT_TRUE(locked.LockY());
  EXPECT_FALSE(locked.LockX());

  // The direction is now (0, 20, 10), which without its height is straight along +z.
  game::CameraMain::Instance()->GetTransform().SetPosition({10.f, 20.f, 10.f});
  Step();
  EXPECT_TRUE(Near(l.Forward(), Vec3::Forward())) << "it follows the camera, still upright";
  EXPECT_TRUE(Near(l.Up(), Vec3::Up()));
}

TEST_F(FacingTest, SetLockOverridesTheAuthoredLocks) {
  game::SimpleLookAtCamera& facer = MakeFacer({0.f, 0.f, 0.f}, false);
  facer.SetLock(false, true, false);  // before its first run, as units bind their bars
  Step();
  EXPECT_TRUE(facer.LockY());
  // The camera is at (0, 10, -10), so with the vertical part locked out the object at the origin
  // faces -z.
  EXPECT_TRUE(Near(facer.GetTransform().Forward(), Vec3{0.f, 0.f, -1.f}));
}

}  // namespace
}  // namespace camera_tests
