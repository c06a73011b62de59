/*
 * Writes skin folders and a skin list under a temporary root, then drives the skin form through
 * loading, start-up and preview. A pixel of the Btn picture shows which folder's files are loaded,
 * and the UI colour shows which list record was applied. The last test hands list text straight to
 * the parser.
 */
#include "widgets/windows/skin_select_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "testkit/bmp_writer.h"
#include "testkit/skin_list_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"
#include "widgets/windows/skin_list.h"

namespace widgets {
namespace {

// A green of 128 keeps its top six bits: 128 >> 2 = 32, and 32 << 5 is 0x0400.
constexpr uint16_t kRed565 = 0xF800, kBlue565 = 0x001F, kGreen565 = 0x0400;

class SkinSelectTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    pictures.SetDXDraw(h.Main.Target());
    SetPictureDatabase(&pictures);
    WriteSkin("white", {255, 0, 0});
    WriteSkin("default", {0, 0, 255});
  }
  // The harness's database goes back in force before the fixture is taken down, as pictures dies
  // with this object.
  void TearDown() override {
    SetPictureDatabase(&h.Pictures());
    WidgetFixture::TearDown();
  }
  void WriteSkin(const std::string& Folder, testkit::BmpColor Colour) {
    roots.Write("menu\\skins\\" + Folder + "\\Btn.bmp", testkit::WriteBmp(testkit::SolidBmp(4, 4, Colour)));
  }
  void WriteList(const std::string& Text) { roots.Write("menu\\skins\\Skins.Flst", Text); }
  TQo_SkinSelectForm* MakeForm() {
    auto* form = new TQo_SkinSelectForm();
    h.UI.Register(form);
    return form;
  }
  uint16_t ButtonPixel() { return pictures.GetPixel(pictures.GetPicIndex("Btn"), 1, 1); }

  // Declared ahead of pictures, which is built from roots.Files() and destroyed first.
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
};

// Only White and Default name folders that SetUp writes; 70000 is past 16 bits and ends up as
// 70000 - 65536 = 4464.
const std::string kTwoSkins = testkit::WriteSkinList({{"White", 2113, "menu\\skins\\white\\"},
                                                      {"Gone", 5, "menu\\skins\\gone\\"},
                                                      {"Outside", 6, "..\\skins\\white\\"},
                                                      {"Default", 70000, "menu\\skins\\default\\"}});

TEST_F(SkinSelectTest, RecordsWithoutAFolderDropOutInOrder) {
  WriteList(kTwoSkins);
  TQo_SkinSelectForm* form = MakeForm();
  form->LoadList(roots.Files(), "menu\\skins\\Skins.Flst");
  EXPECT_EQ(form->List->Items, (std::vector<std::string>{"White", "Default"}));
  EXPECT_EQ(form->Folders, (std::vector<std::string>{"menu\\skins\\white\\", "menu\\skins\\default\\"}));
  EXPECT_EQ(form->Colors, (std::vector<uint16_t>{2113, 70000 & 0xFFFF}));
}

TEST_F(SkinSelectTest, StartUpAppliesTheNamedSkinAndPreviewSwapsOnlyAnotherOne) {
  WriteList(kTwoSkins);
  TQo_SkinSelectForm* form = MakeForm();
  form->SetUp(roots.Files(), "menu\\skins\\Skins.Flst", "menu\\Skins\\WHITE\\");
  EXPECT_EQ(form->Current, 0);
  EXPECT_EQ(ButtonPixel(), kRed565);
  EXPECT_EQ(h.UI.Color, 2113u);
  EXPECT_EQ(form->W, 218);

  // The skin in force again: the colour only, the pictures stay as loaded.
  WriteSkin("white", {0, 128, 0});
  // White's file is green by now and the UI colour is 1, so 2113 with a red button means the
  // colour was applied without a reload.
  h.UI.SetColorAll(1);
  form->Preview(0);
  EXPECT_EQ(h.UI.Color, 2113u);
  EXPECT_EQ(ButtonPixel(), kRed565);

  form->Preview(1);
  EXPECT_EQ(form->Current, 1);
  EXPECT_EQ(h.UI.Color, TColor{70000 & 0xFFFF});
  EXPECT_EQ(ButtonPixel(), kBlue565);
  // White is no longer the current skin, so its files are read again and the green appears.
  form->Preview(0);
  EXPECT_EQ(ButtonPixel(), kGreen565);
}

TEST_F(SkinSelectTest, AMissingDefaultFallsBackToTheFirstAndNoSkinKeepsEverything) {
  WriteList(kTwoSkins);
  TQo_SkinSelectForm* form = MakeForm();
  form->SetUp(roots.Files(), "menu\\skins\\Skins.Flst", "menu\\skins\\black\\");
  EXPECT_EQ(ButtonPixel(), kRed565);
  EXPECT_EQ(h.UI.Color, 2113u);

  WriteList("Gone\r\n5\r\nmenu\\skins\\gone\\\r\n");
  h.UI.SetColorAll(7);
  TQo_SkinSelectForm* empty = MakeForm();
  empty->SetUp(roots.Files(), "menu\\skins\\Skins.Flst", "menu\\skins\\white\\");
  EXPECT_EQ(empty->List->Count(), 0);
  EXPECT_EQ(empty->Current, 0);
  EXPECT_EQ(h.UI.Color, 7u);
  // Current is 0 although the list is empty, so this index has no record and the colour 7 must
  // survive.
  empty->Preview(0);
  EXPECT_EQ(h.UI.Color, 7u);
}

TEST(SkinListTest, ReadsWholeRecordsAndSkipsBadColours) {
  testkit::LogCapture log;
  // A record is three lines: name, colour, folder. A's -1 wraps to 0xFFFF and C's 65536 to 0; B's
  // colour is no number and D lacks its folder line, so neither is returned.
  const std::vector<TSkinRecord> records =
      ReadSkinList("A\n-1\nmenu\\a\\\nB\nblue\nmenu\\b\\\nC\n65536\nmenu\\c\\\nD\n1\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Name, "A");
  EXPECT_EQ(records[0].Colour, 0xFFFF);
  EXPECT_EQ(records[1].Folder, "menu\\c\\");
  EXPECT_EQ(records[1].Colour, 0);
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace widgets
