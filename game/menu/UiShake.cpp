/*
 * Moves the object each frame to its rest position plus a random offset no longer than the current
 * strength. Update does nothing until Restart has recorded a rest position.
 */
#include "game/menu/UiShake.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Its own generator: a shake must not move the seeded one that decides rewards.
engine::Vec2 RandomInUnitDisc() {
  static std::minstd_rand generator(7);
  std::uniform_real_distribution<float> unit(-1.f, 1.f);
  for (;;) {
    const engine::Vec2 p{unit(generator), unit(generator)};
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

}  // namespace

void UiShake::Restart(float startStrength, float startReduction) {
  engine::RectTransform& rect = engine::RectTransform::Require(GetGameObject());
  // A restart in mid-shake first undoes the current offset; otherwise that offset would become
  // part of the new rest position and the object would drift.
  if (m_hasRest) rect.anchoredPosition = m_rest;
  m_rest = rect.anchoredPosition;
  m_hasRest = true;
  strength = startStrength;
  reduction = startReduction;
}

void UiShake::Update() {
  if (!m_hasRest) return;
  strength = std::clamp(strength - reduction * engine::Time::DeltaTime(), 0.f, maxStrength);
  const engine::Vec2 offset = RandomInUnitDisc() * strength;
  engine::RectTransform::Require(GetGameObject()).anchoredPosition = m_rest + offset;
}

}  // namespace game
