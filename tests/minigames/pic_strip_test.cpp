// The picture strips step by calls: each frame shows Delay + 1 calls, the
// strip stops on its last frame, rewinding passes -1 before it clamps, and
// the claw strips set their delay from the frame they step onto; a strip and
// the capsule machine take the "pic" folder's picture before the archives'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "media/pictures/archives/archive_list.h"
#include "minigames/arcade/capsule_machine.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/pic_strip.h"
#include "testkit/jpeg_writer.h"
#include "testkit/picture_archive_writer.h"

namespace minigames {
namespace {

// The frame shown by each of Calls calls of DrawAndAdvance (or DrawAndRewind).
std::vector<int32_t> FramesShown(TPic& pic, int calls, bool rewind = false) {
  std::vector<int32_t> shown;
  for (int i = 0; i < calls; ++i) {
    if (rewind) {
      pic.DrawAndRewind(0, 0);
    } else {
      pic.DrawAndAdvance(0, 0, true);
    }
    shown.push_back(pic.SourceRect.Top / pic.FrameHeight);
  }
  return shown;
}

// A strip of 10-pixel frames with a picture to draw (no database: nothing
// reaches a surface, the counters still move).
TPic Strip(int32_t lastFrame, int32_t delay) {
  TPic pic;
  pic.SetStrip(20, 10, 10, lastFrame);
  pic.Delay = delay;
  pic.PicIndex = 0;
  return pic;
}

struct StripCase {
  std::string Name;
  int32_t LastFrame, Delay, StartFrame;
  bool Rewind;
  std::vector<int32_t> Shown;
};

TEST(PicStrip, FramesShownByCallsFollowTheDelay) {
  const std::vector<StripCase> cases = {
      {"delay 0 steps every call", 3, 0, 0, false, {0, 1, 2, 3, 3}},
      {"delay 1 shows each frame twice", 2, 1, 0, false, {0, 0, 1, 1, 2, 2, 2}},
      {"delay 4 shows each frame five times", 1, 4, 0, false, {0, 0, 0, 0, 0, 1, 1}},
      {"a frame set past the last draws the last", 2, 0, 7, false, {2, 2}},
      {"rewinding stays on 0 once it passed it", 2, 0, 2, true, {2, 1, 0, 0, 0}},
  };
  for (const StripCase& c : cases) {
    TPic pic = Strip(c.LastFrame, c.Delay);
    pic.Frame = c.StartFrame;
    EXPECT_EQ(FramesShown(pic, static_cast<int>(c.Shown.size()), c.Rewind), c.Shown) << c.Name;
  }
}

TEST(PicStrip, RewindLeavesMinusOneUntilTheNextCallClampsIt) {
  TPic pic = Strip(2, 0);
  pic.Frame = 1;
  pic.DrawAndRewind(0, 0);
  EXPECT_TRUE(pic.IsFirstFrame());
  pic.DrawAndRewind(0, 0);
  EXPECT_EQ(pic.Frame, -1);
  EXPECT_FALSE(pic.IsFirstFrame());
  pic.DrawAndRewind(0, 0);
  EXPECT_EQ(pic.SourceRect.Top, 0);
}

TEST(PicStrip, AStripWithoutItsPictureNeverStepsButAnswersFromItsCounters) {
  TPic pic = Strip(2, 0);
  pic.PicIndex = -1;
  pic.Frame = 2;
  FramesShown(pic, 3);
  EXPECT_EQ(pic.Frame, 2);
  EXPECT_EQ(pic.Tick, 0);
  EXPECT_TRUE(pic.IsLastFrame());
}

TEST(PicStrip, DrawAfterAdvanceKeepsTheFrameLastDrawn) {
  TPic pic = Strip(3, 0);
  FramesShown(pic, 3);
  pic.Draw(0, 0);
  EXPECT_EQ(pic.SourceRect, (TRect{0, 20, 20, 30}));
}

// Calls for which each frame is shown, frame by frame, until the last.
template <class Claw>
std::vector<int32_t> Holds(Claw& claw) {
  claw.PicIndex = 0;
  std::vector<int32_t> holds(static_cast<size_t>(claw.LastFrame + 1), 0);
  for (int i = 0; i < 200 && !(claw.IsLastFrame() && holds.back() > 0); ++i) {
    const int32_t frame = claw.Frame;
    claw.DrawAndAdvance(0, 0, false);
    ++holds[static_cast<size_t>(frame)];
  }
  return holds;
}

TEST(PicStrip, TheDroppingClawHoldsFrameZeroLongerOnlyOnItsFirstPlay) {
  TPicDroping claw;
  EXPECT_EQ(Holds(claw), (std::vector<int32_t>{11, 16, 5, 5, 1}));
  claw.Reset();
  EXPECT_EQ(Holds(claw), (std::vector<int32_t>{5, 16, 5, 5, 1}));
  EXPECT_EQ(claw.SourceRect.Right, 154);
}

TEST(PicStrip, TheCatchingClawHoldsTheClosedClaw) {
  TPicCatching claw;
  EXPECT_EQ(Holds(claw), (std::vector<int32_t>{5, 5, 19, 5, 5, 1}));
}

TEST(PicStrip, TheFixedStripsTakeTheirGeometry) {
  const TPicNormal normal;
  const TPicMoving moving;
  EXPECT_EQ(normal.Name, "CatcherBasic");
  EXPECT_TRUE(normal.IsLastFrame());
  EXPECT_EQ(normal.SourceRect, (TRect{0, 0, 154, 126}));
  EXPECT_EQ(moving.LastFrame, 4);
  EXPECT_EQ(moving.Delay, 1);
  EXPECT_EQ(moving.FrameHeight, 235);
}

// A picture in the program's "pic" folder is taken before the archives'
// picture of the same name; the archives serve when the folder has none.
class PictureFolderFirstTest : public ActionFixture {
 protected:
  // The archive's copy is 30 wide, the folder's 40.
  void Hold(const std::string& name, bool inFolder, bool inArchive) {
    if (inFolder) roots_.Write("pic/" + name + ".bmp", testkit::WriteBmp(testkit::SolidBmp(40, 20, {10, 90, 160})));
    if (!inArchive) return;
    const std::string archive = "pic\\" + name + ".Bmg";
    roots_.Write(archive, testkit::WritePictureArchive({testkit::ArchiveMember(
                              name + ".bmp", testkit::WriteBmp(testkit::SolidBmp(30, 20, {160, 90, 10})))}));
    media::RegisterArchive(pictures_.Archives, roots_.Files(), archive);
  }
};

TEST_F(PictureFolderFirstTest, TheStripsAndTheCapsuleMachineTakeTheFoldersPicture) {
  struct Case {
    const char* Name;
    bool InFolder, InArchive;
    int32_t Width;  // 0: nowhere
  };
  const Case cases[] = {
      {"both", true, true, 40}, {"folder", true, false, 40}, {"archive", false, true, 30}, {"none", false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string strip = std::string("Strip_") + c.Name;
    Hold(strip, c.InFolder, c.InArchive);
    TPic pic;
    pic.SetPicture(strip);
    EXPECT_EQ(PictureWidth(pic.PicIndex), c.Width);
    EXPECT_EQ(pic.PicIndex < 0, c.Width == 0);
  }
  // The capsule machine's handle, board and capsule, and its background grid.
  pictures_.FreeAll();
  for (const char* name : {"TrunEggItemDB", "TrunEggButton", "TrunEggA"}) Hold(name, true, true);
  const auto grey = [](int32_t w) {
    return testkit::WriteJpeg({w, 16, testkit::JpegKind::Grey, std::vector<uint8_t>(static_cast<size_t>(w) * 16, 90)});
  };
  roots_.Write("pic/TrunEggBG.jpg", grey(200));
  roots_.Write("pic\\TrunEggBG.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember("TrunEggBG.jpg", grey(30))}));
  media::RegisterArchive(pictures_.Archives, roots_.Files(), "pic\\TrunEggBG.Jmg");
  const arcade::TTrunEggGame machine;
  // The archive's 30 pixels fill one tile, the folder's 200 more.
  EXPECT_GT(pictures_.JpgGridStore.GetJpgGridWidth(machine.BackPic), media::kJpgTileSize) << "the folder's grid";
  EXPECT_EQ(PictureWidth(machine.BoardPic), 40);
  EXPECT_EQ(PictureWidth(machine.HandlePic), 40);
  EXPECT_EQ(PictureWidth(machine.CapsulePic), 40);
}

}  // namespace
}  // namespace minigames
