#pragma once

namespace game {

// Groups the profile's writes into one commit: while a batch lives, the
// writes that would flush the preference store only store, and the outermost
// batch flushes once as it ends. A grant made of several writes (a chest's
// cards and gold, a victory's rewards) is then on disk whole or not at all.
class PrefsWriteBatch {
 public:
  PrefsWriteBatch();
  ~PrefsWriteBatch();
  PrefsWriteBatch(const PrefsWriteBatch&) = delete;
  PrefsWriteBatch& operator=(const PrefsWriteBatch&) = delete;

  // What every profile write calls instead of PreferenceStore::Flush.
  static void Flush();
  static bool Open() { return s_depth > 0; }

 private:
  static inline int s_depth = 0;
};

}  // namespace game
