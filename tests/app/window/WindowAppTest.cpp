#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/TestWorld.h"

extern char** environ;

namespace {

// Runs args[0] with the arguments (no shell) and the extra environment, its
// output going to `outputFile`; returns its exit status.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
               const std::string& outputFile) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStrings(extraEnv);
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool overridden = false;
    for (const std::string& extra : extraEnv) {
      if (entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0) overridden = true;
    }
    if (!overridden) envStrings.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In sanitizer builds the window app runs without leak checks: the display
// stack (libdbus, the X and GL driver libraries that SDL loads and unloads)
// keeps allocations for the life of the process. Memory errors still abort.
const std::string kChildSanitizer = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

// Each test that opens a window gets an X server of its own (see
// PrivateXServer): tests and CI runs sharing the machine never meet.
class WindowApp : public testing::Test {
 protected:
  // Starts the server; false (the test then stops) when Xvfb is missing or fails.
  bool StartServer() {
    const std::string xvfb = STICKCROWNS_XVFB;
    if (xvfb.empty()) return false;
    m_server = std::make_unique<testing_support::PrivateXServer>(xvfb, (dir.Path() / "xvfb.log").string());
    return m_server->Running();
  }
  std::string ServerProblem() const { return m_server ? m_server->Error() : "Xvfb is not installed"; }
  std::string Display() const { return "DISPLAY=" + m_server->Display(); }

  testing_support::TempDir dir;

 private:
  std::unique_ptr<testing_support::PrivateXServer> m_server;
};

TEST_F(WindowApp, RunsUnderXvfbAndItsScreenshotIsNotBlank) {
  if (std::string(STICKCROWNS_XVFB).empty()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(StartServer()) << ServerProblem();
  const std::string shot = (dir.Path() / "window.png").string();
  const int status = RunProgram(
      {STICKCROWNS_WINDOW_APP, "--scene", "Battle Map 1", "--screenshot", shot, "--frames", "20"},
      {Display(), "STICKCROWNS_DATA_DIR=" + (dir.Path() / "data").string(), kChildSanitizer}, (dir.Path() / "out.txt").string());
  ASSERT_EQ(status, 0) << "the window app ran and quit cleanly";
  const auto image = engine::Bitmap::LoadPng(shot);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->Width(), 1280);
  EXPECT_EQ(image->Height(), 720);
  // Not blank: many colours, and most pixels differ from the corner's.
  std::set<std::uint32_t> colours;
  int differing = 0;
  const std::uint32_t corner = image->Pixel(0, 0);
  for (int y = 0; y < image->Height(); y += 2) {
    for (int x = 0; x < image->Width(); x += 2) {
      const std::uint32_t p = image->Pixel(x, y);
      if (colours.size() < 4096) colours.insert(p);
      if (p != corner) ++differing;
    }
  }
  EXPECT_GT(colours.size(), 64u);
  EXPECT_GT(differing, image->Width() * image->Height() / 4 / 4);
}

