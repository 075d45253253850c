#pragma once

namespace game {

// "Tutorial Map 1": for now a named root; the first tutorial battle fills it.
void RegisterTutorialMap1Scene();

}  // namespace game
