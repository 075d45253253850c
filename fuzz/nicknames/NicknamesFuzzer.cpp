// The bot nickname list as any editor may save it, read through the settings'
// bot section and picked from the way a battle set-up names its bot.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Resources.h"
#include "fuzz/common/FuzzScratch.h"
#include "game/ai/RandomNicknameGetter.h"
#include "game/core/SettingsLoader.h"

namespace {

constexpr const char* kListPath = "AI/Nicknames";

const std::filesystem::path& AssetRoot() {
  static const std::filesystem::path root = fuzz::FuzzScratch::Root() / "assets";
  return root;
}

// One name per line: never empty, never holding a line break or another control character.
void CheckNames(const std::vector<std::string>& names, std::string_view text) {
  std::size_t lineBreaks = 0;
  for (char c : text) lineBreaks += c == '\n' || c == '\r' ? 1 : 0;
  if (names.size() > lineBreaks + 1) std::abort();
  for (const std::string& name : names) {
    if (name.empty()) std::abort();
    for (char c : name) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7f) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzScratch::SilenceLogUnlessAsked();
  game::SettingsLoader::GetSettings();  // from the real assets, before the list moves to the scratch folder
  fuzz::FuzzScratch::Reset(AssetRoot() / "AI");
  engine::Resources::SetAssetRoot(AssetRoot());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  fuzz::FuzzScratch::WriteFile(AssetRoot() / (std::string(kListPath) + ".txt"), text);

  game::AISettings& ai = game::SettingsLoader::GetSettings().AI;
  ai = game::AISettings{};  // a fresh section reads the list again
  ai.nicknamesTextAsset = kListPath;
  CheckNames(ai.Nicknames(), text);
  const std::vector<std::string>& names = ai.Nicknames();
  if (&names != &ai.Nicknames()) std::abort();  // read once, then kept

  // The bot's name is one of the list, or the numbered fallback when it is empty.
  const std::string picked = game::RandomNicknameGetter::Get();
  if (picked.empty()) std::abort();
  if (!names.empty() && std::find(names.begin(), names.end(), picked) == names.end()) std::abort();
  ai = game::AISettings{};  // frees the list: a run that keeps allocations is run again as a possible leak
  return 0;
}
