#pragma once
#include <string>

namespace game {

// Where the balance spreadsheet lives. Only the authoring tool exports from it;
// the game reads the exported pages from its assets.
struct BalanceSheetSettings {
  std::string serviceAddress;    // base address of the spreadsheet service
  std::string GoogleSheetDocId;  // the document identifier
};

}  // namespace game
