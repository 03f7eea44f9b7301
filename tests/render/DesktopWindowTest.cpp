// The window's desktop manners that can be checked without a display: the kept picture shape,
// F12 screenshots and the F3 frame-rate switch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Window.h"
#include "render/RenderSupport.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(DesktopWindow, ThePictureKeepsItsShapeCentredWithBars) {
  struct Case {
    int areaW, areaH, shapeW, shapeH;
    PixelRect expected;
  } cases[] = {
      {576, 768, 576, 768, {0, 0, 576, 768}},       // the opening size
      {1152, 1536, 576, 768, {0, 0, 1152, 1536}},   // scaled up, no bars
      {1920, 1080, 576, 768, {555, 0, 810, 1080}},  // a wide screen: bars left and right
      {600, 1200, 576, 768, {0, 200, 600, 800}},    // a tall window: bars above and below
      {577, 768, 576, 768, {0, 0, 576, 768}},       // one spare column rounds into the left bar
      {1, 1, 576, 768, {0, 0, 1, 1}},               // never an empty picture
      {0, 0, 576, 768, {0, 0, 0, 0}},               // a minimised window has no area at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitPicture(c.areaW, c.areaH, c.shapeW, c.shapeH), c.expected)
        << c.areaW << "x" << c.areaH << " for " << c.shapeW << "x" << c.shapeH;
}

TEST(DesktopWindow, F12SavesTimestampedScreenshotsAndF3TogglesTheFrameRate) {
  render_test::TestScene ts(RenderMode::Offscreen, 48, 64);
  REQUIRE_GPU(ts);
  fs::path folder =
      fs::temp_directory_path() / ("quorvane-test-shots-" + std::to_string(::getpid())) / "Quorvane";
  fs::remove_all(folder.parent_path());
  ts.render->setUserScreenshotFolder(folder.string());
  files::setApplicationName("quorvane");  // screenshots carry the program's name
  debuggui::setFrameRateShown(false);
  int f = ts.nextFrame();
  ts.input->tapKey(f, KeyCode::F12).tapKey(f + 2, KeyCode::F12).tapKey(f + 4, KeyCode::F3);
  LogCapture log;
  ts.step(6);
  // Two in the same second get distinct names; the folder is made on the way.
  std::vector<fs::path> shots;
  for (auto& e : fs::directory_iterator(folder)) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 2u);
  for (const fs::path& p : shots) {
    EXPECT_EQ(p.filename().string().rfind("quorvane-20", 0), 0u) << p;
    EXPECT_EQ(p.extension(), ".png");
    EXPECT_TRUE(log.contains("Screenshot saved to " + p.string())) << p;
    auto img = image::loadFile(p.string());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 48);
    EXPECT_EQ(img->height, 64);
  }
  EXPECT_TRUE(debuggui::frameRateShown());
  ts.input->tapKey(ts.nextFrame(), KeyCode::F3);
  ts.step(2);
  EXPECT_FALSE(debuggui::frameRateShown());
  fs::remove_all(folder.parent_path());
}
