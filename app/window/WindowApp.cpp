#include "app/window/WindowApp.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"

namespace app {
namespace {
constexpr int kDefaultFrameRate = 60;
constexpr float kMaxFrameSeconds = 0.1f;  // a stall does not turn into a leap in game time
}  // namespace

WindowApp::WindowApp(engine::Engine& engine, WindowOptions options) : m_engine(engine), m_options(std::move(options)) {}

WindowApp::~WindowApp() {
  m_renderer.reset();
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();  // also ends SDL's session-bus connection
}

bool WindowApp::DisplayAvailable() {
#if defined(__linux__)
  // Without these SDL may grab a console framebuffer or fail slowly; an explicit driver choice still wins.
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
  return true;
#endif
}

WindowApp::OpenResult WindowApp::Open() {
  // SDL keeps its session-bus connection for the process unless told to close it at quit.
  SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::Log::Warning(fmt::format("Video unavailable: {}", SDL_GetError()));
    return OpenResult::NoDisplay;
  }
  m_videoReady = true;
  m_window = SDL_CreateWindow("Stick Crowns", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                              kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_window) {
    engine::Log::Error(fmt::format("Cannot open the window: {}", SDL_GetError()));
    return OpenResult::Failed;
  }
  m_renderer = engine::SdlRenderer::CreateForWindow(m_window, m_options.software);
  if (!m_renderer) return OpenResult::Failed;
  if (engine::InputSystem* input = engine::InputSystem::Find()) m_input = std::make_unique<engine::SdlInput>(*input);
  SyncScreenSize();
  m_lastTicks = SDL_GetPerformanceCounter();
  return OpenResult::Opened;
}

void WindowApp::SyncScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer->Native(), &w, &h);
  if (w != m_outputWidth || h != m_outputHeight) {
    // The window is the display here: a resize changes both.
    m_outputWidth = w;
    m_outputHeight = h;
    engine::Screen::SetDisplayResolution(w, h);
    engine::Screen::SetResolution(w, h, false);
  }
  if (engine::Screen::Revision() != m_screenRevision) {
    // The game may ask for a smaller surface; draw at that size and let SDL scale it up.
    m_screenRevision = engine::Screen::Revision();
    const int sw = engine::Screen::Width(), sh = engine::Screen::Height();
    m_renderer->SetLogicalSize(sw == w && sh == h ? 0 : sw, sw == w && sh == h ? 0 : sh);
  }
  if (m_input) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    // With a logical size SDL already reports mouse positions in its units.
    const bool logical = m_renderer->Width() != w || m_renderer->Height() != h;
    m_input->pointScale = logical || ww <= 0 || wh <= 0 ? engine::Vec2{1.f, 1.f}
                                                        : engine::Vec2{static_cast<float>(w) / static_cast<float>(ww),
                                                                       static_cast<float>(h) / static_cast<float>(wh)};
  }
}

bool WindowApp::HandleEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
#ifndef __EMSCRIPTEN__
    if (e.type == SDL_QUIT) {
      engine::Application::RaisePausing();  // what the game holds only in memory is saved first
      return false;
    }
#endif
    if (e.type == SDL_APP_WILLENTERBACKGROUND) engine::Application::RaisePausing();
    if (m_input) m_input->Handle(e);
  }
  return true;
}

float WindowApp::FrameSeconds() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const float seconds = static_cast<float>(now - m_lastTicks) / static_cast<float>(SDL_GetPerformanceFrequency());
  m_lastTicks = now;
  // A screenshot run steps fixed frames so its picture does not depend on the machine's speed.
  if (!m_options.screenshotPath.empty()) return 1.f / static_cast<float>(kDefaultFrameRate);
  return std::clamp(seconds, 0.f, kMaxFrameSeconds);
}

void WindowApp::DrawTitleIfEmpty() {
  // A scene with neither camera nor interface would show a bare window; say what it is.
  if (engine::Camera::Main()) return;
  for (const engine::Canvas* c : engine::Canvas::AllEnabled()) {
    if (c->renderMode == engine::Canvas::RenderMode::ScreenSpace) return;
  }
  const float h = static_cast<float>(m_renderer->Height()), w = static_cast<float>(m_renderer->Width());
  const engine::Sprite title = engine::TextRenderer::Shared().Render(
      "Stick Crowns", std::max(12, static_cast<int>(h * 0.09f)), engine::FontStyle::Bold);
  const engine::Sprite scene = engine::TextRenderer::Shared().Render("scene: " + m_engine.ActiveScene().Name(),
                                                                     std::max(8, static_cast<int>(h * 0.035f)));
  auto centred = [&](const engine::Sprite& s, float y) {
    if (!s.Valid()) return;
    const float sw = static_cast<float>(s.rect.width), sh = static_cast<float>(s.rect.height);
    m_renderer->DrawSprite(s, {std::round((w - sw) * 0.5f), std::round(y), sw, sh},
                           engine::Color{1.f, 0.9f, 0.5f, 1.f});
  };
  centred(title, h * 0.38f);
  centred(scene, h * 0.52f);
}

bool WindowApp::TakeScreenshot() {
  engine::Bitmap frame;
  if (!m_renderer->ReadPixels(frame) || !frame.SavePng(m_options.screenshotPath)) return false;
  std::printf("Stick Crowns: screenshot %dx%d saved to %s\n", frame.Width(), frame.Height(),
              m_options.screenshotPath.c_str());
  return true;
}

// Escape reaches the game as a key; when nothing in the frame took it, the
// desktop app quits. A page is closed by the browser: there Escape only leaves full screen.
bool WindowApp::QuitOnUnclaimedBack() {
  engine::InputSystem* input = engine::InputSystem::Find();
  const bool unclaimed = input && input->TakeUnclaimedBack();
#ifndef __EMSCRIPTEN__
  if (unclaimed) {
    engine::Application::RaisePausing();
    return true;
  }
#else
  (void)unclaimed;
#endif
  return false;
}

bool WindowApp::RunFrame() {
  m_frameStart = SDL_GetPerformanceCounter();
  if (!HandleEvents()) return false;
  SyncScreenSize();
  const float seconds = FrameSeconds();
  if (m_stepper) {
    m_stepper(seconds);
  } else {
    m_engine.Step(seconds);
  }
  if (QuitOnUnclaimedBack()) return false;
  m_drawer.Draw(*m_renderer);
  DrawTitleIfEmpty();
  ++m_frame;
  if (!m_options.screenshotPath.empty() && m_frame >= m_options.frames) {
    m_exitCode = TakeScreenshot() ? 0 : 1;
    m_renderer->EndFrame();
    return false;
  }
  m_renderer->EndFrame();
  return true;
}

void WindowApp::WaitForNextFrame() {
  const int fps = engine::Screen::TargetFrameRate() > 0 ? engine::Screen::TargetFrameRate() : kDefaultFrameRate;
  const double budget = 1.0 / static_cast<double>(fps);
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_frameStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

}  // namespace app
