#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Template.h"

namespace engine {

// Loads what the game asks for by resource path ("GameSettings/DefaultGameSettings"):
// text and JSON files under the asset root, and templates registered in code.
// A path that does not exist returns none; paths never leave the asset root.
class Resources {
 public:
  // Text of the first of path, path.csv, path.json, path.txt that exists.
  static std::optional<std::string> LoadText(std::string_view path);
  // Parsed JSON of path(.json); a parse error is logged and returns none.
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  static bool Exists(std::string_view path);
  // Bytes of the text LoadText would read, without reading it; none when it does not exist.
  static std::optional<std::uintmax_t> TextSize(std::string_view path);

  static void RegisterTemplate(std::string path, std::function<void(GameObject&)> build);
  static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
  static bool HasTemplate(std::string_view path);

  // The asset root: $STICKCROWNS_ASSETS when set, else the build's asset folder.
  static std::filesystem::path AssetRoot();
  static void SetAssetRoot(std::filesystem::path root);

 private:
  static std::optional<std::filesystem::path> Resolve(std::string_view path);
};

}  // namespace engine
