/*
 * Builds the versus header by turning each side's factions into instantiated status lines, with
 * one health handler per line. Initialize may be called directly with the two sides; otherwise
 * Start fetches them from SidesHandler. Both sides go through AddSide and share m_handlers, while
 * their lines are kept in separate lists.
 */
#include "game/battle_ui/UiVersusLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle_ui/UiPlayerStatus.h"
#include "game/battle_ui/UpdateHealthHandler.h"
#include "game/match/Faction.h"
#include "game/match/SidesHandler.h"

namespace game {

UiVersusLabel::UiVersusLabel() = default;
// Defined here because destroying m_handlers needs the complete UpdateHealthHandler, which the
// header only forward-declares.
UiVersusLabel::~UiVersusLabel() = default;

void UiVersusLabel::Start() {
  // An earlier direct Initialize wins, so the lines are not built twice.
  if (m_initialized) return;
  if (SidesHandler* sides = SidesHandler::Instance()) Initialize(sides->Sides().playerSide, sides->Sides().enemySide);
}

void UiVersusLabel::Initialize(const std::vector<engine::Ref<Faction>>& playerSide,
                               const std::vector<engine::Ref<Faction>>& enemySide) {
  m_initialized = true;
  AddSide(playerSide, playerNameTemplate, playerNamesRoot.Get(), m_playerLines);
  AddSide(enemySide, enemyNameTemplate, enemyNamesRoot.Get(), m_enemyLines);
}

void UiVersusLabel::AddSide(const std::vector<engine::Ref<Faction>>& side, const engine::Template& line,
                            engine::Transform* root, std::vector<engine::Ref<UiPlayerStatus>>& lines) {
  for (const engine::Ref<Faction>& entry : side) {
    Faction* faction = entry.Get();
    if (!faction) continue;
    engine::GameObject& object = engine::GameObject::Instantiate(line, root ? root : &GetGameObject().GetTransform());
    auto* status = object.GetComponent<UiPlayerStatus>();
    if (!status) {
      engine::Log::Error("A versus line without UiPlayerStatus", &object);
      continue;
    }
    // Level counts from zero internally: level 0 is displayed as 1.
    status->SetupPlayer(faction->Level + 1, faction->NickName);
    lines.emplace_back(status);
    m_handlers.push_back(std::make_unique<UpdateHealthHandler>(*faction, *status));
  }
}

}  // namespace game
