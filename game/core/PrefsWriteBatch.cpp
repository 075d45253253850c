/*
 * Counts the living batches in one static depth, so nested batches flush once, when the count
 * returns to zero.
 */
#include "game/core/PrefsWriteBatch.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

PrefsWriteBatch::PrefsWriteBatch() { ++s_depth; }

PrefsWriteBatch::~PrefsWriteBatch() {
  if (--s_depth == 0) engine::PreferenceStore::Shared().Flush();
}

void PrefsWriteBatch::Flush() {
  if (!Open()) engine::PreferenceStore::Shared().Flush();
}

}  // namespace game
