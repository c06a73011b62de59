// The collection book and the blueprint viewer: pages of the collected NPCs
// as the player's handlers rebuild them, the chosen entry, and the
// blueprint's five layouts by the number of materials.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crafting/item_windows/blueprint_form.h"
#include "crafting/item_windows/collection_form.h"
#include "gamedb/table_files/table_format.h"
#include "net/field_codec.h"
#include "viewer_fixture.h"
#include "widgets/text/editor.h"
#include "widgets/windows/panel.h"

namespace crafting {
namespace {

using testkit::Rgb565;

// Ids and keys run side by side, so key k has the id 20000 + k. Key 11 is therefore 20011, the id
// that the single-entry message names further down.
constexpr uint32_t kFirstNpc = 20001;

// Builds one NPC table row. The name is stored as Big5, the encoding the tests use for the texts
// they expect in the form's labels.
testkit::TableRow Npc(uint32_t id, uint16_t key, uint8_t element, const char* utf8) {
  testkit::TableRow row(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, id},
                                             {gamedb::NpcOffset::Key, key},
                                             {gamedb::NpcOffset::Element, element},
                                             {gamedb::NpcOffset::Int38, 1234}});
  row.Text(gamedb::NpcOffset::Name, base::Big5Text(utf8));
  return row;
}

class CollectionTest : public test::ViewerTest {
 protected:
  CollectionTest() {
    std::vector<testkit::TableRow> npcs;
    // Eleven names are one more than a page's ten rows, so the last NPC can only show on a second
    // page.
    const char* names[] = {"一號", "二號", "三號", "四號", "五號", "六號", "七號", "八號", "九號", "十號", "十一號"};
    // The element is k mod 5 except for key 2: key 1 gets element 1, for which an icon is
    // registered below, and key 2 gets 7, for which there is none. Adding a picture for element 7
    // would break the test that expects an empty element panel.
    for (uint16_t k = 1; k <= 11; ++k) npcs.push_back(Npc(kFirstNpc + k - 1, k, k == 2 ? 7 : k % 5, names[k - 1]));
    LoadTables({}, npcs, {});
    h.AddSolid("Form_Cellection_1", 463, 367, Rgb565(6, 12, 6));
    h.AddSolid("Icon_Element_1_1", 25, 25, Rgb565(31, 0, 0));
    form_ = new TVX_CellectionForm;
    h.UI.Register(form_);
  }
  // 53/10: the keys 1..n collected, as the server sends them.
  void Collect(int32_t n) {
    // The body is pairs of a group number from 1 and a bit mask of eight keys, the lowest bit
    // being the group's first key. For n = 10 the loop writes group 1 with 255 (keys 1 to 8) and
    // group 2 with 3 (keys 9 and 10). For n = 0 it writes no pair.
    net::BodyWriter body(53, 10);
    for (int32_t g = 1; (g - 1) * 8 < n; ++g) {
      uint8_t bits = 0;
      for (int32_t j = 1; j <= 8; ++j)
        if ((g - 1) * 8 + j <= n) bits = static_cast<uint8_t>(bits | 1 << (j - 1));
      body.U8(static_cast<uint8_t>(g)).U8(bits);
    }
    const std::string bytes = body.Take();
    P().RevCollectionBook(net::BodyReader(bytes));
  }
  // Rows are counted from 1, as in RowClick, so Row(1) is the top line of the current page.
  std::string Row(int32_t i) const { return form_->RowLabels[static_cast<size_t>(i)]->Text; }

  TVX_CellectionForm* form_ = nullptr;
};

// The page count never reaches 0 here: an empty book still has page 1, and a click on one of its
// blank rows leaves the selection at 0, which stands for no entry.
TEST_F(CollectionTest, WithNothingCollectedTheBookHasOneEmptyPage) {
  form_->Show();
  h.Frame();
  EXPECT_EQ(form_->PageCount, 1);
  EXPECT_EQ(form_->CurrentPage, 1);
  for (int32_t i = 1; i <= kCollectionRows; ++i) EXPECT_TRUE(Row(i).empty());
  form_->RowClick(1);
  EXPECT_EQ(form_->SelectedEntry, 0);
}

