#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace game {

// What is wrong with the game's authored content, each problem with where it
// is (page, row, column). One report gathers every problem, so an author fixes
// them all in one go instead of one per start.
class ContentReport {
 public:
  struct Problem {
    std::string where;  // "page 1761667677 (units), row 5, column 5 'health'"
    std::string what;   // "-100 must be above 0"
  };

  // The message lists this many problems, then how many more there are.
  static constexpr std::size_t MaxListed = 40;

  void Add(std::string where, std::string what);
  void Append(const ContentReport& other);
  bool Passed() const { return m_problems.empty(); }
  const std::vector<Problem>& Problems() const { return m_problems; }
  // One message: a title line, then one line per problem.
  std::string Message() const;

 private:
  std::vector<Problem> m_problems;
};

}  // namespace game
