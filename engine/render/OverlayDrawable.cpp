/*
 * Enters an overlay in the draw registry and takes it out again, at the latest on destruction.
 */
#include "engine/render/OverlayDrawable.h"

#include "engine/render/DrawRegistry.h"

namespace engine {

OverlayDrawable::~OverlayDrawable() { DrawRegistry::Remove(*this); }
void OverlayDrawable::RegisterOverlay() { DrawRegistry::Add(*this); }
void OverlayDrawable::UnregisterOverlay() { DrawRegistry::Remove(*this); }

}  // namespace engine
