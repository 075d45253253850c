#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Global timings and distances of the game settings (seconds and world units).
struct GlobalSettings {
  float deathBodiesLifetime = 3.f;
  float deathBodiesDownTransitionDuration = 2.f;
  float fallHeight = 1.5f;
  float fallDuration = 1.5f;
  float fallSpeedUpIncrease = 10.f;
  float findMineFrequency = 1.f;
  float findEnemyFrequency = 0.5f;
  float checkAttackRadiusFrequency = 0.2f;
  float positionCheckFrequency = 0.1f;
  float nearToBaseDistance = 0.5f;
  float minerNearToBaseDistance = 0.5f;
  float tooFarToBaseDistance = 15.5f;
  std::uint32_t whatIsObstacleWhenSpawnUnit = 0;  // layer mask
  std::string spawnVisualisationMaterial;
  engine::Color spawnVisualisationColor_canSpawn{0.3f, 1.f, 0.4f, 0.5f};
  engine::Color spawnVisualisationColor_cannotSpawn{1.f, 0.25f, 0.25f, 0.5f};
  int maxAttemptsForRandomSpawn = 100;

  // Run time, set by the scene setups.
  engine::Ref<engine::Transform> MainPlane;
  engine::Ref<engine::Component> FormationBuildSpawner;

  // The cap of a faction's battle gold: "MaxMana_DefaultPreset", truncated.
  int MaxMana() const;
  int MaxGold() const { return MaxMana(); }
};

}  // namespace game
