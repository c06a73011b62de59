// The mixing rules over a small item table in class order, with the random
// answers scripted, and the developer panel's lines.
#include "crafting/compound/item_mixing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../widgets/skin_expect.h"
#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "platform/system/random.h"
#include "testkit/item_rows.h"
#include "testkit/mix_table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace crafting {
namespace {

// Writes a small item file into a temporary root, loads it through the real table reader and runs
// the mixing functions over it with case tables. Recipe rows take the same road: they become file
// bytes and are parsed before use. The panel fixture builds on this one, types into the editors,
// clicks and reads the two lists back. Random answers live in a script outside the fixture, so
// they have to be set before the call that draws them. The last test needs no tables and compares
// the drawn button with computed pixels.
struct MixItem {
  uint16_t Id;
  uint8_t Class, Kind, Level;
};

// Records of one class follow each other in ascending class order.
const MixItem kItems[] = {
    {20001, 5, 0, 1},   {20002, 5, 0, 2},  {30001, 21, 7, 1}, {10001, 30, 5, 2},
    {10002, 30, 12, 4}, {10003, 30, 5, 1}, {40001, 40, 0, 1}, {40002, 40, 0, 3},
};

class MixingTest : public ::testing::Test {
 protected:
  MixingTest() {
    std::vector<testkit::TableRow> rows;
    // Kind goes straight into Byte44, from which the recipe keys are built: 10001 and 10003 carry
    // 5 and 10002 carries 12, hence the keys 55 and 512 below.
    for (const MixItem& i : kItems)
      rows.push_back(
          testkit::ItemRow({.Id = i.Id, .Class = i.Class, .Level = i.Level}).Set(gamedb::ItemOffset::Byte44, i.Kind));
    roots_.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, rows));
    tables_.Item.LoadFromFile(roots_.Files());
  }
  // An empty script replaces what is left, so unused answers cannot reach the next test.
  ~MixingTest() override { platform::ScriptRandom({}); }
  static TMixTable Table(const std::vector<testkit::MixRow>& rows) {
    return TMixTable::Parse(testkit::MixTableFile(rows));
  }
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
};

// A slot with count 0 does not help to reach two items, yet its id is still looked up if it is not
// 0. In the last case the forbidden class sits before the unknown id and kMixBadItem still wins,
// so the ids are all passed before a class is judged.
TEST_F(MixingTest, CheckCountsTheItemsThenTheirIdsThenTheirClasses) {
  struct Case {
    const char* what;
    TMixInput input;
    int32_t want;
  };
  const Case cases[] = {
      {"two items", {{{10001, 1}, {10002, 1}, {0, 0}}}, kMixOk},
      {"three items", {{{10001, 1}, {10002, 3}, {20001, 1}}}, kMixOk},
      {"one item", {{{10001, 1}, {0, 0}, {0, 0}}}, kMixTooFew},
      {"a count of 0 does not count", {{{10001, 1}, {10002, 0}, {0, 0}}}, kMixTooFew},
      {"9999", {{{10001, 1}, {9999, 1}, {0, 0}}}, kMixBadItem},
      {"50001", {{{50001, 1}, {10001, 1}, {0, 0}}}, kMixBadItem},
      {"an id of 0 count still checked", {{{10001, 1}, {10002, 1}, {9999, 0}}}, kMixBadItem},
      {"not in the table", {{{10001, 1}, {10500, 1}, {0, 0}}}, kMixBadItem},
      {"a forbidden class", {{{10001, 1}, {30001, 1}, {0, 0}}}, kMixBadClass},
      {"a bad id before a bad class", {{{30001, 1}, {10500, 1}, {0, 0}}}, kMixBadItem},
  };
  for (const Case& c : cases) EXPECT_EQ(MixCheck(tables_.Item, c.input), c.want) << c.what;
}

