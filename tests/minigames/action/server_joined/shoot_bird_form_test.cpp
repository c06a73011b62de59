// The bird game's window takes its background's size and place at creation
// without the background's pixels: a loose picture file is only read as far
// as its header, and the game that shows it later finds the same size.
#include <gtest/gtest.h>

#include <string>

#include "action_fixture.h"
#include "media/pictures/database/picture_log.h"
#include "minigames/action/server_joined/shoot_bird_game.h"
#include "testkit/test_roots.h"

namespace minigames {
namespace {

class ShootBirdFormTest : public ActionFixture {};

TEST_F(ShootBirdFormTest, TheWindowIsTheBackgroundFilesSizeCentredAndTheFileStaysUndecoded) {
  roots_.Write("pic/shootrobot.bmp", testkit::WriteBmp(testkit::SolidBmp(640, 480, {10, 90, 160})));
  // The background is the folder's file: the archives are not searched for it.
  media::ForgetSaidPictureNames();
  const testkit::LogCapture log;
  birds::TShootBirdForm window;
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("shootrobot"), std::string::npos) << line;
  EXPECT_EQ(window.X, 80);
  EXPECT_EQ(window.Y, 60);
  EXPECT_EQ(window.W, 640);
  EXPECT_EQ(window.H, 480);
  EXPECT_LT(pictures_.FindPicName("shootrobot"), 0) << "the file's pixels wait for the game";
  birds::TSportShootBird game;
  EXPECT_EQ(game.Rect, (TRect{80, 60, 720, 540})) << "the game's background has the window's size";
  EXPECT_GE(pictures_.FindPicName("shootrobot"), 0);
}

TEST_F(ShootBirdFormTest, ALoadedBackgroundIsUsedAndABrokenFileGivesAnEmptyWindow) {
  AddPicture("shootrobot", 700, 500);
  roots_.Write("pic/shootrobot.bmp", testkit::WriteBmp(testkit::SolidBmp(640, 480, {10, 90, 160})));
  const birds::TShootBirdForm loaded;
  EXPECT_EQ((TRect{loaded.X, loaded.Y, loaded.X + loaded.W, loaded.Y + loaded.H}), (TRect{50, 50, 750, 550}));

  pictures_.FreeAll();
  roots_.Write("pic/shootrobot.bmp", std::string_view("not a picture"));
  const birds::TShootBirdForm broken;
  EXPECT_EQ(broken.W, 0);
  EXPECT_EQ(broken.H, 0);
}

}  // namespace
}  // namespace minigames
