// The making windows: the recipe tree of the utensils given, the shown
// making times, a recipe line's tool and paused-job checks, the information
// window's request and purchase, and the partner making window's picks.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "../items/items_fixture.h"
#include "crafting/making/making_form.h"
#include "crafting/making/making_info_form.h"
#include "crafting/making/npc_make_form.h"
#include "crafting/making/recipe_tree.h"
#include "gamedb/table_files/table_format.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/items/crafting_messages.h"
#include "player/partner_windows/mini_pet_info.h"
#include "seams/housing.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "testkit/bytes.h"
#include "testkit/compound_rows.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

using testkit::Bytes;

// Four bytes, low byte first: Le32(10) is 10, 0, 0, 0. The top byte needs no mask, since the shift
// leaves eight bits of an unsigned 32-bit value.
std::string Le32(uint32_t v) { return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }
using testkit::Compound2Row;

enum : uint16_t {
  kBench = 39075,     // 工作台: potions two at once, a bracelet with the hammer in 60 minutes
  kFurnace = 39082,   // 煉金爐
  kPot = 39110,       // 小鍋: its own upgrade and the big pot
  kPotAgain = 39112,  // named 小鍋 as well
  kBigPot = 39111,
  kNoRows = 39120,
  kMakingWindowsPotion = 31201,
  kBracelet = 31202,
  kSecret = 31203,            // carries the hidden mark
  kMakingWindowsOre = 31204,  // class 33, a basic resource
  kHerb = 31205,
  kHammer = 31206,
  kStone = 31207,       // class 31
  kTable = 38052,       // the quantity furniture
  kStoneBench = 31208,  // two cells by two, a 64 x 48 picture
};
// These are the positions, from 1, of the rows the fixture writes to Compound2.Dat. Windows and
// requests name a recipe by this number, so a row inserted or moved there must be matched here.
enum : uint16_t {
  kRowPotion = 1,
  kRowBracelet = 2,
  kRowSecret = 3,
  kRowPotUp = 4,
  kRowBigPot = 5,
  kRowStone = 6,
  kRowStoneBench = 7
};

constexpr uint32_t kPartnerNpc = 12101, kMercenaryNpc = 12102, kNoMakerNpc = 12103, kTaskNpc = 12104;

// One object stands behind three seams, so a test sets the home's state in its fields and reads
// back what the windows asked of it. Questions are answered from the fields; actions are counted
// or recorded and change nothing else, apart from the selected job.
struct House : seams::Housing, seams::HousingUtensils, seams::Hud {
  // ---- seams::Housing
  uint16_t CurrentUtensilItem() override { return CurrentItem; }
  uint16_t CurrentUtensilRecord() override { return CurrentRecord; }
  int32_t FreeJobSlot() override { return FreeJob; }
  int32_t SelectedMakingJob() override { return Selected; }
  void SelectMakingJob(int32_t job) override { Selected = job; }
  bool AbandonQuestionOpen() override { return Abandoning; }
  void ContinueMaking() override { ++Continued; }
  void AskAbandonMaking() override { ++Abandoned; }
  // The item is looked up before it is indexed, because operator[] on a map would insert a missing
  // item and so place it.
  uint16_t FindFurniture(uint16_t item) override { return Placed.contains(item) ? Placed[item] : 0; }
  // The reverse lookup, from record to item; 0 when no placed piece has that record.
  uint16_t FurnitureItem(uint16_t record) override {
    for (const auto& [item, r] : Placed)
      if (r == record) return item;
    return 0;
  }
  // Answers for a reach of six cells alone. A window that asks with another distance finds nothing
  // near.
  bool FurnitureNear(uint16_t, uint16_t item, int32_t cells) override { return cells == 6 && Near.contains(item); }
  bool FurnitureHasThingOnTop(uint16_t record) override { return Covered.contains(record); }
  // Pieces are written at the index of their record, while the result is how many there are. With
  // records 5, 6 and 8 it returns 3, so a caller that stops at index 3 would miss them all. The
  // span must reach past the highest record.
  int32_t MakingPieces(std::span<MakingPiece> records) override {
    for (const auto& [record, piece] : Pieces) records[record] = piece;
    return static_cast<int32_t>(Pieces.size());
  }
  void StartComputerMaking(uint8_t row, uint32_t npc) override { Computer.push_back({row, npc}); }
  // ---- seams::HousingUtensils
  std::optional<MakingJob> MakingJobAt(int32_t job) override {
    // Jobs are numbered 1 to 5. Entry 0 of the array exists but is not handed out, and any other
    // number gives no job.
    return job >= 1 && job <= 5 ? std::optional<MakingJob>(Jobs[static_cast<size_t>(job)]) : std::nullopt;
  }
  // ---- seams::Hud
  bool IsEffectOn(int32_t n) override { return n == EffectOn; }

