#include "app/web/WebHost.h"

#include <emscripten/html5.h>

#include <cstdio>

#include "app/common/PresentedStartup.h"
#include "app/window/WindowApp.h"
#include "engine/core/Application.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

namespace {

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
  const StartupResult startup = RunPresentedStartup(m_engine, WindowApp::kDefaultWidth, WindowApp::kDefaultHeight);
  const bool refused = !startup.contentProblems.empty();  // the error screen is up: nothing else is shown
  m_window = std::make_unique<WindowApp>(m_engine, m_options.window);
  if (m_window->Open() != WindowApp::OpenResult::Opened) {
    std::fputs("Stick Crowns: the page's canvas could not be drawn on (see the log above)\n", stderr);
    return false;
  }
  if (!refused && !m_presenter.Show(m_options.window.scene)) return false;
  m_window->SetStepper([this](float seconds) { m_presenter.Step(seconds); });
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, FlushWhenHidden);
  emscripten_set_beforeunload_callback(nullptr, FlushBeforeUnload);
  if (!m_options.probe.empty()) m_probe = PrefsProbe::FromRequest(m_options.probe);
  return true;
}

bool WebHost::Frame() {
  const bool running = m_window->RunFrame();
  // After the first frame, so the probe meets the store as the game left it.
  if (m_probe && !m_probeDone) {
    m_probeDone = true;
    m_probe->Run();
  }
  return running;
}

}  // namespace app
