#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "game/core/LazySingleton.h"

namespace game {

class PlayerDataStorageHandler;
class ZoneProgress;

// Refreshes the menu's panels after a page switch, in a fixed order: the deck
// screen's cards, the profile's top bar, the bonus chest, the zone bar. The
// deck screen and the chest live in modules above this one, so their builders
// hand in their refresh as a callback.
class UpdateUI : public LazySingleton<UpdateUI> {
 public:
  std::function<void()> updatePlayerCards;
  engine::Ref<PlayerDataStorageHandler> topPanel;
  std::function<void()> updateChest;
  engine::Ref<ZoneProgress> zoneProgress;

  void Start() override;
  void UpdateInterfaceData();
};

}  // namespace game
