/*
 * Shows one message at a time, from any caller through the static CallError. ShowError clears the
 * previous message and its routine, builds a new one and hands it to HideLater, which shrinks and
 * then destroys it. m_lastError tracks the message on screen.
 */
#include "game/menu/UIError.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

void UIError::CallError(std::string_view text) {
  if (UIError* instance = Instance()) {
    instance->ShowError(text);
    return;
  }
  engine::Log::Warning("No message panel for: " + std::string(text));
}

void UIError::ShowError(std::string_view text) {
  // Must come before StartRoutine: it stops all routines, and an old HideLater left running would
  // clear m_lastError under the new message.
  RemoveLastError();
  engine::Transform* parent = root ? root.Get() : &GetGameObject().GetTransform();
  engine::GameObject& message = engine::GameObject::Instantiate(messageTemplate, parent);
  if (engine::Text* label = message.GetComponentInChildren<engine::Text>()) label->SetText(text);
  engine::Transform& transform = message.GetTransform();
  transform.SetLocalScale({0.f, 0.f, 1.f});
  engine::Tween::Scale(transform, 1.f, PopSeconds).SetEase(engine::Ease::OutBack);
  m_lastError = message;
  StartRoutine(HideLater(message));
}

void UIError::RemoveLastError() {
  if (engine::GameObject* last = m_lastError.Get()) engine::GameObject::Destroy(*last);
  StopAllRoutines();
  m_lastError = nullptr;
}

engine::Routine UIError::HideLater(engine::Ref<engine::GameObject> message) {
  co_await engine::Wait{animationTime};
  if (engine::GameObject* shown = message.Get()) {
    engine::Tween::Scale(shown->GetTransform(), 0.f, PopSeconds).SetEase(engine::Ease::InOutSine);
  }
  // With the defaults, shrinking starts 1 s after showing and the object goes 2 s later, so the
  // 0.6 s shrink has time to finish.
  co_await engine::Wait{destroyTime};
  if (engine::GameObject* shown = message.Get()) engine::GameObject::Destroy(*shown);
  m_lastError = nullptr;
}

}  // namespace game
