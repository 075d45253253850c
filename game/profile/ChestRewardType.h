#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// What a rolled reward amount means. The names form the reward's parameter
// keys ("GoldReward_min") and appear in the simulator's career lines.
enum class ChestRewardType : std::int32_t {
  XpReward = 0,
  GoldReward = 1,
  DiamondsReward = 2,
  AmountOfUnitsToDrop = 3,  // distinct units in a chest; also the kind of a card result
  AmountOfCardsPerUnitDrop = 4,
  ChestFillCardsDrop = 5,
};

inline constexpr int ChestRewardTypeCount = 6;

constexpr std::string_view ChestRewardTypeName(ChestRewardType type) {
  switch (type) {
    case ChestRewardType::XpReward: return "XpReward";
    case ChestRewardType::GoldReward: return "GoldReward";
    case ChestRewardType::DiamondsReward: return "DiamondsReward";
    case ChestRewardType::AmountOfUnitsToDrop: return "AmountOfUnitsToDrop";
    case ChestRewardType::AmountOfCardsPerUnitDrop: return "AmountOfCardsPerUnitDrop";
    case ChestRewardType::ChestFillCardsDrop: return "ChestFillCardsDrop";
  }
  return "";
}

}  // namespace game
