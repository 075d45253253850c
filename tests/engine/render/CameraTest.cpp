/*
 * Checks that projecting a world point to the screen and casting a ray back agree, where the
 * screen origin lies, and which camera is picked as the main one. The fixture builds a camera
 * object from a position, a look-at point and a field of view, and hands the same 1280 by 720
 * viewport to each conversion. The round-trip tests project a point, turn the resulting pixel into
 * a ray and measure by how far that ray misses the point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Takes the part of d that runs along the ray away from it, leaving the perpendicular offset; this
// needs a ray direction of unit length. A point behind the origin scores as well as one ahead, so
// the round-trip test checks the sign of the dot product separately.
float DistanceToRay(const Ray& ray, Vec3 p) {
  const Vec3 d = p - ray.origin;
  const Vec3 along = ray.direction * Vec3::Dot(d, ray.direction);
  return (d - along).Length();
}

struct CameraPose {
  Vec3 position;
  Vec3 lookAt;
  float fov;
};

class CameraTest : public TestWorld {
 protected:
  Camera& MakeCamera(const CameraPose& pose) {
    GameObject& go = Create("Camera");
    go.GetTransform().SetPosition(pose.position);
    go.GetTransform().LookAt(pose.lookAt);
    Camera& camera = go.AddComponent<Camera>();
    camera.fieldOfView = pose.fov;
    return camera;
  }
  const Vec2 viewport{1280.f, 720.f};
};

TEST_F(CameraTest, WorldToScreenAndScreenToRayRoundTrip) {
  const CameraPose poses[] = {
      {{0.f, 12.f, -12.f}, {0.f, 0.f, 2.f}, 50.f},
      {{5.f, 3.f, 1.f}, {-4.f, 0.5f, 9.f}, 70.f},
      {{0.f, 30.f, 0.1f}, {0.f, 0.f, 0.f}, 35.f},  // looking almost straight down
  };
  const Vec3 points[] = {{0.f, 0.f, 0.f}, {3.f, 1.f, 4.f}, {-6.f, 0.f, 8.f}, {2.5f, 2.f, -1.f}};
  for (const CameraPose& pose : poses) {
    Camera& camera = MakeCamera(pose);
    for (const Vec3& p : points) {
      const Vec3 screen = camera.WorldToScreenPoint(p, viewport);
      // Points at or before the near plane are left out, since the way back is only checked for
      // what the camera can see.
      if (screen.z <= camera.nearClip) continue;
      const Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, viewport);
      EXPECT_LT(DistanceToRay(ray, p), 1e-3f) << "the ray through a point's screen position passes through it";
      EXPECT_GT(Vec3::Dot(ray.direction, p - ray.origin), 0.f) << "and it lies ahead of the camera";
      const Vec3 back = camera.View(viewport).ScreenToWorld(screen);
      EXPECT_LT(Vec3::Distance(back, p), 1e-3f);
    }
    GameObject::Destroy(camera.GetGameObject());
    Step();
  }
}

TEST_F(CameraTest, ProjectsWithScreenOriginBottomLeftAndYUp) {
  Camera& camera = MakeCamera({{0.f, 0.f, -10.f}, {0.f, 0.f, 0.f}, 60.f});
  const Vec3 center = camera.WorldToScreenPoint({0.f, 0.f, 0.f}, viewport);
  EXPECT_NEAR(center.x, 640.f, 1e-3f);
  EXPECT_NEAR(center.y, 360.f, 1e-3f);
  EXPECT_NEAR(center.z, 10.f, 1e-4f);
  const Vec3 upRight = camera.WorldToScreenPoint({1.f, 1.f, 0.f}, viewport);
  EXPECT_GT(upRight.x, 640.f);
  EXPECT_GT(upRight.y, 360.f) << "world up is screen up";
  // A point on the top edge of the view at 60 degrees: tan(30) * 10 above the axis.
  const Vec3 top = camera.WorldToScreenPoint({0.f, std::tan(30.f * 3.14159265f / 180.f) * 10.f, 0.f}, viewport);
  // Half the field of view fills half the height: about 5.77 units up at distance 10 lands 360
  // pixels above the centre row 360, which is 720.
  EXPECT_NEAR(top.y, 720.f, 0.05f);
  EXPECT_LT(camera.WorldToScreenPoint({0.f, 0.f, -20.f}, viewport).z, 0.f) << "behind the camera";
}

TEST_F(CameraTest, MainPrefersTaggedThenHighestDepthAndForgetsDisabled) {
  Camera& a = MakeCamera({{0.f, 5.f, -5.f}, {0.f, 0.f, 0.f}, 60.f});
  Camera& b = MakeCamera({{0.f, 5.f, -5.f}, {0.f, 0.f, 0.f}, 60.f});
  b.depth = 3;
  EXPECT_EQ(Camera::Main(), &b);
  a.GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &a);
  a.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &b);
  GameObject::Destroy(b.GetGameObject());
  Step();
  // Camera a still exists and still has the tag, but it is disabled, so with b gone no camera
  // qualifies.
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, RayHitsTheGroundWhereThePointWas) {
  Camera& camera = MakeCamera({{0.f, 12.f, -12.f}, {0.f, 0.f, 2.f}, 50.f});
  const Vec3 ground{4.f, 0.f, 3.f};
  const Vec3 s = camera.WorldToScreenPoint(ground, viewport);
  const Ray ray = camera.ScreenPointToRay({s.x, s.y}, viewport);
  float distance = 0.f;
  ASSERT_TRUE(ray.IntersectPlaneY(0.f, distance));
  EXPECT_LT(Vec3::Distance(ray.GetPoint(distance), ground), 1e-3f);
}

}  // namespace
