// Shared start-up code of the window app and the simulator lives in this folder.
namespace app {
const char* AppName() { return "Stick Crowns"; }
}  // namespace app
