// The game windows made at start-up whose exit picture lies only in an
// archive: each brings the picture in when it is made, so its exit button
// draws the picture, not only its hint.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "media/pictures/archives/archive_list.h"
#include "minigames/action/catching/clutch_sheep_game.h"
#include "minigames/action/puzzles/memory_game.h"
#include "testkit/picture_archive_writer.h"

namespace minigames {
namespace {

class ArchiveExitPictureTest : public ActionFixture {
 protected:
  ArchiveExitPictureTest() {
    roots_.Write("pic\\menu.Bmg",
                 testkit::WritePictureArchive({testkit::ArchiveMember(
                     "Hunting_Exit_Btn.bmp", testkit::WriteBmp(testkit::SolidBmp(57, 78, {30, 160, 90})))}));
    media::RegisterArchive(pictures_.Archives, roots_.Files(), "pic\\menu.Bmg");
  }
};

TEST_F(ArchiveExitPictureTest, TheWindowsExitButtonHasItsPicture) {
  struct Case {
    const char* Window;
    std::function<int32_t()> ExitPicture;  // made fresh, the index its exit button draws
  };
  const Case cases[] = {
      {"sheep", [] { return std::make_unique<clutchsheep::TClutchsheepForm>()->ExitButton->PicIndex; }},
      {"memory", [] { return std::make_unique<memory::TMemoryGameForm>()->ExitButton->PicIndex; }},
  };
  for (const Case& c : cases) {
    pictures_.FreeAll();
    ASSERT_LT(pictures_.GetPicIndex("Hunting_Exit_Btn"), 0);
    const int32_t drawn = c.ExitPicture();
    EXPECT_GE(drawn, 0) << c.Window;
    EXPECT_EQ(drawn, pictures_.GetPicIndex("Hunting_Exit_Btn")) << c.Window;
  }
}

}  // namespace
}  // namespace minigames
