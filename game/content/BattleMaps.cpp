/*
 * Builds the battle fields in code: each layout in a fixed table becomes ground, walls, camera,
 * two armies, mine places and neutral creatures. RegisterBattleMaps ties a layout's scene name to
 * Build, which hands the same layout to the helpers, so a map is changed by changing its data. The
 * ground is made first because AddBattle needs its transform, and AddBattle runs before
 * AddNeutralPoints because it returns the faction the creatures join. Side 0 stands at -z and side
 * 1 at +z; what is written for side 0 is half-turned for side 1.
 */
#include "game/content/BattleMaps.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/GroundShapeRenderer.h"
#include "engine/render/PlaneRenderer.h"
#include "game/camera/CameraMain.h"
#include "game/camera/CameraMover.h"
#include "game/camera/CameraPinchZoom.h"
#include "game/content/BattleBases.h"
#include "game/content/BattleResultScreen.h"
#include "game/content/BattleSceneStarter.h"
#include "game/content/BattleSetup.h"
#include "game/content/MenuField.h"
#include "game/content/GameSetuper.h"
#include "game/content/LeaveBattleDialog.h"
#include "game/content/LuckyBlockContent.h"
#include "game/content/GoldGainFigures.h"
#include "game/content/NeutralCards.h"
#include "game/content/StartSpawnZoneBuilder.h"
#include "game/core/GlobalConstants.h"
#include "game/core/SettingsLoader.h"
#include "game/economy/EconomicsHandler.h"
#include "game/economy/GoldDispencer.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/menu/FormationArea.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/spawning/OreDeposit.h"
#include "game/spawning/PointNeutralSpawner.h"
#include "game/units/DamageFigureSpawner.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "game/units/MainPlane.h"

