/*
 * Renames a damaged database and its side files to a free, time-stamped name in the same
 * directory. MoveAside picks the name through FreeName, moves the main file first and then the
 * side files under matching suffixes. Failures come back as text in the result, not as exceptions
 * from the renames.
 */
#include "engine/prefs/CorruptFileMover.h"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

// A journal or WAL belongs to its database: left behind, SQLite would replay
// or discard it against the fresh file that takes the old one's place.
constexpr std::array<std::string_view, 3> kSideSuffixes{"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  // Appends to the full name and keeps the extension: prefs.sqlite becomes prefs.sqlite-wal.
  result += std::string(suffix);
  return result;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  // Does not follow links, so a dangling link counts as existing. So does a path whose status
  // cannot be read, as only not_found means free.
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

bool Taken(const std::filesystem::path& candidate) {
  if (Exists(candidate)) return true;
  // A leftover side file also blocks the name, because a rename onto it could replace it.
  for (std::string_view suffix : kSideSuffixes) {
    if (Exists(WithSuffix(candidate, suffix))) return true;
  }
  return false;
}

std::string MoveSideFiles(const std::filesystem::path& file, const std::filesystem::path& moved) {
  std::string error;
  for (std::string_view suffix : kSideSuffixes) {
    const auto side = WithSuffix(file, suffix);
    if (!Exists(side)) continue;
    std::error_code ec;
    std::filesystem::rename(side, WithSuffix(moved, suffix), ec);
    // One failure does not stop the rest; the messages are joined with semicolons.
    if (ec) error += fmt::format("{}{} could not be moved: {}", error.empty() ? "" : "; ", side.string(), ec.message());
  }
  return error;
}

}  // namespace

std::string CorruptFileMover::UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text.data(), length);
}

std::filesystem::path CorruptFileMover::FreeName(const std::filesystem::path& file, std::string_view stamp) {
  const auto base = WithSuffix(file, fmt::format(".corrupt-{}", stamp));
  if (!Taken(base)) return base;
  // The unnumbered name counts as the first, so a second move within the same second ends in -2, a
  // third in -3.
  for (int n = 2;; ++n) {
    auto candidate = WithSuffix(base, fmt::format("-{}", n));
    if (!Taken(candidate)) return candidate;
  }
}

CorruptFileMover::Result CorruptFileMover::MoveAside(const std::filesystem::path& file) {
  Result result;
  result.moved = FreeName(file, UtcStamp());
  std::error_code ec;
  std::filesystem::rename(file, result.moved, ec);
  // The side files stay beside a main file that did not move, so the set is not split.
  if (ec) {
    result.error = fmt::format("{} could not be moved: {}", file.string(), ec.message());
    return result;
  }
  // An error here means the main file has moved but a side file remains, so Ok() is false even
  // though the new name is in use.
  result.error = MoveSideFiles(file, result.moved);
  return result;
}

}  // namespace engine
