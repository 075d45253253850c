#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class Engine;
}

namespace game {

class Unit;
class UnitHealth;

// Holds the blows units deal during a frame and lands them all at its end.
// Landed at once, the first of two units to update would kill the other
// before it struck back: which side updated first decided same-frame trades.
// Here two units that strike in the same frame both land their blows,
// whichever runs first. Pushes wait for the end too, after the blows: a
// push moved its victim during the update pass, before or after the victim's
// own update, and whether a blow dealt later the same frame would kill it was
// not yet known. Without a ledger in the engine, blows and pushes land at once.
class HitLedger : public engine::EngineSystem {
 public:
  static HitLedger& Install(engine::Engine& engine);
  static HitLedger* Find();
  // Through the running engine's ledger if it has one, else at once.
  static void Deal(UnitHealth& victim, float amount, Unit* from);
  // Pushes `victim` at `velocity` for `duration` seconds once the frame's
  // blows have landed, if it is still alive then (through the running
  // engine's ledger if it has one, else at once if it is alive now).
  static void Shove(Unit& victim, engine::Vec3 velocity, float duration);

  void Add(UnitHealth& victim, float amount, Unit* from);
  // Damage dealt to `victim` this frame that has not landed yet.
  float DamageDue(const UnitHealth& victim) const;
  int Pending() const { return static_cast<int>(m_hits.size()); }
  void AddPush(Unit& victim, engine::Vec3 velocity, float duration);

  // Lands the frame's blows in the order they were dealt, then starts the
  // pushes of the victims left alive. Blows dealt while landing (a death that
  // hurts others) land at the end of the next frame.
  void OnFrameEnd() override;
  void OnSceneUnloaded(const engine::Scene& scene) override;

 private:
  struct Hit {
    engine::Ref<UnitHealth> victim;
    float amount;
    engine::Ref<Unit> from;
  };
  struct Shoved {
    engine::Ref<Unit> victim;
    engine::Vec3 velocity;
    float duration;
  };
  static void PushNow(Unit& victim, engine::Vec3 velocity, float duration);

  std::vector<Hit> m_hits;
  std::vector<Hit> m_landing;
  std::vector<Shoved> m_pushes;
  std::vector<Shoved> m_pushing;
};

}  // namespace game
