/*
 * Assembles the roulette that picks a battle map and wires its parts into a LevelPickingWindow.
 * Build first draws the map icons into the art cache, then creates the canvas, the window with its
 * title and strip, and the black cover. The strip is a masked viewport over a row of tiles; a
 * LevelPickCreator gets the tile builder, the level settings and the row to put tiles in. The
 * scrolling parts and both canvas groups are handed to the window component, which is returned
 * with its content hidden.
 */
#include "game/content/LevelRouletteBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ArtCache.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InfiniteScroll.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/content/BattleMaps.h"
#include "game/content/UiBuilder.h"
#include "game/core/SettingsLoader.h"
#include "game/profile/LevelPick.h"
#include "game/profile/LevelPickCreator.h"
#include "game/profile/LevelPickingWindow.h"

namespace game {
namespace {

constexpr engine::Color kDim{0.f, 0.f, 0.f, 0.72f};
constexpr engine::Color kPanel{0.14f, 0.16f, 0.24f, 1.f};
constexpr engine::Color kRim{0.05f, 0.05f, 0.08f, 1.f};
constexpr engine::Color kTile{0.95f, 0.9f, 0.77f, 1.f};
constexpr engine::Color kMark{1.f, 0.8f, 0.22f, 1.f};
constexpr engine::Vec2 kViewSize{1500.f, 380.f};
constexpr float kTileHeight = 330.f;

// A map seen from above: its ground, its walls, both kings' ends.
void DrawMapIcon(engine::VectorCanvas& c, const BattleMapLayout& map) {
  // The picture is 128 pixels square, and the field's length takes 120 of them, leaving 4 free at
  // each end. A map 60 long gets a scale of 2, so z = -30 lands on 4 and z = 30 on 124. Width uses
  // the same scale, so a map wider than it is long would run out of the picture.
  const float scale = 120.f / map.length;  // the field's length across the picture
  // The field's z runs along the picture's horizontal axis and its x along the vertical one,
  // negated. That is why the rectangles below start from the larger x and the smaller z: this
  // gives the corner with the lowest picture coordinates first.
  auto at = [&](float x, float z) { return engine::Vec2{64.f + z * scale, 64.f - x * scale}; };
  c.RoundedRect(at(map.width * 0.5f, -map.length * 0.5f), at(-map.width * 0.5f, map.length * 0.5f), 6.f, map.ground);
  for (const BattleMapLayout::Wall& wall : map.walls) {
    const engine::Vec2 a = at(wall.centre.x + wall.size.x * 0.5f, wall.centre.z - wall.size.z * 0.5f);
    const engine::Vec2 b = at(wall.centre.x - wall.size.x * 0.5f, wall.centre.z + wall.size.z * 0.5f);
    c.FillRect(a, b, {0.45f, 0.42f, 0.38f, 1.f});
  }
  // Kings stand KingDistanceFromEnd in from each end of the field, blue at negative z and red at
  // positive z.
  const float king = map.length * 0.5f - BattleMaps::KingDistanceFromEnd;
  c.Circle(at(0.f, -king), 7.f, {0.25f, 0.5f, 1.f, 1.f});
  c.Circle(at(0.f, king), 7.f, {0.95f, 0.25f, 0.2f, 1.f});
}

// Pictures under the settings' icon names, drawn from the maps they name.
void DrawLevelIcons() {
  for (const LevelConfiguration& level : SettingsLoader::GetSettings().BattleLevels) {
    const BattleMapLayout* map = BattleMaps::Find(level.sceneName);
    // Levels without a known map or without an icon name get no picture here.
    if (!map || level.icon.empty()) continue;
    engine::ArtFormat format;
    format.width = format.height = 128;
    // The returned sprite isn't needed; the call is made to put the picture into the shared cache
    // under the icon's name.
    engine::ArtCache::Shared().Get(level.icon, format, [map](engine::VectorCanvas& c) { DrawMapIcon(c, *map); });
  }
}

void BuildTile(engine::GameObject& tile) {
  engine::RectTransform::Require(tile).sizeDelta = {LevelRouletteBuilder::TileWidth, kTileHeight};
  auto& pick = tile.AddComponent<LevelPick>();
  engine::GameObject& card = UiBuilder::Child(tile, "Card");
  UiBuilder::Place(card, {0.5f, 0.5f}, {0.f, 0.f}, {220.f, 260.f});
  auto& face = card.AddComponent<engine::Image>();
  face.SetSprite(engine::ShapeArt::RoundedPanel(18, kTile, kRim, 5));
  face.type = engine::Image::Type::Sliced;
  // Face and picture ignore raycasts, so a drag that starts on a tile goes on to what lies behind
  // it.
  face.raycastTarget = false;
  engine::GameObject& picture = UiBuilder::Child(card, "Picture");
  UiBuilder::Place(picture, {0.5f, 0.5f}, {0.f, 22.f}, {160.f, 160.f});
  auto& icon = picture.AddComponent<engine::Image>();
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  // The width of zero is deliberate: the anchors set below span the card from edge to edge, so the
  // caption takes the card's width and follows it when the card is resized.
  engine::Text& caption = UiBuilder::Label(card, "Caption", "", {0.5f, 0.f}, {0.f, 34.f}, {0.f, 44.f}, 34.f);
  caption.color = kRim;
  caption.shadowOffset = 0.f;
  engine::RectTransform& captionRect = engine::RectTransform::Require(caption.GetGameObject());
  captionRect.anchorMin = {0.f, 0.f};
  captionRect.anchorMax = {1.f, 0.f};
  pick.icon = icon;
  pick.caption = caption;
  // The card is what changes size, not the tile, so the row's layout stays still while cards grow
  // and shrink.
  pick.resizableRect = engine::RectTransform::Require(card);
  pick.minSize = {200.f, 236.f};
  // Even the largest card, 270 by 318, fits the 300 by 330 tile, so neighbours don't overlap.
  pick.maxSize = {270.f, 318.f};
  // One and a half tile widths, 450 units.
  pick.distanceDecrease = 1.5f * LevelRouletteBuilder::TileWidth;
  pick.posFix = 0.f;  // our tiles are measured from their centres
}

engine::GameObject& AddStrip(engine::GameObject& window, LevelPickingWindow& roulette) {
  // The frame is 40 larger than the viewport both ways, which leaves a rim of 20 on every side.
  engine::Image& frame = UiBuilder::Panel(window, "Strip", {0.5f, 0.5f}, {0.f, -10.f},
                                          kViewSize + engine::Vec2{40.f, 40.f}, kPanel);
  engine::GameObject& view = UiBuilder::Child(frame.GetGameObject(), "Viewport");
  UiBuilder::Place(view, {0.5f, 0.5f}, {0.f, 0.f}, kViewSize);
  auto& viewImage = view.AddComponent<engine::Image>();
  viewImage.color = {0.f, 0.f, 0.f, 0.25f};
  view.AddComponent<engine::RectMask>();

  engine::GameObject& content = UiBuilder::Child(view, "Tiles");
  engine::RectTransform& contentRect = engine::RectTransform::Require(content);
  // Anchor and pivot at the left edge make the row grow to the right as tiles are added.
  contentRect.anchorMin = contentRect.anchorMax = {0.f, 0.5f};
  contentRect.pivot = {0.f, 0.5f};
  contentRect.sizeDelta = {0.f, kTileHeight};
  auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = LevelRouletteBuilder::TileSpacing;
  row.childAlignment = engine::TextAnchor::MiddleLeft;
  // Half of what the viewport has left beside one tile: (1500 - 300) / 2 = 600. The first tile's
  // centre then lies at 600 + 150 = 750, the middle of the viewport, before any scrolling.
  const float sidePadding = (kViewSize.x - LevelRouletteBuilder::TileWidth) * 0.5f;  // every tile can be centred
  row.padding.left = row.padding.right = sidePadding;
  auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
  // The row's width comes from its tiles and padding; its height stays at the kTileHeight set
  // above.
  fitter.horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
  fitter.verticalFit = engine::ContentSizeFitter::Fit::Unconstrained;

  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.content = contentRect;
  scroll.vertical = false;
  // An endless strip has no ends to stop or bounce at, so the scroll position must not be clamped.
  scroll.movementType = engine::ScrollRect::MovementType::Unrestricted;
  auto& snap = view.AddComponent<engine::ScrollSnap>();
  auto& endless = view.AddComponent<engine::InfiniteScroll>();

  engine::GameObject& mark = UiBuilder::Child(view, "Centre Mark");
  UiBuilder::Place(mark, {0.5f, 0.5f}, {0.f, 0.f}, {8.f, kViewSize.y});
  auto& markImage = mark.AddComponent<engine::Image>();
  markImage.color = {kMark.r, kMark.g, kMark.b, 0.85f};
  // The mark lies across the middle of the strip and would otherwise take the drags that start on
  // it.
  markImage.raycastTarget = false;

  auto& creator = window.AddComponent<LevelPickCreator>();
  creator.tileTemplate = {"Level Tile", &BuildTile};
  creator.root = content.GetTransform();
  // The creator measures from the mark, so moving the mark moves the point tiles are compared
  // with.
  creator.center = engine::RectTransform::Require(mark);
  creator.levelConfigs = SettingsLoader::GetSettings().BattleLevels;
  creator.titleOf = [](const LevelConfiguration& level) {
    const BattleMapLayout* map = BattleMaps::Find(level.sceneName);
    // A level whose map isn't known shows its scene name instead of a title.
    return map ? map->title : level.sceneName;
  };
  roulette.levelPicks = creator;
  roulette.scroll = scroll;
  roulette.scrollSnap = snap;
  roulette.infiniteScroll = endless;
  return view;
}

// The cover is a child of the canvas, not of the window, so the window's own canvas group doesn't
// affect its alpha. It starts inactive and fully transparent; both have to change before it shows.
engine::CanvasGroup& AddCover(engine::GameObject& canvas) {
  engine::GameObject& cover = UiBuilder::Child(canvas, "Black Cover");
  engine::RectTransform::Require(cover).Stretch();
  auto& image = cover.AddComponent<engine::Image>();
  image.color = {0.f, 0.f, 0.f, 1.f};
  auto& group = cover.AddComponent<engine::CanvasGroup>();
  group.alpha = 0.f;
  cover.SetActive(false);
  return group;
}

}  // namespace

LevelPickingWindow& LevelRouletteBuilder::Build(engine::Scene& scene) {
  DrawLevelIcons();
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Level Roulette Canvas", SortingOrder);
  // The component sits on the canvas, so it stays active while the window below it is hidden.
  auto& roulette = canvas.AddComponent<LevelPickingWindow>();
  engine::GameObject& window = UiBuilder::Child(canvas, "Level Roulette");
  engine::RectTransform::Require(window).Stretch();
  auto& dim = window.AddComponent<engine::Image>();  // catches every tap meant for the menu below
  dim.color = kDim;
  auto& group = window.AddComponent<engine::CanvasGroup>();
  engine::Text& title =
      UiBuilder::Label(window, "Title", "Choosing the battlefield...", {0.5f, 0.5f}, {0.f, 290.f}, {1200.f, 90.f}, 64.f);
  title.fontStyle = engine::FontStyle::Bold;
  AddStrip(window, roulette);
  roulette.content = window;
  roulette.canvasGroup = group;
  roulette.hideCanvasGroup = AddCover(canvas);
  window.SetActive(false);
  return roulette;
}

}  // namespace game
