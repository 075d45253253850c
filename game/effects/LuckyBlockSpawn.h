#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "game/core/GameEventChannels.h"

namespace engine {
class BoxCollider;
class GameObject;
struct Template;
}  // namespace engine

namespace game {

class Faction;

// Drops lucky blocks onto the field: startSpawnAmount into spawnAreaStart when
// it first runs, one into spawnArea firstInterval seconds later, then one every
// loopInterval seconds for as long as it lives. A block is never placed above
// anything on whereCantPlaceLuckyBlock; after 15 tries that drop is skipped.
class LuckyBlockSpawn : public engine::Component {
 public:
  static constexpr int tryPlaceIterationCount = 15;
  static constexpr float rayLenght = 20.f;

  std::shared_ptr<const engine::Template> luckyBlock;
  engine::Ref<engine::BoxCollider> spawnArea;
  engine::Ref<engine::BoxCollider> spawnAreaStart;
  float firstInterval = 60.f;
  float loopInterval = 30.f;
  int startSpawnAmount = 3;
  std::uint32_t whereCantPlaceLuckyBlock = 0;
  engine::Vec3 castBoxHalfSize{1.f, 1.f, 1.f};

  // Raised when a block of this spawner opens, with the faction and the
  // effect's kind (null when the block gave nothing).
  engine::Event<Faction&, const char*> BlockOpened;

  // One block in the area; null when no free spot was found.
  engine::GameObject* Spawn(const engine::BoxCollider& boxCol);
  // A random point of the area: this spawner's position plus the box's centre,
  // plus up to half the box's size either way on each axis.
  engine::Vec3 GetPos(const engine::BoxCollider& box) const;
  int Dropped() const { return m_dropped; }
  void ReportOpened(Faction& faction, const char* kind) { BlockOpened.Raise(faction, kind); }
  // One more drop into spawnArea each time the listener's channel raises (the random-event clock).
  void DropOn(VoidListener& listener);

  void Start() override;

 private:
  engine::Routine DropLoop();
  bool IsFree(engine::Vec3 point) const;

  int m_dropped = 0;
  engine::EventConnection m_eventDrop;
};

}  // namespace game
