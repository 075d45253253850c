#pragma once

namespace fuzz {

// SQLite's memory in the fuzz build, kept out of the address sanitizer's heap.
// SQLite here is the system's uninstrumented library, so that heap never
// checked its insides, yet its stack traces and quarantine cost a quarter of
// every preference input. Blocks come in power-of-two classes from large
// mappings and are reused through free lists. The sanitizer's shadow still
// marks free blocks and the headers between blocks, so our code reading past
// what SQLite handed out, or reading it after SQLite freed it, is still caught
// (though a freed block may be handed out again at once: no quarantine).
// Single-threaded, like the targets.
class SqliteArena {
 public:
  // Call before anything opens a database. False, with a message on stderr,
  // when SQLite refused (it was initialised already): the target then runs on
  // the sanitizer's heap as before, only slower.
  static bool Install();
};

}  // namespace fuzz
