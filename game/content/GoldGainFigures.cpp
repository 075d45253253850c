/*
 * Turns the gold gains a faction reports into short-lived floating figures. Start connects ShowAt
 * to the faction's event and OnDestroy drops that connection, so no gain reaches a destroyed
 * component. Figures are children of this object, and the callback given to their controller
 * destroys them.
 */
#include "game/content/GoldGainFigures.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/content/DamageFigureTemplate.h"
#include "game/match/Faction.h"
#include "game/units/DamageFigureController.h"

namespace game {

void GoldGainFigures::Start() {
  if (Faction* owner = faction.Get()) {
    m_gained = owner->GoldGainedAt.Connect([this](int amount, engine::Vec3 at) { ShowAt(amount, at); });
  }
}

void GoldGainFigures::OnDestroy() { m_gained.Disconnect(); }

void GoldGainFigures::ShowAt(int amount, engine::Vec3 position) {
  auto figureTemplate = engine::Resources::LoadTemplate(DamageFigureTemplatePath);
  // A template that fails to load, or an amount of zero or less, shows nothing.
  if (!figureTemplate || amount <= 0) return;
  engine::GameObject& figure = engine::GameObject::Instantiate(*figureTemplate, &GetTransform());
  figure.SetName("Gold Figure");
  figure.GetTransform().SetPosition(position + engine::Vec3{0.f, height, 0.f});
  auto* controller = figure.GetComponent<DamageFigureController>();
  if (!controller) return;
  controller->Show(static_cast<float>(amount), [](engine::GameObject& done) { engine::GameObject::Destroy(done); });
  if (engine::Text* text = controller->tmp.Get()) text->SetText(fmt::format("+{}", amount));
}

}  // namespace game
