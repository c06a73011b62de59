// A game's picture from the program's pic folder: registered when its window
// is made, decoded at its first draw, and drawn as a picture decoded at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "media/pictures/database/picture_loading.h"
#include "minigames/action/action_common.h"
#include "minigames/action/puzzles/water_man_game.h"
#include "minigames/framework/game_drawing.h"

namespace minigames {
namespace {

// Rows and columns of their own colour, so that a row flipped or a column
// shifted shows.
testkit::BmpImage Striped(int32_t w, int32_t h) {
  // Colours are stored row by row from the top, a byte a channel. At a width of 36 the red value
  // passes 255 from x = 31 on (257 becomes 1), but multiples of 7 do not repeat within 256
  // columns, so each column keeps its own red.
  testkit::BmpImage image{w, h, {}};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      image.Pixels.push_back({uint8_t(40 + 7 * x), uint8_t(30 + 11 * y), uint8_t((x + y) % 2 ? 200 : 60)});
  return image;
}

class PicFolderPictureTest : public ActionFixture {
 protected:
  // The files are written before a test makes a window or loads a name. They cover different ways
  // of storing rows: the second is written top-down, the third with palette indexes. Stripes is
  // small because a palette holds 256 colours: its 9 x 5 pixels need at most 45, where 36 x 20
  // could need more. Its nine index bytes a row also force padding to a multiple of four.
  PicFolderPictureTest() {
    roots_.Write("pic\\WaterManBackGround2.bmp", testkit::WriteBmp(Striped(36, 20)));
    roots_.Write("pic\\WaterManBackGround.bmp", testkit::WriteBmp(Striped(36, 20), {.TopDown = true}));
    roots_.Write("pic\\Stripes.bmp", testkit::WriteBmp(Striped(9, 5), {.Layout = testkit::BmpLayout::Indexed8}));
    roots_.Write("pic\\shootrobot.bmp", testkit::WriteBmp(Striped(21, 13)));
  }
  // The screen with the picture drawn at (3, 2) on black, through the game's drawing.
  std::vector<uint16_t> DrawnAlone(int32_t picture) {
    ClearScreen();
    DrawPicture(picture, 3, 2);
    return buffer_;
  }
};

TEST_F(PicFolderPictureTest, APictureDecodedAtItsFirstDrawDrawsAsOneDecodedAtOnce) {
  // A second database over the same files and the same back buffer, so that both ways of loading
  // draw into buffer_ and can be compared word for word. The pitch is kW * 2 because a pixel takes
  // two bytes.
  media::TQo_CachePicDB eager{roots_.Files()};
  eager.SetBackBuffer(buffer_.data());
  eager.SetDXDraw({buffer_.data(), kW, kH, kW * 2, {}});
  struct Case {
    const char* name;
    // A plain function pointer, which the captureless lambda in the table converts to.
    int32_t (*load)(std::string_view);
  };
  const Case cases[] = {
      {"WaterManBackGround2", action::PictureFromPicFolder},
      {"WaterManBackGround", action::PictureFromPicFolder},
      {"Stripes", action::PictureFromPicFolder},
      {"shootrobot", [](std::string_view n) { return GamePictureOrFile(n, TPictureSearch::FolderOnly); }}};
  for (const auto& [name, load] : cases) {
    media::LoadPictureFile(eager, "pic\\", name, 0, 1);
    // This index counts in eager, while the one from load counts in pictures_. The two need not be
    // equal and must not be mixed.
    const int32_t found = eager.GetPicIndex(name);
    ASSERT_GE(found, 0) << name;
    const int32_t picture = load(name);
    ASSERT_GE(picture, 0) << name;
    EXPECT_EQ(load(name), picture) << name << " registered once";
    EXPECT_EQ(PictureWidth(picture), eager.GetPicWidth(found)) << name;
    EXPECT_EQ(PictureHeight(picture), eager.GetPicHeight(found)) << name;
    // Checked after the size queries and before the first draw: the width and height must have
    // come without the pixels being decoded.
    EXPECT_FALSE(pictures_.Pics[static_cast<size_t>(picture)].Pixels) << name << " decoded before its draw";
    const std::vector<uint16_t> lazily = DrawnAlone(picture);
    // Drawing looks an index up in the database set here, so the switch must come before found is
    // drawn. It is set back at once, because the next case works on pictures_ and eager ends with
    // this test.
    widgets::SetPictureDatabase(&eager);
    const std::vector<uint16_t> atOnce = DrawnAlone(found);
    widgets::SetPictureDatabase(&pictures_);
    EXPECT_EQ(lazily, atOnce) << name;
    // Two blank screens would also be equal, so the picture must differ from black as well.
    EXPECT_NE(lazily, std::vector<uint16_t>(buffer_.size(), 0)) << name << " drew nothing";
  }
}

TEST_F(PicFolderPictureTest, TheWaterBoardTakesItsSizeFromThePictureNotDecodedYet) {
  AddPicture("MiniGame_Exit_Btn", 6, 9, {160, 60, 50});
  waterman::TWaterManForm form;
  // 36 x 20 is the size of the file written by the fixture; no picture of that name was added in
  // memory.
  EXPECT_EQ((TPoint{form.W, form.H}), (TPoint{36, 20}));
  const int32_t board = pictures_.GetPicIndex("WaterManBackGround2");
  ASSERT_GE(board, 0);
  EXPECT_FALSE(pictures_.Pics[static_cast<size_t>(board)].Pixels);
}

}  // namespace
}  // namespace minigames
