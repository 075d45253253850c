#pragma once
#include <string>

namespace game {

// Resource paths of shared templates (engine::Resources::LoadTemplate).
struct TemplateObjects {
  std::string ProgressBarCircle;
  std::string LoadingCanvas;
  std::string LineSetterFlag;
};

}  // namespace game
