#pragma once
#include <string_view>

namespace game {

inline constexpr std::string_view BotHandlerTemplatePath = "AI/BotHandler";
inline constexpr std::string_view BotOpeningPhasePath = "AI/Phases/Opening";
inline constexpr std::string_view BotMiddlePhasePath = "AI/Phases/Middle";
inline constexpr std::string_view BotEndGamePhasePath = "AI/Phases/EndGame";

// The bot handler: one "Bot Handler" object with a BaseAIHandler whose three
// phases (opening, middle, end game) are read from their JSON assets, so the
// bot's numbers are tuned in data.
void RegisterBotHandlerTemplate();

}  // namespace game
