/*
 * Places a faction's king or main building from its unit template and sets it up before it wakes.
 * Both public functions go through PlaceBase, which instantiates the template inactive and fills
 * in the faction index and card. AddKing then attaches the spawn zone, rally point and gold point,
 * and activation comes last in either case. When the template is missing, the returned base has a
 * null root and a null unit.
 */
#include "game/content/BattleBases.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Resources.h"
#include "game/content/UnitTemplates.h"
#include "game/core/SettingsLoader.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "game/units/KingBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitSideFormer.h"

namespace game {
namespace {

constexpr const char* kKingKey = "King";
constexpr const char* kMainBuildingKey = "Castle";

// The first match wins and empty entries are skipped; nullptr means that no card has the key.
UnitCardPtr FindCardByKey(std::string_view key) {
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().AllCards) {
    if (card && card->unitNameKey == key) return card;
  }
  return nullptr;
}

// Built asleep so the side former sees its hand-placed set-up when it wakes.
BattleBase PlaceBase(std::string_view key, int factionIndex, engine::Vec3 position, float yawDegrees,
                     engine::Transform* parent) {
  BattleBase base;
  std::shared_ptr<const engine::Template> tmpl = engine::Resources::LoadTemplate(UnitTemplatePath(key));
  if (!tmpl) {
    engine::Log::Error(fmt::format("No template for the base '{}'", key));
    return base;
  }
  engine::GameObject& root = engine::GameObject::InstantiateInactive(*tmpl, parent);
  root.GetTransform().SetPositionAndRotation(position, engine::Quat::Euler(0.f, yawDegrees, 0.f));
  base.root = &root;
  base.unit = root.GetComponentInChildren<Unit>(true);
  UnitSideFormer* side = base.unit ? base.unit->SideFormer() : nullptr;
  if (side) {
    side->customSetup = true;
    side->factionIndex = factionIndex;
    side->cardReference = FindCardByKey(key);
    // A missing card is only logged: the base is still returned and its caller still wakes it.
    if (!side->cardReference) engine::Log::Error(fmt::format("No card with the key '{}' for a base", key), &root);
  }
  return base;
}

}  // namespace

BattleBase AddKing(int factionIndex, engine::Vec3 position, float yawDegrees, const KingOptions& options) {
  BattleBase base = PlaceBase(kKingKey, factionIndex, position, yawDegrees, options.parent);
  if (!base.root) return base;
  auto* king = base.root->GetComponentInChildren<KingBehaviour>(true);
  if (king) king->spawnZone = options.spawnZone;
  if (king && options.centerPoint) {
    // Created under the king's parent, not under the king, so the point does not move along when
    // the king walks.
    engine::GameObject& center = engine::GameObject::Create("King Center Point", options.parent);
    center.GetTransform().SetPosition(*options.centerPoint);
    king->centerPoint = center.GetTransform();
  }
  if (king) {
    // Beside the king's first stand, clear of it: miners unload here.
    engine::GameObject& gold = engine::GameObject::Create("King Gold Point", options.parent);
    // The offset starts from the rally point if there is one, otherwise from the spawn position.
    // Without a rally point, a king at (0, 0, -22) with yaw 0 gets its gold point at (2, 0, -22),
    // and one at (0, 0, 22) with yaw 180 gets (-2, 0, 22).
    const engine::Vec3 stand = options.centerPoint ? *options.centerPoint : position;
    // On the king's own right, so a half-turned side gets the same walk from its ore.
    gold.GetTransform().SetPosition(stand + engine::Quat::Euler(0.f, yawDegrees, 0.f) * engine::Vec3{2.f, 0.f, 0.f});
    king->goldDeliveryPoint = gold.GetTransform();
  }
  base.root->SetActive(true);
  return base;
}

BattleBase AddMainBuilding(int factionIndex, engine::Vec3 position, float yawDegrees, engine::Transform* parent) {
  BattleBase base = PlaceBase(kMainBuildingKey, factionIndex, position, yawDegrees, parent);
  if (base.root) base.root->SetActive(true);
  return base;
}

}  // namespace game
