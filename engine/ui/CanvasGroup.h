#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades, disables or lets pointers through a whole branch of the interface.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