// A full page already opens the next one: the expected counts fit entries div 10 + 1, so 0 entries
// give 1 page and 10 give 2. The labels are filled by the paint, not by the page buttons, which is
// why a frame is drawn before the rows are read again.
TEST_F(CollectionTest, TenCollectedGiveTwoPagesTheSecondEmpty) {
  Collect(10);
  EXPECT_EQ(form_->CollectionCount, 10);
  EXPECT_EQ(form_->PageCount, 2);
  form_->Show();
  h.Frame();
  EXPECT_EQ(Row(1), B("一號"));
  EXPECT_EQ(Row(10), B("十號"));
  form_->PrevPage();  // on page 1: the page stays, the rows empty
  EXPECT_EQ(form_->CurrentPage, 1);
  EXPECT_TRUE(Row(1).empty());
  h.Frame();
  EXPECT_EQ(Row(1), B("一號")) << "the next paint fills them again";
  form_->NextPage();
  EXPECT_EQ(form_->CurrentPage, 2);
  h.Frame();
  for (int32_t i = 1; i <= kCollectionRows; ++i) EXPECT_TRUE(Row(i).empty()) << i;
  form_->RowClick(1);
  EXPECT_EQ(form_->SelectedEntry, 0) << "no entry there";
  // Page 2 is the last one, so a further step forward must not move past it.
  form_->NextPage();
  EXPECT_EQ(form_->CurrentPage, 2);

  // One more (53/9 by NPC id) fills the first row of page 2.
  P().RevCollectionEntry(20011);
  // The single entry is added to the ten already collected instead of replacing them. Entry 11 is
  // the first row of page 2, which is still the current page, so it appears at the next frame
  // without turning a page.
  EXPECT_EQ(form_->CollectionCount, 11);
  h.Frame();
  EXPECT_EQ(Row(1), B("十一號"));
}

// The page numbers take their digits from the strip's rows and the
// separator from the row below its eleven.
TEST_F(CollectionTest, ThePageNumbersTakeTheSeparatorFromBelowTheElevenRows) {
  // Each 10-pixel band of the strip gets its own red value, band number + 1, so that a pixel on
  // the screen tells which band it was copied from. The bands 0 to 11 give red 1 to 12, which fits
  // the five red bits.
  testkit::SyntheticPicture strip{8, 120, {}};
  for (int32_t y = 0; y < strip.Height; ++y)
    for (int32_t x = 0; x < strip.Width; ++x) strip.Pixels.push_back(Rgb565(y / 10 + 1, 2, 3));
  h.AddPicture("Num_MainInfo", strip);  // 120 / 11 = 10 pixels a row: row 11 is 110..119
  Collect(10);
  form_->Show();
  h.Frame();
  const TPoint at = form_->GetScreenPos();
  // Undoes the colouring: the top five bits of the 16-bit pixel are the red value, less 1 for the
  // band. A red of 12 reads back as band 11. The probed columns 100, 108 and 116 are one 8-pixel
  // glyph apart.
  const auto rowAt = [&](int32_t x) { return int32_t(h.Main.At(at.X + x, at.Y + 305) >> 11) - 1; };
  EXPECT_EQ(rowAt(100), 1) << "the page";
  EXPECT_EQ(rowAt(108), 11) << "the separator";
  EXPECT_EQ(rowAt(116), 2) << "the page count";
}

// The choice is kept as an entry, not as a row of the page. The name and the element panel follow
// it at the next paint, and turning pages leaves both alone until another row is clicked.
TEST_F(CollectionTest, AChosenEntryShowsItsNameAndElementAcrossPages) {
  Collect(11);
  form_->Show();
  form_->RowClick(1);
  EXPECT_EQ(form_->SelectedEntry, 1);
  h.Frame();
  EXPECT_EQ(form_->NameBox->Text, B("一號"));
  EXPECT_EQ(form_->ElementPanel->PicIndex, h.Pictures().GetPicIndex("Icon_Element_1_1"));
  form_->NextPage();
  h.Frame();
  EXPECT_EQ(form_->NameBox->Text, B("一號")) << "the choice stays on another page";
  form_->PrevPage();
  form_->RowClick(2);  // element 7: no picture
  h.Frame();
  EXPECT_EQ(form_->NameBox->Text, B("二號"));
  // The panel showed element 1's picture before, so -1 also proves that the former icon is taken
  // away.
  EXPECT_EQ(form_->ElementPanel->PicIndex, -1);
}

