// The item box's lines for fixture items, its size and place, the same slot
// not refreshed, and the skill study boxes' next-level and prerequisite lines.
#include "hud/info_boxes/pop_info_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "fight/skills/skill_study_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "items/slots/equip_image.h"
#include "player/player.h"
#include "seams/hud_hotkeys.h"
#include "testkit/city_records.h"
#include "testkit/compound_rows.h"
#include "testkit/item_rows.h"
#include "testkit/local_player_maker.h"
#include "testkit/skill_rows.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "trade/buy_utensil_form.h"
#include "trade/stall_utensil.h"
#include "trade/trade_utensil_form.h"
#include "trade/utensil_stall_form.h"
#include "widgets/windows/form.h"

namespace hud {
namespace {

using base::Big5Text;

// The item and skill tables of these tests, installed as the sprite world's.
class InfoTables final : public actors::TSpriteWorld {
 public:
  // The rows go through real table files: each is written under a temporary root in the format's
  // own path and read back by LoadFromFile, so the files must be written before the loads. The
  // object installs itself last, once both tables are filled.
  InfoTables(const std::vector<testkit::ItemSpec>& items, const std::vector<testkit::SkillSpec>& skills) {
    roots_.Write(gamedb::kItemFormat.Path, testkit::ItemTableFile(items));
    roots_.Write(gamedb::kSkillFormat.Path, testkit::SkillTableFile(skills));
    tables_.Item.LoadFromFile(roots_.Files());
    tables_.Skill.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
  }
  // Clears the global pointer rather than restoring an earlier one, so two of these must not
  // overlap in one test. Without the reset, later tests would reach a destroyed object through the
  // sprite world.
  ~InfoTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables_; }
  // Public because the tests pass its tables straight to the line functions, and the building test
  // loads a further table into it after construction. Tables() hands out its address, so such a
  // late load is seen at once.
  gamedb::TGameTables tables_;

 private:
  testkit::TempRoots roots_;
};

// Some of these numbers matter in themselves. The rows of 34237 and 34253 differ only in id and
// name, yet the same charge of 700 must read 13000/10000 for the first and 700/10000 for the
// second.
constexpr uint16_t kSword = 21001, kTwinSword = 21002, kPlain = 30001, kBottle = 34050, kTimed = 34060, kTool = 34070,
                   kGun = 34071, kCharged = 34237, kCharged2 = 34253, kSetPiece = 21109;

// Each row sets just the fields its expected lines depend on. The two swords differ in having one
// or two effects, because upgrade and enhancement bonuses are larger on an item with a single
// stat.
std::vector<testkit::ItemSpec> Items() {
  return {
      {.Id = kSword,
       .NameUtf8 = "長劍",
       .Kind = 1,
       .Effect1 = 210,
       .EffectValue1 = 12,
       .Level = 3,
       .RecycleWord = 2,
       .LevelLimit = 10,
       .DescriptionUtf8 = "鋒利"},
      {.Id = kTwinSword,
       .NameUtf8 = "雙劍",
       .Kind = 1,
       .Effect1 = 210,
       .Effect2 = 211,
       .EffectValue1 = 12,
       .EffectValue2 = 5},
      {.Id = kPlain, .NameUtf8 = "石", .Effect1 = 210, .Effect2 = 67, .EffectValue1 = 5, .EffectValue2 = 5},
      {.Id = kBottle, .NameUtf8 = "水瓶", .Type = 154, .Effect1 = 25, .EffectValue1 = 200},
      {.Id = kTimed, .NameUtf8 = "時裝", .Kind = 7, .DurationHours = 48},
      {.Id = kTool, .NameUtf8 = "鎚", .Kind = 1, .Uses = 10},
      {.Id = kGun, .NameUtf8 = "槍", .Class = 11, .Uses = 0},
      {.Id = kCharged, .NameUtf8 = "電池"},
      {.Id = kCharged2, .NameUtf8 = "電池二"},
      {.Id = kSetPiece, .NameUtf8 = "套甲", .Kind = 2, .Effect1 = 211, .EffectValue1 = 8},
  };
}

// The box's lines are Big5 bytes while this source is UTF-8, so expected texts are converted
// before comparison. The comparison is exact, down to a trailing space such as the one in "ATK:
// +12 ".
std::vector<std::string> Big5Lines(std::initializer_list<const char*> utf8) {
  std::vector<std::string> lines;
  for (const char* s : utf8) lines.push_back(Big5Text(s));
  return lines;
}

class ItemInfo : public ::testing::Test {
 protected:
  // Calls the line builder directly, with no window involved. The time counts in days, so 1.25 is
  // thirty hours; the default of 0 serves cases without a validity period.
  std::vector<std::string> Lines(TItemInfoState s, double now = 0) {
    return ItemInfoLines(tables.tables_.Item, s, now);
  }
  // Matches a whole line, not a part of one: a text missing its trailing space would not be found,
  // and an absence check with a wrong text would pass without testing anything.
  bool Has(const std::vector<std::string>& lines, const char* utf8) {
    return std::find(lines.begin(), lines.end(), Big5Text(utf8)) != lines.end();
  }
  InfoTables tables{Items(), {}};
};

// The high nibble of the modifiers belongs to the first effect and the low one to the second: 0xB0
// turns +5 into +2 on the first alone, 0x0F turns it into -2 on the second alone. Upgrade 3 adds 6
// to a lone stat but 3 to each of two. Enhancement 4 adds 8 to a lone stat, while 10 adds 32, or
// 16 to each of two, so the bonus does not grow evenly.
TEST_F(ItemInfo, EffectLinesFollowModifiersUpgradeAndEnhancement) {
  struct Case {
    const char* Name;
    TItemInfoState State;
    std::vector<std::string> Effects;  // the lines after the title
    const char* Title;
  } cases[] = {
      // Nibble 1011 is minus 3, 1101 minus 5, 1111 minus 7, on an effect of +5.
      {"1011", {.ItemId = kPlain, .Modifiers = 0xB0}, Big5Lines({"ATK: +2 ", "疲勞度: +5 "}), "[ 石 ]"},
      {"1101", {.ItemId = kPlain, .Modifiers = 0xD0}, Big5Lines({"ATK: +0 ", "疲勞度: +5 "}), "[ 石 ]"},
      {"1111 low", {.ItemId = kPlain, .Modifiers = 0x0F}, Big5Lines({"ATK: +5 ", "疲勞度: -2 "}), "[ 石 ]"},
      {"upgrade, one stat", {.ItemId = kSword, .Upgrade = 3}, Big5Lines({"ATK: +12 +6"}), "[ 長劍+3 ]"},
      {"upgrade, two stats",
       {.ItemId = kTwinSword, .Upgrade = 3},
       Big5Lines({"ATK: +12 +3", "DEF: +5 +3"}),
       "[ 雙劍+3 ]"},
      {"upgrade and enhancement",
       {.ItemId = kSword, .Enhancement = 4, .Upgrade = 3},
       Big5Lines({"ATK: +12 +6+8"}),
       "[ 長劍+3+強4 ]"},
      {"enhancement 10, one stat", {.ItemId = kSword, .Enhancement = 10}, Big5Lines({"ATK: +12 +32"}), "[ 長劍+強10 ]"},
      {"enhancement 10, two stats",
       {.ItemId = kTwinSword, .Enhancement = 10},
       Big5Lines({"ATK: +12 +16", "DEF: +5 +16"}),
       "[ 雙劍+強10 ]"},
      {"broken: enhancement ignored",
       {.ItemId = kSword, .Wear = 250, .Enhancement = 10},
       Big5Lines({"ATK: +12 "}),
       "[ 長劍 ]"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = Lines(c.State);
    // The range taken below needs this many lines to exist, hence an assertion that ends the test
    // instead of an expectation that goes on. Lines after the effects are not compared here.
    ASSERT_GE(lines.size(), 1 + c.Effects.size()) << c.Name;
    EXPECT_EQ(lines[0], Big5Text(c.Title)) << c.Name;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + c.Effects.size()), c.Effects) << c.Name;
  }
}

