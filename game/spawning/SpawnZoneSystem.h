#pragma once
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "game/core/LazySingleton.h"

namespace engine {
class GameObject;
}

namespace game {

class Faction;
class OreDeposit;
class UnitSpawnZone;

// The scene's spawn zones as the factions use them: the player's zone markings
// during a drag, the bot's weighted zone choice, and mines built on deposits.
class SpawnZoneSystem : public LazySingleton<SpawnZoneSystem> {
 public:
  static constexpr const char* goName = "SpawnZoneSystem";

  // A mine finished for the player: a zone may have opened.
  engine::Event<> PlayerSpawnZoneChanged;
  // A mine of this faction fell at this place (its deposit already free again).
  engine::Event<Faction&, engine::Vec3> MineFell;

  static SpawnZoneSystem& GetOrCreate();

  // A unit card drag begins: the flag is set and the default zone's marking shown.
  void ShowUnitSpawnZone(Faction& faction);
  // A mine card drag begins: the flag is set and the faction's free deposits marked.
  void ShowMineSpawnZone(Faction& faction);
  // A drag ends: markings hidden, both flags cleared.
  void HideSpawnZone(Faction& faction);
  // The zones a faction may summon into now: its active zone only.
  std::vector<UnitSpawnZone*> GetUnitSpawnZones(Faction& faction);
  // The bot's pick: the line zones, then the active zone once more, each
  // weighted by its SelectionChance, drawn from the faction's own stream. Null
  // without a start zone.
  UnitSpawnZone* GetRandomUnitSpawnZone(Faction& faction);
  // The weighted walk with the draw given, 0 <= r < total: the first
  // candidate owns the top values of the range, the next the ones below, and
  // so on; the first candidate when the walk finds none.
  static UnitSpawnZone* PickWeighted(std::span<UnitSpawnZone* const> candidates, int r);

  // Marks the deposit as building, counts the mine, and after buildDuration
  // seconds marks it built and hides its ore; for the player it then shows
  // the deposit's zone marking (during a drag) and raises PlayerSpawnZoneChanged.
  void MineStartBuilding(Faction& faction, OreDeposit& oreDeposit, float buildDuration);
  // The same for the faction's deposit whose mine spawn zone is this object; none builds nothing.
  void MineStartBuilding(Faction& faction, engine::GameObject& mineSpawnZoneGO, float buildDuration);
  std::vector<OreDeposit*> GetMinesAvailableForBuilding(Faction& faction);
  // The faction's deposit whose mine spawn zone is this object, or null.
  OreDeposit* GetOreDepositByGO(Faction& faction, engine::GameObject& mineSpawnZoneGO);
  // A mine of the faction fell at `position`: the built deposit under it is
  // free to build on again (for the player, PlayerSpawnZoneChanged); MineFell tells whoever counts mines.
  void MineDestroyed(Faction& faction, engine::Vec3 position);
  // How far from its deposit's centre a mine may stand and still be its.
  static constexpr float kMineOnDepositDistance = 1.5f;

  // Deposits join while enabled.
  void RegisterOreDeposit(OreDeposit& deposit);
  void UnregisterOreDeposit(OreDeposit& deposit);

 private:
  OreDeposit* BuiltDepositAt(const Faction& faction, engine::Vec3 position);
  engine::Routine BuildMine(engine::Ref<Faction> faction, engine::Ref<OreDeposit> deposit, float buildDuration);
  void SetBuiltDepositMarkings(const Faction& faction, bool visible);
  void SetFreeDepositMarkings(const Faction& faction, bool visible);

  std::vector<engine::Ref<OreDeposit>> m_deposits;
};

}  // namespace game
