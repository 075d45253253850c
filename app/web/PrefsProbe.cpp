/*
 * Checks that a saved preference outlives the page by writing a token in one run and comparing it
 * in another. FromRequest turns the request text into a step and a token, and Run carries out that
 * step on the shared store. A reload request joins both halves: it stores, then reopens the page
 * with a read request for the same token.
 */
#include "app/web/PrefsProbe.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A real reload: the memory file system is gone, only the page's storage remains.
EM_JS(void, stickcrowns_reload_with_probe, (const char* request), {
  const url = new URL(window.location.href);
  url.searchParams.set("probe", UTF8ToString(request));
  window.location.replace(url.toString());
});
#endif

namespace app {
namespace {

constexpr const char* kProbeKey = "WebProbeToken";

void Say(const std::string& line) {
  std::printf("Probe: %s\n", line.c_str());
  std::fflush(stdout);
}

void ReloadAsking(const std::string& request) {
#ifdef __EMSCRIPTEN__
  stickcrowns_reload_with_probe(request.c_str());
#else
  (void)request;
#endif
}

// Accepts 1 to 64 ASCII letters, digits and dashes, so the token can be put back into a "read:"
// request unchanged; a second colon in the request is refused here too.
bool TokenIsPlain(const std::string& token) {
  if (token.empty() || token.size() > 64) return false;
  for (char c : token) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

std::optional<PrefsProbe> PrefsProbe::FromRequest(const std::string& request) {
  const auto colon = request.find(':');
  const std::string step = request.substr(0, colon);
  // Without a colon the token stays empty and TokenIsPlain refuses it; "save:a1" splits into
  // "save" and "a1".
  const std::string token = colon == std::string::npos ? std::string() : request.substr(colon + 1);
  if (TokenIsPlain(token)) {
    if (step == "save") return PrefsProbe(Step::Save, token);
    if (step == "reload") return PrefsProbe(Step::Reload, token);
    if (step == "read") return PrefsProbe(Step::Read, token);
  }
  engine::Log::Error(fmt::format("Probe request \"{}\" is not save:, reload: or read: with a plain token", request));
  return std::nullopt;
}

void PrefsProbe::Run() const {
  switch (m_step) {
    case Step::Save:
      Store();
      break;
    case Step::Reload:
      // Reloads only after a successful flush, as unsaved memory goes with the page.
      if (Store()) ReloadAsking("read:" + m_token);
      break;
    case Step::Read:
      Read();
      break;
  }
}

bool PrefsProbe::Store() const {
  auto& store = engine::PreferenceStore::Shared();
  store.SetString(kProbeKey, m_token);
  if (!store.Flush()) {
    engine::Log::Error("Probe: the token could not be saved");
    return false;
  }
  Say("saved " + m_token);
  return true;
}

void PrefsProbe::Read() const {
  auto& store = engine::PreferenceStore::Shared();
  // The fallback's parentheses cannot occur in a plain token, so a missing key never passes as a
  // match.
  const std::string found = store.GetString(kProbeKey, "(nothing)");
  if (found != m_token) {
    engine::Log::Error(fmt::format("Probe: read {} where {} was saved", found, m_token));
    return;
  }
  Say("read " + m_token);
  store.DeleteKey(kProbeKey);
  store.Flush();
}

}  // namespace app
