/*
 * Exercises the small widgets around a unit's health and death: the floating damage figure, the
 * counting integer label and the death effect. The timed tests advance frames through the fixture
 * and check before, inside and after a phase, taking the figure's durations from the shared
 * settings. The death effect is spawned once from a registered template and once from a path that
 * names none.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/content/DamageFigureTemplate.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UiIntContainer.h"
#include "game/units/DamageFigureController.h"
#include "game/units/DeathEffectRaiser.h"
#include "game/units/TrashBin.h"
#include "tests/support/UnitFixture.h"

namespace {

using testing_support::LogCapture;

class HealthWidgetsTest : public testing_support::UnitFixture {
 protected:
  // Instantiates the game's own figure template, so the tests run with its authored colour and
  // alpha limits. The copy starts inactive, and Show is what activates it.
  game::DamageFigureController& MakeFigure() {
    auto tmpl = engine::Resources::LoadTemplate(game::DamageFigureTemplatePath);
    EXPECT_NE(tmpl, nullptr);
    engine::GameObject& figure = engine::GameObject::InstantiateInactive(*tmpl);
    auto* controller = figure.GetComponent<game::DamageFigureController>();
    EXPECT_NE(controller, nullptr);
    return *controller;
  }
  const game::HealthBars& Bars() { return game::SettingsLoader::GetSettings().healthContainer; }
};

TEST_F(HealthWidgetsTest, ADamageFigureStaysOpaqueThenFadesAndHandsItselfBack) {
  game::DamageFigureController& figure = MakeFigure();
  const engine::Color authored = figure.tmp->color;
  engine::GameObject* handedBack = nullptr;
  figure.Show(12.5f, [&](engine::GameObject& go) { handedBack = &go; });
  EXPECT_TRUE(figure.GetGameObject().ActiveSelf());
  EXPECT_EQ(figure.tmp->GetText(), "12.5");

  // Stops 0.05 s short of the fade. The next step adds those 0.05 s and half the hide time, which
  // lands mid-fade, where alpha must lie strictly between its limits.
  StepSeconds(Bars().DamageFiguresShowTime - 0.05f);
  EXPECT_FLOAT_EQ(figure.tmp->color.a, figure.maxAlpha) << "opaque for the show time";
  StepSeconds(0.05f + Bars().DamageAlphaHideDuration * 0.5f);
  EXPECT_GT(figure.tmp->color.a, figure.minAlpha);
  EXPECT_LT(figure.tmp->color.a, figure.maxAlpha);
  EXPECT_FLOAT_EQ(figure.tmp->color.r, authored.r) << "only the alpha fades";
  EXPECT_EQ(handedBack, nullptr);

  // By now the show time and one and a half hide times have passed, so the fade is over and the
  // callback must have run.
  StepSeconds(Bars().DamageAlphaHideDuration);
  EXPECT_EQ(handedBack, &figure.GetGameObject());
  EXPECT_FALSE(figure.GetGameObject().ActiveSelf());
}

TEST_F(HealthWidgetsTest, AReusedDamageFigureIsOpaqueAgain) {
  game::DamageFigureController& figure = MakeFigure();
  figure.Show(3.f, nullptr);
  StepSeconds(Bars().DamageFiguresShowTime + Bars().DamageAlphaHideDuration + 0.1f);
  ASSERT_FALSE(figure.GetGameObject().ActiveSelf());
  figure.Show(100.f, nullptr);
  EXPECT_EQ(figure.tmp->GetText(), "100");
  EXPECT_FLOAT_EQ(figure.tmp->color.a, figure.maxAlpha);
}

TEST_F(HealthWidgetsTest, CountingIntegersNeverShowTheEndEarlyAndEndExactly) {
  engine::GameObject& label = Create("Label");
  auto& number = label.AddComponent<game::UiIntContainer>();
  number.textUi = label.AddComponent<engine::Text>();
  number.SetLerpValue(0, 10, 1.f);
  int frames = 0;
  // The cap of 200 frames ends the loop if the count never reaches 10; the check inside catches a
  // value that overshoots it.
  while (number.ShownValue() != 10 && frames < 200) {
    EXPECT_LT(number.ShownValue(), 10);
    Step();
    ++frames;
  }
  EXPECT_GE(static_cast<float>(frames) * kFrame, 1.f - 1e-4f);
  EXPECT_EQ(number.textUi->GetText(), "10");
}

TEST_F(HealthWidgetsTest, TheDeathEffectTakesTheFactionColourUnderTheRootBin) {
  engine::Resources::RegisterTemplate("Effects/Death", [](engine::GameObject& root) {
    root.AddComponent<engine::SpriteRenderer>();
    // A second renderer on a child shows that the colour reaches the whole hierarchy and not just
    // the root.
    engine::GameObject::Create("Spark", &root.GetTransform()).AddComponent<engine::SpriteRenderer>();
  });
  engine::GameObject* effect = game::DeathEffectRaiser::SpawnDeathFX({1.f, 0.f, 2.f}, game::FactionColor::Red);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetTransform().Parent(), &game::TrashBin::RootBin());
  EXPECT_EQ(effect->GetTransform().Position(), (engine::Vec3{1.f, 0.f, 2.f}));
  EXPECT_EQ(effect->GetTransform().Rotation(), engine::Quat::Identity());
  const engine::Color red = game::SettingsLoader::GetSettings().factionColors.GetColor(game::FactionColor::Red);
  std::vector<engine::SpriteRenderer*> renderers;
  effect->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
  ASSERT_EQ(renderers.size(), 2u);
  for (auto* r : renderers) EXPECT_EQ(r->color, red);
}

TEST_F(HealthWidgetsTest, AMissingDeathEffectIsReported) {
  game::GameSettings& settings = game::SettingsLoader::GetSettings();
  // GetSettings hands out a mutable reference, so the spawner reads this path on its next call.
  settings.visualFX.deathEffect = "Effects/Nothing";
  LogCapture log;
  EXPECT_EQ(game::DeathEffectRaiser::SpawnDeathFX({}, game::FactionColor::Blue), nullptr);
  EXPECT_TRUE(log.Contains("Death effect template 'Effects/Nothing' does not exist"));
}

}  // namespace
