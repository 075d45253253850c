#include "game/content/UnitTemplates.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/DestinationFollower.h"
#include "engine/nav/PathAgent.h"
#include "game/content/UnitLooks.h"
#include "game/core/SimpleFollowTo.h"
#include "game/effects/UnitEffectsLayer.h"
#include "game/units/Behaviour.h"
#include "game/units/SpriteSideFormer.h"
#include "game/units/Unit.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSideFormer.h"

namespace game {
namespace {

constexpr const char* kTrooperTag = "TrooperUnit";  // may capture lucky blocks

engine::GameObject& Child(engine::GameObject& parent, const char* name, engine::Vec3 localPosition = {}) {
  engine::GameObject& child = engine::GameObject::Create(name, &parent.GetTransform());
  child.GetTransform().SetLocalPosition(localPosition);
  return child;
}

void AddBody(const UnitKind& kind, engine::GameObject& unitObject) {
  auto& collider = unitObject.AddComponent<engine::CharacterCollider>(
      kind.colliderRadius, kind.colliderHeight, engine::Vec3{0.f, kind.colliderHeight * 0.5f, 0.f});
  (void)collider;
  if (kind.role != UnitRole::Building && kind.role != UnitRole::Mine) unitObject.SetTag(kTrooperTag);
}

void AddNavigation(const UnitKind& kind, engine::GameObject& unitObject, engine::GameObject& movingTarget) {
  if (!kind.Walks()) return;
  auto& agent = unitObject.AddComponent<engine::PathAgent>();
  agent.SetRadius(kind.colliderRadius);
  agent.SetHeight(kind.colliderHeight);
  // The Mover turns the model at the kind's rotation speed; the agent only walks.
  agent.SetEnableRotation(false);
  // Only the miner trails its moving target. A follower on a fighter would
  // re-aim the agent at the moving target every frame and undo the
  // destinations its behaviour sets through the Mover.
  if (kind.role == UnitRole::Miner) {
    unitObject.AddComponent<engine::DestinationFollower>().SetTarget(&movingTarget.GetTransform());
  }
  unitObject.AddComponent<engine::AvoidanceAgent>();
}

void AddModel(Unit& unit, engine::GameObject& model, const UnitKind& kind) {
  model.AddComponent<engine::Animator>();
  auto& side = model.AddComponent<UnitSideFormer>();
  auto& colors = model.AddComponent<SpriteSideFormer>();
  side.unit = unit;
  side.colorSideFormer = colors;
  colors.owner = unit;
  Child(model, "Shells Target", {0.f, kind.colliderHeight * 0.6f, 0.f});
  unit.model = model.GetTransform();
  unit.sideFormer = side;
}

void AddFollow(Unit& unit, engine::GameObject& follow, engine::GameObject& model, const UnitKind& kind) {
  auto& handler = follow.AddComponent<UnitFollowTransformHandler>();
  handler.hpBar = Child(follow, "HP Bar", {0.f, kind.BarHeight(), 0.f}).GetTransform();
  // Bars sized to the figure; a king's, always shown, stands out.
  const float barScale = kind.role == UnitRole::King ? 1.6f : std::clamp(kind.colliderHeight / 1.8f, 0.75f, 1.4f);
  handler.hpBar->SetLocalScale({barScale, barScale, barScale});
  handler.progressBar = Child(follow, "Progress Bar", {0.f, kind.BarHeight() + 0.4f, 0.f}).GetTransform();
  follow.AddComponent<SimpleFollowTo>().target = model.GetTransform();
  unit.followHandler = handler;
}

void WireBehaviour(UnitParts& parts) {
  Behaviour* behaviour = parts.brain.GetComponent<Behaviour>();
  if (!behaviour) return;
  parts.unit.behaviour = behaviour;
  behaviour->unit = parts.unit;
  if (!behaviour->applyShellsPoint) behaviour->applyShellsPoint = parts.model.GetTransform().Find("Shells Target");
}

}  // namespace

std::string UnitTemplatePath(std::string_view key) { return "SpriteUnits/" + std::string(key) + " Sprite"; }

UnitParts BuildUnitTemplate(const UnitKind& kind, engine::GameObject& root) {
  root.SetName(std::string(kind.key) + " Sprite");
  engine::GameObject& unitObject = Child(root, kind.key);
  auto& unit = unitObject.AddComponent<Unit>();
  unit.unitKeyWord = kind.key;  // the side former builds its paths from it when it wakes
  unit.health = unitObject.AddComponent<UnitHealth>();
  AddBody(kind, unitObject);
  // Children in wake order: the brain is set up before the model's side former
  // runs a hand-placed unit's first initialisation.
  engine::GameObject& brain = Child(unitObject, "Brain");
  engine::GameObject& model = Child(unitObject, "Model");
  engine::GameObject& follow = Child(unitObject, "Follow");
  engine::GameObject& movingTarget = Child(root, "Moving Target");
  AddNavigation(kind, unitObject, movingTarget);
  AddModel(unit, model, kind);
  AddUnitFigure(model);  // the figure the player sees
  AddFollow(unit, follow, model, kind);
  UnitParts parts{root, unitObject, brain, model, follow, movingTarget, unit};
  if (kind.addParts) kind.addParts(parts);
  WireBehaviour(parts);
  auto& effects = unitObject.AddComponent<UnitEffectsLayer>();
  effects.Initialize(unit);
  unit.effectsLayer = effects;
  return parts;
}

void RegisterUnitTemplates() {
  for (const UnitKind& kind : UnitKinds()) {
    engine::Resources::RegisterTemplate(UnitTemplatePath(kind.key),
                                        [&kind](engine::GameObject& root) { BuildUnitTemplate(kind, root); });
  }
}

}  // namespace game
