#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The back key in a running battle asks before leaving it: a small panel with
// Leave (to the main menu) and Stay. The back key again, or Stay, closes it.
// Once the match has ended the result screen has the say, and the key is not taken.
class LeaveBattleConfirm : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;

  bool IsOpen() const;
  void Open();
  void Close();
  void Leave();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnBackRequested(bool& handled);
  static bool BattleRunning();

  engine::EventConnection m_back;
};

}  // namespace game
