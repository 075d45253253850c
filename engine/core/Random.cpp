/*
 * Forwards each static call to one file-local RandomStream, so all callers share a single sequence
 * and an extra draw in one place changes what the others get next.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// Until Seed or SetState is called, it runs from RandomStream's default state.
RandomStream g_stream;

}  // namespace

void Random::Seed(std::uint64_t seed) { g_stream.Seed(seed); }
std::uint32_t Random::NextU32() { return g_stream.NextU32(); }
int Random::Range(int minInclusive, int maxExclusive) { return g_stream.Range(minInclusive, maxExclusive); }
float Random::Value() { return g_stream.Value(); }
float Random::Range(float minInclusive, float maxInclusive) { return g_stream.Range(minInclusive, maxInclusive); }
Vec2 Random::InsideUnitCircle() { return g_stream.InsideUnitCircle(); }
Random::State Random::GetState() { return g_stream.GetState(); }
void Random::SetState(const State& state) { g_stream.SetState(state); }

}  // namespace engine
