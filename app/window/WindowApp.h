#pragma once
#include <cstdint>
#include <functional>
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

// The window of a host with a screen: on the desktop one resizable window, in
// the browser the page's canvas (sized by the page's CSS, following it on
// resize). RunFrame handles input, steps the engine once and draws; the loop
// lives outside (the desktop's main, or the page's animation frames).
class WindowApp {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  WindowApp(engine::Engine& engine, WindowOptions options);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  enum class OpenResult { Opened, NoDisplay, Failed };

  // False when there is no display to open a window on.
  static bool DisplayAvailable();
  // Opens the window and its renderer; failures are logged.
  OpenResult Open();
  // What a frame's game step does; by default Engine::Step.
  void SetStepper(std::function<void(float seconds)> stepper) { m_stepper = std::move(stepper); }
  // One frame; false once the app should quit.
  bool RunFrame();
  // Sleeps what is left of this frame's share of a second.
  void WaitForNextFrame();
  int ExitCode() const { return m_exitCode; }

 private:
  bool HandleEvents();
  bool QuitOnUnclaimedBack();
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
  std::function<void(float)> m_stepper;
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
