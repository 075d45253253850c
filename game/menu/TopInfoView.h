#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class TopInfoSetup;
class UiImageFillContainer;
class UiIntContainer;
class UiValueContainer;

// Draws the top bar's values (TopInfoSetup, which the profile fills) into its
// widgets, each time they change. Every widget is optional.
class TopInfoView : public engine::Component {
 public:
  engine::Ref<TopInfoSetup> info;
  engine::Ref<UiIntContainer> levelContainer;
  engine::Ref<UiValueContainer> xpContainer;
  engine::Ref<UiImageFillContainer> xpFillContainer;
  engine::Ref<UiIntContainer> gold;
  engine::Ref<UiIntContainer> diamonds;

  void Start() override;
  void Refresh();

 private:
  engine::EventConnection m_changed;
};

}  // namespace game
