/*
 * Runs the start-up content check on behalf of one command and turns a failed report into a
 * standard error line naming that command.
 */
#include "app/sim/ContentGate.h"

#include <cstdio>
#include <string>

#include "app/common/StartupContentCheck.h"

namespace sim {

bool ContentGate::Passes(std::string_view command) {
  const game::ContentReport report = app::StartupContentCheck::Run();
  if (report.Passed()) return true;
  // A string_view need not end in a null character, so `%s` gets a std::string copy.
  std::fprintf(stderr, "stickcrowns-sim %s: %s\n", std::string(command).c_str(), report.Message().c_str());
  return false;
}

}  // namespace sim
