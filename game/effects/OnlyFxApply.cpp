/*
 * Defines only the destructor; the inherited empty hooks leave the unit unchanged.
 */
#include "game/effects/OnlyFxApply.h"

namespace game {

OnlyFxApply::~OnlyFxApply() = default;

}  // namespace game
