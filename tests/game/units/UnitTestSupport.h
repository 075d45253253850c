/*
 * Supplies a made-up unit kind whose numbers the tests choose themselves, so that changes to the
 * game's balance do not disturb them. The fixture's constructor registers the template, the
 * parameters and the animator controllers under the name "Probe", then makes the card that spawns
 * it. When such a unit is initialised, its behaviour counts the call and adds a line to a log
 * shared by the whole program, which the constructor empties for each test.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/core/Resources.h"
#include "game/content/UnitTemplates.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitCard.h"
#include "game/units/Behaviour.h"
#include "game/units/Unit.h"
#include "tests/support/UnitFixture.h"

namespace unit_tests {

// "Probe": a test kind built by the real template builder, with 100 health
// and a behaviour that writes what it sees at initialisation to `Log()`.
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

struct ProbeBehaviour : game::Behaviour {
  int initializations = 0;
  void InitializeOverridable() override {
    ++initializations;
    game::Unit* u = UnitContainer();
    // Both pointers may be null. Without a unit the line reads "initialised key=? faction=none
    // registered=no", and u is not touched, because f is null as well.
    game::Faction* f = u ? u->GetFaction() : nullptr;
    Log().push_back("initialised key=" + (u ? u->UnitKeyWord() : std::string("?")) +
                    " faction=" + (f ? std::to_string(f->ID) : std::string("none")) +
                    " registered=" + (f && f->GetUnitByTransform(u->UnitTransform()) ? "yes" : "no"));
  }
};

inline void AddProbeParts(game::UnitParts& parts) { parts.brain.AddComponent<ProbeBehaviour>(); }

inline const game::UnitKind& ProbeKind() {
  // Static, because the registered builder uses this reference each time it runs, which can be
  // long after the constructor has returned.
  static const game::UnitKind kind{"Probe", game::UnitRole::Fighter, 0.4f, 1.8f, &AddProbeParts};
  return kind;
}

class ProbeFixture : public testing_support::UnitFixture {
 protected:
  ProbeFixture() {
    Log().clear();
    engine::Resources::RegisterTemplate(game::UnitTemplatePath("Probe"),
                                        [](engine::GameObject& root) { game::BuildUnitTemplate(ProbeKind(), root); });
    // Works on a copy of the current table, so the values of the other kinds are still in the one
    // handed back.
    game::ParameterDictionary table = game::SettingsLoader::Parameters().Parameters();
    table["Probe_health"] = 100.f;
    table["Probe_pushingResistance"] = 0.25f;
    table["Probe_spawnCount"] = 1.f;
    game::SettingsLoader::Parameters().UpdateParameters(std::move(table));
    for (const char* path : {"Probe_white_AOC", "Probe_black_AOC"}) {
      engine::AnimatorControllerRegistry::Register(path, std::make_shared<engine::AnimatorController>(path));
    }
    probe = std::make_shared<game::UnitCard>();
    probe->name = "Probe";
    probe->unitNameKey = "Probe";
    // Level 0 adds nothing to the health, so a probe spawned from this card has exactly the 100
    // set above.
    probe->level = 0;
  }

  static void SetParameter(const std::string& key, float value) {
    game::ParameterDictionary table = game::SettingsLoader::Parameters().Parameters();
    table[key] = value;
    game::SettingsLoader::Parameters().UpdateParameters(std::move(table));
  }

  game::UnitCardPtr probe;
};

}  // namespace unit_tests