  uint16_t CurrentItem = kBench, CurrentRecord = 7;
  // FreeJob 0 stands for no free job, which the windows report as five half-made items.
  int32_t FreeJob = 1, Selected = 0, Continued = 0, Abandoned = 0, EffectOn = 0;
  bool Abandoning = false;
  std::map<uint16_t, uint16_t> Placed;  // item -> record
  std::set<uint16_t> Near, Covered;
  std::map<size_t, MakingPiece> Pieces;
  std::array<MakingJob, 6> Jobs{};
  std::vector<std::pair<uint8_t, uint32_t>> Computer;
};

class MakingTest : public items::test::ItemsTest {
 public:
  // Tables and pictures are in place before the windows are built. The scene number set here
  // counts as a home; the recipe line test leaves it to see the windows close.
  MakingTest() {
    auto item = [](uint16_t id, const char* name, uint8_t cls = 0) {
      return testkit::ItemRow({.Id = id, .NameUtf8 = name, .Picture = 501, .Class = cls});
    };
    // The secret product differs from the others by its Byte112 mark, which keeps its recipe out
    // of the tree. The stone bench has its own picture number, 601, for the icon fitting.
    roots_.Write(
        "Data\\Item.Dat",
        testkit::TableFile(
            gamedb::kItemFormat,
            {item(kBench, "工作台", 29), item(kFurnace, "煉金爐", 29), item(kPot, "小鍋", 29),
             item(kPotAgain, "小鍋", 29), item(kBigPot, "大鍋", 29), item(kNoRows, "空架", 29),
             item(kMakingWindowsPotion, "藥水"), item(kBracelet, "手環"),
             item(kSecret, "秘方").Set(gamedb::ItemOffset::Byte112, 1), item(kMakingWindowsOre, "銅礦", 33),
             item(kHerb, "藥草"), item(kHammer, "鐵鎚"), item(kStone, "石材", 31), item(kTable, "工作桌", 30),
             testkit::ItemRow({.Id = kStoneBench, .NameUtf8 = "石椅", .Picture = 601, .Width = 2, .Height = 2})}));
    tables_.Item.LoadFromFile(roots_.Files());
    // The order of these rows fixes the kRow numbers.
    roots_.Write(
        "Data\\Compound2.Dat",
        testkit::TableFile(
            gamedb::kCompound2Format,
            {Compound2Row(
                 {.Product = kMakingWindowsPotion, .Utensil = kBench, .PerMaking = 2, .Materials = {{kHerb, 2}}}),
             Compound2Row({.Product = kBracelet,
                           .Tool = kHammer,
                           .Utensil = kBench,
                           .Materials = {{kMakingWindowsOre, 3}, {kHerb, 1}},
                           .Minutes = 60}),
             Compound2Row({.Product = kSecret, .Utensil = kBench}),
             Compound2Row({.Product = kPotAgain, .Utensil = kPot, .Materials = {{kPot, 1}}}),
             Compound2Row({.Product = kBigPot, .Utensil = kPot, .UpgradeSource = kPot}),
             Compound2Row({.Product = kStone,
                           .Utensil = kFurnace,
                           .PerMaking = 3,
                           .Materials = {{kMakingWindowsOre, 2}, {kStone, 1}, {kHerb, 1}}}),
             Compound2Row({.Product = kStoneBench, .Utensil = kFurnace, .Materials = {{kStoneBench, 1}}})}));
    tables_.Compound2.LoadFromFile(roots_.Files());
    roots_.Write("pic\\bench.Bmg", testkit::WritePictureArchive({{"601.bmp", testkit::StripBmp(0, 64, 48, 1)}}));
    media::RegisterArchive(db_.Archives, roots_.Files(), "pic\\bench.Bmg");
    media::LoadPicture(db_, "601", 0, 0, 1);
    roots_.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat,
                                                     {Npc(kPartnerNpc, "小白", 0, 0), Npc(kMercenaryNpc, "傭兵", 0, 1),
                                                      Npc(kNoMakerNpc, "石像", 1, 0), Npc(kTaskNpc, "村姑", 0, 0)}));
    tables_.Npc.LoadFromFile(roots_.Files());
    P().SceneNo = 63501;
    P().Name = B("阿明");
    widgets::SetPictureDatabase(&db_);
    making_ = std::make_unique<TWy_MakeThingForm>();
    info_ = std::make_unique<TWy_MakeThingInfoForm>();
    partners_ = std::make_unique<TFNPC_MakeForm>();
    RegisterMakingHandlers(connect_);
    net::RegisterCraftingMessages(connect_);
  }
  // The windows go in the reverse of the order they were made, and the global picture pointer is
  // cleared after the last of them.
  ~MakingTest() override {
    partners_.reset();
    info_.reset();
    making_.reset();
    widgets::SetPictureDatabase(nullptr);
  }
  // Byte89 set to 1 bars the partner from making things, and Word116 set to 1 makes it a
  // mercenary. The name is written apart from the numbers because it is converted to Big5 text.
  static testkit::TableRow Npc(uint32_t id, const char* name, uint8_t noMaking, uint16_t mercenary) {
    testkit::TableRow row(
        gamedb::kNpcFormat,
        {{gamedb::NpcOffset::Id, id}, {gamedb::NpcOffset::Byte89, noMaking}, {gamedb::NpcOffset::Word116, mercenary}});
    row.Text(gamedb::NpcOffset::Name, base::Big5Text(name));
    return row;
  }
  // Puts a partner fit for making into the given row, with three lives. The row owns it, so the
  // returned reference is good until something else is put there.
  actors::TFollowNpc& Partner(uint8_t row, uint32_t npc, uint8_t kind = 1) {
    auto f = std::make_unique<actors::TFollowNpc>(row, 0);
    f->Present = 1;
    f->Id = static_cast<int32_t>(npc);
    f->PartnerNo = row;
    f->PartnerKind = kind;
    f->Lives = 3;
    f->Name = B(npc == kPartnerNpc ? "小白" : "夥伴");
    P().Followers[row] = std::move(f);
    return *P().Followers[row];
  }
  // The names of the tree's nodes and, under each, of its lines.
  std::vector<std::vector<std::string>> TreeNames() {
    std::vector<std::vector<std::string>> out;
    for (int32_t i = 1; i <= making_->Tree->Root->ChildCount(); ++i) {
      widgets::TWy_TreeLine* node = making_->Tree->Root->Child(i);
      out.push_back({node->Row.TextCells[1].Text});
      for (int32_t j = 1; j <= node->ChildCount(); ++j) out.back().push_back(node->Child(j)->Row.TextCells[1].Text);
    }
    return out;
  }
  // Zeroes just the id and count of the slots and clears the grid, so that a case starts without
  // the stacks of the one before.
  void ClearBag() {
    for (size_t s = 1; s <= 50; ++s) P().Bag[s].ItemId = 0, P().Bag[s].Count = 0;
    I().Grid().Clear();
  }
  // The window is shown first, because filling it with utensils that have no recipe hides it
  // again, and a test must be able to see that. The list is read from index 1, so a 0 is put in
  // front; ids is taken by value to allow this.
  void Fill(std::vector<uint16_t> ids) {
    making_->Show();
    ids.insert(ids.begin(), 0);
    making_->FillRecipeTree(ids);
  }

  // Declared before the three scopes that bind it, so the bindings end before the object does.
  House house_;
  base::ScopedService<seams::Housing> houseScope_{house_};
  base::ScopedService<seams::HousingUtensils> utensilScope_{house_};
  base::ScopedService<seams::Hud> hudScope_{house_};
  std::unique_ptr<TWy_MakeThingForm> making_;
  std::unique_ptr<TWy_MakeThingInfoForm> info_;
  std::unique_ptr<TFNPC_MakeForm> partners_;
  widgets::TQo_HInputDevice device_;
};

