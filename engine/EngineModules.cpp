// The `engine` target bundles the engine's module libraries for the game to link.
namespace engine {
const char* BuildName() { return "stickcrowns-engine"; }
}  // namespace engine
