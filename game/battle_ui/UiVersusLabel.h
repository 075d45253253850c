#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/LazySingleton.h"

namespace engine {
class Transform;
}

namespace game {

class Faction;
class UiPlayerStatus;
class UpdateHealthHandler;

// The battle's versus header: a status line per faction of each side (level,
// nickname, main building health). Reads the sides when it first runs.
class UiVersusLabel : public LazySingleton<UiVersusLabel> {
 public:
  UiVersusLabel();
  ~UiVersusLabel() override;

  engine::Template playerNameTemplate;  // carries a UiPlayerStatus
  engine::Template enemyNameTemplate;
  engine::Ref<engine::Transform> playerNamesRoot;
  engine::Ref<engine::Transform> enemyNamesRoot;

  void Start() override;
  void Initialize(const std::vector<engine::Ref<Faction>>& playerSide,
                  const std::vector<engine::Ref<Faction>>& enemySide);
  const std::vector<engine::Ref<UiPlayerStatus>>& PlayerLines() const { return m_playerLines; }
  const std::vector<engine::Ref<UiPlayerStatus>>& EnemyLines() const { return m_enemyLines; }

 private:
  void AddSide(const std::vector<engine::Ref<Faction>>& side, const engine::Template& line, engine::Transform* root,
               std::vector<engine::Ref<UiPlayerStatus>>& lines);

  bool m_initialized = false;
  std::vector<engine::Ref<UiPlayerStatus>> m_playerLines;
  std::vector<engine::Ref<UiPlayerStatus>> m_enemyLines;
  std::vector<std::unique_ptr<UpdateHealthHandler>> m_handlers;
};

}  // namespace game
