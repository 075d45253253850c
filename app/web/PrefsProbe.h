#pragma once
#include <optional>
#include <string>

namespace app {

// Test-only check that the preference store outlives the page. The page's
// smoke test asks for one of:
//   save:TOKEN    store TOKEN and flush (the test then closes the browser);
//   reload:TOKEN  store TOKEN, flush, and reload the page asking for read:TOKEN;
//   read:TOKEN    check the store holds TOKEN, then remove it.
// Each step prints one "Probe: ..." line; a failed read is logged as an error.
class PrefsProbe {
 public:
  // None (logged) for a request of another shape.
  static std::optional<PrefsProbe> FromRequest(const std::string& request);
  // Runs the step once the store is in use (after start-up).
  void Run() const;

 private:
  enum class Step { Save, Reload, Read };
  PrefsProbe(Step step, std::string token) : m_step(step), m_token(std::move(token)) {}

  bool Store() const;
  void Read() const;

  Step m_step;
  std::string m_token;
};

}  // namespace app
