#pragma once
#include <cstdint>
#include <memory>

#include "app/window/WindowOptions.h"
#include "engine/render/SceneDrawer.h"

struct SDL_Window;

namespace engine {
class Engine;
class SdlInput;
class SdlRenderer;
}  // namespace engine

namespace app {

// The desktop host: one resizable window, its renderer, and a frame function
// that handles input, steps the engine once and draws. The loop lives
// outside (RunFrame returns after one frame), so a browser build can let the
// page drive it.
class WindowApp {
 public:
  WindowApp(engine::Engine& engine, WindowOptions options);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  enum class OpenResult { Opened, NoDisplay, Failed };

  // False when there is no display to open a window on.
  static bool DisplayAvailable();
  // Opens the window and its renderer; failures are logged.
  OpenResult Open();
  // One frame; false once the app should quit.
  bool RunFrame();
  // Sleeps what is left of this frame's share of a second.
  void WaitForNextFrame();
  int ExitCode() const { return m_exitCode; }

 private:
  bool HandleEvents();
  void SyncScreenSize();
  void DrawTitleIfEmpty();
  bool TakeScreenshot();
  float FrameSeconds();

  engine::Engine& m_engine;
  WindowOptions m_options;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<engine::SdlRenderer> m_renderer;
  std::unique_ptr<engine::SdlInput> m_input;
  engine::SceneDrawer m_drawer;
  std::uint64_t m_lastTicks = 0;
  std::uint64_t m_frameStart = 0;
  unsigned m_screenRevision = 0;
  int m_outputWidth = 0;
  int m_outputHeight = 0;
  int m_frame = 0;
  int m_exitCode = 0;
  bool m_videoReady = false;
};

}  // namespace app
