// Anchors the game library while its subsystems fill in.
namespace game {
const char* ModuleName() { return "stickcrowns-game"; }
}  // namespace game
