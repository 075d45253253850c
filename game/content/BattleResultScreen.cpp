/*
 * Builds the canvas that lies over a battle, with its two titles and the result window, and
 * returns the component that runs it. The code here only creates objects and stores references to
 * them in BattleResultWindow and TitleSwitcher; the numbers and most texts are placeholders to be
 * filled later. The helpers each wire their own fields of the window, and reward tiles are not
 * made here at all: the window receives functions that make them. Both components sit on the
 * canvas, which stays active while the window below it is hidden.
 */
#include "game/content/BattleResultScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/battle_ui/BattleResultWindow.h"
#include "game/battle_ui/ResultReward.h"
#include "game/battle_ui/TitleSwitcher.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"
#include "game/content/RewardIconArt.h"
#include "game/content/UiBuilder.h"

namespace game {
namespace {

using Art = RewardIconArt;

// Fits a portrait phone (about 1080 canvas units wide) and a wide one (about 980 high).
constexpr engine::Vec2 kBoardSize{1000.f, 800.f};
// Four tiles with their gaps take 4 * 170 + 3 * 24 = 752 of a row's 940 units; a fifth would need
// 946 and no longer fit.
constexpr engine::Vec2 kTileSize{170.f, 190.f};
constexpr float kTileGap = 24.f;
constexpr engine::Color kLose{1.f, 0.55f, 0.5f, 1.f};
constexpr engine::Color kBarBack{0.f, 0.f, 0.f, 0.5f};
constexpr engine::Color kXpFill{0.34f, 0.28f, 0.82f, 1.f};
constexpr engine::Color kBand{0.05f, 0.06f, 0.1f, 0.78f};

engine::GameObject& Title(engine::GameObject& canvas, const char* name, const char* text) {
  engine::GameObject& title = UiBuilder::Child(canvas, name);
  // Across the whole screen, so a phone held upright shrinks the text rather than cutting it.
  engine::RectTransform& band = engine::RectTransform::Require(title);
  // The anchors span the full width and meet at half the height, so a size of 0 across means as
  // wide as the canvas, while 260 is the real height.
  band.anchorMin = {0.f, 0.5f};
  band.anchorMax = {1.f, 0.5f};
  band.anchoredPosition = {0.f, 80.f};
  band.sizeDelta = {0.f, 260.f};
  auto& image = title.AddComponent<engine::Image>();
  image.SetSprite(engine::ShapeArt::White());
  image.color = kBand;
  image.raycastTarget = false;  // the battle goes on under the start title
  engine::Text& caption = Art::Caption(title, "Text", text, {0.5f, 0.5f}, {}, {1800.f, 240.f}, 180.f, Art::Gold);
  // Replaces the fixed size given above: the text now keeps 40 units from the band's sides and 10
  // from its top and bottom. On a canvas 1080 wide that leaves 1000 for the words instead of 1800.
  engine::RectTransform::Require(caption.GetGameObject()).Stretch({40.f, 10.f}, {40.f, 10.f});
  return title;
}

// The switcher is a component of the canvas and not of a title, so either title can be switched
// off without stopping it.
TitleSwitcher& AddTitles(engine::GameObject& canvas) {
  auto& titles = canvas.AddComponent<TitleSwitcher>();
  titles.startTitle = Title(canvas, "Start Title", "Fight!");
  titles.battleOverTitle = Title(canvas, "Battle Over Title", "Battle over!");
  return titles;
}

// The badge and the bar share one height on the board. The badge covers x from -390 to -270 and
// the bar from -240 to 380, so widening one means moving the other.
void AddXpBar(engine::GameObject& board, BattleResultWindow& window) {
  engine::GameObject& badge = UiBuilder::Child(board, "Level Badge");
  UiBuilder::Place(badge, {0.5f, 0.5f}, {-330.f, 150.f}, {120.f, 120.f});
  badge.AddComponent<engine::Image>().SetSprite(engine::ShapeArt::Disc(96, kXpFill, {0.18f, 0.12f, 0.45f, 1.f}, 7));
  engine::Text& level = Art::Caption(badge, "Level", "1", {0.5f, 0.5f}, {0.f, 0.f}, {110.f, 80.f}, 58.f);
  // The window holds this number container and not the text itself; the "1" is there only until a
  // level is set.
  auto& levelNumber = level.GetGameObject().AddComponent<UiIntContainer>();
  levelNumber.textUi = level;
  window.playerLevel = levelNumber;

  engine::GameObject& bar = UiBuilder::Child(board, "Xp Bar");
  UiBuilder::Place(bar, {0.5f, 0.5f}, {70.f, 150.f}, {620.f, 64.f});
  auto& back = bar.AddComponent<engine::Image>();
  back.SetSprite(engine::ShapeArt::RoundedPanel(14, kBarBack, {0.f, 0.f, 0.f, 1.f}, 3));
  // Sliced keeps the rounded corners in shape while the small panel is stretched to 620 by 64.
  back.type = engine::Image::Type::Sliced;
  engine::GameObject& fillObject = UiBuilder::Child(bar, "Fill");
  // The inset of 6 on each side leaves the back's outline of 3 visible around the fill.
  engine::RectTransform::Require(fillObject).Stretch({6.f, 6.f}, {6.f, 6.f});
  auto& fillImage = fillObject.AddComponent<engine::Image>();
  fillImage.SetSprite(engine::ShapeArt::White());
  fillImage.color = kXpFill;
  // Filled shows a part of the image from the left instead of resizing it, so progress is one
  // fraction and the rectangle stays as laid out.
  fillImage.type = engine::Image::Type::Filled;
  fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
  fillImage.fillOrigin = engine::Image::FillOrigin::Left;
  auto& fill = fillObject.AddComponent<UiImageFillContainer>();
  fill.image = fillImage;
  window.playerXpProgress = fill;
  engine::Text& xp = Art::Caption(bar, "Xp Text", "", {0.5f, 0.5f}, {}, {600.f, 56.f}, 40.f);
  auto& xpText = xp.GetGameObject().AddComponent<UiValueContainer>();
  xpText.textUi = xp;
  window.playerXp = xpText;
}

// The four icons lie on the same spot, so a tile reads properly only with one of them active. They
// are all made here and handed to ResultReward, along with the container for the amount.
ResultReward& MakeTile(engine::GameObject& row) {
  engine::Image& face = UiBuilder::Panel(row, "Reward", {0.5f, 0.5f}, {}, kTileSize, Art::Tile);
  engine::GameObject& tile = face.GetGameObject();
  auto& reward = tile.AddComponent<ResultReward>();
  reward.goldIcon = Art::Coin(tile, {0.f, 30.f}, 96.f);
  reward.diamondsIcon = Art::Diamond(tile, {0.f, 30.f}, 96.f);
  reward.xpIcon = Art::Xp(tile, {0.f, 30.f}, 96.f);
  reward.cardIcon = Art::Card(tile, {0.f, 30.f}, 96.f);
  engine::Text& amount = Art::Caption(tile, "Amount", "0", {0.5f, 0.f}, {0.f, 40.f}, {160.f, 64.f}, 54.f);
  auto& number = amount.GetGameObject().AddComponent<UiIntContainer>();
  number.textUi = amount;
  reward.amountContainer = number;
  return reward;
}

// Stretched over its whole parent, so the rows are centred in the reward area however many there
// are.
engine::GameObject& MakeColumn(engine::GameObject& parent) {
  engine::GameObject& column = UiBuilder::Child(parent, "Rewards");
  engine::RectTransform::Require(column).Stretch();
  auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = kTileGap;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  return column;
}

// As high as one tile, so rows in a column are spaced by the layout's gap alone.
engine::GameObject& MakeRow(engine::GameObject& column) {
  engine::GameObject& row = UiBuilder::Child(column, "Row");
  UiBuilder::Place(row, {0.5f, 0.5f}, {}, {kBoardSize.x - 60.f, kTileSize.y});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = kTileGap;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  return row;
}

// The window gets plain functions in place of ready objects and can make as many rows and tiles as
// a result needs. The root is 260 high, room for one row of 190; two rows with their gap would
// take 404.
void AddTiles(engine::GameObject& board, BattleResultWindow& window) {
  engine::GameObject& root = UiBuilder::Child(board, "Reward Root");
  UiBuilder::Place(root, {0.5f, 0.5f}, {0.f, -60.f}, {kBoardSize.x - 60.f, 260.f});
  window.root = root;
  window.vertical = &MakeColumn;
  window.horizontal = &MakeRow;
  window.rewardTemplate = &MakeTile;
}

// Both buttons have the same place and size, so only one may be visible at a time. They are
// separate fields because the caption and colour differ between a win and a loss.
void AddClaimButtons(engine::GameObject& board, BattleResultWindow& window) {
  window.claimButtonWin = UiBuilder::TextButton(board, "Claim Button", "Claim", {0.5f, 0.f}, {0.f, 100.f},
                                                {420.f, 130.f}, Art::Claim);
  window.claimButtonLose = UiBuilder::TextButton(board, "Claim Lose Button", "Continue", {0.5f, 0.f}, {0.f, 100.f},
                                                 {420.f, 130.f}, {0.35f, 0.5f, 0.8f, 1.f});
}

}  // namespace

BattleResultWindow& BuildBattleResultScreen(engine::Scene& scene) {
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Battle Result Canvas", 50);
  TitleSwitcher& titles = AddTitles(canvas);
  engine::GameObject& dim = UiBuilder::Child(canvas, "Result Window");
  engine::RectTransform::Require(dim).Stretch();
  dim.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.6f};  // also keeps taps off the field
  // On the canvas and not on the dimmed object it controls: hiding that object leaves this
  // component active.
  auto& window = canvas.AddComponent<BattleResultWindow>();
  window.titleSwitcher = titles;
  window.window = dim;
  engine::Image& boardFace = UiBuilder::Panel(dim, "Board", {0.5f, 0.5f}, {}, kBoardSize, Art::Board);
  engine::GameObject& board = boardFace.GetGameObject();
  // Shares its place with the defeat label below; as with the buttons, one of the two has to be
  // hidden.
  window.winLabel = Art::Caption(board, "Win Label", "Victory!", {0.5f, 1.f}, {0.f, -95.f}, {900.f, 140.f}, 120.f,
                                 Art::Gold)
                        .GetGameObject();
  window.loseLabel =
      Art::Caption(board, "Lose Label", "Defeat", {0.5f, 1.f}, {0.f, -95.f}, {900.f, 140.f}, 120.f, kLose)
          .GetGameObject();
  AddXpBar(board, window);
  // Sits in the strip between the XP bar and a single row of tiles. It starts empty and so shows
  // nothing until it is given a text.
  engine::Text& streak = Art::Caption(board, "Streak", "", {0.5f, 0.5f}, {0.f, 80.f}, {700.f, 50.f}, 38.f, Art::Gold);
  window.streakLabel = streak;
  AddTiles(board, window);
  AddClaimButtons(board, window);
  // Done last, once the parts are built and wired. One switch hides the board, labels, bar and
  // buttons together, because they are all below this object.
  dim.SetActive(false);
  return window;
}

}  // namespace game
