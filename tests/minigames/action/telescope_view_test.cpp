// The telescope: the view picture's name from the start's numbers, the grid
// looked up by it, the cover over the pointer, the frame handed to the still
// buffer, a view with nothing to show, and the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "minigames/action/telescope_view.h"
#include "testkit/bytes.h"
#include "testkit/jpeg_writer.h"

namespace minigames::telescope {
namespace {

using testkit::Bytes;

// The still buffer's copy as the main form is asked for it.
struct StillShell final : seams::MainForm {
  // Keeps a reference, so the buffer has to outlive this object.
  explicit StillShell(std::vector<uint16_t>& buffer) : buffer_(buffer) {}
  // The pitch is in bytes: 800 pixels of 2 bytes each make 1600.
  media::TDrawTarget MainSurface() override { return {buffer_.data(), 800, 600, 1600, {}}; }
  // Copies no pixels and only notes the arguments, which the test reads back after the frame.
  void BlitToStillBuf(const uint16_t* buffer, int32_t pitch, int32_t width, int32_t height, const TRect& source,
                      int32_t x, int32_t y) override {
    Copies.push_back({buffer == buffer_.data(), pitch, width, height, source, {x, y}});
  }
  struct Copy {
    // True only if the pointer handed over is the very buffer that MainSurface gave out.
    bool BackBuffer;
    int32_t Pitch, Width, Height;
    TRect Source;
    TPoint At;
  };
  std::vector<Copy> Copies;

 private:
  std::vector<uint16_t>& buffer_;
};

class TelescopeTest : public ActionFixture {
 protected:
  TelescopeTest() { Register(manager_); }
  // Ends the view before it first, so a test may start several in turn. The game itself is
  // registered once, in the constructor.
  void Start(uint16_t picture, uint16_t viewType) {
    manager_.EndGame();
    StartGame(net::MiniGameStart{kGameId, picture, viewType, 0}.Encode());
  }
  THJ_Telescope& View() { return *dynamic_cast<THJ_Telescope*>(manager_.Game(kGameId)); }
  // One flat blue, so that any pixel of the view differs both from 0 and from the dark grey of the
  // cover. Add the grid before Start if the view is to find it.
  void AddGrid(const std::string& name) {
    const testkit::Rgb blue{{40, 80, 200}};
    pictures_.AddJpgGridFromStream(testkit::WriteJpeg(testkit::FlatBlocks(60, 45, 16, std::span(&blue, 1))), name);
  }
};

TEST_F(TelescopeTest, TheViewsNameComesFromTheStartsTwoNumbers) {
  struct Case {
    uint16_t Picture;
    int32_t ViewType;
    const char* Name;
  };
  // Types 0 and 1 share a prefix, type 3 is the bare number and type 4 ignores the number. The
  // last case is the largest 16-bit value, which must not turn negative.
  for (const Case& c : {Case{10044, 0, "bgp10044"}, Case{7, 1, "bgp7"}, Case{12, 2, "JRole12"}, Case{105, 3, "105"},
                        Case{105, 4, "ScopeSky"}, Case{65535, 3, "65535"}})
    EXPECT_EQ(ViewPictureName(c.Picture, c.ViewType), c.Name) << c.Picture << " " << c.ViewType;
}

TEST_F(TelescopeTest, ViewTypeThreeWithPicture105LooksUpThatGrid) {
  AddGrid("105");
  Start(105, 3);
  EXPECT_EQ(View().ViewPicture, pictures_.IndexOfJpg("105"));
  // An unknown name gives -1, so without this check two failed lookups would pass as equal.
  EXPECT_GE(View().ViewPicture, 0);
  EXPECT_FALSE(start_.Visible) << "the start window hides at once";
}

TEST_F(TelescopeTest, TheCoverFollowsThePointerAndTheFrameGoesToTheStillBuffer) {
  AddGrid("bgp10044");
  AddPicture("ScopeCover", 1100, 1000, {10, 10, 10});
  Start(10044, 0);
  StillShell still(buffer_);
  // The shell stands in as the main form only while this scope lives. It is declared after the
  // shell and so ends before it.
  base::ScopedService<seams::MainForm> scope(still);
  mouse_.X = 300;
  mouse_.Y = 200;
  Frame();
  // The cover spans (300 - 1060, 200 - 990) to (340, 210).
  EXPECT_EQ(Pixel(330, 205), testkit::Pack565({10, 10, 10}));
  EXPECT_NE(Pixel(350, 220), testkit::Pack565({10, 10, 10})) << "the view beyond the cover";
  // Being unlike the cover is not enough, as an unpainted pixel would be too; this one shows that
  // the view was drawn.
  EXPECT_NE(Pixel(350, 220), 0);
  ASSERT_EQ(still.Copies.size(), 1u);
  const StillShell::Copy& copy = still.Copies[0];
  EXPECT_TRUE(copy.BackBuffer);
  EXPECT_EQ(copy.Pitch, 1600);
  EXPECT_EQ(copy.Source, (TRect{0, 0, 800, 600}));
  EXPECT_EQ(copy.At, (TPoint{0, 0}));
}

TEST_F(TelescopeTest, AMissingPictureDrawsNothingAndTheExitStillWorks) {
  // Neither the view's picture nor the cover has been added, so both lookups give -1 and the frame
  // has to cope with that.
  Start(999, 0);
  EXPECT_EQ(View().ViewPicture, -1);
  EXPECT_EQ(View().Cover, -1);
  mouse_.X = 400;
  mouse_.Y = 300;
  Frame();
  EXPECT_EQ(Pixel(400, 300), 0);
  EXPECT_TRUE(explain_.Visible) << "the exit button shows";
  Taken();
  explain_.ExitClicked();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  // The exit only makes the view inactive. The manager still holds it until EndGame, which is why
  // View can be called here.
  EXPECT_EQ(View().Active, 0);
  EXPECT_FALSE(explain_.Visible);
  // A frame of the active view showed the button, so one more frame is needed to prove that the
  // inactive view does not bring it back.
  Frame();
  EXPECT_FALSE(explain_.Visible) << "an inactive view draws nothing, the button neither";
  manager_.EndGame();
  EXPECT_EQ(manager_.Game(kGameId), nullptr);
}

}  // namespace
}  // namespace minigames::telescope
