#pragma once
#include <memory>
#include <optional>

#include "app/common/ScenePresenter.h"
#include "app/web/PrefsProbe.h"
#include "app/web/WebOptions.h"
#include "engine/core/Engine.h"

namespace app {

class WindowApp;

// The browser's host: the same start-up and frame as the desktop window, but
// the page owns the loop and calls Frame once per animation frame.
class WebHost {
 public:
  explicit WebHost(WebOptions options);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Start-up, the canvas, then the scene the page asked for. False (logged) when the canvas cannot draw.
  bool Start();
  // One frame; false once the window app has nothing more to run.
  bool Frame();

 private:
  WebOptions m_options;
  engine::Engine m_engine;
  ScenePresenter m_presenter{m_engine};
  std::unique_ptr<WindowApp> m_window;
  std::optional<PrefsProbe> m_probe;
  bool m_probeDone = false;
  unsigned m_frames = 0;
};

}  // namespace app
