// Whole-fight step cost: two armies of the roster's fighting kinds meet in the
// arena, which widens with the army so the density stays the same. Armies
// arrive over two seconds; frames are timed from then on.
//   fight units=N ms_per_frame=X p99_ms=Y us_per_unit=Z      (stdout, N counts both sides)
//   fight units=N heap_allocations_per_frame=A pooled_objects_per_frame=P alive=[a,b]   (stderr)
// `bench_fight 5000 --frames 10` times ten frames of one size: under
// `valgrind --tool=callgrind --toggle-collect='*StepMeasuredFrames*'` the
// instruction count of exactly those frames, whatever the machine's load.
// The steady-state heap check: A counts calls of the global operator new and
// blocks the object pool took from the system; P counts objects the pool
// handed out again from memory it already held (no heap call).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/core/DataDirectory.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectMemory.h"
#include "game/content/ArenaFight.h"

namespace {

std::atomic<long> g_allocations{0};

// Heap allocations so far: the global operator new's and the object pool's new blocks.
long HeapAllocationsSoFar() {
  return g_allocations.load() +
         static_cast<long>(engine::ObjectMemory::ReservedBytes() / engine::ObjectMemory::kBlockBytes);
}

constexpr float kArrivalSeconds = 2.f;
constexpr int kSettleFrames = 30;     // after the arrival: pools grown, paths planned
constexpr int kMeasuredFrames = 360;  // six seconds: the approach and the clash
int g_measuredFrames = kMeasuredFrames;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// Out of line and named, so a profiler can count these frames alone.
__attribute__((noinline)) void StepMeasuredFrames(game::ArenaFight& fight, int frames) {
  for (int i = 0; i < frames && fight.StepFrame(); ++i) {
  }
}

void RunSize(int perSide) {
  engine::Engine engine;
  game::ArenaFight::Options options;
  options.seed = 1;
  options.perSide = perSide;
  options.arrivalSeconds = kArrivalSeconds;
  options.maxSeconds = 600.f;
  game::ArenaFight fight(engine, options);
  if (!fight.Setup()) {
    std::fprintf(stderr, "fight: arena setup failed for %d per side\n", perSide);
    return;
  }
  const int warmup = static_cast<int>(kArrivalSeconds / game::ArenaFight::FrameSeconds) + kSettleFrames;
  for (int i = 0; i < warmup && fight.StepFrame(); ++i) {
  }
  const std::size_t first = fight.FrameTimes().size();
  const long allocationsBefore = HeapAllocationsSoFar();
  const auto pooledBefore = engine::ObjectMemory::PooledAllocationCount();
  StepMeasuredFrames(fight, g_measuredFrames);
  const long allocations = HeapAllocationsSoFar() - allocationsBefore;
  const auto pooled = engine::ObjectMemory::PooledAllocationCount() - pooledBefore;
  const std::vector<double> measured(fight.FrameTimes().begin() + static_cast<std::ptrdiff_t>(first),
                                     fight.FrameTimes().end());
  double total = 0.0;
  for (double ms : measured) total += ms;
  const double frames = static_cast<double>(std::max<std::size_t>(measured.size(), 1));
  const double mean = total / frames;
  const int units = 2 * perSide;
  std::printf("fight units=%d ms_per_frame=%.3f p99_ms=%.3f us_per_unit=%.3f\n", units, mean,
              Percentile(measured, 0.99), mean * 1000.0 / units);
  std::fflush(stdout);
  std::fprintf(
      stderr, "fight units=%d heap_allocations_per_frame=%.1f pooled_objects_per_frame=%.1f alive=[%d,%d] frames=%zu\n",
      units, static_cast<double>(allocations) / frames, static_cast<double>(pooled) / frames, fight.Alive(0),
      fight.Alive(1), measured.size());
}

}  // namespace

// Counts every heap allocation of the process; the bench reads the count
// around the measured frames.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Each size runs in a process of its own: the object memory keeps what a
// finished fight freed, and a later fight's units built from those holes
// would lie scattered, so its figure would depend on what ran before it.
int RunInChild(const char* self, int perSide) {
  std::fflush(stdout);
  std::fflush(stderr);
  const std::string size = std::to_string(perSide);
  char* const childArgv[] = {const_cast<char*>(self), const_cast<char*>(size.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, childArgv, environ) != 0) {
    std::fprintf(stderr, "fight: could not start a run for %d per side\n", perSide);
    return 1;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}

}  // namespace

// Sizes per side may be given (bench_fight 5000) to profile one of them,
// and the measured frames' count (--frames N).
int main(int argc, char** argv) {
  if (argc == 1) {
    int status = 0;
    for (int perSide : {250, 1000, 5000}) status |= RunInChild(argv[0], perSide);
    return status;
  }
  std::vector<int> perSideSizes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      g_measuredFrames = std::atoi(argv[++i]);
      if (g_measuredFrames <= 0) {
        std::fprintf(stderr, "fight: --frames wants a positive count, not '%s'\n", argv[i]);
        return 2;
      }
      continue;
    }
    const int size = std::atoi(arg.c_str());
    if (size <= 0) {
      std::fprintf(stderr, "fight: not a size per side: '%s' (sizes, then --frames N)\n", arg.c_str());
      return 2;
    }
    perSideSizes.push_back(size);
  }
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("stickcrowns-bench-fight-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  engine::DataDirectory::Override(scratch);
  for (int perSide : perSideSizes) RunSize(perSide);
  engine::DataDirectory::ClearOverride();
  std::filesystem::remove_all(scratch);
  return 0;
}
