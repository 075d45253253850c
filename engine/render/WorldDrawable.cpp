/*
 * Ties drawables to DrawRegistry; the destructor removes too, so derived classes need not
 * unregister before they die.
 */
#include "engine/render/WorldDrawable.h"

#include "engine/render/DrawRegistry.h"

namespace engine {

WorldDrawable::~WorldDrawable() { DrawRegistry::Remove(*this); }
void WorldDrawable::RegisterDrawable() { DrawRegistry::Add(*this); }
void WorldDrawable::UnregisterDrawable() { DrawRegistry::Remove(*this); }

}  // namespace engine
