#pragma once
#include <gtest/gtest.h>

#include "engine/core/Vec3.h"

namespace testing_support {

// Component by component, so a failure names the axis that is off.
inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace testing_support
