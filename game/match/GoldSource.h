#pragma once
#include <array>
#include <cstddef>

namespace game {

// Where a faction's battle gold came from, for the battle's accounts.
enum class GoldSource : int { Income = 0, Mines = 1, Miners = 2, Bounty = 3, Lucky = 4 };
inline constexpr std::size_t kGoldSourceCount = 5;

// What a faction took in and gave out in one battle. `earned` is after the
// cap; what the cap swallowed is in `capped`.
struct GoldLedger {
  std::array<int, kGoldSourceCount> earned{};
  int spent = 0;
  int capped = 0;

  int& Earned(GoldSource source) { return earned[static_cast<std::size_t>(source)]; }
  int Earned(GoldSource source) const { return earned[static_cast<std::size_t>(source)]; }
};

}  // namespace game
