/*
 * Copies whole files between the in-memory file system and localStorage, through small JavaScript
 * functions that C++ calls. Restore asks for the size of the stored copy, allocates a buffer, has
 * the bytes decoded into it and writes the file; Save reads the file and stores it encoded. The
 * JavaScript side catches its exceptions and reports them as return codes, which the C++ side
 * turns into log messages and a bool. Without web storage, the stubs at the end take over.
 */
#include "engine/prefs/BrowserFileMirror.h"

#if STICKCROWNS_WEB_STORAGE
#include <emscripten.h>
#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

// Bytes travel as base64 text: localStorage holds strings only.
// clang-format off
// -1: no copy; -2: no storage at all; -3: a copy that is not base64.
EM_JS(int, stickcrowns_mirror_size, (const char* key), {
  let text = null;
  try {
    text = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    console.warn("localStorage unavailable: " + e);
    return -2;
  }
  if (text === null) return -1;
  try {
    // atob yields one character per byte, so the length is the byte count the caller must
    // allocate.
    return atob(text).length;
  } catch (e) {
    return -3;
  }
});

EM_JS(int, stickcrowns_mirror_read, (const char* key, unsigned char* out, int size), {
  try {
    const bytes = atob(window.localStorage.getItem(UTF8ToString(key)) || "");
    // The buffer was sized by an earlier call; a copy of another length must not be written into
    // it.
    if (bytes.length !== size) return 0;
    for (let i = 0; i < size; ++i) HEAPU8[out + i] = bytes.charCodeAt(i);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, stickcrowns_mirror_write, (const char* key, const unsigned char* data, int size), {
  try {
    let binary = "";
    const chunk = 0x8000;
    for (let i = 0; i < size; i += chunk) {
      // The bytes go in as call arguments, whose number engines limit, hence the chunks. A file of
      // 70000 bytes takes three: 32768, 32768 and 4464.
      binary += String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(size, i + chunk)));
    }
    window.localStorage.setItem(UTF8ToString(key), btoa(binary));
    return 1;
  } catch (e) {
    console.warn("localStorage refused the preference copy: " + e);
    return 0;
  }
});

// Keeps an unreadable copy under another key, so the fresh store's first flush cannot overwrite it.
EM_JS(int, stickcrowns_mirror_set_aside, (const char* key), {
  try {
    const name = UTF8ToString(key);
    // Stored under the new name before the old one is removed: if storage refuses the second copy,
    // the exception leaves the original in place. An earlier copy set aside under that name is
    // replaced.
    window.localStorage.setItem(name + ".unreadable", window.localStorage.getItem(name));
    window.localStorage.removeItem(name);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, stickcrowns_mirror_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});
// clang-format on

namespace engine {
namespace {

// These must match the codes stickcrowns_mirror_size returns. They are negative because 0 is a
// valid size, that of an empty file.
constexpr int kNoCopy = -1;
constexpr int kStorageUnavailable = -2;
constexpr int kUnreadableCopy = -3;

// The path is part of the key, so the preference file and its last good copy are stored apart. A
// changed prefix or path would no longer find copies saved earlier.
std::string StorageKey(const std::filesystem::path& file) { return "stickcrowns:" + file.string(); }

bool WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the stream state
  // tested below. A directory or open failure ends up there too.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool BrowserFileMirror::Active() { return true; }

bool BrowserFileMirror::Restore(const std::filesystem::path& file) {
  std::error_code ec;
  // A file already present wins, since the stored copy may be older.
  if (std::filesystem::exists(file, ec)) return true;
  const std::string key = StorageKey(file);
  const int size = stickcrowns_mirror_size(key.c_str());
  if (size == kNoCopy) return true;  // nothing saved yet
  if (size == kStorageUnavailable) {
    Log::Error(fmt::format("The browser's storage is unavailable; {} lasts only until the page closes", file.string()));
    return false;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
  // An empty copy needs no read and is restored as an empty file; an undecodable one skips the
  // read and is set aside below.
  const bool read =
      size != kUnreadableCopy && (size == 0 || stickcrowns_mirror_read(key.c_str(), bytes.data(), size) == 1);
  if (read && WriteFile(file, bytes)) return true;
  const bool setAside = stickcrowns_mirror_set_aside(key.c_str()) == 1;
  Log::Error(fmt::format("The browser's copy of {} could not be restored; {}", file.string(),
                         setAside ? "kept it as " + key + ".unreadable and started without it" : "started without it"));
  return false;
}

bool BrowserFileMirror::Save(const std::filesystem::path& file) {
  const std::string key = StorageKey(file);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    stickcrowns_mirror_remove(key.c_str());
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets the fail bit without the end-of-file bit, so it is caught here rather than
  // stored as an empty copy.
  if (!in.good() && !in.eof()) {
    Log::Error(fmt::format("{} could not be read for the browser's storage", file.string()));
    return false;
  }
  if (stickcrowns_mirror_write(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 1) {
    Log::Error(fmt::format("The browser's storage refused the copy of {} ({} bytes)", file.string(), bytes.size()));
    return false;
  }
  return true;
}

}  // namespace engine

#else

namespace engine {

// Callers need no platform check: Save's success also keeps PreferenceStore from marking a mirror
// copy as pending.
bool BrowserFileMirror::Active() { return false; }
bool BrowserFileMirror::Restore(const std::filesystem::path&) { return true; }
bool BrowserFileMirror::Save(const std::filesystem::path&) { return true; }

}  // namespace engine

#endif
