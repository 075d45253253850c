#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

// What every fuzz target shares: a private scratch folder (in memory where the
// system offers one, so file round trips stay cheap) and a quiet log.
class FuzzScratch {
 public:
  // Creates the folder once per process and removes it at exit.
  static const std::filesystem::path& Root();
  // Leaves `folder` (under Root) existing and empty.
  static void Reset(const std::filesystem::path& folder);
  static void WriteFile(const std::filesystem::path& file, std::string_view bytes);

  // Every input logs errors by design; printing them would cost most of the run.
  // STICKCROWNS_FUZZ_LOG=1 keeps them, for a look at one input.
  static void SilenceLogUnlessAsked();
};

// The input as text, byte for byte.
inline std::string_view AsText(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
