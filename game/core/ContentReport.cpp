/*
 * Gathers problems in the order they are added and turns them into one text, with a fixed sentence
 * when there are none.
 */
#include "game/core/ContentReport.h"

#include <fmt/format.h>

namespace game {

void ContentReport::Add(std::string where, std::string what) {
  m_problems.push_back({std::move(where), std::move(what)});
}

void ContentReport::Append(const ContentReport& other) {
  m_problems.insert(m_problems.end(), other.m_problems.begin(), other.m_problems.end());
}

std::string ContentReport::Message() const {
  if (Passed()) return "The game's content is sound";
  std::string message = fmt::format("The game's content is damaged ({} problem{}); the game cannot start:",
                                    m_problems.size(), m_problems.size() == 1 ? "" : "s");
  for (std::size_t i = 0; i < m_problems.size() && i < MaxListed; ++i) {
    message += fmt::format("\n{}: {}", m_problems[i].where, m_problems[i].what);
  }
  // With 43 problems the loop lists 40 and this line adds '... and 3 more'; the title still gives
  // the full 43.
  if (m_problems.size() > MaxListed) message += fmt::format("\n... and {} more", m_problems.size() - MaxListed);
  return message;
}

}  // namespace game