// The blueprints take the ids 30401 to 30405 and their products 48101 to 48105, one for each
// number of materials.
enum : uint16_t {
  kItemViewersOre = 31001,  // 1 x 1
  kPlank = 31002,           // 2 x 1
  kPole = 31003,            // 1 x 2
  kBlock = 31004,           // 2 x 2
  kNail = 31005,            // 1 x 1
  kFirstBlueprint = 30401,
  kFirstProduct = 48101,
};

class BlueprintTest : public test::ViewerTest {
 protected:
  BlueprintTest() {
    std::vector<testkit::ItemSpec> items{
        {.Id = kItemViewersOre, .NameUtf8 = "鐵礦", .Picture = 601},
        {.Id = kPlank, .NameUtf8 = "木板", .Picture = 602, .Width = 2},
        {.Id = kPole, .NameUtf8 = "木棍", .Picture = 603, .Height = 2},
        {.Id = kBlock, .NameUtf8 = "石塊", .Picture = 604, .Width = 2, .Height = 2},
        {.Id = kNail, .NameUtf8 = "鐵釘", .Picture = 605},
    };
    std::vector<testkit::TableRow> formulas;
    // Each material is paired with its count. The plank's 0 is there for the case that shows a
    // picture without a label, and the nail's 12 for a label with two digits.
    const std::vector<std::pair<uint16_t, uint8_t>> materials{
        {kItemViewersOre, 2}, {kPlank, 0}, {kPole, 3}, {kBlock, 1}, {kNail, 12}};
    // Blueprint n needs the first n materials of the list. Blueprint 3, for instance, has the id
    // 30403, makes 48103 and takes ore, plank and pole. A sixth blueprint would need a sixth
    // material, or the range below would run past the list.
    for (uint16_t n = 1; n <= 5; ++n) {
      const uint16_t product = static_cast<uint16_t>(kFirstProduct + n - 1);
      items.push_back({.Id = static_cast<uint16_t>(kFirstBlueprint + n - 1), .NameUtf8 = "設計圖", .Type = 103});
      // The products are 2 x 2 but for two materials' 1 x 1.
      const uint8_t side = n == 2 ? 1 : 2;
      items.push_back({.Id = product, .NameUtf8 = "成品", .Picture = 700, .Width = side, .Height = side});
      formulas.push_back(testkit::Compound2Row({.Product = product,
                                                .Tool = static_cast<uint16_t>(kFirstBlueprint + n - 1),
                                                .Materials = {materials.begin(), materials.begin() + n}}));
    }
    LoadTables(items, {}, formulas);
    // The background sizes matter: the layout test expects the window to take exactly these, 316 x
    // 378 for one material, 471 x 378 for two and 619 x 405 for three to five.
    h.AddSolid("Form_blueprint_1", 619, 405, Rgb565(4, 8, 12));
    h.AddSolid("Form_blueprint_2", 471, 378, Rgb565(12, 8, 4));
    h.AddSolid("Form_blueprint_3", 316, 378, Rgb565(4, 16, 4));
    h.AddSolid("Btn_Close_3", 34, 18, Rgb565(31, 0, 0));
    h.AddSolid("Btn_Close_s_2", 13, 13, Rgb565(31, 63, 0));
    h.AddSolid("icon_blueprint101_1", 121, 22, Rgb565(0, 63, 31));
    // Item pictures go by their number as text and measure 34 pixels a cell, so the 2 x 1 plank is
    // 68 x 34.
    h.AddSolid("601", 34, 34, Rgb565(31, 32, 0));
    h.AddSolid("602", 68, 34, Rgb565(0, 32, 31));
    h.AddSolid("603", 34, 68, Rgb565(16, 0, 31));
    h.AddSolid("604", 68, 68, Rgb565(31, 0, 16));
    h.AddSolid("605", 34, 34, Rgb565(8, 63, 8));
    h.AddSolid("700", 68, 68, Rgb565(31, 63, 31));
    form_ = new TVX_blueprintForm;
    h.UI.Register(form_);
  }
  // Takes n from 1 to 5. An open window is left open and only its item changes, so successive
  // calls also test the change from one layout to another.
  void ShowBlueprint(int32_t n) {
    form_->BlueprintItem = kFirstBlueprint + n - 1;
    if (!form_->Visible) form_->Show();
    h.Frame();
    h.Frame();  // the layout of a paint shows its pictures at the next
  }
  // Where the text was drawn, relative to the window; (-1, -1) when it was not.
  TPoint DrawnAt(const std::string& big5) {
    const TPoint at = form_->GetScreenPos();
    // The first match wins, and the recorded calls pile up over the frames, so a caller has to
    // clear h.Texts before it draws a new layout.
    for (const media::TTextOutCall& c : h.Texts)
      if (c.Text == big5) return {c.X - at.X, c.Y - at.Y};
    return {-1, -1};
  }

