#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"

namespace game {

class Faction;
class GameSettings;

// The match of the current scene: menu, battle waiting for its opening, battle
// running, battle over. Created by the scene setup and published in the settings.
// It alone decides the winner: faction 0, unless faction 0 lost, then faction 1.
class GameState : public engine::RefTarget {
 public:
  enum class States : int { MainMenu = 0, PreGame = 1, Game = 2, GameEnded = 3 };

  GameState(States startState, GameSettings& settings, bool isTutorial);
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  States Current() const { return m_current; }
  bool IsTutorial() const { return m_isTutorial; }

  engine::Event<>& LoadFinished() { return m_loadFinished; }
  engine::Event<>& GameStarted() { return m_gameStarted; }
  engine::Event<Faction&>& GameEnded() { return m_gameEnded; }  // the winner

  // The scene finished loading; ignored once the battle runs or is over.
  void RaiseLoadFinished();
  // PreGame -> Game; releases every faction's units first.
  void RaiseGameStarted();
  // Game -> GameEnded, then the winner's FactionWin and the loser's FactionDied.
  void RaiseGameEnded(Faction& loserFaction);

 private:
  Faction* ChooseWinner(const Faction& loser) const;

  engine::Ref<GameSettings> m_settings;
  States m_current;
  bool m_isTutorial;
  engine::Event<> m_loadFinished;
  engine::Event<> m_gameStarted;
  engine::Event<Faction&> m_gameEnded;
};

}  // namespace game
