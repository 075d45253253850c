/*
 * Finds resources by path, either as files under the asset root or as templates registered in
 * code. File access goes through Resolve, which vets the path and tries the known extensions;
 * LoadJson parses what LoadText returns. The root override and the template table are static state
 * shared by all callers and have no lock. Failures come back as none or null, and invalid JSON is
 * also logged.
 */
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/core/Log.h"

#ifndef STICKCROWNS_ASSET_DIR
#define STICKCROWNS_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

// A function-local static is built on first use, so calls made during static initialization find
// it ready.
std::optional<std::filesystem::path>& RootOverride() {
  static std::optional<std::filesystem::path> root;
  return root;
}

// std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Templates() {
  static std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
  return templates;
}

// Resource paths are relative and stay inside the asset root.
bool IsSafeRelative(std::string_view path) {
  // Backslashes are refused on every platform, because Windows treats them as separators.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::filesystem::path p{std::string(path)};
  for (const auto& part : p) {
    // Compared part by part: "a/../b" is refused although it would stay inside, while a name like
    // "a..b" passes.
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

// Worked out anew on each call, so a new override applies from the next lookup. An environment
// variable set to an empty string counts as unset.
std::filesystem::path Resources::AssetRoot() {
  if (RootOverride()) return *RootOverride();
  if (const char* env = std::getenv("STICKCROWNS_ASSETS"); env && *env) return env;
  return STICKCROWNS_ASSET_DIR;
}

void Resources::SetAssetRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) {
  if (!IsSafeRelative(path)) return std::nullopt;
  const std::filesystem::path base = AssetRoot() / std::string(path);
  // The path as given comes first, so a full file name works; if both Units.csv and Units.json
  // exist, "Units" finds the csv.
  for (const char* ext : {"", ".csv", ".json", ".txt"}) {
    std::filesystem::path candidate = base;
    // Appends, where replace_extension would cut a name such as "v1.2" at its dot.
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::uintmax_t> Resources::TextSize(std::string_view path) {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(*file, ec);
  if (ec) return std::nullopt;
  return size;
}

// Also true for a template, for which LoadText may still return none.
bool Resources::Exists(std::string_view path) { return Resolve(path).has_value() || HasTemplate(path); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  // Opening at the end makes tellg the file size, and binary mode keeps that equal to the bytes
  // read.
  std::ifstream in(*file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // Read in one piece at the file's size: copying through a growing string
  // stream cost more than the read at every start.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  // A file that comes up short gives none rather than text padded with zeros; an empty file gives
  // an empty string.
  if (!in.read(text.data(), size)) return std::nullopt;
  return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  // The false turns off exceptions, so bad input comes back as a discarded value.
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    Log::Error(fmt::format("Resource '{}' is not valid JSON", path));
    return std::nullopt;
  }
  return parsed;
}

void Resources::RegisterTemplate(std::string path, std::function<void(GameObject&)> build) {
  auto tmpl = std::make_shared<Template>(Template{path, std::move(build)});
  // Registering a path again replaces its template; holders of the earlier shared_ptr keep that
  // one.
  Templates()[std::move(path)] = std::move(tmpl);
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
  auto it = Templates().find(path);
  return it == Templates().end() ? nullptr : it->second;
}

bool Resources::HasTemplate(std::string_view path) { return Templates().find(path) != Templates().end(); }

}  // namespace engine
