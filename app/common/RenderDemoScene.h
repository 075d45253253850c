#pragma once
#include <string_view>

namespace app {

inline constexpr std::string_view RenderDemoSceneName = "RenderDemo";

// Registers "RenderDemo": a small field with stick figures of several looks
// for both sides, effects, world-space health bars and the interface
// controls. A visual check of the presentation layers and the subject of the
// window app's screenshot test.
void RegisterRenderDemoScene();

}  // namespace app
