// What one core gets from main memory, to read the fight figures against:
// the cost of a cache line that misses every cache, when each read waits for
// the one before (one chain), when many independent reads overlap (16
// chains), and when lines are walked in order, where the hardware fetches
// ahead. A frame that misses N lines per unit costs at least N times the
// overlapped figure per unit; laid out in order, N times the streamed one.
//   memory pattern=P ns_per_line=X      (P: one_chain, 16_chains, streamed)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kBufferBytes = std::size_t{256} << 20;  // far past any cache
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kReads = 4'000'000;

struct BufferRelease {
  void operator()(std::byte* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<std::byte, BufferRelease>;

// On huge pages where the system allows, as the object memory asks for them.
Buffer MakeBuffer() {
  Buffer buffer(static_cast<std::byte*>(std::aligned_alloc(kHugePage, kBufferBytes)));
#if defined(__linux__)
  if (buffer) ::madvise(buffer.get(), kBufferBytes, MADV_HUGEPAGE);
#endif
  return buffer;
}

// Each line holds the address of the next one in a random cycle over all lines.
void LinkRandomCycle(std::byte* buffer, std::vector<std::size_t>& order) {
  const std::size_t lines = kBufferBytes / kLine;
  order.resize(lines);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::shuffle(order.begin(), order.end(), std::mt19937_64{1});
  for (std::size_t i = 0; i < lines; ++i) {
    *reinterpret_cast<std::byte**>(buffer + order[i] * kLine) = buffer + order[(i + 1) % lines] * kLine;
  }
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Follows `chains` cursors spread over the cycle, one read of each in turn.
double ChasedNanosecondsPerLine(std::byte* buffer, const std::vector<std::size_t>& order, int chains) {
  std::vector<std::byte*> cursors;
  for (int c = 0; c < chains; ++c) cursors.push_back(buffer + order[order.size() / chains * c] * kLine);
  const std::size_t rounds = kReads / static_cast<std::size_t>(chains);
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t r = 0; r < rounds; ++r) {
    for (std::byte*& cursor : cursors) cursor = *reinterpret_cast<std::byte* volatile*>(cursor);
  }
  const double seconds = Seconds(start);
  std::uintptr_t sink = 0;
  for (std::byte* cursor : cursors) sink ^= reinterpret_cast<std::uintptr_t>(cursor);
  if (sink == 1) std::puts("");  // keeps the reads
  return seconds * 1e9 / static_cast<double>(rounds * cursors.size());
}

double StreamedNanosecondsPerLine(const std::byte* buffer) {
  const auto start = std::chrono::steady_clock::now();
  std::uint64_t sum = 0;
  for (std::size_t offset = 0; offset < kBufferBytes; offset += kLine) {
    sum += static_cast<std::uint64_t>(*reinterpret_cast<const volatile std::byte*>(buffer + offset));
  }
  const double seconds = Seconds(start);
  if (sum == 1) std::puts("");
  return seconds * 1e9 / static_cast<double>(kBufferBytes / kLine);
}

}  // namespace

int main() {
  Buffer buffer = MakeBuffer();
  if (!buffer) {
    std::fprintf(stderr, "memory: could not reserve %zu MB\n", kBufferBytes >> 20);
    return 1;
  }
  std::vector<std::size_t> order;
  LinkRandomCycle(buffer.get(), order);
  std::printf("memory pattern=one_chain ns_per_line=%.1f\n", ChasedNanosecondsPerLine(buffer.get(), order, 1));
  std::printf("memory pattern=16_chains ns_per_line=%.1f\n", ChasedNanosecondsPerLine(buffer.get(), order, 16));
  std::printf("memory pattern=streamed ns_per_line=%.1f\n", StreamedNanosecondsPerLine(buffer.get()));
  return 0;
}
