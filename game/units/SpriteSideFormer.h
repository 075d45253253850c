#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/core/UnitCard.h"
#include "game/units/BaseColorSideFormer.h"

namespace engine {
class Animator;
}

namespace game {

class Unit;

// Picks the animation override controller of the faction's colour variant:
// "<key>_white_AOC" or "<key>_black_AOC", loaded through the scene's resource
// cache. The key word must be authored in the template: the paths are built
// when the component wakes, before the spawner sets the key word.
class SpriteSideFormer : public BaseColorSideFormer {
 public:
  static constexpr const char* WhitePath = "_white_AOC";
  static constexpr const char* BlackPath = "_black_AOC";

  engine::Ref<Unit> owner;
  bool black = true;
  bool white = true;

  // Both variants allowed: index 1 white, 0 black, anything else no controller.
  // Only white (or only black) allowed: always that variant.
  void SetColorSide(int factionIndex) override;
  // For display models: paths rebuilt from the card's key word.
  void SetColorSide(int factionIndex, const UnitCard& card);

  const std::string& FullWhitePath() const { return fullWhitePath; }
  const std::string& FullBlackPath() const { return fullBlackPath; }
  engine::Animator* GetAnimator() const { return animator.Get(); }

  void Awake() override;

 private:
  void TakeAnimatorAndPaths();
  void BuildPaths(const std::string& keyWord);
  int EffectiveIndex(int factionIndex) const;
  void ApplyController(const std::string& path);

  engine::Ref<engine::Animator> animator;
  std::string fullWhitePath;
  std::string fullBlackPath;
};

}  // namespace game
