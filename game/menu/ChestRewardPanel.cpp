/*
 * Grants a chest's rewards and then presents them one at a time, ending in a summary. OpenChest
 * grants first, queues a hidden element per reward and starts Reveal, which plays the chest
 * animation and calls EnableNext for the first reward. The next button calls EnableNext again
 * until the queue is empty, and then ShowAll builds the summary from the elements that reported
 * back into results. CloseButton clears the show and raises Closed, on which the menu's chest
 * refreshes itself.
 */
#include "game/menu/ChestRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/UiIntContainer.h"
#include "game/core/GameAnalytics.h"
#include "game/core/GameSettings.h"
#include "game/menu/RewardElement.h"
#include "game/menu/UiShake.h"
#include "game/profile/ChestOpening.h"

namespace game {
namespace {

// An empty handle is skipped, so a scene may leave out parts of the panel. The button overload
// switches the button's whole object, not just its interactivity.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

void SetScale(engine::GameObject& object, float scale) { object.GetTransform().SetLocalScale({scale, scale, 1.f}); }

}  // namespace

void ChestRewardPanel::Start() {
  engine::Ref<ChestRewardPanel> self = *this;
  if (engine::Button* next = nextButton.Get()) {
    next->onClick.Add([self] {
      if (ChestRewardPanel* p = self.Get()) p->EnableNext();
    });
  }
  if (engine::Button* ok = okButton.Get()) {
    ok->onClick.Add([self] {
      if (ChestRewardPanel* p = self.Get()) p->CloseButton();
    });
  }
}

bool ChestRewardPanel::IsOpen() const {
  const engine::GameObject* panel = rewardPanel.Get();
  return panel && panel->ActiveSelf();
}

// Both panels are checked because CloseButton hides just the outer one; allPanel stays active
// until the next OpenChest.
bool ChestRewardPanel::ShowingSummary() const {
  const engine::GameObject* all = allPanel.Get();
  return IsOpen() && all && all->ActiveSelf();
}

void ChestRewardPanel::OpenChest() {
  // Keeps a second call during the show from granting another set of rewards.
  if (IsOpen()) return;
  SetShown(nextButton, false);
  SetShown(allPanel, false);
  SetShown(rewardPanel, true);
  SetShown(chestIcon, true);
  // The rewards are granted here, before any animation; what follows only displays them.
  m_granted = ChestOpening::Open(GameSettings::IsTutorialMenuStage());
  FillUpRewardList(m_granted);
  PlayChestEffects();
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Undefined, "Chest opened");
  StartRoutine(Reveal());
}

void ChestRewardPanel::FillUpRewardList(const std::vector<RewardResult>& granted) {
  rewardsQueue.clear();
  results.clear();
  if (!elementsRoot || !elementTemplate) {
    // Granted all the same: only the show is missing.
    engine::Log::Error("The chest panel has no result template; its results are not shown", &GetGameObject());
    // The queue stays empty, so Reveal's call to EnableNext goes straight to the summary.
    return;
  }
  for (const RewardResult& result : granted) {
    RewardElement& element = CreateNewRewardElement();
    element.Initialize(result);
    rewardsQueue.push_back(element);
  }
}

RewardElement& ChestRewardPanel::CreateNewRewardElement() {
  RewardElement& element = elementTemplate(*elementsRoot.Get());
  element.GetGameObject().SetActive(false);
  // Zero is the starting size for the tween in EnableNext, which grows the element to 1.
  SetScale(element.GetGameObject(), 0.f);
  engine::Ref<ChestRewardPanel> self = *this;
  // The list filled here is what both the summary and the cleanup in CloseButton walk through. The
  // panel is held by a Ref because the callback is stored in another object.
  element.returnResult = [self](RewardElement& e) {
    if (ChestRewardPanel* p = self.Get()) p->results.push_back(e);
  };
  return element;
}

