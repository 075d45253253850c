/*
 * Lays out the menu's start page: a strip of level points and a zone bar at the top right, and the
 * Play button at the bottom right. Positions are offsets from the page's corners, worked out from
 * the sizes so that right edges line up 40 units in from the page's edge. The code creates the
 * objects and hands the components their references; the texts that change start empty, and the
 * looks of the points start hidden. Only the Play button is returned, because the menu scene wires
 * it further.
 */
#include "game/content/MenuHomePage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"
#include "game/menu/ZoneProgress.h"
#include "game/content/UiBuilder.h"
#include "game/menu/PlayButton.h"
#include "game/menu/CurrentLevelProgressPoint.h"
#include "game/menu/LevelProgressionSetup.h"

namespace game {
namespace {

constexpr engine::Color kPlay{0.3f, 0.72f, 0.32f, 1.f};
constexpr engine::Color kRim{0.06f, 0.08f, 0.12f, 1.f};
constexpr engine::Color kOpened{0.42f, 0.8f, 0.36f, 1.f};
constexpr engine::Color kActive{1.f, 0.8f, 0.22f, 1.f};
constexpr engine::Color kClosed{0.42f, 0.44f, 0.5f, 1.f};
constexpr engine::Color kPanel{0.1f, 0.12f, 0.18f, 0.8f};
constexpr engine::Vec2 kPlaySize{440.f, 150.f};
constexpr int kProgressPoints = 7;
constexpr float kPointSize = 64.f;

PlayButton& AddPlay(engine::GameObject& page) {
  // Offsets are to the button's centre: x = -40 - 220 = -260 and y = 30 + 75 = 105, which leaves
  // 40 units to the right edge and 30 to the bottom.
  engine::Button& play =
      UiBuilder::TextButton(page, "Play Button", "Play", {1.f, 0.f}, {-40.f - kPlaySize.x * 0.5f, 30.f + kPlaySize.y * 0.5f},
                            kPlaySize, kPlay);
  // Over Play while it is disabled: a tap says what is missing.
  engine::GameObject& notify = UiBuilder::Child(play.GetGameObject(), "Notify Button");
  engine::RectTransform::Require(notify).Stretch();
  auto& cover = notify.AddComponent<engine::Image>();
  // Nearly clear but present, so that the notify button has a surface to catch taps while Play
  // stays visible beneath it.
  cover.color = {0.f, 0.f, 0.f, 0.01f};
  auto& notifyButton = notify.AddComponent<engine::Button>();
  notifyButton.targetGraphic = cover;
  auto& button = play.GetGameObject().AddComponent<PlayButton>();
  button.button = play;
  button.notifyButton = notifyButton;
  return button;
}

// One of a point's three state discs. It starts inactive, so a point shows no disc until its state
// is set.
engine::GameObject& AddLook(engine::GameObject& point, const char* name, engine::Color fill, float size) {
  engine::GameObject& look = UiBuilder::Child(point, name);
  UiBuilder::Place(look, {0.5f, 0.5f}, {}, {size, size});
  auto& image = look.AddComponent<engine::Image>();
  image.SetSprite(engine::ShapeArt::Disc(64, fill, kRim, 4));
  image.raycastTarget = false;
  look.SetActive(false);
  return look;
}

void AddProgressionStrip(engine::GameObject& page) {
  engine::GameObject& strip = UiBuilder::Child(page, "Level Progression");
  // Seven points and six gaps: 7 x 64 + 6 x 14 = 532. The 14 has to match the row's spacing below.
  const float width = kProgressPoints * kPointSize + (kProgressPoints - 1) * 14.f;
  // The centre is derived from the width, so more points extend the strip to the left while its
  // right edge stays put.
  UiBuilder::Place(strip, {1.f, 1.f}, {-40.f - width * 0.5f, -30.f - kPointSize * 0.5f}, {width, kPointSize});
  auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 14.f;
  row.childAlignment = engine::TextAnchor::MiddleCenter;
  for (int i = 0; i < kProgressPoints; ++i) {
    engine::GameObject& point = UiBuilder::Child(strip, "Point " + std::to_string(i + 1));
    engine::RectTransform::Require(point).sizeDelta = {kPointSize, kPointSize};
    auto& status = point.AddComponent<CurrentLevelProgressPoint>();
    // Opened and closed discs are 64 x 0.8 = 51.2 wide, so the active one at 64 stands out by size
    // as well as colour.
    status.opened = AddLook(point, "Opened", kOpened, kPointSize * 0.8f);
    status.active = AddLook(point, "Active", kActive, kPointSize);
    status.closed = AddLook(point, "Closed", kClosed, kPointSize * 0.8f);
    // Added after the discs so that the number lies over whichever one is shown.
    engine::Text& number = UiBuilder::Label(point, "Number", "", {0.5f, 0.5f}, {}, {kPointSize, 44.f}, 32.f);
    number.fontStyle = engine::FontStyle::Bold;
    auto& counter = number.GetGameObject().AddComponent<UiIntContainer>();
    counter.textUi = number;
    status.cont = counter;
  }
  strip.AddComponent<LevelProgressionSetup>();
}

void AddZoneBar(engine::GameObject& page) {
  engine::Image& panel =
      UiBuilder::Panel(page, "Zone Progress", {1.f, 1.f}, {-40.f - 260.f, -120.f - 40.f}, {520.f, 80.f}, kPanel);
  panel.raycastTarget = false;
  engine::GameObject& zone = panel.GetGameObject();
  engine::Text& label = UiBuilder::Label(zone, "Zone", "Cups", {0.f, 0.5f}, {70.f, 0.f}, {110.f, 50.f}, 34.f);
  label.color = kActive;
  engine::GameObject& bar = UiBuilder::Child(zone, "Bar");
  // Centre 315 and width 360 put the bar between 135 and 495 in the 520-wide panel; the label to
  // its left ends at 125.
  UiBuilder::Place(bar, {0.f, 0.5f}, {135.f + 180.f, 0.f}, {360.f, 40.f});
  engine::GameObject& back = UiBuilder::Child(bar, "Background");
  engine::RectTransform::Require(back).Stretch();
  auto& backImage = back.AddComponent<engine::Image>();
  backImage.color = {0.f, 0.f, 0.f, 0.5f};
  backImage.raycastTarget = false;
  engine::GameObject& fill = UiBuilder::Child(bar, "Fill");
  engine::RectTransform::Require(fill).Stretch();
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.color = kActive;
  fillImage.raycastTarget = false;
  auto& slider = bar.AddComponent<engine::Slider>();
  // The slider drives this rectangle, so the fill is a separate child from the background, which
  // keeps its full size.
  slider.fillRect = engine::RectTransform::Require(fill);
  slider.interactable = false;  // shows progress, never dragged
  engine::Text& text = UiBuilder::Label(bar, "Text", "", {0.5f, 0.5f}, {}, {340.f, 36.f}, 28.f);
  text.fontStyle = engine::FontStyle::Bold;
  auto& value = text.GetGameObject().AddComponent<UiValueContainer>();
  value.textUi = text;
  auto& progress = zone.AddComponent<ZoneProgress>();
  progress.sliderProgress = slider;
  progress.textProgress = value;
}

}  // namespace

PlayButton& MenuHomePage::Build(engine::GameObject& page) {
  AddProgressionStrip(page);
  AddZoneBar(page);
  return AddPlay(page);
}

}  // namespace game
