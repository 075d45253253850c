#include "game/units/Unit.h"

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "game/match/Faction.h"
#include "game/units/Behaviour.h"
#include "game/units/UnitHealth.h"

namespace game {
namespace {
constexpr const char* kKingKey = "King";
}

void Unit::InitializeUnit(UnitCardPtr card) {
  PassSpawnRotationToModel();
  // A king fights at its faction's level, whatever the shared card says.
  if (card && card->unitNameKey == kKingKey && GetFaction()) {
    auto copy = std::make_shared<UnitCard>(*card);
    copy->level = GetFaction()->Level;
    card = std::move(copy);
  }
  SetCardReference(card);
  if (UnitHealth* h = health.Get()) h->Initialize(*this);
  if (Behaviour* b = behaviour.Get()) {
    b->SetEnabled(true);
    b->Initialize();
  }
  // The effects layer (buffs) is wired here once it exists.
}

// The pool's root carries the spawn rotation; it belongs on the model, so the
// root stays unrotated and the unit walks in world axes.
void Unit::PassSpawnRotationToModel() {
  engine::Transform& self = UnitTransform();
  engine::Transform* modelTransform = model.Get();
  if (modelTransform && !m_modelRotationKnown) {
    m_authoredModelRotation = modelTransform->LocalRotation();
    m_modelRotationKnown = true;
  }
  engine::Transform* root = self.Parent();
  if (root && !(root->LocalRotation() == engine::Quat::Identity())) {
    if (modelTransform) modelTransform->SetLocalRotation(root->LocalRotation());
    root->SetLocalRotation(engine::Quat::Identity());
  } else if (modelTransform) {
    modelTransform->SetLocalRotation(m_authoredModelRotation);
  }
}

void Unit::Despawn() {
  engine::Transform* root = GetTransform().Parent();
  engine::GameObject& rootObject = root ? root->GetGameObject() : GetGameObject();
  if (!engine::ObjectPool::DespawnToOwner(rootObject)) {
    // Hand-placed units have no pool; they just leave the field.
    rootObject.SetActive(false);
  }
}

void Unit::OnStrategyAttack() {
  if (Behaviour* b = behaviour.Get()) b->OnStrategyAttack();
}

void Unit::OnDefenceAttack() {
  if (Behaviour* b = behaviour.Get()) b->OnDefenceAttack();
}

void Unit::OnDisable() {
  // A reused unit starts at its root's position.
  UnitTransform().SetLocalPosition(engine::Vec3::Zero());
}

}  // namespace game
