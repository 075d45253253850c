/*
 * Builds a faction's summoning ground as a small object tree: a root with the UnitStartSpawnZone,
 * one default zone over the whole row, and equal line zones side by side inside it. AddZone makes
 * each zone with its trigger and ground outline, and Build stores them in the start zone.
 * Everything is assembled under a sleeping root, which is woken last.
 */
#include "game/content/StartSpawnZoneBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GroundShapeRenderer.h"
#include "game/core/GlobalConstants.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"

namespace game {
namespace {

constexpr engine::Color kDefaultMarking{1.f, 1.f, 1.f, 0.75f};
constexpr engine::Color kLineMarking{0.55f, 0.85f, 1.f, 0.55f};
constexpr float kTriggerHeight = 0.2f;

// Fields are set while the object sleeps, so the zone wakes with them.
UnitSpawnZone& AddZone(engine::Transform& parent, const std::string& name, engine::Vec3 center, engine::Vec2 half,
                       int chance, engine::Color markingColor, bool halfTurned) {
  engine::GameObject& object = engine::GameObject::Create(name, &parent);
  object.SetActive(false);
  object.SetLayer(GlobalConstants::layer_SpawnZone);
  // This is a world position: the root already stands at the layout's centre, which must not be
  // added twice.
  object.GetTransform().SetPosition(center);
  if (halfTurned) object.GetTransform().SetRotation(engine::Quat::Euler(0.f, 180.f, 0.f));
  auto& zone = object.AddComponent<UnitSpawnZone>();
  zone.shape = UnitSpawnZone::SpawnShape::Rectangle;
  // The zone takes half extents, but the trigger and the outline take full sizes: a half of {3,
  // 2.5} makes them 6 by 5. Keep the three in step, or the drawn ground and the ground that reacts
  // will differ.
  zone.halfXZLengthInUnit = half;
  zone.selectionChanceForAI = chance;
  auto& trigger = object.AddComponent<engine::BoxCollider>(engine::Vec3{half.x * 2.f, kTriggerHeight, half.y * 2.f});
  trigger.SetTrigger(true);
  engine::GameObject& marking = engine::GameObject::Create("Marking", &object.GetTransform());
  auto& outline = marking.AddComponent<engine::GroundShapeRenderer>();
  outline.shape = engine::GroundShapeRenderer::Shape::RectOutline;
  outline.size = {half.x * 2.f, half.y * 2.f};
  outline.lineWidth = 0.12f;
  outline.color = markingColor;
  zone.spriteRend = marking.GetTransform();
  object.SetActive(true);
  return zone;
}

}  // namespace

UnitStartSpawnZone& StartSpawnZoneBuilder::Build(engine::GameObject& parent, const StartSpawnZoneLayout& layout) {
  engine::GameObject& root = engine::GameObject::Create("Start Spawn Zone", &parent.GetTransform());
  // While the root sleeps, zones that AddZone has activated still wait for it, so they wake only
  // once the start zone's list is complete.
  root.SetActive(false);
  root.GetTransform().SetPosition(layout.center);
  auto& start = root.AddComponent<UnitStartSpawnZone>();
  const float halfDepth = layout.depth * 0.5f;
  start.visualizationAndStartSpawnZone =
      AddZone(root.GetTransform(), "Default Zone", layout.center, {layout.rowWidth * 0.5f, halfDepth},
              layout.lineSelectionChance, kDefaultMarking, layout.halfTurned);
  // A zero or negative count leaves just the default zone and avoids a division by zero below.
  const int count = layout.lineCount > 0 ? layout.lineCount : 0;
  const float laneWidth = count > 0 ? layout.rowWidth / static_cast<float>(count) : 0.f;
  const float towardsOwnRight = layout.halfTurned ? -1.f : 1.f;
  for (int i = 0; i < count; ++i) {
    // This is the centre of lane i measured from the row's centre. A width of 18 with 3 lines
    // gives lanes of 6 and offsets -6, 0 and 6; on the half-turned side the sign flips them to 6,
    // 0 and -6.
    const float offset = -layout.rowWidth * 0.5f + laneWidth * (static_cast<float>(i) + 0.5f);
    const float x = layout.center.x + towardsOwnRight * offset;
    start.spawnZones.emplace_back(AddZone(root.GetTransform(), "Line Zone " + std::to_string(i),
                                          {x, layout.center.y, layout.center.z}, {laneWidth * 0.5f, halfDepth},
                                          layout.lineSelectionChance, kLineMarking, layout.halfTurned));
  }
  root.SetActive(true);
  return start;
}

}  // namespace game
