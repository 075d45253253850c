#include "fuzz/common/FuzzScratch.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace fuzz {
namespace {

std::filesystem::path ScratchBase() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

void RemoveRoot() {
  std::error_code ec;
  std::filesystem::remove_all(FuzzScratch::Root(), ec);
}

}  // namespace

const std::filesystem::path& FuzzScratch::Root() {
  static const std::filesystem::path root = [] {
    auto path = ScratchBase() / ("stickcrowns-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit(RemoveRoot);
    return path;
  }();
  return root;
}

void FuzzScratch::Reset(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return;
  }
  // Removing the entries keeps the folder: cheaper than a remove and a fresh
  // create of the whole path on every input. A plain file (the usual entry)
  // takes one unlink; remove_all would first try to open it as a folder.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_directory(ec)) {
      std::filesystem::remove_all(entry.path(), ec);
    } else {
      std::filesystem::remove(entry.path(), ec);
    }
  }
}

// Plain system calls: a stream's buffer and locale cost more than the write.
void FuzzScratch::WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::fprintf(stderr, "fuzz: cannot write %s: %s\n", file.c_str(), std::strerror(errno));
    return;
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      std::fprintf(stderr, "fuzz: cannot write %s: %s\n", file.c_str(), std::strerror(errno));
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  ::close(fd);
}

void FuzzScratch::SilenceLogUnlessAsked() {
  const char* keep = std::getenv("STICKCROWNS_FUZZ_LOG");
  if (keep && std::string_view(keep) == "1") return;
  spdlog::set_level(spdlog::level::off);
}

}  // namespace fuzz
