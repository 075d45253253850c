#pragma once

namespace game {

// The kinds of pooled progress bars.
enum class PBType : int { Circle = 0 };
inline constexpr int kProgressBarTypeCount = 1;

}  // namespace game
