// One balance page, as a hand edit or a cut-off export may leave it, through the
// conversion into parameters.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/common/FuzzScratch.h"
#include "game/core/CsvConverter.h"
#include "game/core/InvariantNumberParser.h"

namespace {

// Every key is "<first cell>_<header cell>", neither cell holding a comma or a row break.
void CheckKey(const std::string& key) {
  if (key.find('_') == std::string::npos || key.find(',') != std::string::npos || key.find('\n') != std::string::npos ||
      key.find('\r') != std::string::npos) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzScratch::SilenceLogUnlessAsked();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page = fuzz::AsText(data, size);
  game::ParameterDictionary parameters{{"left over", 1.f}};
  game::CsvConverter::Convert(page, parameters);
  if (parameters.count("left over")) std::abort();  // the page builds a fresh table
  for (const auto& [key, value] : parameters) {
    CheckKey(key);
    if (!std::isfinite(value)) std::abort();
  }

  // The whole input as one cell: refused or a finite number, never a crash.
  float value = 0.f;
  if (game::InvariantNumberParser::TryParse(page, value) && !std::isfinite(value)) std::abort();
  return 0;
}
