#pragma once
#include <string_view>

namespace game {

// The bonus chest's saved state: its progress toward the size, and the cards
// won but not yet shown flying into it in the menu.
class BonusChestStore {
 public:
  static constexpr std::string_view ChestProgressSaveId = "ChestSavedProgress";
  static constexpr std::string_view ChestValueToOpen = "CardsToOpenChest_max";
  static constexpr std::string_view ChestDefaultAmount = "PlayerChestAmount_DefaultPreset";
  static constexpr std::string_view ChestAddCard = "ChestAddCard";

  static int ChestMaxCards();
  static int ChestCurrentCards();  // absent: the preset's default
  static int ChestDefaultValue();
  static int ChestQueueToAdd();
  static bool CanOpen() { return ChestMaxCards() <= ChestCurrentCards(); }

  // Not flushed: the victory's grant that calls them flushes.
  static void EnqueueCardToAddToChest(int amount);
  static void SetQueueToAdd(int value);
  // After an opening: only the surplus over the size stays.
  static void SpendChest();
};

}  // namespace game
