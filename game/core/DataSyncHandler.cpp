#include "game/core/DataSyncHandler.h"

namespace game {

engine::Event<>& DataSyncHandler::OnSyncComplete() {
  static engine::Event<> onSyncComplete;
  static const bool seeded = [] {
    onSyncComplete.Add(&DataSyncHandler::SyncEnded);
    return true;
  }();
  (void)seeded;
  return onSyncComplete;
}

void DataSyncHandler::SyncEnded() {
  s_syncInProgress = false;
  ResetSyncCompleteAction();
}

// Handlers of a raise in progress still run: the event walks the list as it
// stood when the raise began.
void DataSyncHandler::ResetSyncCompleteAction() {
  engine::Event<>& event = OnSyncComplete();
  event.Clear();
  event.Add(&DataSyncHandler::SyncEnded);
}

void DataSyncHandler::ResetForTests() {
  s_syncInProgress = false;
  ResetSyncCompleteAction();
}

}  // namespace game