TEST_F(ItemInfo, TheSwordReadsLineByLine) {
  // The one full listing for a slot's item, so it fixes the order: title, effect, item level,
  // material, level limit, condition, description. Wear 149 is the highest value tried that still
  // reads as the best condition.
  EXPECT_EQ(Lines({.ItemId = kSword, .Wear = 149}),
            Big5Lines({"[ 長劍 ]", "ATK: +12 ", "物等: 3", "主材質: 鐵", "等級限制: 10", "狀況: 完好", "鋒利"}));
  // The sword's row sets no flags, so the restriction comes from the enhancement alone; a single
  // step is enough.
  EXPECT_TRUE(Has(Lines({.ItemId = kSword, .Enhancement = 1}), "不可交易轉讓")) << "an enhanced item stays";
  // An unknown id gives no lines at all, not even an empty title.
  EXPECT_TRUE(Lines({.ItemId = 4444}).empty()) << "not in the table";
}

// The bottle shows what is left, 200 - 50 = 150, and stops at 0 when 300 of 200 is used. A 48-hour
// item begun 30 hours ago has 18 hours left; one past its end still reads as the last hour, and
// one that has not begun shows its full two days, without the wait. Wear lowers the use count from
// 10 at 0 to 1 at 230 and 0 at 255.
TEST_F(ItemInfo, ConditionContentsChargeValidityAndUses) {
  struct Case {
    const char* Name;
    TItemInfoState State;
    double Now;
    const char* Line;  // expected among the lines; nullptr: see Absent
    const char* Absent = nullptr;
  } cases[] = {
      {"wear 149", {.ItemId = kSword, .Wear = 149}, 0, "狀況: 完好"},
      {"wear 150", {.ItemId = kSword, .Wear = 150}, 0, "狀況: 堪用"},
      {"wear 200", {.ItemId = kSword, .Wear = 200}, 0, "狀況: 耗損"},
      {"wear 250", {.ItemId = kSword, .Wear = 250}, 0, "狀況: 毀壞"},
      {"bottle half used", {.ItemId = kBottle, .Used = 50}, 0, "150/200"},
      {"bottle over-used", {.ItemId = kBottle, .Used = 300}, 0, "0/200"},
      {"bottle: no effects", {.ItemId = kBottle}, 0, "[ 水瓶 ]", "Hp: +200 "},
      {"34237 shows its capacity", {.ItemId = kCharged, .Charge = 700}, 0, "13000/10000"},
      {"34253 shows its charge", {.ItemId = kCharged2, .Charge = 700}, 0, "700/10000"},
      {"48 h from now", {.ItemId = kTimed, .ValidFrom = 45000}, 45000, "時效: 2天"},
      {"begun a day ago", {.ItemId = kTimed, .ValidFrom = 45000}, 45000 + 1.25, "時效: 18小時"},
      {"expired", {.ItemId = kTimed, .ValidFrom = 45000}, 45003, "時效: 1小時內"},
      {"not begun", {.ItemId = kTimed, .ValidFrom = 45001.5}, 45000, "時效: 2天"},
      {"uses", {.ItemId = kTool, .Wear = 0}, 0, "使用次數:10次"},
      {"uses, worn", {.ItemId = kTool, .Wear = 230}, 0, "使用次數:1次"},
      {"uses past broken", {.ItemId = kTool, .Wear = 255}, 0, "使用次數:0次"},
      {"no maximum: no count", {.ItemId = kGun}, 0, "[ 槍 ]", "彈數:0次"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = Lines(c.State, c.Now);
    EXPECT_TRUE(Has(lines, c.Line)) << c.Name;
    // Few rows name a line that must be missing; the others leave the pointer null, which must not
    // reach the text conversion.
    if (c.Absent) {
      EXPECT_FALSE(Has(lines, c.Absent)) << c.Name;
    }
  }
  // The use count takes the place of the condition line, even for an unworn tool.
  EXPECT_FALSE(Has(Lines({.ItemId = kTool}), "狀況: 完好")) << "an item with uses has no condition line";
}

// Goods on a furniture stall: no material, bottle or charge line, no label
// for kind 67, the enhancement no trade restriction, a run-out period
// "已損壞", and no validity at all while the goods carry no start.
TEST_F(ItemInfo, StallGoodsLeaveOutTheSlotsContainerLines) {
  // Same tables and states as Lines(), with the source argument as the only difference, so a
  // changed line is due to the source and not to the item.
  const auto goods = [&](TItemInfoState s, double now = 0) {
    return ItemInfoLines(tables.tables_.Item, s, now, TInfoSource::StallGoods);
  };
  // Compare with the slot's listing of the same sword: the material line is gone, and enhancement
  // 1 adds its +2 and its title mark without bringing the trade restriction.
  EXPECT_EQ(goods({.ItemId = kSword, .Wear = 149, .Enhancement = 1}),
            Big5Lines({"[ 長劍+強1 ]", "ATK: +12 +2", "物等: 3", "等級限制: 10", "狀況: 完好", "鋒利"}));
  // Each row pairs a line that must appear with one that must not, so an empty result cannot pass.
  // For the last hour, 47.5 of the 48 hours have gone; at 45003 it is 72 hours, well past the end.
  struct Case {
    const char* Name;
    TItemInfoState State;
    double Now;
    const char* Line;
    const char* Absent;
  } cases[] = {
      {"kind 67 unlabelled", {.ItemId = kPlain}, 0, "+5 ", "疲勞度: +5 "},
      {"no bottle contents", {.ItemId = kBottle, .Used = 50}, 0, "[ 水瓶 ]", "150/200"},
      {"no charge", {.ItemId = kCharged}, 0, "[ 電池 ]", "13000/10000"},
      {"run out", {.ItemId = kTimed, .ValidFrom = 45000}, 45003, "時效: 已損壞", "時效: 1小時內"},
      {"the last hour", {.ItemId = kTimed, .ValidFrom = 45000}, 45000 + 47.5 / 24, "時效: 1小時內", "時效: 已損壞"},
      {"no start known",
       {.ItemId = kTimed, .ValidFrom = 45000, .ValidFromKnown = false},
       45000,
       "[ 時裝 ]",
       "時效: 2天"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = goods(c.State, c.Now);
    EXPECT_TRUE(Has(lines, c.Line)) << c.Name;
    EXPECT_FALSE(Has(lines, c.Absent)) << c.Name;
  }
  // The same item at the same time, described as a slot's: the run-out wording belongs to stall
  // goods only.
  EXPECT_TRUE(Has(Lines({.ItemId = kTimed, .ValidFrom = 45000}, 45003), "時效: 1小時內")) << "a slot keeps the hour";
}

TEST_F(ItemInfo, SetInfluenceAddsTwiceTheCountToTheOnlyStat) {
  // A set count of 2 gives 2 x 2 = 4, listed under its own heading and not merged into the item's
  // +8.
  const std::vector<std::string> lines = Lines({.ItemId = kSetPiece, .SetCount = 2});
  // Only the first four lines are compared; what follows the set's lines is left open.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            Big5Lines({"[ 套甲 ]", "DEF: +8 ", "套裝影響:", "DEF: +4"}));
}

// A recipe line of the making window names its product: class and cell
// size lines, effects as percent changes (labels without 65..67), the
// restrictions and the description.
TEST(RecipeLineBox, TheProductOfTheRecipeRow) {
  testkit::TempRoots roots;
  gamedb::TGameTables t;
  // The first product has a labelled effect and one of kind 67, whose value is negative so that
  // the unlabelled line shows its sign. The second is there for its class, cell size and flags.
  roots.Write(gamedb::kItemFormat.Path, testkit::ItemTableFile({{.Id = kPlain,
                                                                 .NameUtf8 = "石",
                                                                 .Effect1 = 210,
                                                                 .Effect2 = 67,
                                                                 .EffectValue1 = 5,
                                                                 .EffectValue2 = -5,
                                                                 .Level = 2,
                                                                 .LevelLimit = 7,
                                                                 .DescriptionUtf8 = "硬"},
                                                                {.Id = 39101,
                                                                 .NameUtf8 = "木櫃",
                                                                 .Class = 30,
                                                                 .Width = 2,
                                                                 .Height = 1,
                                                                 .Flags = 2,
                                                                 .Effect1 = 250,
                                                                 .EffectValue1 = 3}}));
  t.Item.LoadFromFile(roots.Files());
  // The order of these rows is what the calls below count by: the last argument is a row number
  // starting at 1, not a product id. Both rows share one utensil, so the product is what tells
  // them apart.
  roots.Write("Data\\Compound2.Dat", testkit::TableFile(gamedb::kCompound2Format,
                                                        {testkit::Compound2Row({.Product = kPlain, .Utensil = 39075}),
                                                         testkit::Compound2Row({.Product = 39101, .Utensil = 39075})}));
  t.Compound2.LoadFromFile(roots.Files());
  // The layout differs from a slot's box: effect lines end without a space, and the level limit
  // stands before the item level. With no class given, the class and cell size lines are missing.
  EXPECT_EQ(RecipeLineInfoLines(t.Item, t.Compound2, 1),
            Big5Lines({"[ 石 ]", "ATK: +5", "-5", "等級限制: 7", "物等: 2", "硬"}));
  // A level of 0 is still listed, whereas a level limit of 0 gives no line. The effect of kind 250
  // prints nothing, and the empty description still takes the last line.
  EXPECT_EQ(RecipeLineInfoLines(t.Item, t.Compound2, 2),
            Big5Lines({"[ 木櫃 ]", "< 傢俱類 >", "物品欄寬高: 2x1", "物等: 0", "不可交易轉讓", ""}));
  // Two rows were written, so 3 is the first number past the end and must give an empty list.
  EXPECT_TRUE(RecipeLineInfoLines(t.Item, t.Compound2, 3).empty()) << "past the rows";
}

TEST(ItemInfoGeometry, ADescriptionOf130BytesWrapsByTheBoxWidth) {
  // Subtracting the height for an empty description leaves only what its rows add, at 20 pixels
  // each. A byte counts as 8 pixels: 8 x 130 / 130 is 8 rows or 160 pixels, while 8 x 130 / 144
  // rounds down to 7 rows or 140.
  EXPECT_EQ(InfoBoxHeight(3, 130, 130) - InfoBoxHeight(3, 0, 130), 160);
  EXPECT_EQ(InfoBoxHeight(3, 130, 144) - InfoBoxHeight(3, 0, 144), 140);
  // The nibble read is the high one, with the top bit as the sign and the other three as the
  // amount. 1011 is therefore -3, where two's complement would give -5.
  EXPECT_EQ(gamedb::SignedNibble(0xB0), -3);
  EXPECT_EQ(gamedb::SignedNibble(0x70), 7);
}

class ItemBox : public ::testing::Test {
 protected:
  // A new box for each test, so no remembered slot carries over. It is registered with the
  // harness's interface, and the fixture keeps only a plain pointer to it.
  void SetUp() override {
    box = new TQo_PopInfoForm;
    h.UI.Register(box);
  }
  // The 32-pixel source width matters as much as the position, since the box's place is worked out
  // from the slot's left edge plus its width.
  static void Place(items::TNB_EquipImage& slot, int32_t x, int32_t y, int32_t id) {
    slot.X = x, slot.Y = y, slot.SrcW = 32, slot.SrcH = 32;
    slot.SetSize(32, 32);
    slot.ItemId = id;
  }
  // The screen size is part of the expected numbers: 800 and 600 are the edges at which a box
  // changes sides or is moved up.
  testkit::WidgetHarness h{800, 600};
  InfoTables tables{Items(), {}};
  TQo_PopInfoForm* box = nullptr;
};

TEST_F(ItemBox, PlacedBesideTheSlotAndKeptWhileTheSameSlotIsHovered) {
  items::TNB_EquipImage slot;
  Place(slot, 100, 50, kSword);
  box->ShowItemInfo(slot);
  ASSERT_TRUE(box->Visible);
  // Right of the slot with a gap of 2 pixels, which gives 134, and level with its top.
  EXPECT_EQ((TPoint{box->X, box->Y}), (TPoint{100 + 32 + 2, 50}));
  EXPECT_EQ(box->W, 164);
  // Seven lines of 20 pixels and a margin of 20 make 160. The description is four bytes long, too
  // short to add a wrapped row.
  EXPECT_EQ(box->H, 20 * 7 + 20);
  // The widget stays the same and only its item changes, which shows that the box remembers the
  // slot and not the item it holds.
  slot.ItemId = kTwinSword;
  box->ShowItemInfo(slot);
  EXPECT_EQ(box->Lines[0], Big5Text("[ 長劍 ]")) << "the same slot is not described again";

  // At x 700 the box would end at 734 + 164 = 898, past the screen, so it goes to the left of the
  // slot at 534. At y 580 its 160 pixels do not fit either, so it is moved up to 440 and ends at
  // the bottom edge.
  struct Case {
    int32_t X, Y;
    TPoint Box;
  } places[] = {{700, 50, {700 - 164 - 2, 50}}, {100, 580, {134, 600 - 160}}};
  for (const Case& c : places) {
    items::TNB_EquipImage other;
    Place(other, c.X, c.Y, kSword);
    other.Tag = c.X + c.Y;  // another slot, should it stand where the last one stood
    box->ShowItemInfo(other);
    EXPECT_EQ((TPoint{box->X, box->Y}), c.Box) << c.X << "," << c.Y;
  }

  items::TNB_EquipImage placeholder;
  Place(placeholder, 10, 10, 99999);
  box->ShowItemInfo(placeholder);
  EXPECT_TRUE(box->Visible) << "the placeholder never opens nor changes the box";
  // Item id 0 is the empty slot. It hides the box and also clears the lines and the remembered
  // slot, so nothing of the last item stays behind.
  items::TNB_EquipImage empty;
  Place(empty, 10, 10, 0);
  box->ShowItemInfo(empty);
  EXPECT_FALSE(box->Visible);
  EXPECT_TRUE(box->Lines.empty());
  EXPECT_EQ(box->LastWidget, TQo_PopInfoForm::TWidgetKey{});
  // The own utensil stall's chosen-utensil picture leaves the box as it is;
  // the same name in another window is described.
  struct Owner {
    const char* Form;
    bool Described;
  } owners[] = {{"TVX_UtensilStallForm", false}, {"TForageForm", true}};
  // Every round shows the sword first, so the title read afterwards tells whether the second
  // picture replaced it. Only the owning form's name differs between the two rounds.
  for (const Owner& o : owners) {
    SCOPED_TRACE(o.Form);
    items::TNB_EquipImage sword;
    Place(sword, 10, 10, kSword);
    box->ShowItemInfo(sword);
    // The chosen picture is created with this form as its parent, which is how the box can tell
    // whose picture it is; the picture's own name is the same in both rounds.
    widgets::TQo_Form stall;
    stall.Name = o.Form;
    auto* chosen = new items::TNB_EquipImage(&stall);
    chosen->Name = "SelectUitem";
    Place(*chosen, 300, 300, kTwinSword);
    box->ShowItemInfo(*chosen);
    EXPECT_EQ(box->Lines[0], Big5Text(o.Described ? "[ 雙劍 ]" : "[ 長劍 ]"));
    box->Hide();
  }
}

// The bottle's used amount and the capacity item's charge come from the
// container the slot's name picks: the purchase window's goods, the own
// stall's picture, the two small lists by slot kind and Tag, the bag slot the
// own stall's slot offers, or the bag record at the slot's own number.
TEST_F(ItemBox, BottleAndChargeLinesReadTheContainerTheSlotNamePicks) {
  testkit::LocalPlayerMaker maker;
  // Each container gets its own pair of values, so the number in the line reveals which one was
  // read. ExtInt feeds the bottle's used amount: the garage's 20 leaves 180 of 200, the pack's 120
  // leaves 80.
  player::TPlayer& me = maker.Player();
  me.Bag[3].ExtInt = 50, me.Bag[3].ExtWordA = 700;
  // The two fields are kept far apart on purpose: the offered bag record's charge must read 100
  // from ExtInt, and a read of ExtWordA would show 1.
  me.Bag[5].ExtInt = 100, me.Bag[5].ExtWordA = 1;
  me.GarageItems[4].ExtInt = 20, me.GarageItems[4].ExtWordA = 400;
  me.PackItems[2].ExtInt = 120, me.PackItems[2].ExtWordA = 900;
  auto* buy = new trade::TVX_BuyUtensilForm;
  auto* stall = new trade::TVX_UtensilStallForm;
  h.UI.Register(buy);
  h.UI.Register(stall);
  auto* trading = new trade::TWy_TradeUtensilForm;
  h.UI.Register(trading);
  trading->PeerImages[6]->ExtInt = 40, trading->PeerImages[6]->ExtWordA = 600;
  buy->Slots[2]->ExtInt = 70, buy->Slots[2]->ExtWordA = 300;
  stall->SelectImage->ExtInt = 30, stall->SelectImage->ExtWordA = 500;
  // Links the own stall's slot 1 to bag slot 5. A stall slot with Tag 1 must follow this link, so
  // the bottle reads 200 - 100 = 100 and not the bag's slot 3.
  stall->SlotBag[1] = 5;
  struct Case {
    const char* Name;
    uint8_t Kind;
    // Both numbers are set in each row and mostly differ, because Tag indexes the lists, goods and
    // offers while SlotNo indexes the bag. Mixing them up would read another record and show
    // another number.
    int32_t Tag, SlotNo;
    int32_t ItemId;
    const char* Line;
  } cases[] = {
      {"ItemImage", 1, 9, 3, kBottle, "150/200"},              // the bag at its own slot
      {"ItemImage", 15, 2, 3, kBottle, "80/200"},              // a bag-named pack cell: the pack's value
      {"GarageImage", 11, 4, 9, kBottle, "180/200"},           // kind 11: the garage list by Tag
      {"PackImage", 15, 2, 9, kBottle, "80/200"},              // kind 15: the pack list by Tag
      {"ItemStallSelectedItem", 1, 1, 3, kBottle, "200/200"},  // its own value, 0 here
      {"BeStallUtenSil", 1, 2, 3, kBottle, "130/200"},         // the purchase window's goods 2
      {"TradeLeftItem", 1, 6, 3, kBottle, "160/200"},          // the other player's offered cell 6
      {"SelectUitem", 1, 1, 3, kBottle, "170/200"},            // the own stall's picture, in any window
      {"StallUtenSil", 1, 1, 3, kBottle, "100/200"},           // the bag slot 5 the stall slot offers
      {"ShopImage", 1, 1, 77, kBottle, "200/200"},             // no such bag slot: nothing used
      {"ItemImage", 15, 2, 3, kCharged2, "700/10000"},         // bag-named: the bag's charge
      {"PackImage", 15, 2, 3, kCharged2, "900/10000"},         // the pack's charge
      {"GarageImage", 11, 4, 3, kCharged2, "400/10000"},       // the garage's charge
      {"BeStallUtenSil", 1, 2, 3, kCharged2, "300/10000"},     //
      {"TradeLeftItem", 1, 6, 3, kCharged2, "600/10000"},      //
      {"SelectUitem", 1, 1, 3, kCharged2, "500/10000"},        //
      {"StallUtenSil", 1, 1, 3, kCharged2, "100/10000"},       // the offered bag record's 32-bit value
      {"ShopImage", 1, 1, 3, kCharged2, "700/10000"},          // the bag record at its own slot
  };
  // The slot stands in the same place every time, and only its name, kind, numbers and item vary.
  // Hiding the box at the end of a round lets the next slot start from a closed one.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " kind " + std::to_string(c.Kind));
    items::TNB_EquipImage slot;
    Place(slot, 100, 50, c.ItemId);
    slot.Name = c.Name;
    slot.SlotKind = c.Kind;
    slot.Tag = c.Tag;
    slot.SlotNo = c.SlotNo;
    box->ShowItemInfo(slot);
    EXPECT_NE(std::find(box->Lines.begin(), box->Lines.end(), std::string(c.Line)), box->Lines.end());
    box->Hide();
  }
}

// Stall goods are described again every frame, 37 pixels further right
// than a slot's box; goods without an item hide it.
TEST_F(ItemBox, StallGoodsAreDescribedEveryFrameBesideThem) {
  // No widget stands behind stall goods: the caller passes the goods' number, item and screen
  // place in this record.
  seams::StallGoodsInfo goods;
  goods.Goods = 1;
  goods.ItemId = kSword;
  goods.ScreenX = 100, goods.ScreenY = 50, goods.SourceW = 32;
  box->ShowStallGoodsInfo(goods);
  ASSERT_TRUE(box->Visible);
  EXPECT_EQ((TPoint{box->X, box->Y}), (TPoint{100 + 32 + 37, 50}));
  EXPECT_EQ(box->Lines.front(), Big5Text("[ 長劍 ]"));
  // The goods number stays 1 and only the item changes; unlike a slot's, the description follows
  // at once.
  goods.ItemId = kTwinSword;
  box->ShowStallGoodsInfo(goods);
  EXPECT_EQ(box->Lines.front(), Big5Text("[ 雙劍 ]")) << "the same goods are described again";
  // At 640 the box would end at 640 + 32 + 37 + 164 = 873, past the screen, so it moves to the
  // left, where the gap is 2 pixels as for a slot.
  goods.ScreenX = 640;
  box->ShowStallGoodsInfo(goods);
  EXPECT_EQ(box->X, 640 - 164 - 2);
  goods.ItemId = 0;
  box->ShowStallGoodsInfo(goods);
  EXPECT_FALSE(box->Visible);
}

// A city building kind's box: name and description beside the city window,
// kept while the same kind is pointed at; a kind the table lacks gives the
// header's texts (empty here), kind 0 hides it.
TEST(StructureBox, TheBuildingsNameAndDescriptionBesideItsWindow) {
  testkit::WidgetHarness h(800, 600);
  // Items and skills stay empty here. The building table is loaded into the same object further
  // down, before anything asks for it.
  InfoTables tables({}, {});
  testkit::TempRoots roots;
  const std::string description(130, 'a');
  roots.Write(
      gamedb::kBuildingFormat.Path,
      testkit::TableFile(gamedb::kBuildingFormat,
                         {testkit::BuildingRow({.Id = 101, .NameUtf8 = "金礦", .DescriptionUtf8 = "產出金幣"}),
                          testkit::BuildingRow({.Id = 102, .NameUtf8 = "礦場", .DescriptionUtf8 = description})}));
  tables.tables_.Building.LoadFromFile(roots.Files());
  EXPECT_EQ(StructureInfoLines(tables.tables_.Building, 101), Big5Lines({"[ 金礦 ]", "產出金幣"}));
  // An unknown kind still yields two lines, a title with nothing between its spaces and an empty
  // description, whereas an unknown item yields none.
  EXPECT_EQ(StructureInfoLines(tables.tables_.Building, 999), (std::vector<std::string>{"[  ]", ""}));

  auto* box = new TQo_PopInfoForm;
  h.UI.Register(box);
  // The last argument is a width to keep clear on the left of the given point: 660 - 140 - 20 puts
  // the box at 500.
  box->ShowStructureInfo(102, {660, 300}, 140);
  ASSERT_TRUE(box->Visible);
  EXPECT_EQ(box->LastBuilding, 102);
  EXPECT_EQ((TPoint{box->X, box->Y}), (TPoint{660 - 140 - 20, 300}));
  // Two lines and the margin make 60. The 130-byte description adds 8 x 130 / 144, rounded down to
  // 7 rows, for 200 in all.
  EXPECT_EQ(box->H, 20 * 2 + 20 + 20 * (8 * 130 / 144));
  // Emptying the lines by hand makes a rebuild visible: were the same kind described again, they
  // would be filled once more.
  box->Lines.clear();
  box->ShowStructureInfo(102, {660, 300}, 140);
  EXPECT_TRUE(box->Lines.empty()) << "the same kind is not built again";
  // This box needs 60 pixels and starts at 590, so it is moved up to 540 to end at the screen's
  // bottom edge.
  box->ShowStructureInfo(101, {100, 590}, 40);
  EXPECT_EQ((TPoint{box->X, box->Y}), (TPoint{100 - 40 - 20, 600 - box->H}));
  // Kind 0 also resets the remembered kind, so pointing at the same building afterwards counts as
  // a new one.
  box->ShowStructureInfo(0, {100, 590}, 40);
  EXPECT_FALSE(box->Visible);
  EXPECT_EQ(box->LastBuilding, 0);
}

// The study window's box: the player's level, and the prerequisites still
// missing listed in place of the next level.
TEST(SkillStudyBox, NextLevelOrTheMissingPrerequisites) {
  testkit::WidgetHarness h(800, 600);
  // Two numberings meet here: a button's Tag is the skill's place in this list, so Tag 2 is 13104,
  // while the player's progress is kept under the skill's Family, so 13104 is read from
  // Skills[12]. A prerequisite counts as met at its own MaxLevel, 3 for the first skill and 5 for
  // the second.
  InfoTables tables({}, {{.Id = 13103, .NameUtf8 = "火球", .Kind = 2, .Family = 11, .MaxLevel = 3},
                         {.Id = 13104,
                          .NameUtf8 = "火牆",
                          .Kind = 1,
                          .Family = 12,
                          .MaxLevel = 5,
                          .DescriptionUtf8 = "燒",
                          .Prerequisite1 = 13103},
                         {.Id = 13105,
                          .NameUtf8 = "火雨",
                          .Kind = 24,
                          .Family = 13,
                          .MaxLevel = 5,
                          .Prerequisite1 = 13104,
                          .Prerequisite2 = 13103,
                          .Step = 100}});
  testkit::LocalPlayerMaker maker;
  player::TPlayer& me = maker.Player();
  auto* box = new TQo_PopInfoForm;
  h.UI.Register(box);
  fight::TSkillStudy button;
  button.SetSize(40, 40);

  // 13104 at level 0 with its prerequisite unlearned.
  button.Tag = 2;
  // The prerequisite stands at level 0 of 3, so its name is listed and the two next-level lines
  // are left out.
  box->ShowSkillStudyInfo(button);
  EXPECT_EQ(box->Lines, Big5Lines({"[ 火牆 ]", "技能屬性:技", "等級:0", "需習得技能:", "火球", "燒"}));
  // Mastered (level 3 of 3): the next level needs the curve's total plus 20.
  me.Skills[11].Level = 3;
  // The same button is shown again after the player's level changed, and the lines must follow:
  // this box is not kept for a widget already described.
  box->ShowSkillStudyInfo(button);
  EXPECT_EQ(box->Lines, Big5Lines({"[ 火牆 ]", "技能屬性:技", "等級:0", "下一階等級:1", "所需熟練度:20", "燒"}));
  EXPECT_EQ(box->H, 20 * 6 + 20 + 20) << "the study box adds 20";

  // 13105 steps by 100: one mastered and one unmastered prerequisite; then
  // both mastered, with a stored proficiency below step x level kept as it is.
  button.Tag = 3;
  box->ShowSkillStudyInfo(button);
  // Only 13104 is listed, since 13103 was mastered above; the heading stays as long as one
  // prerequisite is missing. The empty description still takes a line.
  EXPECT_EQ(box->Lines, Big5Lines({"[ 火雨 ]", "技能屬性:技+術", "等級:0", "需習得技能:", "火牆", ""}));
  me.Skills[12].Level = 5;
  // Level 2 with proficiency 50: level 3 needs 3 x 100 = 300, so 250 are missing. Had the stored
  // value been raised to 2 x 100 first, the line would read 100.
  me.Skills[13] = {2, 50};
  box->ShowSkillStudyInfo(button);
  EXPECT_EQ(box->Lines[3], Big5Text("下一階等級:3"));
  EXPECT_EQ(box->Lines[4], Big5Text("所需熟練度:250"));
  EXPECT_EQ(me.Skills[13].Proficiency, 50) << "the study box writes nothing";
  // At its MaxLevel of 5 the skill has no next level, and a single line saying so stands where the
  // two next-level lines were.
  me.Skills[13].Level = 5;
  box->ShowSkillStudyInfo(button);
  EXPECT_EQ(box->Lines[3], Big5Text("技能等級已達上限"));

  // A tag outside the tree leaves the box as it was.
  button.Tag = 99;
  box->ShowSkillStudyInfo(button);
  EXPECT_EQ(box->Lines[0], Big5Text("[ 火雨 ]"));
}

// The tree view's box: a step skill's stored proficiency raised to step x
// level, and the range pictures and marker below the fifth line whatever the
// description's rows.
TEST(SkillTreeViewBox, RangePicturesFollowTheLinesAndTheProficiencyIsRaised) {
  testkit::WidgetHarness h(800, 600);
  // Three pure colours, one for each picture, so a single pixel tells which picture was drawn
  // there.
  constexpr uint16_t kRange1 = testkit::Rgb565(31, 0, 0), kRange2 = testkit::Rgb565(0, 63, 0),
                     kMark = testkit::Rgb565(0, 0, 31);
  h.AddSolid("SkRange105-1", 64, 32, kRange1);
  h.AddSolid("SkRange105-2", 64, 32, kRange2);
  h.AddSolid("Town_3", 23, 21, kMark);
  // The 30-byte description is long enough to wrap into one extra row, which raises the box's
  // height but must not push the pictures down.
  InfoTables tables({}, {{.Id = 13103,
                          .NameUtf8 = "火球",
                          .Family = 11,
                          .MaxLevel = 5,
                          .DescriptionUtf8 = std::string(30, 'x'),
                          .Step = 100}});
  testkit::LocalPlayerMaker maker;
  player::TPlayer& me = maker.Player();
  // Level 2 with a step of 100 calls for at least 200, so the stored 50 is too low. After the
  // raise, 300 - 200 = 100 is still needed for level 3, as the lines below show.
  me.Skills[11] = {2, 50};
  auto* box = new Tqo_SkillInfoForm;
  h.UI.Register(box);
  widgets::TQo_GrBasic button;
  button.Tag = 1;
  button.X = 100, button.Y = 100;
  button.SetSize(40, 40);
  box->ShowSkillInfo(button);
  ASSERT_TRUE(box->Visible);
  std::vector<std::string> lines = Big5Lines({"[ 火球 ]", "等級:2", "下一階等級:3", "所需熟練度:100"});
  lines.push_back(std::string(30, 'x'));
  EXPECT_EQ(box->Lines, lines);
  // Showing this box changes the player's own record, unlike the study window's box, which leaves
  // the same kind of shortfall alone.
  EXPECT_EQ(me.Skills[11].Proficiency, 200) << "raised to step x level";
  EXPECT_EQ((TPoint{box->X, box->Y}), (TPoint{100 + 40 + 10, 100}));
  // Five lines make 100, the margin 20, the wrapped row 20 and the pictures 60, which comes to
  // 200.
  EXPECT_EQ(box->H, 20 * 5 + 20 + 20 + 60) << "a wrapped row and the pictures' room";
  // The pointer goes to the far corner, away from the button and the box, and then one frame is
  // drawn so the pixels can be read.
  h.Move(790, 590);
  h.Frame();
  const int32_t x = box->X, y = box->Y;
  // Probes one row apart fix the top edges: the range pictures begin at row 135 and not at 134,
  // the marker at 142 and not at 141.
  EXPECT_EQ(h.Main.At(x + 5, y + 135), kRange1);
  EXPECT_NE(h.Main.At(x + 5, y + 134), kRange1);
  EXPECT_EQ(h.Main.At(x + 90, y + 135), kRange2);
  EXPECT_EQ(h.Main.At(x + 68, y + 142), kMark);
  EXPECT_NE(h.Main.At(x + 68, y + 141), kMark);
}

// The tree window's buttons use the item box: the view's lines, 20 more
// rather than the pictures' 60.
TEST(SkillTreeButtonBox, TheItemBoxTakesTheTreeLines) {
  testkit::WidgetHarness h(800, 600);
  InfoTables tables(
      {}, {{.Id = 13103, .NameUtf8 = "火球", .Family = 11, .MaxLevel = 5, .DescriptionUtf8 = "燒", .Step = 100}});
  testkit::LocalPlayerMaker maker;
  // Level 5 is the skill's maximum, and 500 equals step x level, so the proficiency is already
  // high enough and plays no part in the result.
  maker.Player().Skills[11] = {5, 500};
  auto* box = new TQo_PopInfoForm;
  h.UI.Register(box);
  widgets::TQo_GrBasic button;
  button.Tag = 1;
  // Close to the lower right corner, so both corrections are needed at once: left of the button at
  // 534, and up to 600 - 120 = 480.
  button.X = 700, button.Y = 580;
  button.SetSize(40, 40);
  box->ShowSkillTreeInfo(button);
  ASSERT_TRUE(box->Visible);
  EXPECT_EQ(box->Lines, Big5Lines({"[ 火球 ]", "等級:5", "技能等級已達上限", "燒"}));
  // Four lines make 80, with the margin of 20 and the tree's extra 20; the short description adds
  // no wrapped row.
  EXPECT_EQ(box->H, 20 * 4 + 20 + 20);
  EXPECT_EQ((TPoint{box->X, box->Y}), (TPoint{700 - 164 - 2, 600 - box->H})) << "kept inside the screen";
  // The table holds a single skill, so Tag 39 names none. The four lines of the last skill stay
  // instead of being cleared.
  button.Tag = 39;
  box->ShowSkillTreeInfo(button);
  EXPECT_EQ(box->Lines.size(), 4u) << "a tag outside the tree keeps the box";
}

}  // namespace
}  // namespace hud
