#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// A drop target of the older deck interface: a card view dropped inside it is destroyed.
class UiCardTrashcan : public engine::Component, public engine::IDropHandler {
 public:
  void OnDrop(engine::PointerEventData& data) override;
};

}  // namespace game
