#include "game/content/ArenaScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaneRenderer.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/core/SettingsLoader.h"
#include "game/units/DamageFigureSpawner.h"

namespace game {
namespace {

constexpr float kWallLength = 6.f;
constexpr float kWallThickness = 1.f;
constexpr float kWallHeight = 2.f;
constexpr float kWallEvery = 20.f;  // one wall per this much width, staggered about the middle

float g_width = ArenaScene::MinWidth;
int g_perSide = 0;

// -1 for side 0, which starts at the -z end.
float EndSign(int side) { return side == 0 ? -1.f : 1.f; }

engine::GameObject& AddGround(engine::Scene& scene, float width) {
  engine::GameObject& ground = scene.CreateGameObject("Main Plane");
  ground.SetLayer(ArenaScene::MainPlaneLayer);
  const engine::Vec2 size{width, ArenaScene::Depth};
  ground.AddComponent<engine::BoxCollider>(engine::Vec3{size.x, 0.2f, size.y}, engine::Vec3{0.f, -0.1f, 0.f});
  ground.AddComponent<engine::NavSurface>(size);
  auto& plane = ground.AddComponent<engine::PlaneRenderer>();
  plane.size = size;
  plane.checkerColor = engine::Color{0.32f, 0.57f, 0.27f, 1.f};
  plane.cellSize = 4.f;
  return ground;
}

void AddWall(engine::Scene& scene, int index, engine::Vec3 centre) {
  engine::GameObject& wall = scene.CreateGameObject("Wall " + std::to_string(index));
  wall.SetLayer(ArenaScene::WallLayer);
  wall.GetTransform().SetPosition(centre + engine::Vec3{0.f, kWallHeight * 0.5f, 0.f});
  const engine::Vec3 size{kWallLength, kWallHeight, kWallThickness};
  wall.AddComponent<engine::BoxCollider>(size);
  wall.AddComponent<engine::BoxRenderer>().size = size;
}

// Short walls along the middle line, with wide gaps: cover for the ranged
// kinds without closing the field. Centred on the line and about the middle
// of it, so the field looks the same from either end.
void AddWalls(engine::Scene& scene, float width) {
  const int count = std::max(2, static_cast<int>(width / kWallEvery));
  const float step = width / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float x = -width * 0.5f + step * (static_cast<float>(i) + 0.5f);
    AddWall(scene, i, {x, 0.f, 0.f});
  }
}

void AddCamera(engine::Scene& scene) {
  engine::GameObject& cameraObject = scene.CreateGameObject("Arena Camera");
  cameraObject.SetTag("MainCamera");
  // Close enough that kinds, sides and health bars read at a glance.
  cameraObject.GetTransform().SetPosition({0.f, ArenaScene::Depth * 0.42f, -ArenaScene::Depth * 0.5f});
  cameraObject.GetTransform().LookAt(engine::Vec3{0.f, 0.f, 2.f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 50.f;
}

void AddBases(engine::Scene& scene) {
  for (int side = 0; side < 2; ++side) {
    engine::GameObject& base = scene.CreateGameObject("Side " + std::to_string(side) + " Base");
    base.GetTransform().SetPosition(ArenaScene::BasePosition(side));
  }
}

}  // namespace

float ArenaScene::WidthFor(int perSide) {
  const float area = 2.f * static_cast<float>(std::max(perSide, 0)) * AreaPerUnit;
  return std::max(MinWidth, area / Depth);
}

void ArenaScene::SetArmySize(int perSide) {
  g_width = WidthFor(perSide);
  g_perSide = std::max(perSide, 0);
}

float ArenaScene::Width() { return g_width; }

engine::Vec3 ArenaScene::BasePosition(int side) {
  const float z = Depth * 0.5f - 1.f;
  return {0.f, 0.f, EndSign(side) * z};
}

engine::Vec3 ArenaScene::FormationSlot(int side, int index) {
  const float usable = g_width - 2.f * UnitSpacing;
  const int columns = std::max(1, static_cast<int>(usable / UnitSpacing));
  const int row = index / columns;
  const int column = index % columns;
  // Every row is centred on the field, the last (perhaps partial) one too.
  const int inRow = std::clamp(g_perSide - row * columns, 1, columns);
  const float right = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * UnitSpacing;
  const float fromBack = BackMargin + static_cast<float>(row) * UnitSpacing;
  const float z = Depth * 0.5f - fromBack;
  // Each army stands as the other turned half round the centre: a unit has the
  // same place counted from its own right as its counterpart has from its own.
  // Mirror images would not do, as walkers keep to the right when they meet.
  return {-EndSign(side) * right, 0.f, EndSign(side) * z};
}

void ArenaScene::Build(engine::Scene& scene) {
  const float width = g_width;
  engine::GameObject& ground = AddGround(scene, width);
  AddWalls(scene, width);
  AddCamera(scene);
  AddBases(scene);
  scene.CreateGameObject("Damage Figures").AddComponent<DamageFigureSpawner>();
  SettingsLoader::GetSettings().Global.MainPlane = ground.GetTransform();
  CachedResourcesLoader::New(nullptr);
}

void RegisterArenaScene() { engine::Engine::RegisterScene(ArenaScene::Name, &ArenaScene::Build); }

}  // namespace game
