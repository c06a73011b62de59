// The bag and equipment slot widget on the headless surface: the cut-out of
// large pictures, the highlight behind marked items, and the presses it
// refuses; TComImage never starts a drag.
#include "items/slots/equip_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "item_widgets_fixture.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "platform/devices/input.h"
#include "seams/widgets.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "widgets/windows/form.h"

namespace items {
namespace {

using testkit::Rgb565;

// The three colours differ from one another and from 0, the value that leaves a picture pixel
// transparent, so one pixel read tells whether icon, highlight or background is on top.
constexpr uint16_t kIcon = Rgb565(3, 40, 20), kHigh = Rgb565(30, 50, 2), kBack = Rgb565(2, 2, 2);
constexpr uint16_t kSmall = 301, kEquipImageTall = 302;  // 1 x 1; 2 x 3

// 32 x 32, its first four columns transparent so that the highlight under it shows.
testkit::SyntheticPicture Icon() {
  testkit::SyntheticPicture p{32, 32, {}};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) p.Pixels.push_back(x < 4 ? 0 : kIcon);
  return p;
}

// Takes the notices in place of a real window. Text and milliseconds are joined into one string,
// so a single comparison checks both, as in a notice ending in " 1200".
struct Place final {
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back(big5 + " " + std::to_string(ms)); }
  std::vector<std::string> Shown;
};

class EquipImageTest : public ItemWidgetsFixture {
 protected:
  // The pictures have to be in the database before LoadGridPictures runs, because it looks the
  // outlines up once and a picture added later is not found until it runs again.
  void SetUp() override {
    LoadItems({ItemRow(kSmall, 7001), ItemRow(kEquipImageTall, 7002, 2, 3, 2)});
    h.AddPicture("7001", Icon());
    h.AddSolid("7002", 80, 110, kIcon);
    h.AddSolid("1x1Grid_2", 32, 32, kHigh);
    h.Background = kBack;
    LoadGridPictures();
    slot = new TNB_EquipImage;
    // The slot covers x and y from 10 to 41. Screen pixel (11, 11) is therefore icon column 1,
    // which is transparent, and (20, 20) is column 10, which is opaque.
    slot->SetPicture("7001", 10, 10, 32, 32, 0, 0, 0, 32, 32);
    slot->ItemId = kSmall;
    slot->SlotKind = 1;
    h.UI.Register(slot);
    SetDragItem(&drag);
  }
  // The drag item is a member of this fixture, so the global pointer to it is cleared here, while
  // the member still exists.
  void TearDown() override {
    SetDragItem(nullptr);
    ItemWidgetsFixture::TearDown();
  }
  TNB_EquipImage* slot = nullptr;
  TQo_DragItem drag{&h.Device};
  // Declared before noticeScope, so it is built first and destroyed last, and the scope never
  // outlives the object it was given.
  Place place;
  testkit::NoticeBoxes noticeScope{place};
  // The local player in scene 1.
  testkit::LocalPlayerMaker local;
  // A reference into the local player, so assigning to it moves the player to another scene. It
  // must stay below local, from which it is initialised.
  uint16_t& scene = local.Player().SceneNo = 1;
};

TEST_F(EquipImageTest, TheSourceRectangleShowsTheMiddleOfALargePicture) {
  struct Case {
    const char* name;
    const char* widgetName;
    uint8_t kind;
    int32_t w, h, picW, picH;
    TSourceRect expected;
  };
  // The view is centred on the picture: for 2 x 3 cells, 39 - 66 / 2 = 6 and 54 - 100 / 2 = 4. The
  // 167 view keeps the same centre, 39 - 83 = -44 and 54 - 83 = -29, and so may start below 0. The
  // ordinary view may not: a 20 x 20 picture in 66 x 66 would start at a negative offset and is
  // held at 0.
  const Case cases[] = {
      {"2x3 of 80x110: centre (39, 54), 66 x 100", "", 1, 2, 3, 80, 110, {6, 4, 66, 100}},
      {"1x1 in a vehicle case keeps its cell", "", 16, 1, 1, 80, 110, {0, 0, 32, 32}},
      {"a large item in a vehicle case gets the 167 view", "", 16, 2, 3, 80, 110, {6 - 50, 4 - 33, 167, 167}},
      {"a picture smaller than the cells starts at 0", "", 1, 2, 2, 20, 20, {0, 0, 66, 66}},
      {"the partner training slot keeps its cell", "", 34, 2, 3, 80, 110, {0, 0, 32, 32}},
      {"the express slot", "Express", 1, 2, 3, 80, 110, {0, 0, 64, 31}},
  };
  for (const Case& c : cases) {
    slot->Name = c.widgetName;
    slot->SlotKind = c.kind;
    EXPECT_EQ(slot->SourceFor(c.w, c.h, c.picW, c.picH), c.expected) << c.name;
  }
  // The last case left the slot named "Express", which would select the 64 x 31 view. From here
  // the rectangle comes from painting, with the cell size taken from the item's row instead of
  // from arguments.
  slot->Name = "EquipItemImage";
  slot->SlotKind = 1;
  slot->ItemId = kEquipImageTall;
  slot->PicIndex = h.Pictures().GetPicIndex("7002");
  h.Frame();
  EXPECT_EQ((TSourceRect{slot->SrcX, slot->SrcY, slot->SrcW, slot->SrcH}), (TSourceRect{6, 4, 66, 100}));
}

