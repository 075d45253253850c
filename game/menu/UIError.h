#pragma once
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/LazySingleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Short messages to the player: one at a time, popping in, readable for about
// a second, then shrinking away; a new one replaces the old at once.
class UIError : public LazySingleton<UIError> {
 public:
  static constexpr std::string_view AddCardError = "Add more cards";
  static constexpr std::string_view FullDeckError = "Deck is full";
  static constexpr std::string_view CardExistError = "Already exist";
  static constexpr float PopSeconds = 0.6f;

  engine::Template messageTemplate;  // holds a Text among its children
  engine::Ref<engine::Transform> root;
  float destroyTime = 2.f;
  float animationTime = 1.f;

  // Shows `text` through the scene's instance; logged when the scene has none.
  static void CallError(std::string_view text);
  void ShowError(std::string_view text);
  engine::GameObject* LastError() const { return m_lastError.Get(); }

 private:
  void RemoveLastError();
  engine::Routine HideLater(engine::Ref<engine::GameObject> message);

  engine::Ref<engine::GameObject> m_lastError;
};

}  // namespace game
