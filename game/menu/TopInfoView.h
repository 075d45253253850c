#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class TopInfoSetup;
class UiIntContainer;
class UiPlayerInfo;

// Draws the top bar's values (TopInfoSetup, which the profile fills) into its
// widgets, each time they change: the player's level, name and way to the next
// level in the player panel, gold and diamonds. Every widget is optional.
class TopInfoView : public engine::Component {
 public:
  engine::Ref<TopInfoSetup> info;
  engine::Ref<UiPlayerInfo> player;
  std::string playerName;
  engine::Ref<UiIntContainer> gold;
  engine::Ref<UiIntContainer> diamonds;

  void Start() override;
  void Refresh();

 private:
  engine::EventConnection m_changed;
};

}  // namespace game