TEST_F(EquipImageTest, MarksThatHoldTheItemDrawTheHighlightUnderTheIcon) {
  struct Case {
    const char* name;
    void (*mark)(TNB_EquipImage&);
    bool highlight;
  };
  const Case cases[] = {
      {"no mark", [](TNB_EquipImage&) {}, false},
      {"forage mark alone", [](TNB_EquipImage& s) { s.ForageMark = 1; }, false},
      {"vehicle mark alone", [](TNB_EquipImage& s) { s.VehicleMark = 2; }, false},
      {"bank busy and the item flag", [](TNB_EquipImage& s) { s.BusyState = 5, s.ItemFlagMark = 1; }, true},
      {"utensil", [](TNB_EquipImage& s) { s.UtensilMark = 1; }, true},
      {"utensil stall", [](TNB_EquipImage& s) { s.UtensilStallMark = 1; }, true},
      {"express selection", [](TNB_EquipImage& s) { s.SelectMark = 2; }, true},
  };
  for (const Case& c : cases) {
    // Without this a mark from an earlier row would keep the highlight on, and the later rows
    // would pass even if their own marks did nothing.
    slot->ClearMarks();
    c.mark(*slot);
    h.Frame();
    EXPECT_EQ(h.Main.At(11, 11), c.highlight ? kHigh : kBack) << c.name;
    EXPECT_EQ(h.Main.At(20, 20), kIcon) << c.name;
  }
  // The selection mark of the last case is still set and BusyState is added to it, so only the
  // missing item can account for the bare background.
  slot->ItemId = 0;
  slot->BusyState = 3;
  h.Frame();
  EXPECT_EQ(h.Main.At(11, 11), kBack);
  EXPECT_EQ(h.Main.At(20, 20), kBack);  // an empty slot draws nothing at all
}

// The outlines answer only for the database they were found in: cleared, or
// another database, and there are none until the window loading finds them.
TEST_F(EquipImageTest, TheOutlinesBelongToTheDatabaseTheyWereFoundIn) {
  const int32_t found = h.Pictures().GetPicIndex("1x1Grid_2");
  // A missing picture gives -1, the same value At returns for no outline, so the next comparison
  // would prove nothing without this check.
  ASSERT_NE(found, -1);
  EXPECT_EQ(GridPictures().At(&h.Pictures(), 2, 1, 1), found);
  EXPECT_EQ(GridPictures().At(nullptr, 2, 1, 1), -1);
  testkit::TempRoots other;
  const media::TQo_CachePicDB another(other.Files());
  EXPECT_EQ(GridPictures().At(&another, 2, 1, 1), -1);
  // The database object stays at the same address and gets a picture of the same name again, so
  // comparing addresses or names alone would wrongly accept the old outline.
  h.Pictures().FreeAll();
  h.AddSolid("1x1Grid_2", 32, 32, kHigh);
  EXPECT_EQ(GridPictures().At(&h.Pictures(), 2, 1, 1), -1);
  LoadGridPictures();
  EXPECT_EQ(GridPictures().At(&h.Pictures(), 2, 1, 1), h.Pictures().GetPicIndex("1x1Grid_2"));
}

TEST_F(EquipImageTest, PressesInTheClosedSceneOnlyShowTheNotice) {
  std::vector<int32_t> doubleClicks;
  slot->OnDblClickTag = [&](int32_t tag) { doubleClicks.push_back(tag); };
  scene = 10701;
  // The slot under the pointer is found during a frame, so a press needs the move and a frame
  // before it.
  h.Move(20, 20);
  h.Frame();
  h.Press(20, 20);
  EXPECT_FALSE(drag.Dragging);
  // Starting a drag takes the picture out of the slot, so an unchanged index shows that nothing
  // was picked up.
  EXPECT_EQ(slot->PicIndex, h.Pictures().GetPicIndex("7001"));
  slot->DblClick();
  EXPECT_TRUE(doubleClicks.empty());
  const std::string notice = base::Big5Text("在此地本功能暫時無法使用") + " 1200";
  // One notice comes from the press and one from the double click, which also never reached
  // OnDblClickTag.
  EXPECT_EQ(place.Shown, (std::vector<std::string>{notice, notice}));
  scene = 1;
  slot->DblClick();
  EXPECT_EQ(doubleClicks.size(), 1u);
  h.Press(20, 20);
  EXPECT_TRUE(drag.Dragging);
}

TEST_F(EquipImageTest, TheComImageAndTheStallWindowsNeverStartADrag) {
  auto* com = new TComImage;
  com->SetPicture("7001", 60, 10, 32, 32, 0, 0, 0, 32, 32);
  com->ItemId = kSmall;
  h.UI.Register(com);
  h.Move(70, 20);
  h.Frame();
  h.Press(70, 20);
  EXPECT_FALSE(drag.Dragging);
  EXPECT_NE(com->PicIndex, -1);

  // A plain form that carries the Name of a stall window. Its slot lies at 100 + 10, 60 + 10 on
  // the screen, so the press at (120, 80) lands inside it.
  auto* stall = new widgets::TQo_FixedForm;
  stall->Name = "TVX_PetStallForm";
  stall->SetPicture("", 100, 60, 60, 60, 0, 0, 0, 60, 60);
  auto* inStall = new TNB_EquipImage(stall);
  inStall->SetPicture("7001", 10, 10, 32, 32, 0, 0, 0, 32, 32);
  inStall->ItemId = kSmall;
  h.UI.Register(stall);
  h.Move(120, 80);
  h.Frame();
  h.Press(120, 80);
  EXPECT_FALSE(drag.Dragging);
  // Unlike the closed scene, these refusals are silent.
  EXPECT_TRUE(place.Shown.empty());
}

}  // namespace
}  // namespace items
