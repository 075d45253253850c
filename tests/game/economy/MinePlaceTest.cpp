/*
 * Runs short scripts of one-letter operations against a given row of slots, where true means free,
 * and compares both the answers given along the way and the slots left at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/economy/MinePlace.h"

namespace {

// Taking and asking each append an answer, freeing appends none: "tttft" has five operations but
// four answers. Answers are added to what the vector already holds, so pass an empty one.
std::vector<bool> RunOps(std::vector<bool> slots, const char* ops, std::vector<bool>* answers) {
  game::MinePlace place;
  place.slots = std::move(slots);
  for (const char* op = ops; *op; ++op) {
    if (*op == 't') answers->push_back(place.TryTakePlace());
    if (*op == 'f') place.FreeOnePlace();
    if (*op == 'h') answers->push_back(place.HasPlace());
  }
  return place.slots;
}

TEST(MinePlaceTest, PlacesAreTakenAndFreedLowestIndexFirst) {
  struct Case {
    const char* name;
    std::vector<bool> slots;
    const char* ops;  // t: take, f: free one, h: has place
    std::vector<bool> answers;
    std::vector<bool> after;
  };
  // For example, {true, false, false} with "f" frees index 1, the lowest taken slot, and index 2
  // stays taken.
  const std::vector<Case> cases{
      {"two slots, three takers", {true, true}, "ttt", {true, true, false}, {false, false}},
      {"a freed place is taken again", {true, true}, "tttft", {true, true, false, true}, {false, false}},
      {"freeing an all-free place changes nothing", {true, true}, "fh", {true}, {true, true}},
      {"the first taken place is freed", {true, false, false}, "f", {}, {true, true, false}},
      {"the first free place is taken", {false, true, true}, "t", {true}, {false, false, true}},
      {"no places at all", {}, "htf", {false, false}, {}},
  };
  for (const Case& c : cases) {
    std::vector<bool> answers;
    EXPECT_EQ(RunOps(c.slots, c.ops, &answers), c.after) << c.name;
    EXPECT_EQ(answers, c.answers) << c.name;
  }
}

}  // namespace
