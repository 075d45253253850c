#pragma once
#include <memory>

#include "game/core/GameEventChannels.h"
#include "game/core/LazySingleton.h"
#include "game/core/UnitCardEventChannels.h"

namespace game {

// The interface's event channels, one holder per scene. Channels are shared
// assets: a scene may hand in its own before the holder wakes; any left
// unset get a channel of their own.
class UiEvents : public LazySingleton<UiEvents> {
 public:
  static constexpr const char* goName = "UiEvents";

  std::shared_ptr<UnitCardEvent> cardSummonStarted;  // a card button began a summon
  std::shared_ptr<UnitCardEvent> unitCardSpawn;
  std::shared_ptr<VoidEvent> battleStrategy;
  std::shared_ptr<VoidEvent> defenceStrategy;
  std::shared_ptr<VoidEvent> hideMiners;
  std::shared_ptr<VoidEvent> revealMiners;
  std::shared_ptr<VoidEvent> randomEvent;

  // The scene's holder, made now if there is none.
  static UiEvents& GetOrCreate();

  // Raises battleStrategy when true, else defenceStrategy.
  void SetStrategyMode(bool battle);
  void RandomEvent();

 protected:
  void OverrideableCreate() override;

 private:
  void EnsureChannels();
};

}  // namespace game