TEST_F(MakingTest, RecipeTreeOfTheUtensilsGiven) {
  struct Case {
    const char* name;
    std::vector<uint16_t> ids;
    std::vector<std::vector<const char*>> tree;  // node name, then its lines
    bool unfolded;
  };
  // The suffix x2 comes from two pieces per making; a single piece has none. For the pot, row 4
  // makes an item of another id but the same name, which marks it as an upgrade, and row 5 names
  // the pot as its upgrade source. In the last case 39999 ends the walk, so the pot behind it gets
  // no node. A tree of one node opens unfolded.
  const Case cases[] = {
      {"a repeated id is one node; the hidden product is left out",
       {kBench, kBench},
       {{"工作台", "藥水x2", "手環"}},
       true},
      {"the utensil's own name is an upgrade; the upgrade source names what it becomes",
       {kPot},
       {{"小鍋", "小鍋升級", "升級為大鍋"}},
       true},
      {"two utensils, neither unfolded",
       {kPot, kBench},
       {{"小鍋", "小鍋升級", "升級為大鍋"}, {"工作台", "藥水x2", "手環"}},
       false},
      {"an id the item table lacks ends the tree", {kBench, 39999, kPot}, {{"工作台", "藥水x2", "手環"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.ids);
    ASSERT_TRUE(making_->Visible);
    std::vector<std::vector<std::string>> want;
    for (const auto& node : c.tree) {
      want.emplace_back();
      for (const char* text : node) want.back().push_back(B(text));
    }
    EXPECT_EQ(TreeNames(), want);
    EXPECT_EQ(making_->Tree->Root->Child(1)->Expanded != 0, c.unfolded);
  }
  // The recipe line keeps its row as the hidden key and shows its minutes.
  Fill({kBench});
  // The hidden secret recipe leaves no gap in the lines: the bracelet is the bench's second line
  // and also row 2 of the table.
  const widgets::TWy_TreeLine* bracelet = making_->Tree->Root->Child(1)->Child(2);
  EXPECT_EQ(bracelet->Row.TextCells[3].Text, "2");
  EXPECT_EQ(bracelet->Row.TextCells[3].Visible, 0);
  // The minutes are padded on the left, so 60 gets one leading space.
  EXPECT_EQ(bracelet->Row.TextCells[2].Text, " 60");
  // Utensils without a recipe hide the window.
  Fill({kNoRows});
  EXPECT_FALSE(making_->Visible);
}

TEST_F(MakingTest, ShownMinutesFollowEffectsAndFurniture) {
  struct Case {
    const char* name;
    TMakingTimeState state;
    int32_t minutes, shown;
  };
  TMakingTimeState hourglass;
  hourglass.Hourglass = true;
  TMakingTimeState ownEffect;
  // Effect and job share an index: effect 3 speeds up the product of job 3 alone. The next state
  // keeps the effect and changes just the product, which takes the gain away.
  ownEffect.EffectOn[3] = true;
  ownEffect.JobProduct[3] = kBracelet;
  TMakingTimeState otherEffect = ownEffect;
  otherEffect.JobProduct[3] = kMakingWindowsPotion;
  TMakingTimeState bits12, bits48, all;
  bits12.FurnitureBits = 1 | 2;
  bits48.FurnitureBits = 4 | 8;
  all.FurnitureBits = 15;
  all.Hourglass = true;
  // Fractions are rounded up: a tenth of 61 is 6.1 and shows 7, 83 % of 60 is 49.8 and shows 50,
  // 94 % is 56.4 and shows 57. With the hourglass and all four bits 60 shows 6, the same as a
  // tenth of it.
  const Case cases[] = {
      {"nothing", {}, 60, 60},
      {"the hourglass: a tenth, rounded up", hourglass, 61, 7},
      {"the job's own timed effect", ownEffect, 60, 6},
      {"another product's effect", otherEffect, 60, 60},
      {"furniture 1 and 2: 83 %", bits12, 60, 50},
      {"furniture 4 and 8: 94 %", bits48, 60, 57},
      {"the hourglass before the furniture", all, 60, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownMakingMinutes(c.minutes, kBracelet, c.state), c.shown) << c.name;
  // The live state: the hourglass bit of the player's effects, the furniture
  // bits counted once for the home.
  P().HourglassSlots = kHourglassBit;
  // Item 39053 stands for bit 1 and item 39007 for bit 2. Swapping one for the other shows whether
  // the bits were counted again.
  house_.Placed = {{39053, 3}};
  EXPECT_TRUE(LiveMakingTimeState().Hourglass);
  EXPECT_EQ(LiveMakingTimeState().FurnitureBits, 1);
  house_.Placed = {{39007, 3}};
  EXPECT_EQ(LiveMakingTimeState().FurnitureBits, 1) << "cached for the home";
  // Counted again (the house's furniture changed): the piece taken out no
  // longer counts.
  P().FurnitureBitsCached = false;
  EXPECT_EQ(LiveMakingTimeState().FurnitureBits, 2);
}

TEST_F(MakingTest, TheTreeStopsAtItsLineCap) {
  std::vector<testkit::TableRow> rows;
  // The bench alone has more recipes than the tree may hold. The cap runs over the whole tree, not
  // per utensil, so the pot's five recipes find no room left and its node stays without lines.
  for (int i = 0; i < 300; ++i) rows.push_back(Compound2Row({.Product = kMakingWindowsPotion, .Utensil = kBench}));
  for (int i = 0; i < 5; ++i) rows.push_back(Compound2Row({.Product = kMakingWindowsPotion, .Utensil = kPot}));
  // Replaces the fixture's recipes, so the kRow numbers do not apply in this test.
  roots_.Write("Data\\Compound2.Dat", testkit::TableFile(gamedb::kCompound2Format, rows));
  tables_.Compound2.LoadFromFile(roots_.Files());
  // Entry 0 is a filler, as in Fill: the utensils start at index 1.
  const uint16_t ids[] = {0, kBench, kPot};
  const TRecipeTree tree = BuildRecipeTree(tables_.Item, tables_.Compound2, ids, {}, nullptr);
  ASSERT_EQ(tree.Nodes.size(), 2u) << "a later utensil still gets its node";
  EXPECT_EQ(tree.Nodes[0].Lines.size(), static_cast<size_t>(kMostRecipeLines - 1));
  EXPECT_TRUE(tree.Nodes[1].Lines.empty());
}

TEST_F(MakingTest, RecipeLineFindsTheToolOrRefuses) {
  struct Case {
    const char* name;
    std::function<void()> place;
    uint8_t toolPlace, toolIndex;
  };
  // The place is 1 for the bag, 2 for the bank, 3 for the bookcase and 4 for the book desk; the
  // index is the slot within that place.
  const Case cases[] = {
      {"bag", [this] { Put(4, kHammer, 1); }, 1, 4},
      {"bank only", [this] { P().BankItems[9].ItemId = kHammer, P().BankItems[9].Count = 1; }, 2, 9},
      {"bookcase", [this] { P().BookcaseBooks[3] = kHammer; }, 3, 3},
      {"book desk", [this] { P().BookDeskBooks[10] = kHammer; }, 4, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The four places are emptied before the hammer is put down, so that it is found where this
    // case puts it and not where an earlier one did.
    ClearBag();
    P().BankItems = {};
    P().BookcaseBooks = {};
    P().BookDeskBooks = {};
    c.place();
    // Hidden first, so that a visible window below is the work of this click.
    info_->Hide();
    making_->RecipeRowClick(kRowBracelet);
    EXPECT_EQ(making_->ToolPlace, c.toolPlace);
    EXPECT_EQ(making_->ToolIndex, c.toolIndex);
    EXPECT_TRUE(info_->Visible);
    EXPECT_EQ(info_->RecipeRow, kRowBracelet);
    EXPECT_EQ(partners_->RecipeRow, kRowBracelet) << "the partner window is told the row";
  }
  // The last case left the hammer on the book desk. With it gone no place holds the tool, and the
  // click is refused with a notice that names product and tool.
  P().BookDeskBooks = {};
  info_->Hide();
  rec_.Notices.clear();
  making_->RecipeRowClick(kRowBracelet);
  EXPECT_FALSE(info_->Visible);
  ASSERT_EQ(rec_.Notices.size(), 1u);
  EXPECT_EQ(rec_.Notices[0].Text, B("製作手環需要\" 鐵鎚\" "));
  EXPECT_EQ(rec_.Notices[0].Ms, 2500);
  // Outside a house every making window closes.
  making_->Show();
  P().SceneNo = 1001;
  making_->RecipeRowClick(kRowPotion);
  EXPECT_FALSE(making_->Visible);
}

TEST_F(MakingTest, APausedJobOfTheProductAsksToGoOn) {
  // Job 2 is paused and job 4 is running on the same product. The click must select 2, since just
  // a paused job can be continued.
  house_.Jobs[2] = {.Active = 0, .ProductId = kMakingWindowsPotion};
  house_.Jobs[4] = {.Active = 1, .ProductId = kMakingWindowsPotion};
  making_->RecipeRowClick(kRowPotion);
  EXPECT_EQ(house_.Selected, 2);
  EXPECT_FALSE(info_->Visible);
  EXPECT_EQ(boxes_.Ask.Text(), B("要繼續製作藥水? "));
  boxes_.Ask.OkClick();
  EXPECT_EQ(house_.Continued, 1);
  making_->RecipeRowClick(kRowPotion);
  // Closing the question without OK counts as the answer no and asks to abandon the job, whereas
  // OK continued it.
  boxes_.Ask.Close();
  EXPECT_EQ(house_.Abandoned, 1);
  // An abandon question already open ends the click.
  house_.Abandoning = true;
  // The earlier questions are cleared so that a count of 0 shows that this click opened none.
  boxes_.Clear();
  making_->RecipeRowClick(kRowPotion);
  EXPECT_EQ(boxes_.Count(), 0u);
  // The utensil's own upgrade with something on it.
  house_.Abandoning = false;
  // Job 2 is now a paused job of the pot's upgrade, so a question could be asked here too. The
  // thing on top of the utensil, record 7, is checked first: a notice comes and no question.
  house_.Jobs[2].ProductId = kPotAgain;
  house_.CurrentItem = kPot;
  house_.Covered = {7};
  making_->RecipeRowClick(kRowPotUp);
  EXPECT_EQ(LastNotice(), B("請先將上面的器具取下"));
  EXPECT_EQ(boxes_.Count(), 0u);
}

// A picture larger than the cell: a part is fitted into 32 x 32 by its larger
// overflow, in the tree and on the information window's material line alike.
TEST_F(MakingTest, APartsIconIsFittedIntoItsCell) {
  // The width overflows most, 64 against 32, so both sides are halved and 48 becomes 24. Scaling
  // each side by itself would give 32 x 32 and distort the picture.
  const auto fitted = [](const widgets::TImgListPicCell& c) {
    EXPECT_EQ(c.SourceRect, (TRect{0, 0, 64, 48}));
    EXPECT_EQ(c.DestRect, (TRect{0, 0, 32, 24}));
  };
  Fill({kFurnace});
  ASSERT_EQ(making_->Tree->Root->Child(1)->ChildCount(), 2);
  {
    SCOPED_TRACE("tree");
    // The furnace's second line is the stone bench. The part's icon is picture cell 2 in the tree
    // but cell 1 in the material line.
    fitted(making_->Tree->Root->Child(1)->Child(2)->Row.PicCells[2]);
  }
  info_->ShowRecipe(kRowStoneBench);
  ASSERT_EQ(info_->Materials->Count(), 1);
  SCOPED_TRACE("material line");
  fitted(info_->Materials->Rows[0].PicCells[1]);
}

TEST_F(MakingTest, InformationRequestCarriesBagAndFurniture) {
  house_.Placed = {{kTable, 12}};
  // Records 5 and 8 are free stone pieces. Record 6 has something on it and must be passed over.
  house_.Pieces = {{5, {.ItemId = kStone}}, {6, {.ItemId = kStone, .ThingOnTop = true}}, {8, {.ItemId = kStone}}};
  Put(3, kMakingWindowsOre, 3);
  Put(9, kMakingWindowsOre, 3);
  Put(11, kHerb, 5);
  making_->ToolPlace = 0;
  info_->ShowRecipe(kRowStone);
  info_->Show();
  // Two makings need 4 ore, 2 stone and 2 herbs. Slot 3 gives 3 ore and slot 9 the last 1, slot 11
  // gives the herbs, and the stone comes from the furniture, as the bag has none.
  info_->QuantityEdit->SetText("2");
  ASSERT_TRUE(info_->CheckMaterials(false, true));
  EXPECT_EQ(info_->Owned[1], 6);
  EXPECT_EQ(info_->Owned[2], 2) << "the piece with something on it is neither owned nor taken";
  info_->OkClick();
  ASSERT_EQ(Sent().size(), 1u);
  // 64, 1, utensil record 7, row 6, quantity 2; bag (3, 3), (9, 1), (11, 2);
  // furniture 5 and 8; tool 0, 0; maker row 0, maker id 0.
  EXPECT_EQ(Sent()[0], Bytes({64, 1, 7, 0, kRowStone, 0, 2, 3, 3, 3, 9, 1, 11, 2, 2, 5, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(info_->Visible);
}

TEST_F(MakingTest, InformationRefusalsInOrder) {
  Put(11, kHerb, 5);
  struct Case {
    const char* name;
    std::function<void()> set;
    const char* notice;
    int32_t ms;
  };
  // Each case breaks one condition. The loop first restores all four, so the notice belongs to
  // that condition and not to a leftover. The potion needs 2 herbs, so a count of 1 is too few.
  const Case cases[] = {
      {"bathing", [this] { P().InHotSpring = 1; }, "洗澡中，無法製作物品", 2000},
      {"making already", [this] { P().MakingInProgress = 1; }, "一次只能做一個物品", 2000},
      {"five jobs", [this] { house_.FreeJob = 0; }, "已經有 5個 半成品，無法再製作", 3000},
      {"a material lacks", [this] { P().Bag[11].Count = 1; }, "原料不足", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P().InHotSpring = 0;
    P().MakingInProgress = 0;
    P().Bag[11].Count = 5;
    house_.FreeJob = 1;
    c.set();
    info_->ShowRecipe(kRowPotion);
    info_->Show();
    // Cleared after the window is shown, so that the single notice counted below is the one from
    // OK.
    rec_.Notices.clear();
    info_->OkClick();
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(rec_.Notices.size(), 1u);
    EXPECT_EQ(rec_.Notices[0].Text, B(c.notice));
    EXPECT_EQ(rec_.Notices[0].Ms, c.ms);
  }
}

TEST_F(MakingTest, AcquireBuysOnlyLackingBasicResourcesOfTheFirstTwo) {
  // The stone recipe: ore (class 33) and stone (class 31) first, herb third.
  struct Case {
    const char* name;
    int32_t ore, stone, herb;
    bool shown;
  };
  // One making needs 2 ore, 1 stone and 1 herb. The herb is third and its class is not a basic
  // resource's, so lacking it alone does not bring up the button.
  const Case cases[] = {
      {"ore lacks by 2", 0, 1, 1, true},
      {"only the herb (third) lacks", 2, 1, 0, false},
      {"nothing lacks", 2, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBag();
    // A count of 0 leaves the slot empty instead of placing a stack of none.
    if (c.ore) Put(1, kMakingWindowsOre, c.ore);
    if (c.stone) Put(2, kStone, c.stone);
    if (c.herb) Put(3, kHerb, c.herb);
    info_->ShowRecipe(kRowStone);
    EXPECT_EQ(info_->AcquireButton->Visible != 0, c.shown);
  }
  // With the bag empty all three materials lack, yet the question names ore and stone alone. Their
  // 2 + 1 pieces cost 3 points.
  ClearBag();
  info_->ShowRecipe(kRowStone);
  info_->AcquireClick();
  EXPECT_EQ(boxes_.Ask.Text(), B("立即取得資源銅礦 2個 石材 1個 需花費點數3點，請問確定嗎?"));
  boxes_.Ask.OkClick();
  ASSERT_EQ(Sent().size(), 1u);
  // The request carries just the recipe's row, in two bytes; neither the resources nor the points
  // are sent.
  EXPECT_EQ(Sent()[0], Bytes({23, 152, kRowStone, 0}));
}

// 88/30 is the player's system line: a building's or an item's name from the
// tables, the resources alone when all are 0, and for kind 4 the resources the
// information window bought, then the points.
TEST_F(MakingTest, InstantPurchaseLines) {
  testkit::TableRow wall(gamedb::kBuildingFormat, {{gamedb::BuildingOffset::Id, 3}});
  wall.Text(gamedb::BuildingOffset::Name, B("城牆"));
  roots_.Write("Data\\Building.Dat", testkit::TableFile(gamedb::kBuildingFormat, {wall}));
  tables_.Building.LoadFromFile(roots_.Files());
  // The lines must be spoken by the player, so the id is set to a value that the lambda can check.
  P().Id = 9;
  // Gives the text of the first line the message produced, or \"none\". Receive must return true
  // even then: a message without a line still counts as handled.
  const auto line = [this](const std::string& body) -> std::string {
    rec_.Lines.clear();
    EXPECT_TRUE(Receive(body));
    if (rec_.Lines.empty()) return "none";
    EXPECT_EQ(rec_.Lines[0].Speaker, 9);
    EXPECT_EQ(rec_.Lines[0].Colour, 255);
    return rec_.Lines[0].Text;
  };
  EXPECT_EQ(line(Bytes({88, 30, 3}) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0)), B("立即取得"));
  // rfind with position 0 can match at the start alone, so 0 means that the line begins with this
  // text. The rest of the line is not compared.
  EXPECT_EQ(line(Bytes({88, 30, 1, 3, 0}) + Le32(50)).rfind(B("城牆完成扣點成功"), 0), 0u);
  EXPECT_EQ(line(Bytes({88, 30, 2, kMakingWindowsPotion & 0xFF, kMakingWindowsPotion >> 8}) + Le32(50))
                .rfind(B("藥水完成扣點成功"), 0),
            0u);
  // A kind with no line of its own is accepted silently.
  EXPECT_EQ(line(Bytes({88, 30, 9})), "none");
  // The points come first in the body but last in the text. Behind them stand the number of
  // entries and then, for an entry, its item and count in two bytes each.
  EXPECT_EQ(line(Bytes({88, 30, 4}) + Le32(10) + Bytes({1, kMakingWindowsOre & 0xFF, kMakingWindowsOre >> 8, 5, 0})),
            B("立即取得資源銅礦5個 花費商城點數10點"));
  // A count past the body drops the message.
  EXPECT_EQ(line(Bytes({88, 30, 4}) + Le32(10) + Bytes({2, kMakingWindowsOre & 0xFF, kMakingWindowsOre >> 8, 5, 0})),
            "none");
}

TEST_F(MakingTest, PartnerMakingPicksTheMaker) {
  // With no partner that may make things the player makes at once.
  Put(11, kHerb, 5);
  Partner(1, kNoMakerNpc);
  making_->ToolPlace = making_->ToolIndex = 0;
  info_->ShowRecipe(kRowPotion);
  partners_->Show();
  EXPECT_FALSE(partners_->Visible);
  ASSERT_EQ(Sent().size(), 1u) << "byte 89 hides the partner: the player makes";
  // One potion making: 2 herbs from slot 11, no furniture, no tool, and zeros for the maker's row
  // and id, which stand for the player.
  EXPECT_EQ(Sent()[0], Bytes({64, 1, 7, 0, kRowPotion, 0, 1, 1, 11, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(P().MakingReplyPending, 1);

  Sent().clear();
  Partner(2, kPartnerNpc);
  Partner(3, kMercenaryNpc);
  Partner(4, kTaskNpc, 0);
  partners_->Show();
  ASSERT_TRUE(partners_->Visible);
  ASSERT_EQ(partners_->MakerList->Count(), 4) << "the player and three partners";
  EXPECT_EQ(partners_->MakerIds[1], 0u) << "the frame pass gathers the makers' ids";
  // Picking needs the ids that this pass gathers, so it runs before the first Pick.
  partners_->FramePass(device_);
  EXPECT_EQ(partners_->MakerIds[1], kPartnerNpc);
  // The list's rows as partner panels: the player's line has none.
  const std::vector<uint8_t> shown{0, 2, 3, 4, 0, 0};
  for (size_t v = 1; v <= 6; ++v) {
    const player::TWy_MiniPetInfo& view = *partners_->RowViews[v];
    EXPECT_EQ(view.Visible ? view.PartnerRow : 0, shown[v - 1]) << "view " << v;
    EXPECT_EQ(view.InfoOffset, (TPoint{0, 0})) << "the figure only: the list names the maker";
  }
  struct Refusal {
    const char* name;
    std::function<void()> set;
    int32_t line;
    const char* notice;
  };
  const Refusal refusals[] = {
      {"following", [this] { P().MainPartnerRow = 2, P().MainPartnerId = kPartnerNpc; }, 1,
       "夥伴正跟隨你無法進行製作！"},
      {"ridden", [this] { P().Riding = 1, P().Followers[2]->Mounted = 1; }, 1, "夥伴騎乘中！"},
      {"mercenary", [] {}, 2, "傭兵無法進行製作"},
      {"no lives", [this] { P().Followers[2]->Lives = 0; }, 1, "夥伴生命數為零不可進行製作"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // The state is restored before each case, so that one refusal cannot hide behind another.
    P().MainPartnerRow = 0;
    P().MainPartnerId = 0;
    P().Riding = 0;
    P().Followers[2]->Mounted = 0;
    P().Followers[2]->Lives = 3;
    r.set();
    rec_.Notices.clear();
    partners_->Pick(r.line);
    EXPECT_EQ(LastNotice(), B(r.notice));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(partners_->Visible) << "another maker may be picked";
  }
  // Five jobs in use refuse a new one.
  house_.FreeJob = 0;
  partners_->Pick(0);
  EXPECT_EQ(LastNotice(), B("已經有 5個 半成品，無法再製作"));
  EXPECT_TRUE(Sent().empty());
  // A paused job of the product resumes with 64/2 and the selected job.
  P().Followers[2]->Lives = 3;
  // No job is free at this point either. The pick still goes through, because a resumed job needs
  // no new place.
  house_.Jobs[5] = {.Active = 0, .ProductId = kMakingWindowsPotion};
  house_.Selected = 5;
  partners_->RecipeRow = kRowPotion;
  partners_->Pick(1);
  ASSERT_EQ(Sent().size(), 1u);
  // The request names job 5, not the recipe or its materials, and ends with maker row 2 and id
  // 12101, which is 0x2F45, low byte first.
  EXPECT_EQ(Sent()[0], Bytes({64, 2, 7, 0, 5, 0, 0, 2, 0x45, 0x2F, 0, 0}));
  EXPECT_EQ(P().MakerRow, 2u);
  // With the computer's making on, the maker goes to the home computer.
  Sent().clear();
  // The paused job is still there, but this setting decides first: nothing is sent, and the
  // maker's row and id go to the housing seam.
  P().ComputerMaking = 1;
  partners_->Show();
  partners_->FramePass(device_);
  partners_->Pick(1);
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(house_.Computer.size(), 1u);
  EXPECT_EQ(house_.Computer[0], (std::pair<uint8_t, uint32_t>{2, kPartnerNpc}));
}

TEST_F(MakingTest, PartnerMakingListScrollsOverThePartnerPanels) {
  // Eight partners and the player make nine lines for six views. The partners fill rows 1 to 8, so
  // here a line's number is also its partner row.
  for (uint8_t row = 1; row <= 8; ++row) Partner(row, kPartnerNpc);
  partners_->Show();
  ASSERT_EQ(partners_->MakerList->Count(), 9);
  struct Scroll {
    int32_t top;
    std::vector<uint8_t> rows;  // the partner row of views 1..6, 0 hidden
  };
  // From the top the player's line comes first; scrolled, the partners from
  // the top line on fill every view.
  for (const Scroll& scroll :
       {Scroll{0, {0, 1, 2, 3, 4, 5}}, Scroll{1, {1, 2, 3, 4, 5, 6}}, Scroll{3, {3, 4, 5, 6, 7, 8}}}) {
    SCOPED_TRACE(scroll.top);
    partners_->MakerList->SetTopIndex(scroll.top);
    partners_->FramePass(device_);
    for (size_t v = 1; v <= 6; ++v) {
      const player::TWy_MiniPetInfo& view = *partners_->RowViews[v];
      EXPECT_EQ(view.Visible ? view.PartnerRow : 0, scroll.rows[v - 1]) << "view " << v;
    }
    EXPECT_EQ(partners_->MakerIds[8], kPartnerNpc) << "every listed partner's id, shown or not";
  }
}

}  // namespace
}  // namespace crafting
