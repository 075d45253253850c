/*
 * Packs pictures onto square pages in rows called shelves, filled left to right and then
 * downwards. Add tries only the newest page and starts another when TryPlace finds no room, so
 * space left on earlier pages stays unused. The sprites share ownership of their page's texture,
 * so they keep it after Clear.
 */
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {
// Transparent gap around each picture so linear filtering never bleeds in a neighbour.
constexpr int kPadding = 2;
}  // namespace

SpriteAtlas::SpriteAtlas(int pageSize) : m_pageSize(pageSize) {}

void SpriteAtlas::Clear() { m_pages.clear(); }

bool SpriteAtlas::TryPlace(Page& page, int w, int h, int& outX, int& outY) const {
  if (page.cursorX + w > m_pageSize) {  // open a new shelf below
    page.shelfY += page.shelfHeight;
    page.shelfHeight = 0;
    page.cursorX = 0;
  }
  if (page.shelfY + h > m_pageSize || w > m_pageSize) return false;
  outX = page.cursorX;
  outY = page.shelfY;
  page.cursorX += w;
  if (h > page.shelfHeight) page.shelfHeight = h;
  return true;
}

Sprite SpriteAtlas::Add(const Bitmap& image, Vec2 pivot, float pixelsPerUnit, SpriteBorder border) {
  Sprite sprite;
  sprite.pivot = pivot;
  sprite.pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
  sprite.border = border;
  if (image.Empty()) return sprite;
  const int w = image.Width() + kPadding, h = image.Height() + kPadding;
  if (w > m_pageSize || h > m_pageSize) {
    sprite.texture = std::make_shared<TextureSource>(image);
    sprite.rect = {0, 0, image.Width(), image.Height()};
    return sprite;
  }
  int x = 0, y = 0;
  Page* target = nullptr;
  if (!m_pages.empty() && TryPlace(m_pages.back(), w, h, x, y)) target = &m_pages.back();
  if (!target) {
    m_pages.push_back(Page{std::make_shared<TextureSource>(Bitmap(m_pageSize, m_pageSize)), 0, 0, 0});
    target = &m_pages.back();
    // Cannot fail: the page is empty and both sides were checked against its size above.
    TryPlace(*target, w, h, x, y);
  }
  // Half the padding goes on each side: a picture 10 pixels wide takes 12 and fills x + 1 to x +
  // 10.
  target->texture->Write(image, x + 1, y + 1);
  sprite.texture = target->texture;
  sprite.rect = {x + 1, y + 1, image.Width(), image.Height()};
  return sprite;
}

}  // namespace engine
