// The organisation window's emblem page: strokes made with the pointer on the
// canvas, the palette, a stroke dragged off the canvas, the sample file saved
// byte for byte and the list of files it starts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "guild/army/army_form.h"
#include "guild/organ_manage.h"
#include "media/pictures/emblems/ensign.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/drawing/text_tips.h"

namespace guild {
namespace {

struct ArmyFormEmblemNotices {
  std::vector<std::string> Shown;
  void ShowText(const std::string& big5, int32_t) { Shown.push_back(big5); }
};

class EmblemPageTest : public testkit::WidgetFixture {
 protected:
  EmblemPageTest() {
    player.Player().Id = 100;
    manager.OfficerIds[1] = 100;
    h.UI.Register(form);
    form->Show();
    form->SwitchPage(3);
  }
  // The screen point in the middle of a canvas cell.
  TPoint Cell(int32_t x, int32_t y) const {
    const TPoint at = form->CellAt(x, y);
    return {at.X + 4, at.Y + 4};
  }
  void Press(TPoint p) { form->MouseDown(0, p.X, p.Y); }
  void Move(TPoint p) { form->MouseMove(0, p.X, p.Y); }
  void Release(TPoint p) { form->MouseUp(0, p.X, p.Y); }
  uint8_t At(int32_t x, int32_t y) const { return form->Editor.Canvas[static_cast<std::size_t>(x * 24 + y)]; }

  testkit::TempRoots roots;
  TNB_OrganManage manager{&roots.Files()};
  testkit::LocalPlayerMaker player;
  ArmyFormEmblemNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  TQo_ArmyForm* form = new TQo_ArmyForm;
};

TEST_F(EmblemPageTest, ThePointerDrawsOnTheCanvas) {
  EXPECT_TRUE(form->CanvasPanel->Visible);
  EXPECT_TRUE(form->UploadButton->Visible) << "the leader";
  const TPoint swatch = form->PaletteAt(5);
  Press({swatch.X + 2, swatch.Y + 2});
  EXPECT_EQ(form->Editor.CurrentColour, 5);
  form->ToolClick(1);  // the line
  Press(Cell(2, 3));
  Move(Cell(6, 3));
  Release(Cell(6, 3));
  for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(At(x, 3), x >= 2 && x <= 6 ? 5 : 15) << x;
  EXPECT_EQ(form->Editor.History.size(), 2u);
  EXPECT_EQ(media::GetEnsignPixel(form->PreviewEmblem, 2 * 24 + 3), 5) << "the preview follows";
  // A stroke dragged off the canvas paints nothing and takes no snapshot.
  Press(Cell(0, 10));
  Move(Cell(9, 10));
  Move({form->CellAt(0, 0).X - 20, form->CellAt(0, 0).Y});
  Release(Cell(9, 10));
  EXPECT_EQ(At(0, 10), 15);
  EXPECT_EQ(form->Editor.History.size(), 2u);
  // The pen paints as it moves; undo goes back a stroke.
  form->ToolClick(0);
  Press(Cell(20, 20));
  Move(Cell(20, 22));
  EXPECT_EQ(At(20, 21), 5);
  Release(Cell(20, 22));
  form->ToolClick(5);
  EXPECT_EQ(At(20, 21), 15);
  EXPECT_EQ(At(4, 3), 5);
}

TEST_F(EmblemPageTest, TheSampleIsSavedAndListed) {
  form->Editor.Canvas.fill(15);
  form->Editor.Canvas[0] = 1;
  form->Editor.Canvas[575] = 2;
  form->SaveSampleClick();
  std::vector<uint8_t> expected(288, 0xFF);
  expected[0] = 0x1F;
  expected[287] = 0xF2;
  EXPECT_EQ(roots.Files().ReadAll("user\\MySample.ens"), expected);
  EXPECT_EQ(form->Editor.EmblemNames, std::vector<std::string>{"MySample"});
  EXPECT_EQ(media::GetEnsignPixel(form->ThumbEmblems[0], 0), 1);
  // A pick from the strip: a snapshot before and after.
  form->Editor.Canvas.fill(15);
  const std::size_t before = form->Editor.History.size();
  const TPoint thumb{form->GetScreenPos().X + 56 + 3, form->GetScreenPos().Y + 68 + 3};
  Press(thumb);
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(form->Editor.History.size(), before + 2);
}

// Under the pointer a thumbnail's name is a tip whose box ends 60 px right of
// the thumbnail's left edge: it stood a width of the name further left. On a
// whole screen, which the window fits.
TEST(EmblemPageTip, AThumbnailsNameTipEndsSixtyPixelsRightOfIt) {
  testkit::WidgetHarness h{800, 600};
  testkit::TempRoots roots;
  TNB_OrganManage manager{&roots.Files()};
  testkit::LocalPlayerMaker player;
  ArmyFormEmblemNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  player.Player().Id = 100;
  manager.OfficerIds[1] = 100;
  TQo_ArmyForm* form = new TQo_ArmyForm;
  h.UI.Register(form);
  form->Show();
  form->SwitchPage(3);
  form->SaveSampleClick();
  h.Frame();
  const TPoint at = form->GetScreenPos();
  h.Move(at.X + 56 + 3, at.Y + 68 + 3);
  h.Texts.clear();
  h.Frame();
  const auto tip = std::find_if(h.Texts.begin(), h.Texts.end(), [](const auto& t) { return t.Text == "MySample"; });
  ASSERT_NE(tip, h.Texts.end());
  const TRect box = widgets::PlaceTextTip(at.X + 56 + 60, at.Y + 68, 8, 800);
  EXPECT_EQ(box.Right, at.X + 56 + 60);
  EXPECT_GE(tip->X, box.Left);
  EXPECT_LT(tip->X, box.Left + 8);
  EXPECT_TRUE(h.Faults.empty());
}

}  // namespace
}  // namespace guild