// The arena is empty until a fight is staged; the window shows one, both armies drawn.
TEST_F(WindowApp, ArenaSceneShowsAStagedFight) {
  if (std::string(STICKCROWNS_XVFB).empty()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(StartServer()) << ServerProblem();
  const std::string shot = (dir.Path() / "arena.png").string();
  const int status = RunProgram(
      {STICKCROWNS_WINDOW_APP, "--scene", "Arena", "--screenshot", shot, "--frames", "120"},
      {Display(), "STICKCROWNS_DATA_DIR=" + (dir.Path() / "data").string(), kChildSanitizer}, (dir.Path() / "out.txt").string());
  ASSERT_EQ(status, 0);
  const auto image = engine::Bitmap::LoadPng(shot);
  ASSERT_TRUE(image.has_value());
  int red = 0, blue = 0;
  for (int y = 0; y < image->Height(); ++y) {
    for (int x = 0; x < image->Width(); ++x) {
      const std::uint32_t p = image->Pixel(x, y);
      const int r = static_cast<int>((p >> 16) & 0xff), g = static_cast<int>((p >> 8) & 0xff),
                b = static_cast<int>(p & 0xff);
      if (r > 160 && r > g + 100 && r > b + 100) ++red;  // the red army's bodies
      if (b > 220 && b > g + 90 && b > r + 150) ++blue;  // the blue army's (the sky is duller)
    }
  }
  EXPECT_GT(red, 200) << "the red army is on the field";
  EXPECT_GT(blue, 200) << "the blue army is on the field";
}

// Damaged content: the window shows what is wrong instead of the game, and the app ends in failure.
TEST_F(WindowApp, DamagedContentShowsTheErrorScreen) {
  if (std::string(STICKCROWNS_XVFB).empty()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(StartServer()) << ServerProblem();
  const std::filesystem::path assets = dir.Path() / "assets";
  std::filesystem::copy(std::getenv("STICKCROWNS_ASSETS"), assets, std::filesystem::copy_options::recursive);
  std::filesystem::remove(assets / "GameSettings" / "1761667677.csv");
  const std::string shot = (dir.Path() / "error.png").string();
  const std::string output = (dir.Path() / "out.txt").string();
  const int status = RunProgram({STICKCROWNS_WINDOW_APP, "--scene", "Battle Map 1", "--screenshot", shot,
                                 "--frames", "5"},
                                {Display(), "STICKCROWNS_DATA_DIR=" + (dir.Path() / "data").string(),
                                 "STICKCROWNS_ASSETS=" + assets.string(), kChildSanitizer},
                                output);
  EXPECT_EQ(status, 1);
  std::ifstream in(output);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("start-up refused"), std::string::npos) << text;
  const auto image = engine::Bitmap::LoadPng(shot);
  ASSERT_TRUE(image.has_value());
  // The error screen's dark backdrop fills most of it, its light text some of it; no battle map.
  int backdrop = 0, light = 0;
  for (int y = 0; y < image->Height(); ++y) {
    for (int x = 0; x < image->Width(); ++x) {
      const std::uint32_t p = image->Pixel(x, y);
      const int r = static_cast<int>((p >> 16) & 0xff), g = static_cast<int>((p >> 8) & 0xff),
                b = static_cast<int>(p & 0xff);
      if (r < 60 && g < 40 && b < 40) ++backdrop;
      if (r > 200 && g > 180) ++light;
    }
  }
  const int pixels = image->Width() * image->Height();
  EXPECT_GT(backdrop, pixels * 3 / 4);
  EXPECT_GT(light, 1000) << "the problems are written on it";
}

TEST_F(WindowApp, WithoutADisplayItSaysSoAndExitsCleanly) {
  const std::string output = (dir.Path() / "out.txt").string();
  const int status = RunProgram(
      {STICKCROWNS_WINDOW_APP},
      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "STICKCROWNS_DATA_DIR=" + (dir.Path() / "data").string()},
      output);
  EXPECT_EQ(status, 0);
  std::ifstream in(output);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Stick Crowns: first scene"), std::string::npos) << "start-up ran first:\n" << text;
  EXPECT_NE(text.find("no display available"), std::string::npos) << text;
  EXPECT_NE(text.find("stickcrowns-sim screenshot"), std::string::npos) << "and it names the headless way";
}

// A command line it cannot read ends the app before anything starts, in failure.
TEST_F(WindowApp, AMalformedCommandLineEndsItWithStatusTwo) {
  for (const char* bad : {"--scenes", "--frames=0", "stray"}) {
    const int status = RunProgram({STICKCROWNS_WINDOW_APP, bad}, {"DISPLAY=", kChildSanitizer},
                                  (dir.Path() / "out.txt").string());
    EXPECT_EQ(status, 2) << bad;
  }
}

}  // namespace
