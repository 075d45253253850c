/*
 * Sums the damage and healing reported per unit and turns each sum into one floating number.
 * Reports land in m_pending, whose entries stay open for mergeWindow seconds; Update() closes them
 * and shows a pooled DamageFigureController, which comes back to m_free through its callback.
 * Other code reaches the enabled spawner through Active().
 */
#include "game/units/DamageFigureSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/core/SettingsLoader.h"
#include "game/units/DamageFigureController.h"
#include "game/units/Unit.h"
#include "game/units/UnitFollowTransformHandler.h"

namespace game {
namespace {

constexpr engine::Color kDamageColor{1.f, 0.93f, 0.4f, 1.f};
constexpr engine::Color kHealColor{0.35f, 1.f, 0.4f, 1.f};

engine::Ref<DamageFigureSpawner>& ActiveRef() {
  static engine::Ref<DamageFigureSpawner> active;
  return active;
}

}  // namespace

DamageFigureSpawner* DamageFigureSpawner::Active() { return ActiveRef().Get(); }

void DamageFigureSpawner::OnEnable() { ActiveRef() = *this; }

void DamageFigureSpawner::OnDisable() {
  // The slot is cleared by its current holder alone: if another spawner was enabled since,
  // disabling this one must not unregister it.
  if (ActiveRef().Get() == this) ActiveRef() = {};
  m_pending.clear();
}

int DamageFigureSpawner::ShownCount() const {
  int shown = 0;
  for (const auto& figure : m_all) {
    if (const DamageFigureController* f = figure.Get(); f && f->GetGameObject().ActiveSelf()) ++shown;
  }
  return shown;
}

void DamageFigureSpawner::ReportDamage(Unit& unit, float amount) {
  // Written as a negation so that NaN is turned away along with zero and negative amounts.
  if (!(amount > 0.f)) return;
  PendingFor(unit).damage += amount;
}

void DamageFigureSpawner::ReportHeal(Unit& unit, float amount) {
  if (!(amount > 0.f)) return;
  PendingFor(unit).heal += amount;
}

DamageFigureSpawner::Pending& DamageFigureSpawner::PendingFor(Unit& unit) {
  for (Pending& p : m_pending) {
    if (p.unit.Get() == &unit) {
      // The place is refreshed at each report, but closesAt stays as first set, so a steady stream
      // of hits cannot postpone the figure.
      p.where = FigurePosition(unit);
      return p;
    }
  }
  // With mergeWindow 0.5, a first hit at clock 10 closes at 10.5; a hit at 10.3 joins it, one
  // after the close opens a new entry.
  m_pending.push_back({unit, 0.f, 0.f, m_clock + mergeWindow, FigurePosition(unit)});
  return m_pending.back();
}

engine::Vec3 DamageFigureSpawner::FigurePosition(const Unit& unit) const {
  UnitFollowTransformHandler* follow = unit.FollowHandler();
  const engine::Vec3 bar = follow ? follow->HPBar().Position() : unit.GetTransform().Position();
  return bar + engine::Vec3{0.f, heightAboveBar, 0.f};
}

void DamageFigureSpawner::Update() {
  m_clock += engine::Time::DeltaTime();
  // Closed windows show; a unit gone meanwhile still gets its figure where it was hit.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_pending.size(); ++i) {
    Pending& p = m_pending[i];
    if (p.closesAt > m_clock) {
      // Open entries slide to the front in order; kept never passes i, so no unread entry is
      // overwritten.
      m_pending[kept++] = p;
      continue;
    }
    if (p.damage > 0.f) Show(p.damage, false, p.where);
    // Raised a little so it does not sit on the damage figure of the same entry.
    if (p.heal > 0.f) Show(p.heal, true, p.where + engine::Vec3{0.f, 0.3f, 0.f});
  }
  m_pending.resize(kept);
}

void DamageFigureSpawner::Show(float amount, bool heal, engine::Vec3 where) {
  DamageFigureController* figure = TakeFigure();
  if (!figure) return;
  figure->GetTransform().SetPosition(where);
  figure->riseSpeed = riseSpeed;
  figure->SetTint(heal ? kHealColor : kDamageColor);
  // Whole numbers read at a glance; a fraction of a point still shows as 1.
  const float shown = std::max(1.f, std::round(amount));
  // Only `this` captured: the callback fits in the function object, no heap call per figure.
  figure->Show(shown, [this](engine::GameObject& done) {
    if (auto* finished = done.GetComponent<DamageFigureController>()) m_free.emplace_back(*finished);
  });
}

DamageFigureController* DamageFigureSpawner::TakeFigure() {
  while (!m_free.empty()) {
    engine::Ref<DamageFigureController> ref = m_free.back();
    m_free.pop_back();
    // A figure destroyed while it was free gives null here; its entry is dropped and the next one
    // tried.
    if (DamageFigureController* f = ref.Get()) return f;
  }
  const std::string& path = SettingsLoader::GetSettings().healthContainer.DamageFiguresTemplate;
  if (path.empty()) return nullptr;
  auto tmpl = engine::Resources::LoadTemplate(path);
  if (!tmpl) {
    engine::Log::Error(fmt::format("Damage figure template '{}' is missing", path), &GetGameObject());
    return nullptr;
  }
  engine::GameObject& object = engine::GameObject::Instantiate(*tmpl, &GetTransform());
  auto* figure = object.GetComponentInChildren<DamageFigureController>(true);
  if (!figure) {
    engine::Log::Error("Damage figure template has no DamageFigureController", &object);
    return nullptr;
  }
  // m_all keeps each figure made, for ShownCount(); m_free holds those ready for reuse.
  m_all.emplace_back(*figure);
  return figure;
}

}  // namespace game
