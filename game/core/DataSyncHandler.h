#pragma once
#include <functional>

#include "engine/core/Event.h"

namespace game {

// Tells whether the parameter table is being rebuilt, and holds the work that
// waits for the rebuild to end (scene loads requested meanwhile).
class DataSyncHandler {
 public:
  static bool SyncInProgress() { return s_syncInProgress; }
  static void SetSyncInProgress(bool inProgress) { s_syncInProgress = inProgress; }

  // Raised when a rebuild ends. Its first handler is always SyncEnded, which
  // clears the flag and resets the list: everything appended after it runs once,
  // in the order it was appended.
  static engine::Event<>& OnSyncComplete();
  static void AppendToSyncComplete(std::function<void()> work) { OnSyncComplete().Add(std::move(work)); }
  static void InvokeSyncComplete() { OnSyncComplete().Raise(); }

  static void SyncEnded();
  // Leaves SyncEnded as the only handler.
  static void ResetSyncCompleteAction();

  // Back to the start-up state (tests).
  static void ResetForTests();

 private:
  static inline bool s_syncInProgress = false;
};

}  // namespace game
