#include "fuzz/common/FuzzScratch.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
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
  // create of the whole path on every input.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void FuzzScratch::WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FuzzScratch::SilenceLogUnlessAsked() {
  const char* keep = std::getenv("STICKCROWNS_FUZZ_LOG");
  if (keep && std::string_view(keep) == "1") return;
  spdlog::set_level(spdlog::level::off);
}

}  // namespace fuzz
