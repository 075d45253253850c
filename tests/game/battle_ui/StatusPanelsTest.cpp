/*
 * Checks the panels that report on a battle: the header of both sides, the icons and labels of
 * buffs, the zone bar and the card level widget. One group of tests loads a real battle map and
 * has the bot open a buff block, so the effect travels through the game's own relay to the panels;
 * it also measures at three screen sizes that nothing covers a control. The other group builds
 * single widgets by hand, fills in their templates and references and steps time to check
 * durations and values. Objects expected to vanish are held through engine::Ref, which turns false
 * once they are destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Image.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UiEffectsIcon.h"
#include "game/battle_ui/UiEffectsLabel.h"
#include "game/battle_ui/UiEffectsLabelSpawn.h"
#include "game/battle_ui/UiEffectsPanel.h"
#include "game/battle_ui/UiEffectsRelay.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/core/UiIntContainer.h"
#include "game/battle_ui/UiPlayerStatus.h"
#include "game/battle_ui/UiUnitCardLevelProgress.h"
#include "game/core/UiValueContainer.h"
#include "game/battle_ui/UiVersusLabel.h"
#include "game/menu/ZoneProgress.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SettingsLoader.h"
#include "game/effects/LuckyBlockEffect.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
#include "tests/game/core/GameTestEnvironment.h"
#include "tests/support/ContentSceneTest.h"

namespace {

// Tests of single widgets without a map. The helpers below build the small parts that a widget
// refers to.
class StatusPanelsTest : public game_tests::GameTest {
 protected:
  // The container writes its number into a text, so both are put on one object and linked before
  // use.
  game::UiIntContainer& IntOn(engine::GameObject& object) {
    auto& number = object.AddComponent<game::UiIntContainer>();
    number.textUi = object.AddComponent<engine::Text>();
    return number;
  }
  // The image is set to the filled type before it is linked, as the container's level is shown as
  // the filled part of the picture.
  game::UiImageFillContainer& FillOn(engine::GameObject& object) {
    auto& fill = object.AddComponent<game::UiImageFillContainer>();
    auto& image = object.AddComponent<engine::Image>();
    image.type = engine::Image::Type::Filled;
    fill.image = image;
    return fill;
  }
  static std::string TextOf(const game::UiIntContainer& number) { return number.textUi->GetText(); }
};

// The status panels of a real battle map's interface.
class BattleStatusPanelsTest : public testing_support::ContentSceneTest {
 protected:
  // The size is open to derived classes, so the layout tests can load the same interface on other
  // screens.
  explicit BattleStatusPanelsTest(int width = 1280, int height = 720) : ContentSceneTest(width, height) {}

  // The bot opens a buff block: the block's own effect, performed on the bot.
  void BotOpensABuffBlock() {
    // The block is made from the game's own template, so the naming, text and picture checked
    // later are real content. The assertion below leaves just this helper on failure, and the test
    // that called it runs on.
    engine::GameObject& block = engine::GameObject::Instantiate(*engine::Resources::LoadTemplate("LuckyBlocks/Health Buff"));
    auto* effect = block.GetComponent<game::LuckyBlockEffect>();
    ASSERT_NE(effect, nullptr);
    effect->Perform(*game::SettingsLoader::GetSettings().Factions.at(1));
  }
  // Gives the living children of a named object. Destroyed ones can still hang under their parent
  // and are skipped. A missing parent also gives an empty list, so an empty result alone does not
  // prove that the panel exists.
  std::vector<engine::GameObject*> ChildrenOf(const std::string& name) {
    std::vector<engine::GameObject*> children;
    if (engine::GameObject* parent = Find(name)) {
      for (std::size_t i = 0; i < parent->GetTransform().ChildCount(); ++i) {
        engine::GameObject& child = parent->GetTransform().Child(i).GetGameObject();
        if (!child.IsDestroyed()) children.push_back(&child);
      }
    }
    return children;
  }
  // Collects the texts of the object and its descendants, so a test can look for a wording without
  // knowing which text holds it.
  static std::vector<std::string> TextsIn(engine::GameObject& object) {
    std::vector<engine::Text*> texts;
    object.GetComponentsInChildren(texts);
    std::vector<std::string> shown;
    for (const engine::Text* text : texts) shown.push_back(text->GetText());
    return shown;
  }
};

TEST_F(BattleStatusPanelsTest, TheVersusHeaderShowsEachSideAndFollowsItsMainBuilding) {
  Load("Battle Map 1", 4);
  game::UiVersusLabel* versus = game::UiVersusLabel::Instance();
  ASSERT_NE(versus, nullptr);
  ASSERT_EQ(versus->PlayerLines().size(), 1u);
  ASSERT_EQ(versus->EnemyLines().size(), 1u);
  const auto& factions = game::SettingsLoader::GetSettings().Factions;
  game::UiPlayerStatus& player = *versus->PlayerLines()[0];
  game::UiPlayerStatus& enemy = *versus->EnemyLines()[0];
  // Levels are stored from 0 and shown from 1, which is why the enemy's line is compared with its
  // level plus one.
  EXPECT_EQ(factions[0]->Level, 0);
  EXPECT_EQ(player.levelContainer->textUi->GetText(), "1") << "a level-0 player shows level 1";
  EXPECT_EQ(player.nameContainer->textUi->GetText(), factions[0]->NickName);
  EXPECT_EQ(enemy.levelContainer->textUi->GetText(), std::to_string(factions[1]->Level + 1));
  EXPECT_EQ(enemy.nameContainer->textUi->GetText(), factions[1]->NickName);

  // The header's health bar follows the main building, so the damage has to go to that unit. The
  // cast fails, and the assertion stops the test, if the building is not a game::Unit.
  auto* king = dynamic_cast<game::Unit*>(factions[1]->MainBuilding.Get());
  ASSERT_NE(king, nullptr);
  game::UnitHealth& health = *king->Health();
  EXPECT_FLOAT_EQ(enemy.hpContainer->GetFillLevel(), 1.f);
  // A quarter of the maximum is taken from full health, leaving 1 - 0.25 = 0.75. No frame is
  // stepped, so the bar must follow the damage directly.
  health.ApplyDamage(health.MaxHP() * 0.25f, nullptr);
  EXPECT_NEAR(enemy.hpContainer->GetFillLevel(), 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(player.hpContainer->GetFillLevel(), 1.f) << "each line follows its own faction";
}

TEST_F(BattleStatusPanelsTest, ABuffTheBotOpensShowsItsIconUnderTheBotsSideAndALabelThatGoes) {
  Load("Battle Map 1", 4);
  // The panel must start empty, so that the icon counted later can come from this buff alone.
  ASSERT_EQ(ChildrenOf("Effects Panel").size(), 0u);
  BotOpensABuffBlock();
  Step();
  const std::vector<engine::GameObject*> icons = ChildrenOf("Effects Panel");
  ASSERT_EQ(icons.size(), 1u) << "one icon for the one buff";
  const std::vector<engine::GameObject*> labels = ChildrenOf("Effects Labels");
  ASSERT_EQ(labels.size(), 1u);
  const std::vector<std::string> texts = TextsIn(*labels[0]);
  // The label's name and description are separate texts, and both are searched for by their exact
  // wording.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Vigour"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "+25% health for the whole army"), texts.end());
  auto* picture = icons[0]->GetComponentInChildren<engine::Image>();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->sprite.Valid()) << "the buff has a picture";
  // Just past the label's life of 2.5 s. The icon has no such limit for a one-time buff and must
  // outlast it.
  StepSeconds(2.6f);
  EXPECT_TRUE(ChildrenOf("Effects Labels").empty()) << "the label goes after two and a half seconds";
  EXPECT_EQ(ChildrenOf("Effects Panel").size(), 1u) << "a one-time buff's icon stays";
  // The same buff a second time gets an icon of its own and is not merged with the first.
  BotOpensABuffBlock();
  Step();
  EXPECT_EQ(ChildrenOf("Effects Panel").size(), 2u) << "each buff adds its icon";
}

TEST_F(BattleStatusPanelsTest, ThePlayersOwnBuffsAndAHiddenInterfaceShowNoEffect) {
  Load("Battle Map 1", 4);
  engine::GameObject& block = engine::GameObject::Instantiate(*engine::Resources::LoadTemplate("LuckyBlocks/Health Buff"));
  // Faction 0 is the player. The same block that gives an icon when the bot opens it must give
  // none here.
  block.GetComponent<game::LuckyBlockEffect>()->Perform(*game::SettingsLoader::GetSettings().Factions.at(0));
  Step();
  EXPECT_TRUE(ChildrenOf("Effects Panel").empty()) << "the labels tell of the bot's buffs";
  std::vector<game::UiEffectsRelay*> relays = All<game::UiEffectsRelay>();
  // Exactly one relay is expected; with a second one, disabling the first would not silence the
  // panels.
  ASSERT_EQ(relays.size(), 1u);
  relays[0]->SetEnabled(false);
  // This would show an icon with the relay enabled, as the test before this one establishes, so
  // the empty panel below is down to the relay.
  BotOpensABuffBlock();
  Step();
  EXPECT_TRUE(ChildrenOf("Effects Panel").empty()) << "a disabled relay no longer listens";
}

struct ScreenSize {
  int width;
  int height;
};
// Lets GoogleTest print a failing parameter as a size such as 405x720.
void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// Runs the map tests' setup once for each screen size; the parameter is handed down so that the
// scene is made at that size from the start.
class BattleEffectsLayoutTest : public BattleStatusPanelsTest, public testing::WithParamInterface<ScreenSize> {
 protected:
  BattleEffectsLayoutTest() : BattleStatusPanelsTest(GetParam().width, GetParam().height) {}
  // Lays out the enabled canvases again at each call, so the rectangle is right even for icons and
  // labels made since the last frame.
  engine::Rect RectOf(engine::GameObject& object) {
    for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
    return engine::RectTransform::Require(object).ScreenRect();
  }
};

TEST_P(BattleEffectsLayoutTest, TheBuffsIconsAndLabelFitTheScreenAndCoverNoControl) {
  Load("Battle Map 1", 4);
  // Six buffs are twice what the row holds, so both the limit on icons and the replacing of labels
  // come into play before anything is measured.
  for (int i = 0; i < 6; ++i) {
    BotOpensABuffBlock();  // a long battle's worth of buffs
    Step();
  }
  const std::vector<engine::GameObject*> icons = ChildrenOf("Effects Panel");
  ASSERT_EQ(icons.size(), 3u) << "the row keeps the newest three";
  ASSERT_EQ(ChildrenOf("Effects Labels").size(), 1u) << "the newest label takes the place of the last";
  engine::GameObject& label = *ChildrenOf("Effects Labels").back();
  const engine::Rect board = RectOf(label);
  const engine::Rect screen{0.f, 0.f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  // A rectangle cut to the screen equals itself only when no part of it sticks out.
  EXPECT_EQ(board.Intersection(screen), board) << "the whole label is on the screen";
  // The controls are found by object name, and a renamed one fails the assertion instead of
  // dropping out of the check.
  for (const char* control : {"Random Event Clock", "Strategy Toggle", "Speed Button", "Gold Counter", "Player Side",
                              "Enemy Side", "Hero Card"}) {
    engine::GameObject* object = Find(control);
    ASSERT_NE(object, nullptr) << control;
    const engine::Rect rect = RectOf(*object);
    EXPECT_FALSE(board.Overlaps(rect)) << "the label covers " << control;
    // The icons are measured against each control as well, since a row that stays on the screen
    // could still cover a button.
    for (engine::GameObject* iconObject : icons) {
      const engine::Rect icon = RectOf(*iconObject);
      EXPECT_EQ(icon.Intersection(screen), icon);
      EXPECT_FALSE(icon.Overlaps(rect)) << "an icon covers " << control;
    }
  }
  std::vector<engine::Text*> texts;
  label.GetComponentsInChildren(texts);
  ASSERT_EQ(texts.size(), 2u);
  // The width that the text would like is compared with its box in local units, so this holds
  // whatever the canvas scale is.
  for (engine::Text* text : texts) {
    const engine::RectTransform& box = engine::RectTransform::Require(text->GetGameObject());
    EXPECT_LE(text->PreferredSize().x, box.LocalRect().width) << "'" << text->GetText() << "' fits its box";
  }
}

// The same test runs on two wide screens and an upright one, with the size as the name of the
// case.
INSTANTIATE_TEST_SUITE_P(Screens, BattleEffectsLayoutTest,
                         testing::Values(ScreenSize{1280, 720}, ScreenSize{844, 390}, ScreenSize{405, 720}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(StatusPanelsTest, ALastingEffectsIconEmptiesOverItsDurationThenGoesAndAOneTimeIconStays) {
  engine::GameObject& panelObject = Create("Effects");
  auto& panel = panelObject.AddComponent<game::UiEffectsPanel>();
  // The template builds an icon in code, with a fill image for the remaining time. It captures the
  // test for FillOn, so icons are spawned while the test is alive.
  panel.effectTemplate = {"Effect Icon", [this](engine::GameObject& icon) {
                            auto& component = icon.AddComponent<game::UiEffectsIcon>();
                            component.timeDelay = FillOn(icon);
                          }};
  game::EffectLabelData lasting;
  // Ten seconds makes the fill easy to follow: 5 s in, it should stand at 0.5.
  lasting.duration = 10.f;
  game::UiEffectsIcon* icon = panel.SpawnIcon(lasting);
  game::EffectLabelData once;
  // A one-time effect has no duration to count down, so its icon is expected to stay for good.
  once.oneTime = true;
  game::UiEffectsIcon* stays = panel.SpawnIcon(once);
  ASSERT_NE(icon, nullptr);
  // The icon destroys itself later in the test. The reference can still be asked about it then,
  // while the plain pointer could not be used.
  engine::Ref<engine::GameObject> iconObject = icon->GetGameObject();
  game::UiImageFillContainer& fill = *icon->timeDelay;
  EXPECT_FLOAT_EQ(fill.GetFillLevel(), 1.f);
  StepSeconds(5.f);
  EXPECT_NEAR(fill.GetFillLevel(), 0.5f, 0.01f);
  // 10.05 s in total, just past the duration: the fill is empty, but the object is still there for
  // a short while.
  StepSeconds(5.05f);
  EXPECT_FLOAT_EQ(fill.GetFillLevel(), 0.f);
  ASSERT_TRUE(iconObject) << "still there just after running out";
  // 10.55 s in total, beyond the half second that an empty icon lingers.
  StepSeconds(0.5f);
  EXPECT_FALSE(iconObject) << "gone half a second later";
  EXPECT_TRUE(stays->GetGameObject().ActiveInHierarchy());
}

TEST_F(StatusPanelsTest, AFullRowOfIconsGivesUpItsOldestAndANewLabelReplacesTheShownOne) {
  engine::GameObject& panelObject = Create("Effects");
  auto& panel = panelObject.AddComponent<game::UiEffectsPanel>();
  panel.effectTemplate = {"Effect Icon", [](engine::GameObject& icon) { icon.AddComponent<game::UiEffectsIcon>(); }};
  // A row of two makes the third icon the first one too many.
  panel.maxIcons = 2;
  game::EffectLabelData once;
  once.oneTime = true;
  // The objects are kept as references because one of the three will be destroyed, and the test
  // has to tell which.
  engine::Ref<engine::GameObject> first = panel.SpawnIcon(once)->GetGameObject();
  engine::Ref<engine::GameObject> second = panel.SpawnIcon(once)->GetGameObject();
  engine::Ref<engine::GameObject> third = panel.SpawnIcon(once)->GetGameObject();
  // The removal is checked after a frame has passed.
  Step();
  EXPECT_FALSE(first) << "the oldest made room";
  EXPECT_TRUE(second);
  EXPECT_TRUE(third);
  EXPECT_EQ(panel.IconCount(), 2);

  engine::GameObject& spawnerObject = Create("Labels");
  auto& spawner = spawnerObject.AddComponent<game::UiEffectsLabelSpawn>();
  spawner.labelTemplate = {"Effect Label", [](engine::GameObject& label) { label.AddComponent<game::UiEffectsLabel>(); }};
  engine::Ref<engine::GameObject> shown = spawner.SpawnLabel(once)->GetGameObject();
  // Well within the first label's life, so its end below comes from being replaced and not from
  // age.
  StepSeconds(1.f);
  engine::Ref<engine::GameObject> next = spawner.SpawnLabel(once)->GetGameObject();
  Step();
  EXPECT_FALSE(shown) << "the shown label gives way at once";
  EXPECT_TRUE(next);
  // Counted from the second label's own spawn. Had it taken over the first one's clock, it would
  // already be 1 s older and gone by now.
  StepSeconds(game::UiEffectsLabel::LifeSeconds - 0.1f);
  EXPECT_TRUE(next) << "the new label has its whole life";
}

TEST_F(StatusPanelsTest, AnEffectLabelNamesTheEffectAndGoesAfterTwoAndAHalfSeconds) {
  engine::GameObject& spawnerObject = Create("Labels");
  auto& spawner = spawnerObject.AddComponent<game::UiEffectsLabelSpawn>();
  spawner.labelTemplate = {"Effect Label", [](engine::GameObject& label) {
                             auto& component = label.AddComponent<game::UiEffectsLabel>();
                             // Both containers are built alike, so the loop goes over pointers to
                             // the two fields and links each to a text object of its own under the
                             // label.
                             for (auto* slot : {&component.namingContainer, &component.descriptionContainer}) {
                               engine::GameObject& text = engine::GameObject::Create("Text", &label.GetTransform());
                               auto& value = text.AddComponent<game::UiValueContainer>();
                               value.textUi = text.AddComponent<engine::Text>();
                               *slot = value;
                             }
                           }};
  game::EffectLabelData effect;
  effect.naming = "Rage";
  effect.description = "+50% damage";
  game::UiEffectsLabel* label = spawner.SpawnLabel(effect);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->namingContainer->textUi->GetText(), "Rage");
  EXPECT_EQ(label->descriptionContainer->textUi->GetText(), "+50% damage");
  engine::Ref<engine::GameObject> object = label->GetGameObject();
  // The two waits bracket the life of 2.5 s: at 2.4 s the label is still there, at 2.6 s it is
  // gone.
  StepSeconds(2.4f);
  EXPECT_TRUE(object);
  StepSeconds(0.2f);
  EXPECT_FALSE(object);
}

TEST_F(StatusPanelsTest, TheZoneBarShowsExperienceAgainstTheZonesCups) {
  // The whole parameter set is copied, changed in one entry and put back, so the other values stay
  // as they were.
  game::ParameterDictionary parameters = game::SettingsLoader::Parameters().Parameters();
  parameters["DesertZoneCups_Max"] = 150.f;
  game::SettingsLoader::Parameters().UpdateParameters(parameters);
  // The saved experience and the cup limit are both in place before the bar is made and stepped:
  // 30 / 150 = 0.2 on the slider and "30 / 150" in the text.
  Store().SetInt("PlayerXPSaved", 30);
  engine::GameObject& zone = Create("Zone");
  auto& slider = zone.AddComponent<engine::Slider>();
  engine::GameObject& label = Create("Zone Text");
  auto& text = label.AddComponent<game::UiValueContainer>();
  text.textUi = label.AddComponent<engine::Text>();
  auto& progress = zone.AddComponent<game::ZoneProgress>();
  progress.sliderProgress = slider;
  progress.textProgress = text;
  Step();
  EXPECT_NEAR(slider.Value(), 0.2f, 1e-6f);
  EXPECT_EQ(text.textUi->GetText(), "30 / 150");
}

TEST_F(StatusPanelsTest, TheCardLevelWidgetShowsTheLevelOneUpAndFillsOverASecond) {
  engine::GameObject& widget = Create("Card Level");
  auto& level = widget.AddComponent<game::UiUnitCardLevelProgress>();
  engine::GameObject& number = Create("Level");
  level.levelContainer = IntOn(number);
  engine::GameObject& amount = Create("Amount");
  level.cardAmountContainer = IntOn(amount);
  auto& slider = Create("Slider").AddComponent<engine::Slider>();
  level.slider = slider;
  engine::GameObject& upgrade = Create("Level Up");
  level.LevelUpIcon = upgrade;
  auto& icon = Create("Icon").AddComponent<engine::Image>();
  level.levelIcon = icon;
  // The two pictures differ in size so that the checks below can tell them apart by the width of
  // the sprite's rectangle.
  level.levelIconDefault = engine::ShapeArt::Disc(8, engine::Color::White());
  level.levelIconUpdate = engine::ShapeArt::Disc(16, engine::Color::White());

  // Level 2 counts from 0 and is shown as 3, while the card amount of 7 is shown unchanged. The
  // last argument says whether an upgrade is ready, and it switches both the marker and the icon.
  level.InitializeWithoutProgress(2, 7, false);
  EXPECT_EQ(TextOf(*level.levelContainer), "3");
  EXPECT_EQ(TextOf(*level.cardAmountContainer), "7");
  EXPECT_FALSE(upgrade.ActiveSelf());
  EXPECT_EQ(icon.sprite.rect.width, level.levelIconDefault.rect.width);
  level.InitializeWithoutProgress(2, 7, true);
  EXPECT_TRUE(upgrade.ActiveSelf());
  EXPECT_EQ(icon.sprite.rect.width, level.levelIconUpdate.rect.width);

  // Sets the bar to 0.25 at once; this is the value from which the fill below starts.
  level.Initialize(0.25f, "5 / 20", 0, false);
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  Step();
  // The level passed here is shown unchanged, unlike in the two initialising calls, so the caller
  // has to pass the number meant for display.
  level.FillNewAmount(1.f, "20 / 20", 4);
  EXPECT_EQ(TextOf(*level.levelContainer), "4") << "shown as given";
  EXPECT_TRUE(upgrade.ActiveSelf()) << "a full bar can upgrade";
  // Halfway through the second, the bar should be at 0.25 + 0.75 * 0.5 = 0.625, which the two
  // bounds enclose.
  StepSeconds(0.5f);
  EXPECT_GT(slider.Value(), 0.5f);
  EXPECT_LT(slider.Value(), 0.75f) << "moves linearly over one second";
  // 1.05 s in total, so the movement is over and the bar must rest exactly at its target without
  // overshooting.
  StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(slider.Value(), 1.f);
}

}  // namespace
