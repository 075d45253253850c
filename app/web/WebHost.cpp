#include "app/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

#include "app/common/PresentedStartup.h"
#include "app/window/WindowApp.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/UnitFigureFrames.h"

namespace app {

namespace {

// New figure poses drawn per frame: a phone draws a few in well under a frame,
// while a crowd meeting for the first time asks for dozens.
constexpr int kNewPosesPerFrame = 2;

// The page's env(safe-area-inset-*) in canvas pixels, read from a probe the
// page styles with them (CSS offers them nowhere else).
EM_JS(void, stickcrowns_read_safe_area, (float* out), {
  const probe = document.getElementById("safe-area-probe");
  const canvas = document.getElementById("canvas");
  if (!probe || !canvas || !canvas.clientWidth) return;
  const style = getComputedStyle(probe);
  const scale = canvas.width / canvas.clientWidth;
  const sides = ["paddingLeft", "paddingTop", "paddingRight", "paddingBottom"];
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = (parseFloat(style[sides[i]]) || 0) * scale;
});

// The game's own work of a frame, for scripts/bench web: kept only while the
// page holds a list for it, so play pays nothing.
EM_JS(void, stickcrowns_note_frame, (double ms), {
  const frames = window.stickcrowns_frames;
  if (frames) frames.push(ms);
});

void ReadSafeArea() {
  float v[4] = {0.f, 0.f, 0.f, 0.f};
  stickcrowns_read_safe_area(v);
  engine::Screen::SetSafeAreaInsets({v[0], v[1], v[2], v[3]});
}

// A hidden page may be closed without another word (phones do it to save
// memory), so what the game wrote but has not flushed yet is saved now.
// The game saves what it holds only in memory (the formation on the field) first.
void SaveAndFlush() {
  engine::Application::RaisePausing();
  auto& store = engine::PreferenceStore::Shared();
  if (store.PendingChanges()) store.Flush();
}

EM_BOOL FlushWhenHidden(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) SaveAndFlush();
  return EM_FALSE;
}

const char* FlushBeforeUnload(int, const void*, void*) {
  SaveAndFlush();
  return nullptr;  // no "leave this page?" question
}

}  // namespace

WebHost::WebHost(WebOptions options) : m_options(std::move(options)) {}

WebHost::~WebHost() {
  m_window.reset();
  engine::PreferenceStore::CloseShared();
}

bool WebHost::Start() {
  game::UnitFigureFrames::SetNewPosesPerFrame(kNewPosesPerFrame);
  const StartupResult startup = RunPresentedStartup(m_engine, WindowApp::kDefaultWidth, WindowApp::kDefaultHeight);
  const bool refused = !startup.contentProblems.empty();  // the error screen is up: nothing else is shown
  m_window = std::make_unique<WindowApp>(m_engine, m_options.window);
  if (m_window->Open() != WindowApp::OpenResult::Opened) {
    std::fputs("Stick Crowns: the page's canvas could not be drawn on (see the log above)\n", stderr);
    return false;
  }
  if (!refused && !m_presenter.Show(m_options.window.scene, m_options.window.perSide)) return false;
  m_window->SetStepper([this](float seconds) { m_presenter.Step(seconds); });
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, FlushWhenHidden);
  emscripten_set_beforeunload_callback(nullptr, FlushBeforeUnload);
  if (!m_options.probe.empty()) m_probe = PrefsProbe::FromRequest(m_options.probe);
  return true;
}

bool WebHost::Frame() {
  // Insets change with rotation and full screen; a style read twice a second is plenty.
  if (m_frames++ % 30 == 0) ReadSafeArea();
  const double start = emscripten_get_now();
  const bool running = m_window->RunFrame();
  stickcrowns_note_frame(emscripten_get_now() - start);
  // After the first frame, so the probe meets the store as the game left it.
  if (m_probe && !m_probeDone) {
    m_probeDone = true;
    m_probe->Run();
  }
  return running;
}

}  // namespace app