namespace game {
namespace {

using Wall = BattleMapLayout::Wall;

// A field left unset keeps its default from the struct: the first two maps are 44 long and 20
// wide, the third sets its own length. A wall is written as its centre on the ground, then its
// full size; AddWall does the lifting.
std::vector<BattleMapLayout> MakeLayouts() {
  std::vector<BattleMapLayout> maps;
  // Open ground with two short walls: cover for archers, room to flank.
  BattleMapLayout meadow;
  // Find compares this name character for character and the scene is registered under it, so
  // renaming it changes what has to be loaded.
  meadow.sceneName = "Battle Map 1";
  meadow.title = "Meadow";
  // The two walls are half-turn images of each other. Each is 5 wide, covering x from -7 to -2 and
  // from 2 to 7, which leaves 4 units open in the middle and 3 on each flank.
  meadow.walls = {{{-4.5f, 0.f, -1.5f}, {5.f, 1.6f, 1.f}}, {{4.5f, 0.f, 1.5f}, {5.f, 1.6f, 1.f}}};
  // Written for the player's side, so z is negative. AddOreDeposits turns {-7, 0, -12} into {7, 0,
  // 12} for the bot.
  meadow.oreDeposits = {{-7.f, 0.f, -12.f}, {7.f, 0.f, -9.f}};
  // Each point has its half-turn partner in the list, (-8, 0) with (8, 0) and (0, 5) with (0, -5),
  // because the spawner is told to draw them in such pairs. Add points two at a time.
  meadow.neutralPoints = {{-8.f, 0.f, 0.f}, {8.f, 0.f, 0.f}, {0.f, 0.f, 5.f}, {0.f, 0.f, -5.f}};
  maps.push_back(meadow);
  // A wall across the middle with one gap on each flank: the armies meet in two lanes.
  BattleMapLayout pass;
  pass.sceneName = "Battle Map 2";
  pass.title = "Stone Pass";
  pass.ground = {0.47f, 0.55f, 0.3f, 1.f};
  // The middle wall spans x from -5 to 5 on a field that reaches from -10 to 10, so each gap is 5
  // wide. The two blocks stand flush with opposite edges of the field.
  pass.walls = {
      {{0.f, 0.f, 0.f}, {10.f, 2.f, 1.2f}}, {{-9.f, 0.f, -6.f}, {2.f, 2.f, 2.f}}, {{9.f, 0.f, 6.f}, {2.f, 2.f, 2.f}}};
  pass.oreDeposits = {{-6.5f, 0.f, -10.f}, {6.5f, 0.f, -10.f}};
  // The middle of each gap: halfway between the wall's end at 5 and the field's edge at 10.
  pass.neutralPoints = {{-7.5f, 0.f, 0.f}, {7.5f, 0.f, 0.f}};
  maps.push_back(pass);
  // Scattered rocks: no lane is safe, every fight is close.
  BattleMapLayout ford;
  ford.sceneName = "Battle Map 3";
  ford.title = "Old Ford";
  // The kings, the start zones, the borders and the camera's reach follow the length: here the
  // kings stand at z = -16 and 16 instead of -18 and 18. The formation planes do not follow it.
  ford.length = 40.f;
  ford.ground = {0.3f, 0.55f, 0.42f, 1.f};
  ford.walls = {{{-6.f, 0.f, -4.f}, {2.f, 1.4f, 2.f}},
                {{0.f, 0.f, 0.f}, {3.f, 1.4f, 2.f}},
                {{6.f, 0.f, 4.f}, {2.f, 1.4f, 2.f}},
                {{-3.f, 0.f, 7.f}, {2.f, 1.4f, 1.5f}},
                {{3.f, 0.f, -7.f}, {2.f, 1.4f, 1.5f}}};
  ford.oreDeposits = {{-7.f, 0.f, -9.f}, {0.f, 0.f, -11.f}};
  // In half-turn pairs, as the walls are: no side meets a creature the other does not.
  ford.neutralPoints = {{-8.f, 0.f, 2.f}, {8.f, 0.f, -2.f}, {-3.f, 0.f, -3.f}, {3.f, 0.f, 3.f}};
  maps.push_back(ford);
  return maps;
}

// The collider, the walking surface and the drawn plane take the same size, so what is seen, hit
// and walked on ends at the same edge.
engine::GameObject& AddGround(engine::Scene& scene, const BattleMapLayout& layout) {
  engine::GameObject& ground = scene.CreateGameObject("Main Plane");
  ground.SetLayer(BattleMaps::MainPlaneLayer);
  const engine::Vec2 size{layout.width, layout.length};
  // The box is 0.2 thick and sunk by 0.1, which puts its top face at y = 0, the height the layouts
  // use for walls, kings and deposits.
  ground.AddComponent<engine::BoxCollider>(engine::Vec3{size.x, 0.2f, size.y}, engine::Vec3{0.f, -0.1f, 0.f});
  ground.AddComponent<engine::NavSurface>(size);
  auto& plane = ground.AddComponent<engine::PlaneRenderer>();
  plane.size = size;
  plane.color = layout.ground;
  // The second checker colour is the map's own ground at nine tenths of its brightness, so a new
  // ground colour needs no matching second one.
  plane.checkerColor = {layout.ground.r * 0.9f, layout.ground.g * 0.9f, layout.ground.b * 0.9f, 1.f};
  plane.cellSize = 4.f;
  ground.AddComponent<MainPlane>().unscaledSize = size;
  return ground;
}

// Measured from the king towards the enemy: with the player's king at z = -18 the zone's centre
// lies at -13.5.
constexpr float kZoneRowFromKing = 4.5f;

// Both opening formations stand in front of their kings, clear of every map's walls.
FormationBuildSpawner& AddFormationSpawner(engine::Scene& scene) {
  // The two planes are bare objects that only carry a position, equally far from the centre on
  // either side. That distance is one constant for all maps and ignores the layout's length, so a
  // new map has to leave this ground free.
  engine::GameObject& object = scene.CreateGameObject("Formation Build Spawner");
  engine::GameObject& playerPlane = engine::GameObject::Create("Player Plane", &object.GetTransform());
  playerPlane.GetTransform().SetPosition({0.f, 0.f, -FormationArea::BattleRootDepth});
  engine::GameObject& botPlane = engine::GameObject::Create("Bot Plane", &object.GetTransform());
  botPlane.GetTransform().SetPosition({0.f, 0.f, FormationArea::BattleRootDepth});
  auto& spawner = object.AddComponent<FormationBuildSpawner>();
  spawner.addFigure = &MenuField::AddFigure;
  spawner.playerPlane = playerPlane.GetTransform();
  spawner.botPlane = botPlane.GetTransform();
  return spawner;
}

// The side has to be 0 or 1: it picks the direction, the name and whether the zone is half-turned.
// The row is 2 narrower than the field, 18 on a width of 20, which keeps it 1 unit off each
// border.
UnitStartSpawnZone& AddStartZone(engine::Scene& scene, const BattleMapLayout& layout, int side) {
  const float towardsEnemy = side == 0 ? 1.f : -1.f;
  engine::GameObject& root = scene.CreateGameObject(side == 0 ? "Player Spawn Zone" : "Bot Spawn Zone");
  StartSpawnZoneLayout zone;
  zone.center = BattleMaps::KingPosition(layout, side) + engine::Vec3{0.f, 0.f, towardsEnemy * kZoneRowFromKing};
  zone.rowWidth = layout.width - 2.f;
  zone.halfTurned = side == 1;
  return StartSpawnZoneBuilder::Build(root, zone);
}

// The options keep the zone's address, so it must be the component living in the scene and not a
// local copy. The centre point lies 1.5 in front of the king, at z = -16.5 for a king at -18.
BattleSideOptions SideOptions(const BattleMapLayout& layout, int side, UnitStartSpawnZone& zone) {
  BattleSideOptions options;
  options.basePosition = BattleMaps::KingPosition(layout, side);
  options.yawDegrees = side == 0 ? 0.f : 180.f;
  options.spawnZone = &zone;
  options.centerPoint = options.basePosition + engine::Vec3{0.f, 0.f, side == 0 ? 1.5f : -1.5f};
  if (side == 0) options.deck = SettingsLoader::GetSettings().startDeck;  // the bot's comes from its preset
  return options;
}

// A gold ring round a free deposit while a mine card is dragged.
engine::GameObject& AddFreeMarking(engine::GameObject& deposit) {
  engine::GameObject& marking = engine::GameObject::Create("Free Marking", &deposit.GetTransform());
  auto& ring = marking.AddComponent<engine::GroundShapeRenderer>();
  ring.shape = engine::GroundShapeRenderer::Shape::Ring;
  ring.size = {3.f, 3.f};
  ring.lineWidth = 0.18f;
  ring.color = {1.f, 0.82f, 0.25f, 0.9f};
  // Inactive from the start, so a map opens without rings. The caller stores the object in the
  // deposit, which is the handle for showing it later.
  marking.SetActive(false);
  return marking;
}

// Takes the first card with this key and skips empty entries in the list. With no such card the
// result is null, and AddBattle stores that null as the player's mine card.
UnitCardPtr MineCard() {
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().AllCards) {
    if (card && card->unitNameKey == "Mine") return card;
  }
  return nullptr;
}

// The zones are built first because the side options point at them. The returned faction is a
// plain pointer: the setuper keeps the ownership, so it is valid only as long as the setuper holds
// it.
Faction* AddBattle(engine::Scene& scene, const BattleMapLayout& layout, engine::Transform& mainPlane) {
  UnitStartSpawnZone& playerZone = AddStartZone(scene, layout, 0);
  UnitStartSpawnZone& botZone = AddStartZone(scene, layout, 1);
  BattleSetupOptions options;
  options.player = SideOptions(layout, 0, playerZone);
  options.bot = SideOptions(layout, 1, botZone);
  options.mainPlane = &mainPlane;
  options.neutrals = true;
  const BattleSetup setup = AddBattleSetup(scene, options);
  // The player builds mines on the map's deposits from a card of its own, beside the deck.
  if (!layout.oreDeposits.empty() && !setup.setuper->players.empty()) setup.setuper->players[0]->mineCard = MineCard();
  setup.setuper->formationBuildSpawner = &AddFormationSpawner(scene);
  // The figures follow the first player's faction; without players there is nobody to follow and
  // the object is not made.
  if (!setup.setuper->players.empty()) {
    auto& figures = scene.CreateGameObject("Gold Figures").AddComponent<GoldGainFigures>();
    figures.faction = setup.setuper->players[0].get();
  }
  return setup.setuper->neutral.get();
}

// Where a dragged mine card snaps: a flat trigger round the ore, wider than a
// finger's error at the far end of the field.
engine::GameObject& AddMineSpawnZone(engine::GameObject& deposit) {
  // A little wider than the ring of 3 drawn by AddFreeMarking, so a card let go on the ring's edge
  // still lands in the zone.
  constexpr float kSide = 3.2f;
  engine::GameObject& zone = engine::GameObject::Create("Mine Spawn Zone", &deposit.GetTransform());
  zone.SetLayer(GlobalConstants::layer_SpawnZone);
  zone.AddComponent<engine::BoxCollider>(engine::Vec3{kSide, 0.2f, kSide}).SetTrigger(true);
  return zone;
}


// Free places for mines: marked on the ground, one set per side, mirrored.
void AddOreDeposits(engine::Scene& scene, const BattleMapLayout& layout) {
  // Runs on across both sides to keep the names unique: with two places the player's are 0 and 1,
  // the bot's 2 and 3.
  int index = 0;
  for (int side = 0; side < 2; ++side) {
    for (const engine::Vec3& place : layout.oreDeposits) {
      // Both x and z change sign, a half turn and not a reflection, so each king sees its deposits
      // in the same arrangement, left and right included.
      const engine::Vec3 at = side == 0 ? place : engine::Vec3{-place.x, place.y, -place.z};
      engine::GameObject& object = scene.CreateGameObject("Ore Deposit " + std::to_string(index++));
      object.GetTransform().SetPosition(at);
      auto& deposit = object.AddComponent<OreDeposit>();
      deposit.ownerFactionID = side;
      engine::GameObject& ore = engine::GameObject::Create("Ore", &object.GetTransform());
      // Half of the box's height of 0.5, so it rests on the ground.
      ore.GetTransform().SetLocalPosition({0.f, 0.25f, 0.f});
      ore.AddComponent<engine::BoxRenderer>().size = {1.2f, 0.5f, 1.2f};
      deposit.model = ore;
      deposit.mineSpawnZone = AddMineSpawnZone(object);
      deposit.freeMarking = AddFreeMarking(object);
    }
  }
}

// Wild dogs on some of the points, each looking at the field's centre: half of
// them (at least a pair), drawn anew each battle in half-turn pairs.
void AddNeutralPoints(engine::Scene& scene, const BattleMapLayout& layout, Faction* creatures) {
  // The spawner gets only this root, so each point has to be a child of it. The children carry
  // both the place and the direction a creature looks in.
  engine::GameObject& root = scene.CreateGameObject("Neutral Points");
  int index = 0;
  for (const engine::Vec3& point : layout.neutralPoints) {
    engine::GameObject& p = engine::GameObject::Create("Point " + std::to_string(index++), &root.GetTransform());
    // The height is dropped to keep the look level. A point right in the centre gives a zero
    // vector, which has no direction, so it falls back to no rotation.
    const engine::Vec3 towardsCentre{-point.x, 0.f, -point.z};
    const engine::Quat facing =
        towardsCentre.SqrLength() > 0.f ? engine::Quat::LookRotation(towardsCentre) : engine::Quat::Identity();
    p.GetTransform().SetPositionAndRotation(point, facing);
  }
  auto& spawner = scene.CreateGameObject("Neutral Spawner").AddComponent<PointNeutralSpawner>();
  PointNeutralSpawner::SpawnPreset preset;
  preset.GroupName = "Wanderers";
  preset.PossibleSpawnPointsRoot = root.GetTransform();
  const int points = static_cast<int>(layout.neutralPoints.size());
  // Half of the points, rounded down: 4 give 2 and 2 give 1. A single point still gives 1, and an
  // empty list gives 0.
  preset.NumberOfPointsToSpawnUnits = points > 0 ? std::max(1, points / 2) : 0;
  preset.MobCards = {NeutralCards::WildDog()};
  preset.InHalfTurnPairs = true;
  spawner.faction = creatures;
  spawner.presets.push_back(std::move(preset));
}

// A layout gives the wall's centre on the ground while a box is placed by its middle, hence the
// lift by half the height: a wall 2 high sits at y = 1. The layer is one of those in
// ObstacleLayers.
void AddWall(engine::Scene& scene, int index, const Wall& wall) {
  engine::GameObject& object = scene.CreateGameObject("Wall " + std::to_string(index));
  object.SetLayer(BattleMaps::ObstacleLayer);
  object.GetTransform().SetPosition(wall.centre + engine::Vec3{0.f, wall.size.y * 0.5f, 0.f});
  object.AddComponent<engine::BoxCollider>(wall.size);
  object.AddComponent<engine::BoxRenderer>().size = wall.size;
}

// Low walls round the field so nothing walks off it.
void AddBorders(engine::Scene& scene, const BattleMapLayout& layout) {
  // The borders stand outside the field with their inner faces on its edge: for a width of 20 and
  // a thickness of 0.6 the side walls are centred at x = 10.3. They are longer by two thicknesses
  // to close the corners, so the end walls need only the field's width.
  const float w = layout.width, l = layout.length, h = 0.6f, t = 0.6f;
  const Wall borders[] = {{{-(w + t) * 0.5f, 0.f, 0.f}, {t, h, l + 2.f * t}},
                          {{(w + t) * 0.5f, 0.f, 0.f}, {t, h, l + 2.f * t}},
                          {{0.f, 0.f, -(l + t) * 0.5f}, {w, h, t}},
                          {{0.f, 0.f, (l + t) * 0.5f}, {w, h, t}}};
  // Starts at 100 to keep these names apart from the map's own walls, which count from 0.
  int index = 100;
  for (const Wall& border : borders) AddWall(scene, index++, border);
}

// The battle camera: a rig sliding along the field, the camera on it looking
// across from the side. The opening glides from the enemy's end to the player's.
void AddCameraRig(engine::Scene& scene, const BattleMapLayout& layout) {
  engine::GameObject& rigObject = scene.CreateGameObject("Camera Rig");
  rigObject.SetActive(false);  // wakes once its parts are wired
  auto& mover = rigObject.AddComponent<CameraMover>();
  // The rig stops 8 units short of each end: on a length of 44 it slides between z = -14 and 14.
  const float reach = layout.length * 0.5f - 8.f;
  mover.xSettings = {0.f, {0.f, 0.f}, 0.5f};
  mover.zSettings = {0.0012f, {-reach, reach}, 1.f};
  mover.movingEndedDeltaPosX = 0.5f;
  mover.movingEndedDeltaPosZ = 0.3f;
  auto& zoom = rigObject.AddComponent<CameraPinchZoom>();
  // Both positions keep the same ratio of distance to height, 21 to 14 and 8.4 to 5.6 on a width
  // of 20, so zooming moves the camera along one slanted line. Change both numbers of a pair
  // together.
  zoom.minZoomLocalPos = {layout.width * 1.05f, layout.width * 0.7f, 0.f};
  zoom.maxZoomLocalPos = {layout.width * 0.42f, layout.width * 0.28f, 0.f};
  zoom.startZoom = 0.6f;
  // A pinch that doubles the fingers' spread crosses most of the range.
  zoom.speed = 1.6f;
  zoom.wheelSpeed = 0.12f;
  engine::GameObject& pivot = engine::GameObject::Create("Pivot", &rigObject.GetTransform());
  pivot.GetTransform().SetLocalPosition({-1.f, 0.f, 0.f});
  zoom.lookAtPivot = pivot.GetTransform();
  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera", &rigObject.GetTransform());
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 50.f;
  auto& main = cameraObject.AddComponent<CameraMain>();
  main.camMover = mover;
  main.camZoomer = zoom;
  rigObject.SetActive(true);
}

}  // namespace