void ChestRewardPanel::PlayChestEffects() {
  if (engine::GameObject* lines = backgroundLines.Get()) SetScale(*lines, 0.f);  // they come with the first result
  if (engine::GameObject* effect = chestEffect.Get()) {
    // Reset on each opening, since the last one left the effect at scale 60 and the tween would
    // have nothing to grow.
    SetScale(*effect, 0.f);
    engine::Tween::Scale(effect->GetTransform(), 60.f, 1.5f);
  }
  if (engine::GameObject* box = chest.Get()) {
    SetScale(*box, 0.f);
    engine::Tween::Scale(box->GetTransform(), 1.f, 0.7f).SetEase(engine::Ease::OutBack);
  }
  if (UiShake* shake = chestShake.Get()) shake->Restart(0.f, 0.f);
}

engine::Routine ChestRewardPanel::Reveal() {
  co_await engine::Wait{0.2f};
  if (engine::GameObject* box = chest.Get()) {
    engine::Tween::Scale(box->GetTransform(), 1.5f, 2.f).SetEase(engine::Ease::OutSine);
  }
  if (UiShake* shake = chestShake.Get()) shake->reduction = -3.f;
  co_await engine::Wait{2.f};
  SetShown(chestIcon, false);
  // The button stays hidden for the first 2.2 s, so a press cannot take a reward off the queue
  // before the chest animation is over.
  SetShown(nextButton, true);
  if (engine::GameObject* lines = backgroundLines.Get()) {
    SetScale(*lines, 0.f);
    engine::Tween::Scale(lines->GetTransform(), 3.f, 0.5f).SetEase(engine::Ease::OutBack);
  }
  EnableNext();
}

// With two rewards, Reveal's call shows the first, one press shows the second, and the next press
// finds the queue empty and opens the summary.
void ChestRewardPanel::EnableNext() {
  if (RewardElement* last = lastReward.Get()) last->GetGameObject().SetActive(false);
  while (!rewardsQueue.empty() && !rewardsQueue.front()) rewardsQueue.pop_front();
  if (rewardsQueue.empty()) {
    lastReward = {};
    ShowAll();
    return;
  }
  lastReward = rewardsQueue.front();
  rewardsQueue.pop_front();
  // Needs no null check: the loop above has already dropped dead handles from the front of the
  // queue.
  RewardElement& shown = *lastReward.Get();
  shown.GetGameObject().SetActive(true);
  shown.Init();
  engine::Tween::Scale(shown.GetGameObject().GetTransform(), 1.f, 1.f).SetEase(engine::Ease::OutBack);
}

void ChestRewardPanel::ShowAll() {
  SetShown(nextButton, false);
  CreateAllResults();
  SetShown(allPanel, true);
}

void ChestRewardPanel::CreateAllResults() {
  engine::GameObject* root = allRewardsRoot.Get();
  if (!root || !vertical || !horizontal || !demoReward) return;
  engine::GameObject& column = vertical(*root);
  activeVertical = column;
  engine::GameObject* row = &horizontal(column);
  int tiles = 0;
  for (const engine::Ref<RewardElement>& ref : results) {
    const RewardElement* element = ref.Get();
    if (!element) continue;
    const RewardResult& result = element->result;
    if (result.Type == ChestRewardType::GoldReward) {
      // Gold goes to its own counter and takes no tile.
      if (UiIntContainer* gold = allRewardsGold.Get()) gold->SetValue(result.Amount);
      break;  // always the last
    }
    // The first row exists already, and 0 % TilesPerRow is 0, so without the test for tiles > 0
    // the summary would begin with an empty row. If TilesPerRow were 4, the fifth tile would open
    // the second row.
    if (tiles > 0 && tiles % TilesPerRow == 0) row = &horizontal(column);
    demoReward(*row).Init(result.Type, result.Amount, result.CardResult);
    ++tiles;
  }
}

void ChestRewardPanel::CloseButton() {
  SetShown(rewardPanel, false);
  for (const engine::Ref<RewardElement>& ref : results) {
    if (RewardElement* element = ref.Get()) engine::GameObject::Destroy(element->GetGameObject());
  }
  results.clear();
  rewardsQueue.clear();
  lastReward = {};
  // Remembering the column is enough, as the rows are created inside it and the tiles inside the
  // rows.
  if (engine::GameObject* column = activeVertical.Get()) engine::GameObject::Destroy(*column);
  activeVertical = {};
  // Raised last, so listeners find the panel closed and its lists empty, and OpenChest would
  // accept a new call.
  Closed.Raise();
}

}  // namespace game
