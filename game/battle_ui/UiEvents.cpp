/*
 * Creates the holder of the interface's event channels on demand and makes sure that each channel
 * exists. The raising methods use the pointers unchecked, so EnsureChannels must have run before
 * them.
 */
#include "game/battle_ui/UiEvents.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {

// Fills only an empty pointer, so a repeated call keeps the channels handed in earlier and the
// listeners already registered on them.
template <class Channel>
void Ensure(std::shared_ptr<Channel>& channel) {
  if (!channel) channel = std::make_shared<Channel>();
}

}  // namespace

UiEvents& UiEvents::GetOrCreate() {
  if (UiEvents* existing = Instance()) return *existing;
  engine::GameObject& host = engine::GameObject::Create(goName);
  UiEvents& events = host.AddComponent<UiEvents>();
  SetInstance(&events);
  events.EnsureChannels();  // a holder made while its scene is built wakes later
  return events;
}

void UiEvents::OverrideableCreate() { EnsureChannels(); }

void UiEvents::EnsureChannels() {
  Ensure(cardSummonStarted);
  Ensure(unitCardSpawn);
  Ensure(battleStrategy);
  Ensure(defenceStrategy);
  Ensure(hideMiners);
  Ensure(revealMiners);
  Ensure(randomEvent);
}

void UiEvents::SetStrategyMode(bool battle) {
  if (battle) {
    battleStrategy->Raise();
  } else {
    defenceStrategy->Raise();
  }
}

void UiEvents::RandomEvent() { randomEvent->Raise(); }

}  // namespace game
