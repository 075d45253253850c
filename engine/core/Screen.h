#pragma once

namespace engine {

// Edges of the surface that a notch, rounded corners or a home bar may cover, in pixels.
struct ScreenInsets {
  float left = 0.f;
  float top = 0.f;
  float right = 0.f;
  float bottom = 0.f;
  constexpr bool operator==(const ScreenInsets&) const = default;
};

// What the game asks of the display: the size and mode of the game's surface and
// the frame rate it aims for. The window host applies these settings and reports
// the display's own size; headless runs simply keep the values.
class Screen {
 public:
  struct Resolution {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Resolution&) const = default;
  };
  using Insets = ScreenInsets;

  // The size of the game's surface, in pixels.
  static int Width() { return s_size.width; }
  static int Height() { return s_size.height; }
  static bool FullScreen() { return s_fullScreen; }
  // The display's own resolution (what a full-screen surface would cover).
  static Resolution CurrentResolution() { return s_display; }
  // Sizes below one pixel are ignored.
  static void SetResolution(int width, int height, bool fullScreen);
  // Frames per second the host should aim for; 0 or less means as fast as it can.
  static int TargetFrameRate() { return s_targetFrameRate; }
  static void SetTargetFrameRate(int framesPerSecond) { s_targetFrameRate = framesPerSecond; }
  // Counts every change of size or mode, so a host can notice one cheaply.
  static unsigned Revision() { return s_revision; }

  // Where the interface should keep its controls clear of; the host reports
  // them (the browser reads the page's safe-area insets). Negative values read as 0.
  static Insets SafeAreaInsets() { return s_insets; }
  static void SetSafeAreaInsets(Insets insets);

  // Host side: the display the game runs on.
  static void SetDisplayResolution(int width, int height);
  // Back to the start-up values (tests).
  static void Reset();

 private:
  static constexpr Resolution kDefault{1920, 1080};
  static inline Resolution s_display = kDefault;
  static inline Resolution s_size = kDefault;
  static inline bool s_fullScreen = false;
  static inline int s_targetFrameRate = -1;
  static inline unsigned s_revision = 0;
  static inline Insets s_insets{};
};

}  // namespace engine
