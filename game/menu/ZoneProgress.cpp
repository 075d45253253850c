#include "game/menu/ZoneProgress.h"


#include <fmt/format.h>

#include "engine/ui/Slider.h"
#include "game/core/UiValueContainer.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitsSettings.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {

void ZoneProgress::UpdateData() {
  const int xp = PlayerDataStorageHandler::PlayerXp();
  const int max = UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue(LoadId));
  // A missing maximum reads 0: show an empty bar rather than divide by it.
  if (engine::Slider* slider = sliderProgress.Get()) {
    slider->SetValue(max > 0 ? static_cast<float>(xp) / static_cast<float>(max) : 0.f);
  }
  if (UiValueContainer* text = textProgress.Get()) text->SetValue(fmt::format("{} / {}", xp, max));
}

}  // namespace game
