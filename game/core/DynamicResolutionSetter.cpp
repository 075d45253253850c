/*
 * Steps the screen resolution down when a reported frame rate is under the threshold. Each step
 * starts from the size held in the preference store, not from the current screen, and writes the
 * result back, so reductions add up from one report to the next. The size captured on first use
 * stands in for parts not yet stored.
 */
#include "game/core/DynamicResolutionSetter.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {
namespace {

std::optional<engine::Screen::Resolution>& CapturedDefault() {
  static std::optional<engine::Screen::Resolution> resolution;
  return resolution;
}

}  // namespace

// Captured once: later calls return the same size even after OnFPSChanged has changed the screen.
engine::Screen::Resolution DynamicResolutionSetter::DefaultResolution() {
  if (!CapturedDefault()) CapturedDefault() = engine::Screen::CurrentResolution();
  return *CapturedDefault();
}

engine::Screen::Resolution DynamicResolutionSetter::LowestResolution() {
  const engine::Screen::Resolution fallback = DefaultResolution();
  const engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  return {store.GetInt(LowestResolutionX, fallback.width), store.GetInt(LowestResolutionY, fallback.height)};
}

void DynamicResolutionSetter::SetLowestResolution(engine::Screen::Resolution resolution) {
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  store.SetInt(LowestResolutionX, resolution.width);
  store.SetInt(LowestResolutionY, resolution.height);
  store.Flush();
}

void DynamicResolutionSetter::OnFPSChanged(int currentFPS) {
  if (!s_enabled) return;
  const engine::Screen::Resolution lowest = LowestResolution();
  // The width is tested before the step, so the last step can end below the minimum: 1049 becomes
  // 999, and no further step follows.
  if (currentFPS >= CriticalFPS || lowest.width <= MinResolutionWidth) return;
  engine::Log::Info("Lowering");
  // The casts cut off the fraction: 1920x1080 becomes 1828x1028.
  const engine::Screen::Resolution lowered{static_cast<int>(static_cast<float>(lowest.width) / ReduceStep),
                                           static_cast<int>(static_cast<float>(lowest.height) / ReduceStep)};
  engine::Screen::SetResolution(lowered.width, lowered.height, true);
  SetLowestResolution(lowered);
}

void DynamicResolutionSetter::ResetForTests() {
  s_enabled = true;
  CapturedDefault().reset();
}

}  // namespace game
