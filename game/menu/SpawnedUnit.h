#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/UnitCard.h"

namespace game {

// Marks a unit placed on the menu field: which card it stands for.
class SpawnedUnit : public engine::Component {
 public:
  void Initialize(UnitCardPtr unitCard);
  const UnitCardPtr& UnitCard() const { return m_unitCard; }
  engine::Transform& CachedTransform() { return m_transform ? *m_transform : GetTransform(); }

 private:
  UnitCardPtr m_unitCard;
  engine::Ref<engine::Transform> m_transform;
};

}  // namespace game