// Nothing is padded: 0, 5, 12 becomes 0512 and reads as 512. Different kinds can therefore share a
// key, as 0, 51, 2 would also give 512. The largest value, 255255255, fits in 32 bits.
TEST(MixKeyTest, KindsWrittenOneAfterTheOther) {
  EXPECT_EQ(MixKey({0, 5, 12}), 512u);
  EXPECT_EQ(MixKey({0, 0, 0}), 0u);
  EXPECT_EQ(MixKey({3, 10, 255}), 310255u);
  EXPECT_EQ(MixKey({255, 255, 255}), 255255255u);
}

// Random answers in order: the level step, the present slot (no recipe
// only), the class, the item.
TEST_F(MixingTest, ResultPicksAClassByRecipeAndAnItemByLevel) {
  struct Case {
    const char* what;
    // Rows must stand in ascending key order, for the walk stops at the first key above the one
    // sought: 56 hides the 55 behind it. Class 41 has no item, so reaching that row would give
    // kMixNoResultItem.
    std::vector<testkit::MixRow> recipes;
    TMixInput input;
    std::vector<int32_t> random;
    int32_t want;
    // The count made is the smallest count put in, 2 for counts 2 and 4, but for class 5 counts 3
    // and 3 make 1.
    TMixOutput output;
  };
  // Kinds are matched in ascending order whatever their slots: 12, 0, 5 still meets key 512. A mix
  // of 1 to 7 satisfies the ratio 1 to 5, while 2 to 4 falls short of 1 to 3. With three matching
  // rows the answers 70 and 99 both land on the third, so the top answer does not run past the
  // last class.
  const Case cases[] = {
      // Kinds 5 and 5 with an empty slot: key 055; counts 2 and 4 make ratios 0, 1, 2 and output 2.
      {"counts 2 and 4", {{40, 55, {0, 1, 2}}}, {{{10001, 2}, {10003, 4}, {0, 0}}}, {2, 0, 0}, kMixMade, {40002, 2}},
      {"counts 2 and 4 do not reach a ratio of 3",
       {{40, 55, {0, 1, 3}}},
       {{{10001, 2}, {10003, 4}, {0, 0}}},
       {2, 0, 0, 0},
       kMixMade,
       {10003, 2}},
      {"counts 1 and 7 give ratio 5",
       {{40, 55, {0, 1, 5}}},
       {{{10001, 1}, {10003, 7}, {0, 0}}},
       {2, 0, 0},
       kMixMade,
       {40002, 1}},
      {"kinds 0, 5, 12 make key 512",
       {{30, 55, {0, 1, 1}}, {40, 512, {1, 1, 1}}},
       {{{10002, 1}, {20001, 1}, {10001, 1}}},
       {0, 0, 0},
       kMixMade,
       {40001, 1}},
      // No recipe: the second present item's class (30) at level 1.
      {"no recipe", {}, {{{10001, 3}, {0, 0}, {10002, 3}}}, {5, 1, 0, 0}, kMixMade, {10003, 3}},
      {"the third of three classes",
       {{40, 55, {0, 1, 1}}, {30, 55, {0, 1, 1}}, {5, 55, {0, 1, 1}}},
       {{{10001, 1}, {10003, 1}, {0, 0}}},
       {0, 70, 0},
       kMixMade,
       {20001, 1}},
      {"the last class for the top step",
       {{40, 55, {0, 1, 1}}, {30, 55, {0, 1, 1}}, {5, 55, {0, 1, 1}}},
       {{{10001, 1}, {10003, 1}, {0, 0}}},
       {0, 99, 0},
       kMixMade,
       {20001, 1}},
      {"classes 1..14 make one",
       {{5, 55, {0, 1, 1}}},
       {{{10001, 3}, {10003, 3}, {0, 0}}},
       {1, 0, 0},
       kMixMade,
       {20002, 1}},
      // Level 3 of class 30 is missing: level 2 is taken.
      {"a missing level falls to the next below",
       {{30, 55, {0, 1, 1}}},
       {{{10001, 2}, {10003, 2}, {0, 0}}},
       {2, 0, 0},
       kMixMade,
       {10001, 2}},
      {"a forbidden class", {{21, 55, {0, 1, 1}}}, {{{10001, 1}, {10003, 1}, {0, 0}}}, {0, 0}, kMixForbiddenResult, {}},
      {"no item of the class", {{50, 55, {0, 1, 1}}}, {{{10001, 1}, {10003, 1}, {0, 0}}}, {0, 0}, kMixNoResultItem, {}},
      {"a key above ends the walk",
       {{40, 56, {0, 1, 1}}, {41, 55, {0, 1, 1}}},
       {{{10001, 1}, {10003, 1}, {0, 0}}},
       {0, 0, 0, 0},
       kMixMade,
       {10003, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ScriptRandom(c.random);
    TMixOutput output;
    EXPECT_EQ(MixResult(tables_.Item, Table(c.recipes), c.input, output), c.want);
    // After a failure the output is not compared, so its contents are then no part of the rule.
    if (c.want == kMixMade) {
      EXPECT_EQ(output, c.output);
    }
  }
}

TEST(MixTableTest, ParseKeepsWholeEntriesUpToTheCount) {
  const std::vector<testkit::MixRow> rows{{40, 512, {1, 2, 3}}, {7, 1000, {0, 1, 5}}};
  EXPECT_EQ(TMixTable::Parse(testkit::MixTableFile(rows)).Entries,
            (std::vector<TMixEntry>{{40, 512, {1, 2, 3}}, {7, 1000, {0, 1, 5}}}));
  EXPECT_EQ(TMixTable::Parse(testkit::MixTableFile(rows, 1)).Entries.size(), 1u);
  // The header claims 5 entries, but two follow and the second has lost its last byte. Parsing
  // must stop where a whole entry no longer fits and keep the first.
  std::vector<uint8_t> cut = testkit::MixTableFile(rows, 5);
  cut.pop_back();
  EXPECT_EQ(TMixTable::Parse(cut).Entries.size(), 1u);
  EXPECT_TRUE(TMixTable::Parse(std::vector<uint8_t>{1}).Entries.empty());
}

// The callbacks look the tables up at each call, so a test can fill table_ after the panel is
// shown; until then the panel gets a null table. panel_ is declared last and so destroyed first,
// while the tables still exist.
class MixPanelTest : public MixingTest {
 protected:
  MixPanelTest() {
    panel_.Items = [this] { return &tables_.Item; };
    panel_.Table = [this] { return table_ ? &*table_ : nullptr; };
    panel_.Show();
  }
  void Type(const std::array<const char*, 3>& ids, const std::array<const char*, 3>& counts) {
    for (size_t i = 0; i < 3; ++i) {
      panel_.IdEditors[i]->SetText(ids[i]);
      panel_.CountEditors[i]->SetText(counts[i]);
    }
  }
  static std::vector<std::string> Lines(const widgets::TQo_SelectText& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.Count(); ++i) {
      std::string line;
      list.GetItem(i, line);
      out.push_back(line);
    }
    return out;
  }
  testkit::WidgetHarness h_;
  std::optional<TMixTable> table_;
  Txw_MixItem panel_;
};

TEST_F(MixPanelTest, MixClickShowsTheCheckOrTheTableAndTheResult) {
  const std::string B5Check = base::Big5Text("檢查訊息");
  Type({"10001", "0", "0"}, {"1", "1", "1"});
  // Goes through OnClick once to cover the button's own link to the mixing; later clicks call
  // MixClick directly.
  panel_.MixButton->OnClick();
  EXPECT_EQ(Lines(*panel_.Messages),
            (std::vector<std::string>{B5Check + "1" + base::Big5Text(": 物品數不足,最少二個")}));

  Type({"10001", "50001", "0"}, {"1", "1", "1"});
  panel_.MixClick();
  EXPECT_EQ(Lines(*panel_.Messages),
            (std::vector<std::string>{B5Check + "2" + base::Big5Text(": 物品資料庫索引錯誤,不存在的物品")}));

  // No table: the header and nothing more.
  Type({"10001", "10003", "0"}, {"2", "4", "1"});
  panel_.MixClick();
  EXPECT_EQ(Lines(*panel_.Messages), (std::vector<std::string>{"Mate kind ratA ratB"}));

  // Both rows are listed, but only 55 fits the kinds 0, 5, 5. Counts 2 and 4 reach 0:1:2, and the
  // level answer 2 leads to the level 3 item, 40002.
  table_ = TMixTable::Parse(testkit::MixTableFile({{40, 55, {0, 1, 2}}, {21, 56, {0, 1, 1}}}));
  platform::ScriptRandom({2, 0, 0});
  panel_.MixClick();
  EXPECT_EQ(Lines(*panel_.Messages), (std::vector<std::string>{"Mate kind ratA ratB", "55->40 | 0:1:2",
                                                               "56->21 | 0:1:1", "-------------------"}));
  EXPECT_EQ(Lines(*panel_.Results), (std::vector<std::string>{"Item:40002", "Num:2"}));

  // One item in two slots counts as two, so the check passes and the key is 55 again. Class 21 is
  // refused before an item is drawn, hence two answers.
  Type({"10001", "10001", "0"}, {"1", "1", "0"});
  table_ = TMixTable::Parse(testkit::MixTableFile({{21, 55, {0, 1, 1}}}));
  platform::ScriptRandom({0, 0});
  panel_.MixClick();
  EXPECT_EQ(Lines(*panel_.Messages).back(),
            base::Big5Text("合成訊息") + "2" + base::Big5Text(": 合成資料庫錯誤,合成出不允許的類別"));

  // Text that is no number ends the click with the lists as they were.
  const std::vector<std::string> before = Lines(*panel_.Messages);
  Type({"10001", "x", "0"}, {"1", "1", "1"});
  panel_.MixClick();
  EXPECT_EQ(Lines(*panel_.Messages), before);
}

// The mix button is the skinned caption button: its 70 x 25 looks laid out
// over 50 x 20 (the hover look under the pointer) with the caption in white.
TEST(MixPanelLook, TheMixButtonIsSkinnedWithAWhiteCaption) {
  constexpr widgets_test::Skin kButtonSkin{70, 25, 4, 4, 4, 4};
  testkit::WidgetHarness h{800, 600};
  h.AddPicture("btn_module_1", widgets_test::SkinPicture(kButtonSkin, 3));
  auto* panel = new Txw_MixItem();
  h.UI.Register(panel);
  panel->Show();
  const TRect at = panel->MixButton->GetScreenRect();
  // The panel stands at 221, 130 with the button 215, 35 inside it, giving 436, 165 to 486, 185,
  // right and bottom excluded. The pixel reads below start from this corner, so a wrong one ends
  // the test.
  ASSERT_EQ(at, (TRect{221 + 215, 130 + 35, 221 + 215 + 50, 130 + 35 + 20}));
  // Names the first three wrong pixels, then gives the total. The expected pixels are the bare
  // skin; the caption is looked for in h.Texts instead.
  const auto expectLook = [&](int32_t row) {
    int mismatches = 0;
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 50; ++x) {
        uint16_t want = 0;
        ASSERT_TRUE(widgets_test::ExpectedSkinPixel(kButtonSkin, 50, 20, row, x, y, want));
        if (h.Main.At(at.Left + x, at.Top + y) != want && ++mismatches <= 3)
          ADD_FAILURE() << "look " << row << " pixel (" << x << ", " << y << ")";
      }
    EXPECT_EQ(mismatches, 0) << "look " << row;
  };
  h.Move(0, 0);
  h.Frame();
  h.Frame();
  expectLook(0);
  h.Move(at.Left + 25, at.Top + 10);
  h.Frame();
  h.Frame();
  expectLook(1);
  const std::string caption = base::Big5Text("合成");
  // Without this flag a caption that was never written would pass, as the colour check sits inside
  // the loop.
  bool written = false;
  for (const media::TTextOutCall& t : h.Texts)
    if (t.Text == caption) {
      written = true;
      EXPECT_EQ(t.TextColor, 0xFFFFFFu);
    }
  EXPECT_TRUE(written);
  for (const std::string& fault : h.Faults) ADD_FAILURE() << "swallowed fault: " << fault;
}

}  // namespace
}  // namespace crafting
