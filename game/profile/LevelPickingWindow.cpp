/*
 * Runs the level roulette as a chain of routines: Show builds the tiles and starts ShowSequence,
 * which starts Fling during the fade-in, and Fling ends by awaiting Hide, which saves the chosen
 * scene and loads it. The snap reports its page into m_levelToGo, and ChosenScene turns that page
 * into a scene name once the fade-out is done.
 */
#include "game/profile/LevelPickingWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InfiniteScroll.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "game/core/LoadingCanvas.h"
#include "game/profile/LevelPick.h"
#include "game/profile/LevelPickCreator.h"

namespace game {

void LevelPickingWindow::Show() {
  if (m_shown) return;  // a second press while it runs changes nothing
  LevelPickCreator* creator = levelPicks.Get();
  if (!creator || creator->CreateObjects().empty()) {
    engine::Log::Error("The roulette has no tiles to spin", &GetGameObject());
    return;
  }
  // Set only after tiles were made, so a press that found none can be repeated.
  m_shown = true;
  // Comes after CreateObjects, so the endless strip is set up with the new tiles in place.
  if (engine::InfiniteScroll* endless = infiniteScroll.Get()) endless->Init();
  if (engine::GameObject* window = content.Get()) window->SetActive(true);
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.f;
  StartRoutine(ShowSequence());
}

engine::Routine LevelPickingWindow::ShowSequence() {
  engine::CanvasGroup* group = canvasGroup.Get();
  for (float t = 0.f; t < FadeSeconds; t += engine::Time::DeltaTime()) {
    if (group) group->alpha = t / FadeSeconds;
    if (t > FlingAfterSeconds && !m_started) {
      m_started = true;
      StartRoutine(Fling());
    }
    co_await engine::NextFrame{};
  }
  if (group) group->alpha = 1.f;
  if (!m_started) {  // a frame long enough to skip past the start mark
    m_started = true;
    StartRoutine(Fling());
  }
}

engine::Routine LevelPickingWindow::Fling() {
  if (engine::ScrollSnap* snap = scrollSnap.Get()) {
    // Connected before the strip moves, so no selection change is missed; each report overwrites
    // the one before, and the last page counts.
    m_snapEnded = snap->onSelectionChangeEnd.Connect([this](int page) { LoadLevel(page); });
  }
  for (float t = 0.f; t < duration; t += engine::Time::DeltaTime()) {
    if (engine::ScrollRect* strip = scroll.Get()) {
      // The velocity is set again every frame so that the strip does not slow down during the
      // fling. With the default speed it is 10 * 1000 plus up to 1000, and the minus sends it
      // left.
      strip->SetVelocity({-(speed * Damping + engine::Random::Range(0.f, 1000.f)), 0.f});
    }
    co_await engine::NextFrame{};
  }
  co_await engine::Wait{slowDownTime};
  if (engine::ScrollSnap* snap = scrollSnap.Get()) {
    // No pointer dragged the strip, so the end of a drag is simulated to make the snap settle on a
    // page.
    engine::PointerEventData release;  // the primary button let go
    snap->OnEndDrag(release);
  }
  co_await engine::Wait{SettleSeconds};
  co_await Hide();
}

engine::Routine LevelPickingWindow::Hide() {
  engine::CanvasGroup* cover = hideCanvasGroup.Get();
  if (cover) {
    cover->GetGameObject().SetActive(true);
    for (float t = 0.f; t < FadeSeconds; t += engine::Time::DeltaTime()) {
      cover->alpha = t / FadeSeconds;
      co_await engine::NextFrame{};
    }
    cover->alpha = 1.f;
  }
  const std::string scene = ChosenScene();
  if (scene.empty()) {
    engine::Log::Error("The roulette stopped on no level", &GetGameObject());
    co_return;
  }
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  // Saved and flushed before the load, so that the next roulette can leave this level out.
  store.SetString(LastLevelSave, scene);
  store.Flush();
  LevelChosen.Raise(scene);
  LoadingCanvas::LoadScene(scene);
}

// The tile the snap settled on; the nearest one if the snap never reported.
std::string LevelPickingWindow::ChosenScene() {
  engine::ScrollSnap* snap = scrollSnap.Get();
  engine::ScrollRect* strip = scroll.Get();
  if (!snap || !strip || !strip->content) return {};
  const int page = m_levelToGo >= 0 ? m_levelToGo : snap->NearestPage();
  const engine::Transform& tiles = strip->content->GetTransform();
  int seen = 0;
  for (std::size_t i = 0; i < tiles.ChildCount(); ++i) {
    engine::GameObject& tile = tiles.Child(i).GetGameObject();
    // Pages count active tiles only: with children off, on, on, page 1 is the third child.
    if (!tile.ActiveSelf()) continue;
    if (seen++ != page) continue;
    const LevelPick* pick = tile.GetComponent<LevelPick>();
    return pick ? pick->level.sceneName : std::string();
  }
  // The page lies beyond the active tiles; on an empty name Hide logs an error and loads nothing.
  return {};
}

}  // namespace game