  TVX_blueprintForm* form_ = nullptr;
};

TEST_F(BlueprintTest, AnItemIsCentredInItsBoxByItsCells) {
  struct Case {
    int32_t w, h;
    TPoint at;
  };
  // (50 - 10 w) x 34 div 20 from the box corner; an item above 5 cells starts left of it.
  const Case cases[] = {{1, 1, {68, 68}}, {2, 1, {51, 68}}, {5, 5, {0, 0}}, {0, 0, {85, 85}}, {6, 7, {-17, -34}}};
  // The box is 5 x 5 cells of 34 pixels, 170 in all. One cell leaves (170 - 34) / 2 = 68 on each
  // side, as (50 - 10) x 34 / 20 does; six cells give -10 x 34 / 20 = -17.
  for (const Case& c : cases)
    EXPECT_EQ(TVX_blueprintForm::ItemCorner({10, 20}, c.w, c.h), (TPoint{10 + c.at.X, 20 + c.at.Y})) << c.w << c.h;
}

TEST_F(BlueprintTest, TheLayoutFollowsTheNumberOfMaterials) {
  struct Label {
    const char* utf8;
    TPoint at;
  };
  struct Case {
    int32_t n;
    const char* golden;
    int32_t w, h;
    std::vector<Label> labels;
  };
  const Case cases[] = {
      {1, "blueprint_one_material", 316, 378, {{"完成圖", {131, 152}}, {"鐵礦 x 2", {122, 252}}}},
      // The second material has no count: its picture and no label.
      {2, "blueprint_two_materials", 471, 378, {{"完成圖", {200, 199}}, {"鐵礦 x 2", {121, 252}}}},
      {3,
       "blueprint_three_materials",
       619,
       405,
       {{"完成圖", {282, 180}}, {"鐵礦 x 2", {279, 335}}, {"木棍 x 3", {449, 335}}}},
      {4,
       "blueprint_four_materials",
       619,
       405,
       {{"完成圖", {211, 180}}, {"木棍 x 3", {449, 335}}, {"石塊 x 1", {414, 180}}}},
      {5,
       "blueprint_five_materials",
       619,
       405,
       {{"完成圖", {282, 180}}, {"石塊 x 1", {449, 180}}, {"鐵釘 x 12", {109, 180}}}},
  };
  // One form serves the five cases in turn, so a picture left from an earlier layout would show up
  // in the visibility check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    h.Texts.clear();
    ShowBlueprint(c.n);
    EXPECT_EQ(form_->W, c.w);
    EXPECT_EQ(form_->H, c.h);
    for (const Label& l : c.labels) EXPECT_EQ(DrawnAt(B(l.utf8)), l.at) << l.utf8;
    EXPECT_EQ(DrawnAt(B("木板 x 0")), (TPoint{-1, -1}));
    // The widgets are counted from 1, and the plank's is visible from two materials on although
    // its label is not drawn.
    for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(form_->Materials[static_cast<size_t>(k)]->Visible, k <= c.n ? 1 : 0);
    EXPECT_EQ(testkit::CompareWithGolden(c.golden, Crop(*form_).data(), form_->W, form_->H), "");
  }
}

// The ore has no formula, so there is no layout to choose: the window keeps the 619 pixels of
// three materials while the material pictures are hidden.
TEST_F(BlueprintTest, ABlueprintOfNoFormulaKeepsTheLayoutItHad) {
  ShowBlueprint(3);
  form_->BlueprintItem = kItemViewersOre;
  h.Frame();
  EXPECT_EQ(form_->W, 619);
  for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(form_->Materials[static_cast<size_t>(k)]->Visible, 0);
}

}  // namespace
}  // namespace crafting
