#pragma once
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace engine {

// Packs generated pictures into shared pages, so that many small sprites end
// up in few textures (one upload per page, batched draws on the GPU).
// Pictures larger than a page get a texture of their own.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(int pageSize = 1024);

  Sprite Add(const Bitmap& image, Vec2 pivot, float pixelsPerUnit = 100.f, SpriteBorder border = {});
  std::size_t PageCount() const { return m_pages.size(); }
  void Clear();

 private:
  struct Page {
    std::shared_ptr<TextureSource> texture;
    int shelfY = 0;       // top of the open shelf
    int shelfHeight = 0;  // tallest picture on it
    int cursorX = 0;
  };
  bool TryPlace(Page& page, int w, int h, int& outX, int& outY) const;

  int m_pageSize;
  std::vector<Page> m_pages;
};

}  // namespace engine
