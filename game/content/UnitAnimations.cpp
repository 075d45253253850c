/*
 * Turns a table of unit kinds into animation controllers. RegisterUnitAnimations walks the table;
 * for each kind it builds a base controller with the neutral stance, then two override controllers
 * that swap in clips made with the white or black stance. The pieces are joined by name: a clip is
 * called after its kind and state, and a speed parameter after its state. The names must therefore
 * agree between the table, ParameterNames and SpeedParameterOf.
 */
#include "game/content/UnitAnimations.h"

#include <algorithm>
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/HumanoidSkeleton.h"

namespace game {
namespace {

using Clip = UnitAnimations::AttackClip;

// Each side's stance: the black side leans in and stands wider.
const FigureStyle& SideStyle(bool black, BodyPlan plan) {
  // Row 0 is white, row 1 black; the column is the BodyPlan cast to int. The columns must stay in
  // the enum's order, and a new plan needs its own column in both rows, or the lookup takes the
  // wrong style or runs past the table.
  static const FigureStyle styles[2][3] = {
      {{BodyPlan::Humanoid, 0.f, 0.f}, {BodyPlan::Quadruped, 0.f, 0.f}, {BodyPlan::Building, 0.f, 0.f}},
      {{BodyPlan::Humanoid, 5.f, 4.f}, {BodyPlan::Quadruped, 3.f, 3.f}, {BodyPlan::Building, 0.f, 0.f}},
  };
  return styles[black ? 1 : 0][static_cast<int>(plan)];
}

// King and Run give "King_Run". The side is not part of the name: BuildSide relies on both stances
// sharing one name to find the base clip to replace.
std::string ClipName(std::string_view key, std::string_view state) {
  return std::string(key) + "_" + std::string(state);
}

// Every clip of one kind for one side, in state order.
struct KindClips {
  std::vector<std::pair<std::string, std::shared_ptr<const engine::AnimationClip>>> byState;
};

KindClips BuildClips(const UnitAnimations::KindAnimations& kind, const FigureStyle& style) {
  KindClips clips;
  auto add = [&clips](const char* state, std::shared_ptr<engine::AnimationClip> clip) {
    clips.byState.emplace_back(state, std::move(clip));
  };
  add("Idle", UnitMotions::Idle(ClipName(kind.key, "Idle"), style));
  add("Death", UnitMotions::Death(ClipName(kind.key, "Death"), style));
  // Buildings have just Idle and Death; entries in their attack list would be ignored.
  if (kind.plan == BodyPlan::Building) return clips;
  add("Run", UnitMotions::Run(ClipName(kind.key, "Run"), style));
  for (const Clip& attack : kind.attacks) {
    add(attack.state,
        UnitMotions::Attack(ClipName(kind.key, attack.state), attack.motion, attack.length, attack.hits, style));
  }
  if (kind.casts) add("Cast", UnitMotions::Cast(ClipName(kind.key, "Cast"), style));
  return clips;
}

// The state's speed factor parameter, when the unit animators set one for it.
std::string SpeedParameterOf(const std::string& state) {
  // Attacks match by prefix, so Attack1 gives "Attack1SpeedMultiplier", while Cast falls through
  // to an empty name. ParameterNames stops at Attack5, so an Attack6 would need an entry there
  // too.
  if (state == "Idle" || state == "Run" || state == "Death" || state.rfind("Attack", 0) == 0) {
    return state + "SpeedMultiplier";
  }
  return {};
}

std::shared_ptr<const engine::AnimatorController> BuildController(const UnitAnimations::KindAnimations& kind) {
  auto controller = std::make_shared<engine::AnimatorController>(UnitAnimations::ControllerPath(kind.key),
                                                                 engine::HumanoidSkeleton::Shared());
  // Facing +z and every speed at its authored pace.
  for (const std::string& name : UnitAnimations::ParameterNames()) {
    controller->AddParameter(name, name == "SightDirectionX" ? 0.f : 1.f);
  }
  // The loop binds to a member of the returned temporary, which keeps the whole KindClips alive
  // until the loop ends.
  for (auto& [state, clip] : BuildClips(kind, SideStyle(false, kind.plan)).byState) {
    engine::AnimatorController::StateOptions options;
    options.speedParameter = SpeedParameterOf(state);
    controller->AddState(state, clip, options);
  }
  controller->SetDefaultState("Idle");
  return controller;
}

std::shared_ptr<const engine::AnimatorOverrideController> BuildSide(
    const UnitAnimations::KindAnimations& kind, const std::shared_ptr<const engine::AnimatorController>& base,
    bool black) {
  const std::string path = black ? UnitAnimations::BlackPath(kind.key) : UnitAnimations::WhitePath(kind.key);
  auto side = std::make_shared<engine::AnimatorOverrideController>(path, base);
  for (auto& [state, clip] : BuildClips(kind, SideStyle(black, kind.plan)).byState) {
    // Keyed by the clip's name, which equals the name of the base controller's clip for the same
    // state.
    side->SetOverride(clip->Name(), clip);
  }
  return side;
}

}  // namespace

const std::vector<std::string>& UnitAnimations::ParameterNames() {
  static const std::vector<std::string> names{
      "SightDirectionX",        "SightDirectionZ",        "Attack1SpeedMultiplier", "Attack2SpeedMultiplier",
      "Attack3SpeedMultiplier", "Attack4SpeedMultiplier", "Attack5SpeedMultiplier", "IdleSpeedMultiplier",
      "RunSpeedMultiplier",     "DeathSpeedMultiplier"};
  return names;
}

// Attack clips end within the kind's attack interval (the units page's
// "_attackDuration"), so the next cycle never cuts a blow short.
const std::vector<UnitAnimations::KindAnimations>& UnitAnimations::Kinds() {
  using M = Motion;
  using P = BodyPlan;
  // The float after each motion is the clip length in seconds, and the hit times lie inside it:
  // the Ninja's Attack2 lasts 0.75 s with blows at 0.25 and 0.5, within a 0.8 s interval. A
  // changed length or hit must keep that order. The trailing true marks the kinds that also get a
  // Cast state.
  static const std::vector<KindAnimations> kinds{
      // King: 1.3 s; Attack5 is the summon gesture the king plays itself.
      {"King", P::Humanoid, {{"Attack1", M::Swing, 1.1f, {{0.55f, 0.f}}}, {"Attack5", M::Summon, 1.f, {}}}},
      {"Castle", P::Building, {}},
      // Swordsman: 1.0 s.
      {"Swordsman",
       P::Humanoid,
       {{"Attack1", M::Swing, 0.9f, {{0.45f, 0.f}}}, {"Attack2", M::Thrust, 0.9f, {{0.4f, 0.f}}}}},
      // Dog: 0.6 s.
      {"Dog", P::Quadruped, {{"Attack1", M::Bite, 0.55f, {{0.28f, 0.f}}}}},
      {"WildDog", P::Quadruped, {{"Attack1", M::Bite, 0.55f, {{0.28f, 0.f}}}}},
      {"Hero", P::Humanoid, {{"Attack1", M::Swing, 0.6f, {{0.3f, 0.f}}}}},
      // Ninja: 0.8 s; the double stab lands two half hits.
      {"Ninja",
       P::Humanoid,
       {{"Attack1", M::Swing, 0.7f, {{0.3f, 0.f}}}, {"Attack2", M::DoubleStab, 0.75f, {{0.25f, 0.5f}, {0.5f, 0.5f}}}}},
      // Archer: 1.3 s; the hit is the loose.
      {"Archer", P::Humanoid, {{"Attack1", M::BowDraw, 1.2f, {{0.8f, 0.f}}}}},
      // Javelineer: 2.0 s.
      {"Javelineer", P::Humanoid, {{"Attack1", M::Throw, 1.6f, {{1.f, 0.f}}}}},
      // FireMage: 2.2 s.
      {"FireMage", P::Humanoid, {{"Attack1", M::Cast, 1.6f, {{1.f, 0.f}}}}, true},
      // BlastMage: 2.8 s.
      {"BlastMage", P::Humanoid, {{"Attack1", M::OverheadCast, 2.f, {{1.3f, 0.f}}}}, true},
      // FlameWeaver: 1.5 s.
      {"FlameWeaver", P::Humanoid, {{"Attack1", M::SweepCast, 1.3f, {{0.6f, 0.f}}}}, true},
      // Healer: 1.6 s.
      {"Healer", P::Humanoid, {{"Attack1", M::HealCast, 1.4f, {{0.8f, 0.f}}}}, true},
      // Brute: 1.7 s.
      {"Brute",
       P::Humanoid,
       {{"Attack1", M::Smash, 1.5f, {{0.8f, 0.f}}}, {"Attack2", M::SideSwing, 1.5f, {{0.7f, 0.f}}}}},
      // Hunter: 1.0 s.
      {"Hunter",
       P::Humanoid,
       {{"Attack1", M::Swing, 0.9f, {{0.45f, 0.f}}}, {"Attack2", M::Thrust, 0.9f, {{0.4f, 0.f}}}}},
      // Miner: 1.2 s; the blow is a dig.
      {"Miner", P::Humanoid, {{"Attack1", M::Dig, 1.1f, {{0.6f, 0.f}}}}},
      {"Mine", P::Building, {}},
  };
  return kinds;
}

// The pointer goes into the static table, so it stays valid for the process; an unknown key gives
// null.
const UnitAnimations::KindAnimations* UnitAnimations::Find(std::string_view key) {
  const auto& kinds = Kinds();
  auto it = std::find_if(kinds.begin(), kinds.end(), [key](const KindAnimations& k) { return key == k.key; });
  return it == kinds.end() ? nullptr : &*it;
}

// King gives just Attack1, since its Attack5 carries no hits. A building gives an empty list, like
// an unknown key, so the result can't tell the two apart.
std::vector<std::string> UnitAnimations::AttackStates(std::string_view key) {
  std::vector<std::string> states;
  const KindAnimations* kind = Find(key);
  if (!kind) return states;
  for (const AttackClip& attack : kind->attacks) {
    // The king's summon gesture is not an attack cycle.
    if (attack.hits.empty()) continue;
    states.emplace_back(attack.state);
  }
  return states;
}

void RegisterUnitAnimations() {
  for (const UnitAnimations::KindAnimations& kind : UnitAnimations::Kinds()) {
    // The base comes first because both sides wrap the same shared controller.
    auto base = BuildController(kind);
    engine::AnimatorControllerRegistry::Register(UnitAnimations::ControllerPath(kind.key), base);
    engine::AnimatorControllerRegistry::Register(UnitAnimations::WhitePath(kind.key), BuildSide(kind, base, false));
    engine::AnimatorControllerRegistry::Register(UnitAnimations::BlackPath(kind.key), BuildSide(kind, base, true));
  }
}

}  // namespace game
