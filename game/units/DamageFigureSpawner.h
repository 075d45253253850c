#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace game {

class Unit;
class DamageFigureController;

// Floating figures where damage lands: what one unit takes (or is healed)
// within mergeWindow seconds shows as one number, so a crowd under fire
// stays readable. One per battle scene; figures are reused.
class DamageFigureSpawner : public engine::Component {
 public:
  float mergeWindow = 0.5f;  // seconds of hits summed into one figure
  float riseSpeed = 1.5f;    // world units a second
  float heightAboveBar = 0.35f;

  // The spawner of the running scene, if it has one.
  static DamageFigureSpawner* Active();

  void ReportDamage(Unit& unit, float amount);
  void ReportHeal(Unit& unit, float amount);

  // Figures shown (or waiting for their window to close) right now: for tests.
  int ShownCount() const;
  int PendingCount() const { return static_cast<int>(m_pending.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Pending {
    engine::Ref<Unit> unit;
    float damage = 0.f;
    float heal = 0.f;
    float closesAt = 0.f;
    engine::Vec3 where;
  };
  Pending& PendingFor(Unit& unit);
  engine::Vec3 FigurePosition(const Unit& unit) const;
  void Show(float amount, bool heal, engine::Vec3 where);
  DamageFigureController* TakeFigure();

  std::vector<Pending> m_pending;
  std::vector<engine::Ref<DamageFigureController>> m_all;
  std::vector<engine::Ref<DamageFigureController>> m_free;
  float m_clock = 0.f;
};

}  // namespace game