// Made on the first call and kept unchanged, so pointers into the list, as Find and
// RegisterBattleMaps use, stay valid.
const std::vector<BattleMapLayout>& BattleMaps::Layouts() {
  static const std::vector<BattleMapLayout> layouts = MakeLayouts();
  return layouts;
}

// Null means that the name is not a battle map. A found layout belongs to the static list and must
// not be deleted.
const BattleMapLayout* BattleMaps::Find(const std::string& sceneName) {
  for (const BattleMapLayout& layout : Layouts()) {
    if (layout.sceneName == sceneName) return &layout;
  }
  return nullptr;
}

bool BattleMaps::IsBattleMap(const std::string& sceneName) { return Find(sceneName) != nullptr; }

// Half the length less the distance from the end: 22 - 4 = 18 on a map of 44. Any side other than
// 0 gets the bot's place.
engine::Vec3 BattleMaps::KingPosition(const BattleMapLayout& layout, int side) {
  const float z = layout.length * 0.5f - KingDistanceFromEnd;
  return {0.f, 0.f, side == 0 ? -z : z};
}

// Expects a scene without a battle in it: nothing here looks for earlier objects, so a second call
// would add a second ground, camera and pair of armies.
void BattleMaps::Build(engine::Scene& scene, const BattleMapLayout& layout) {
  engine::GameObject& ground = AddGround(scene, layout);
  int index = 0;
  for (const Wall& wall : layout.walls) AddWall(scene, index++, wall);
  AddBorders(scene, layout);
  AddCameraRig(scene, layout);
  Faction* creatures = AddBattle(scene, layout, ground.GetTransform());
  engine::GameObject& economy = scene.CreateGameObject("Economy");
  economy.AddComponent<EconomicsHandler>();
  economy.AddComponent<GoldDispencer>();
  AddOreDeposits(scene, layout);
  AddNeutralPoints(scene, layout, creatures);
  scene.CreateGameObject("Damage Figures").AddComponent<DamageFigureSpawner>();
  AddLuckyBlockSpawn(scene, layout);
  BuildBattleResultScreen(scene);
  BuildLeaveBattleDialog(scene);
  scene.CreateGameObject("Battle Scene Starter").AddComponent<BattleSceneStarter>();
}

// Only registers: a map's objects are made when its scene is loaded and the stored function runs,
// so this has to come before the first load by name.
void RegisterBattleMaps() {
  for (const BattleMapLayout& layout : BattleMaps::Layouts()) {
    const BattleMapLayout* map = &layout;  // the list lives for the process
    engine::Engine::RegisterScene(layout.sceneName, [map](engine::Scene& scene) { BattleMaps::Build(scene, *map); });
  }
}

}  // namespace game
