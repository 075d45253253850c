#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckLoader.h"
#include "game/menu/BonusChestSetup.h"
#include "game/menu/FormationArea.h"
#include "game/profile/BonusChestStore.h"
#include "game/menu/SpawnedUnit.h"
#include "tests/support/ContentSceneTest.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

struct ScreenSize {
  int width;
  int height;
};
void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// The menu's home page on a fresh profile (the starter army standing on the
// field) at one screen size.
class HomePageLayoutTest : public testing_support::ContentSceneTest, public testing::WithParamInterface<ScreenSize> {
 protected:
  HomePageLayoutTest() : ContentSceneTest(GetParam().width, GetParam().height) {}

  void OpenMenu() {
    Load("MainMenu", 3);
    ASSERT_EQ(engine.ActiveScene().Name(), "MainMenu");
    for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
  }
  Rect RectOf(const std::string& name) {
    engine::GameObject* object = Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? engine::RectTransform::Require(*object).ScreenRect() : Rect{};
  }
  // What a standing figure covers on the screen: a box a unit wide and deep
  // and two tall round its feet, projected.
  static Rect FigureRect(const game::SpawnedUnit& unit) {
    const Vec3 feet = unit.GetTransform().Position();
    Vec2 min{1e9f, 1e9f};
    Vec2 max{-1e9f, -1e9f};
    for (const float dx : {-0.5f, 0.5f}) {
      for (const float dy : {0.f, 2.f}) {
        for (const float dz : {-0.5f, 0.5f}) {
          const Vec3 p = engine::Camera::Main()->WorldToScreenPoint(feet + Vec3{dx, dy, dz});
          min = {std::min(min.x, p.x), std::min(min.y, p.y)};
          max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
      }
    }
    return Rect::FromMinMax(min, max);
  }
  // A unit of the starter's kind at each corner of the formation's ground, as
  // far across it as `across` either side of its middle.
  static std::vector<game::SpawnedUnitData> CornerFormation(float across) {
    game::UnitCardPtr card;
    for (const game::UnitCardPtr& c : game::SettingsLoader::GetSettings().AllCards) {
      if (c && c->unitNameKey == "Swordsman") card = c;
    }
    using Area = game::FormationArea;
    return {{card, {-across, 0.f, Area::Back}},
            {card, {across, 0.f, Area::Back}},
            {card, {-across, 0.f, Area::Front}},
            {card, {across, 0.f, Area::Front}}};
  }
  static Rect ScreenRect() {
    return {0.f, 0.f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  }
};

TEST_P(HomePageLayoutTest, TheBonusChestCoversNoUnitOfTheFormationNorAnyControl) {
  OpenMenu();
  const std::vector<game::SpawnedUnit*> units = All<game::SpawnedUnit>();
  ASSERT_GE(units.size(), 3u) << "the starter army stands on the field";
  const Rect chest = RectOf("Bonus Chest");
  const Rect screen = ScreenRect();
  EXPECT_EQ(chest.Intersection(screen), chest) << "the whole chest is on the screen";
  for (const game::SpawnedUnit* unit : units) {
    const Rect figure = FigureRect(*unit);
    if (!figure.Overlaps(screen)) continue;  // off the screen: nothing to cover
    EXPECT_FALSE(chest.Overlaps(figure)) << unit->GetGameObject().Name() << " at screen (" << figure.x << ", "
                                         << figure.y << ") is under the chest";
  }
  for (const char* control : {"Play Button", "Zone Progress", "Level Progression", "Top Bar", "Bottom Bar"}) {
    EXPECT_FALSE(chest.Overlaps(RectOf(control))) << "the chest covers " << control;
  }
}

TEST_P(HomePageLayoutTest, TheCardsWonFlyInOverTheScreenIntoTheChest) {
  game::BonusChestStore::SetQueueToAdd(3);  // a claimed battle's cards
  engine::PreferenceStore::Shared().Flush();
  OpenMenu();
  StepSeconds(0.5f + 0.8f);  // the first card has flown out to the middle of its flight
  engine::GameObject* card = Find("Flying Card");
  ASSERT_NE(card, nullptr) << "a card is in flight";
  for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
  const Rect rect = engine::RectTransform::Require(*card).ScreenRect();
  EXPECT_TRUE(ScreenRect().Contains(rect.Center())) << "the flying card is on the screen at (" << rect.Center().x
                                                     << ", " << rect.Center().y << ")";
  EXPECT_FALSE(rect.Overlaps(RectOf("Bonus Chest"))) << "it flies in from beside the chest";
}

TEST_P(HomePageLayoutTest, TheTopBarShowsThePlayersNameLevelAndWayToTheNextLevel) {
  OpenMenu();
  const auto TextOf = [this](const std::string& name) {
    engine::GameObject* object = Find(name);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : std::string("(none)");
  };
  EXPECT_EQ(TextOf("Player Name"), "Commander#4127");
  EXPECT_EQ(TextOf("Level Number"), "1");
  EXPECT_EQ(TextOf("XP Text"), "0 / 212");
  const Rect name = RectOf("Player Name");
  const Rect bar = RectOf("XP Bar");
  EXPECT_FALSE(name.Overlaps(bar)) << "the name stands over the bar";
  EXPECT_FALSE(RectOf("Level").Overlaps(name));
  EXPECT_FALSE(name.Overlaps(RectOf("Gold"))) << "the name keeps clear of the gold";
}

// The starter army, and an army over the whole depth of the ground a formation
// may take (what a narrow screen loses at its sides), show whole on the screen,
// standing between the menu's bars. A screen taller than wide frames the whole
// ground, out to its far ends; a wide one keeps the view the menu was laid out for.
TEST_P(HomePageLayoutTest, EveryUnitOfTheArmyStandsWholeOnTheField) {
  const bool upright = GetParam().height > GetParam().width;
  const auto formations = {std::vector<game::SpawnedUnitData>{},
                           CornerFormation(upright ? game::FormationArea::HalfWidth : 3.f)};
  for (const std::vector<game::SpawnedUnitData>& formation : formations) {
    SCOPED_TRACE(formation.empty() ? "the starter army" : "an army at the corners");
    if (!formation.empty()) game::DeckLoader::SaveFormationDeck(formation);
    OpenMenu();
    const std::vector<game::SpawnedUnit*> units = All<game::SpawnedUnit>();
    ASSERT_GE(units.size(), formation.empty() ? 3u : formation.size());
    const Rect top = RectOf("Top Bar");
    const Rect bottom = RectOf("Bottom Bar");
    for (const game::SpawnedUnit* unit : units) {
      const Rect figure = FigureRect(*unit);
      SCOPED_TRACE(unit->GetGameObject().Name() + " at screen (" + std::to_string(figure.x) + ", " +
                   std::to_string(figure.y) + ") " + std::to_string(figure.width) + " x " +
                   std::to_string(figure.height));
      EXPECT_EQ(figure.Intersection(ScreenRect()), figure) << "partly off the screen";
      const Vec3 feet = engine::Camera::Main()->WorldToScreenPoint(unit->GetTransform().Position());
      EXPECT_GT(feet.y, bottom.y + bottom.height) << "standing under the bottom bar";
      EXPECT_LT(feet.y, top.y) << "standing under the top bar";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HomePageLayoutTest,
                         testing::Values(ScreenSize{1280, 720}, ScreenSize{844, 390}, ScreenSize{405, 720}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
