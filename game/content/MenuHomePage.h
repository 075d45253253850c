#pragma once

namespace engine {
class GameObject;
}

namespace game {

class PlayButton;

// The menu's start page over the field: Play at the bottom right, the
// progression strip and the zone bar at the top right. On a wide screen the
// left side stays free for the bonus chest (ChestArea, reference units from
// the page's top-left corner); an upright phone shows the formation at its left
// edge, so there the chest stands at the right under the zone bar
// (ChestPortraitArea, from the page's top-right corner, right < left).
// The field shows through the rest.
class MenuHomePage {
 public:
  struct Area {
    float left, top, right, bottom;
  };
  static constexpr Area ChestArea{40.f, 40.f, 420.f, 450.f};
  static constexpr Area ChestPortraitArea{-420.f, 230.f, -40.f, 640.f};

  static PlayButton& Build(engine::GameObject& page);
};

}  // namespace game
