// The top-100 window over 84/1 and 84/2: the lists filled by kind, the page
// asked again while it has gaps, paging, the look-up toggle, the cache
// dropped for another server, capped counts and cut records.
#include "hud/rankings/top100_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/dress/look_pattern.h"
#include "actors/dress/worn_equip.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "hud/main_screen/main_panels.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/community/ranking_messages.h"
#include "net/protocol.h"
#include "testkit/golden_image.h"
#include "testkit/item_rows.h"
#include "testkit/ranking_bodies.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"

namespace hud {
namespace {

using net::RankingData;

// Keeps the sent bodies in order. Asked() moves them out, so each check sees only what was sent
// since the previous one.
struct Top100FormSink final : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

// Copies the rectangle row by row into exactly w * h pixels, so row j starts at j * w whatever the
// width of the canvas. The golden comparison is given the same w and h.
std::vector<uint16_t> Crop(const testkit::Canvas16& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  std::vector<uint16_t> out;
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) out.push_back(c.At(x + i, y + j));
  return out;
}

// The request body for a page: Page84(1, 2) gives the four bytes 84, 1, 1, 2. Kind 0 asks for the
// counts and not for a list.
std::string Page84(uint8_t kind, uint8_t page) { return std::string{char(84), 1, char(kind), char(page)}; }

// A coat with a second picture for body kinds 2 and 4 and a look code for
// each body kind, installed as the sprite world's item table.
class Top100CoatTables final : public actors::TSpriteWorld {
 public:
  static constexpr uint16_t kCoat = 22010, kPicture = 500, kAltPicture = 600;
  Top100CoatTables() {
    testkit::TableRow coat = testkit::ItemRow({.Id = kCoat, .Picture = kPicture, .Kind = 2});
    coat.Set(gamedb::ItemOffset::AltPicture, kAltPicture);
    // One four-byte look code for each body kind, each with its own value, so a code taken for the
    // wrong body shows. Body 2 is stored 4 bytes into the arrays as 222222222.
    for (int32_t body = 1; body <= 4; ++body)
      coat.Set(static_cast<uint16_t>(gamedb::ItemOffset::ValueArrays + 4 * (body - 1)), 111111111 * body);
    // The order matters: the table file must exist before it is loaded, and the table is filled
    // before the world is installed for others to read.
    roots_.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, {coat}));
    tables_.Item.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
  }
  // The installed world is a bare pointer to this object, so it is taken out before the object
  // goes. Otherwise a later test would reach a destroyed table.
  ~Top100CoatTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables_; }
  std::span<const uint8_t> ItemRecord(int32_t id) override {
    const auto item = static_cast<uint16_t>(id);
    // IndexOf gives 0 for an id that is not in the table, and such an id gets an empty record.
    return tables_.Item.IndexOf(item) == 0 ? std::span<const uint8_t>{} : tables_.Item.RecordOf(item);
  }

 private:
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
};

// Holds the two ranking windows on an 800 by 600 harness, with a connection whose outgoing bodies
// land in the sink. The tests drive the windows through received bodies and through direct calls,
// then compare what was asked with Asked().
class Rankings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two backgrounds, like most of the other pictures, are flat areas of different colours,
    // so a wrong picture or a wrong place changes the golden image.
    h.AddSolid("Form_Top100_1", 356, 538, testkit::Rgb565(4, 8, 12));
    h.AddSolid("Form_Top100_2", 356, 538, testkit::Rgb565(12, 8, 4));
    for (const char* tab : {"Btn_TopLV_1", "Btn_TopGold_1", "Btn_TopPalmy_1", "Btn_TopPK_1", "Btn_TopIV_1"})
      h.AddSolid(tab, 66, 22, testkit::Rgb565(10, 30, 10));
    h.AddSolid("Main_Word_Lv", 14, 10, testkit::Rgb565(31, 60, 0));
    h.AddSolid("Num_White3_1", 7, 100, testkit::Rgb565(31, 63, 31));
    h.AddSolid("Num_MainInfo", 8, 132, testkit::Rgb565(31, 40, 0));
    h.AddSolid("Icon_Career", 96, 16, testkit::Rgb565(0, 40, 31));
    h.Shell.ControlBlock = &control;
    // The cache belongs to this server name; AnotherServerDropsTheCache changes it to see the
    // lists emptied.
    control.ServerName = "one";
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterRankingMessages(connect);
    equip = new TQK_Top100Form_IV;
    h.UI.Register(equip);
    form = new TQK_Top100Form;
    h.UI.Register(form);
  }
  void TearDown() override {
    // The global connection pointer refers to a member of this fixture, so it is cleared here,
    // before the fixture is destroyed.
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  // What the window asked since the last call.
  std::vector<std::string> Asked() { return std::exchange(sink.Bodies, {}); }
  // Opens the window as 84/1 does and answers every page it asks for.
  void OpenAnswered() {
    // A failed ASSERT here leaves only this helper, and the calling test goes on with an unfilled
    // window.
    ASSERT_TRUE(testkit::Receive(connect, std::string{char(84), 1}));
    // An answer can make the window ask again, so the answering runs in rounds. Asked() empties
    // the sink before the answers go in, and new requests wait for the next round: the first
    // answers the counts (kind 0), the second level page 1, and the remaining ones are spare.
    for (int rounds = 0; rounds < 4; ++rounds)
      for (const std::string& asked : Asked())
        if (asked.size() == 4 && asked[1] == 1) {
          ASSERT_TRUE(testkit::Receive(connect, testkit::RankingAnswer(uint8_t(asked[2]), uint8_t(asked[3]))));
        }
  }
  bool Drawn(const std::string& big5) {
    // Matches the whole text of one draw call, so a part of a longer line does not count.
    return std::any_of(h.Texts.begin(), h.Texts.end(), [&](const media::TTextOutCall& c) { return c.Text == big5; });
  }

  testkit::WidgetHarness h{800, 600};
  net::ControlFields control;
  Top100FormSink sink;
  net::TFConnect connect;
  TQK_Top100Form* form = nullptr;
  TQK_Top100Form_IV* equip = nullptr;
};

// Follows the opening one message at a time: 84/1 shows the window, which asks for the counts; the
// counts make it choose the level list and ask for page 1; that page fills the fifteen rows.
TEST_F(Rankings, ShownByTheServerItAsksForTheCountsThenTheFirstLevelPage) {
  ASSERT_TRUE(testkit::Receive(connect, std::string{char(84), 1}));
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(Asked(), std::vector<std::string>{Page84(0, 1)});
  ASSERT_TRUE(testkit::Receive(connect, testkit::RankingAnswer(0, 1)));
  EXPECT_EQ(form->ListType, TQK_Top100Form::kLevel);
  EXPECT_EQ(Asked(), std::vector<std::string>{Page84(1, 1)});
  ASSERT_TRUE(testkit::Receive(connect, testkit::RankingAnswer(1, 1)));
  h.Frame();
  EXPECT_EQ(form->Caption->Text, base::Big5Text("本週排行"));
  EXPECT_TRUE(form->Caption->Visible);
  EXPECT_TRUE(form->RankLabels[15]->Visible);
  EXPECT_EQ(form->RankLabels[15]->Text, base::Big5Text("第 15名"));
  EXPECT_TRUE(Drawn(base::Big5Text("您的等級排行為第57名")));
  const TPoint at = form->GetScreenPos();
  // The crop starts at the window's own screen position, so the golden image does not depend on
  // where the window opens. An empty result means the images match.
  EXPECT_EQ(testkit::CompareWithGolden("top100_level_page", Crop(h.Main, at.X, at.Y, 356, 538).data(), 356, 538), "");
  // Shown again with every count known: the level list, nothing more asked.
  form->Hide();
  form->Show();
  EXPECT_TRUE(Asked().empty());
}

TEST_F(Rankings, EachKindFillsItsList) {
  OpenAnswered();
  // Entry is a reference into the window's lists, so this table can be built before the other
  // pages arrive and still show what they filled in.
  struct Case {
    uint8_t Kind;
    const TQK_Top100Form::TEntry& Entry;
    uint32_t Value;
    int32_t OwnRank;
  } cases[] = {
      {RankingData::kLevel, form->Level[1], 99, form->OwnRanks[0]},
      {RankingData::kMoney, form->Money[1], 4900000, form->OwnRanks[1]},
      {RankingData::kEquip, form->Equip[1], 2950, form->OwnRanks[2]},
      {RankingData::kProsperity, form->Prosperity[1], 880, form->OwnRanks[3]},
  };
  // The level list is left out because OpenAnswered has already filled it.
  for (uint8_t kind : {RankingData::kMoney, RankingData::kEquip, RankingData::kProsperity, RankingData::kPk}) {
    // The tabs stand in a different order from the kinds: tab 1 is money, 2 prosperity, 3 PK and 4
    // equipment, while tab 0 is the level list.
    form->Tabs[kind == RankingData::kMoney        ? 1
               : kind == RankingData::kProsperity ? 2
               : kind == RankingData::kPk         ? 3
                                                  : 4]
        ->OnClick();
    EXPECT_EQ(Asked(), std::vector<std::string>{Page84(kind, 1)}) << int(kind);
    ASSERT_TRUE(testkit::Receive(connect, testkit::RankingAnswer(kind, 1)));
  }
  for (const Case& c : cases) {
    EXPECT_EQ(c.Entry.Name, testkit::RankedPlayers()[0].Name) << int(c.Kind);
    EXPECT_EQ(c.Entry.Value, c.Value) << int(c.Kind);
  }
  EXPECT_EQ(form->OwnRanks, (std::array<int32_t, 4>{57, 57, 57, 57}));
  EXPECT_EQ(form->PkCount, testkit::kRankingPkPlayers);
  // Ten players make eleven entries, because the lists are indexed by rank and entry 0 holds
  // nobody.
  ASSERT_EQ(form->Pk.size(), 11u);
  EXPECT_EQ(form->Pk[10].Career, 10);
  // Kind 3 stores nothing.
  ASSERT_TRUE(testkit::Receive(connect, std::string{char(84), 2, 3, 1, 2, 'a', 'b'}));
}

TEST_F(Rankings, AListWithAGapAsksForItsPageAgain) {
  RankingData counts = testkit::RankingCounts();
  // One fewer than the fifteen rows of a page, so entry 15 stays nameless even after a full
  // answer. The window looks for names and not at the count, and so it asks again at each press.
  counts.LevelCount = 14;
  ASSERT_TRUE(testkit::Receive(connect, std::string{char(84), 1}));
  ASSERT_TRUE(testkit::Receive(connect, counts.Encode()));
  RankingData page = testkit::RankingPage(RankingData::kLevel, 1);
  page.Rows.resize(14);
  ASSERT_TRUE(testkit::Receive(connect, page.Encode()));
  // Drops the requests made while opening, so that the loop sees only those caused by the presses.
  Asked();
  for (int press = 0; press < 2; ++press) {
    form->Tabs[0]->OnClick();
    EXPECT_EQ(Asked(), std::vector<std::string>{Page84(1, 1)}) << "entry 15 never gets a name";
  }
}

// A step past either end leaves Page alone. A step to a page whose rows have no names yet sends
// one request for it.
TEST_F(Rankings, PagesStepWithinTheCountAndAskForGaps) {
  OpenAnswered();
  form->PrevPage();
  EXPECT_EQ(form->Page, 1) << "nothing before page 1";
  form->NextPage();
  EXPECT_EQ(form->Page, 2);
  EXPECT_EQ(Asked(), std::vector<std::string>{Page84(1, 2)});
  ASSERT_TRUE(testkit::Receive(connect, testkit::RankingAnswer(1, 2)));
  form->NextPage();
  EXPECT_EQ(Asked(), std::vector<std::string>{Page84(1, 3)});
  ASSERT_TRUE(testkit::Receive(connect, testkit::RankingAnswer(1, 3)));
  // Ranks count from 1 and the player table from 0, so rank 40 is player 39. With fifteen ranks to
  // a page, page 3 starts at rank 31 and this is its tenth row.
  EXPECT_EQ(form->Level[40].Name, testkit::RankedPlayers()[39].Name);
  form->NextPage();
  EXPECT_EQ(form->Page, 3) << "the last page";
  form->PrevPage();
  EXPECT_EQ(form->Page, 2);
  // The labels follow the page: the first row of page 2 is (2 - 1) * 15 + 1 = 16.
  EXPECT_EQ(form->RankLabels[1]->Text, base::Big5Text("第 16名"));
}

TEST_F(Rankings, TheLookUpTogglesAndNamelessRowsSendNothing) {
  OpenAnswered();
  form->Tabs[4]->OnClick();
  ASSERT_TRUE(testkit::Receive(connect, testkit::RankingAnswer(RankingData::kEquip, 1)));
  Asked();
  form->LookUp(2);
  EXPECT_EQ(Asked(), (std::vector<std::string>{std::string{char(84), 2, 2}}));
  ASSERT_TRUE(testkit::Receive(connect, testkit::RankingLookUp(2).Encode()));
  EXPECT_TRUE(equip->Visible);
  // The window's slots count from 1 and those of the message from 0, so Slots[0] of the answer
  // lands in Slots[1] here.
  EXPECT_EQ(equip->Slots[1]->ItemId, 21001);
  EXPECT_EQ(equip->Preview->Name, testkit::RankedPlayers()[1].Name);
  form->LookUp(2);
  EXPECT_FALSE(equip->Visible) << "the same row again closes it";
  // Back to 0, so a further look-up of row 2 would count as a new one and not as a second press.
  EXPECT_EQ(form->LastLookedUp, 0);
  EXPECT_TRUE(Asked().empty());
  form->Equip[3].Name.clear();
  form->LookUp(3);
  EXPECT_TRUE(Asked().empty()) << "a row without a name";
}

// The preview wears the looked-up player's own looks and the items of his
// slots, each drawn as his body kind shows it; the next player looked up
// wears none of the first one's items.
TEST_F(Rankings, TheLookedUpPlayerWearsHisLooksAndOnlyHisItems) {
  // Installed before the look-up answer arrives, because the coat's pictures and look codes are
  // read from this table. As a local it is removed again when the test body ends.
  Top100CoatTables tables;
  h.AddSolid(std::to_string(Top100CoatTables::kPicture), 32, 32, testkit::Rgb565(1, 2, 3));
  // Pictures are found by their number written as text. The index returned here is what the slot
  // must hold if the second picture was chosen.
  const int32_t alternative =
      h.AddSolid(std::to_string(Top100CoatTables::kAltPicture), 32, 32, testkit::Rgb565(3, 2, 1));
  OpenAnswered();
  form->Tabs[4]->OnClick();
  ASSERT_TRUE(testkit::Receive(connect, testkit::RankingAnswer(RankingData::kEquip, 1)));
  form->LookUp(1);
  RankingData looked = testkit::RankingLookUp(1);
  // Body kind 2 has the second picture, so picture 600 is expected and not 500.
  looked.BodyKind = 2;
  looked.Looks = {123456789, 0, 0, 0, 987654321};
  looked.Slots[0].ItemId = Top100CoatTables::kCoat;
  ASSERT_TRUE(testkit::Receive(connect, looked.Encode()));
  ASSERT_TRUE(equip->Visible);
  // The expected pattern is put together by hand: the five look values go to parts 1 to 5, with
  // zeros in 2 to 4, and then the coat's codes for this body are added.
  actors::TLookPattern expected{};
  actors::SeparatePatt(expected, 123456789, 1, 255);
  for (uint8_t part = 2; part <= 4; ++part) actors::SeparatePatt(expected, 0, part, 255);
  actors::SeparatePatt(expected, 987654321, 5, 255);
  actors::PutLookCodes(expected, Top100CoatTables::kCoat, 2, 2);
  EXPECT_EQ(equip->Preview->LookPattern, expected);
  EXPECT_EQ(equip->Slots[1]->PicIndex, alternative) << "the picture of the preview's body kind";
  EXPECT_EQ(equip->Preview->MainEquip[1].ItemId, Top100CoatTables::kCoat) << "slot 1 of the body";

  form->LookUp(2);
  RankingData bare = testkit::RankingLookUp(2);
  // Item 0 is an empty slot. The first player's coat is still on the preview at this point, so
  // this shows that an empty slot clears what was there.
  bare.Slots[0].ItemId = 0;
  ASSERT_TRUE(testkit::Receive(connect, bare.Encode()));
  EXPECT_EQ(equip->Preview->MainEquip[1].ItemId, 0) << "the first player's coat is not worn";
  EXPECT_EQ(equip->Slots[1]->PicIndex, -1);
}

TEST_F(Rankings, AnotherServerDropsTheCache) {
  OpenAnswered();
  ASSERT_FALSE(form->Level[1].Name.empty());
  form->Hide();
  // The change is made while the window is hidden. Show() notices the new name, drops the names
  // and counts, and starts again with the request for the counts.
  control.ServerName = "two";
  form->Show();
  EXPECT_TRUE(form->Level[1].Name.empty());
  EXPECT_EQ(form->LevelCount, 0u);
  EXPECT_EQ(Asked(), std::vector<std::string>{Page84(0, 1)});
}

// A scene entry forgets the chosen list and page; the cache stays, so the
// next opening shows the level list without asking.
TEST_F(Rankings, ASceneEntryForgetsTheListAndPageButKeepsTheCache) {
  OpenAnswered();
  form->Tabs[1]->OnClick();
  // Set directly, which asks for nothing, so that the entry has a page other than 1 to forget.
  form->Page = 2;
  ASSERT_EQ(form->ListType, TQK_Top100Form::kMoney);
  form->Hide();
  // Throws away the request sent by the money tab, so the last check covers the reopening alone.
  Asked();
  ClearRankingPages();
  EXPECT_EQ(form->ListType, TQK_Top100Form::kNone);
  EXPECT_EQ(form->Page, 1);
  EXPECT_FALSE(form->Level[1].Name.empty());
  form->Show();
  EXPECT_EQ(form->ListType, TQK_Top100Form::kLevel);
  EXPECT_TRUE(Asked().empty());
}

TEST_F(Rankings, TenDigitMoneyShowsItsLastNineAndTheLogoutForgetsOwnRanks) {
  OpenAnswered();
  form->Tabs[1]->OnClick();
  RankingData money = testkit::RankingPage(RankingData::kMoney, 1);
  // Ten digits that still fit 32 bits. The leading 1 is not drawn, which leaves 234567890.
  money.Rows[0].Value = 1234567890;
  ASSERT_TRUE(testkit::Receive(connect, money.Encode()));
  h.Frame();
  EXPECT_TRUE(Drawn("234567890"));
  // Set by hand so that all four ranks are non-zero before the logout. The order is level, money,
  // equipment, prosperity.
  form->OwnRanks = {57, 57, 57, 57};
  ClearRankingOwnRanks();
  EXPECT_EQ(form->OwnRanks, (std::array<int32_t, 4>{0, 0, 0, 57})) << "the prosperity rank stays";
}

TEST_F(Rankings, CountsAreCappedAndCutRecordsKeepWhatWasRead) {
  ASSERT_TRUE(testkit::Receive(connect, std::string{char(84), 1}));
  RankingData counts = testkit::RankingCounts();
  // Both counts are above their limits: 100000 levels become 300 and 5000 equipment entries become
  // 100.
  counts.LevelCount = 100000;
  counts.EquipCount = 5000;
  ASSERT_TRUE(testkit::Receive(connect, counts.Encode()));
  EXPECT_EQ(form->LevelCount, 300u);
  EXPECT_EQ(form->EquipCount, 100u);
  // A page past the lists is read against no rows at all.
  RankingData far = testkit::RankingPage(RankingData::kEquip, 1);
  // Page 8 would start at rank 7 * 15 + 1 = 106, past the 100 equipment entries. The body is
  // accepted and no row is written.
  far.Page = 8;
  ASSERT_TRUE(testkit::Receive(connect, far.Encode()));
  for (const TQK_Top100Form::TEntry& e : form->Equip) EXPECT_TRUE(e.Name.empty());
  // Cut inside the third row: two rows kept, the fault logged.
  const std::string whole = testkit::RankingAnswer(RankingData::kLevel, 1);
  // Four bytes of header, two rows of three bytes plus a name, then three bytes of the third row.
  // With names of 6 bytes that is 4 + 2 * 9 + 3 = 25. The sum takes the first name's length for
  // both rows.
  const std::string cut = testkit::CutBody(whole, 4 + 2 * (2 + 1 + testkit::RankedPlayers()[0].Name.size()) + 3);
  EXPECT_FALSE(testkit::Receive(connect, cut));
  EXPECT_FALSE(form->Level[2].Name.empty());
  EXPECT_TRUE(form->Level[3].Name.empty());
  for (size_t bytes : {size_t{2}, size_t{3}, size_t{5}})
    EXPECT_FALSE(testkit::Receive(connect, testkit::CutBody(testkit::RankingAnswer(0, 1), bytes))) << bytes;
  // A PK record without its count byte leaves the PK list as it was.
  ASSERT_TRUE(testkit::Receive(connect, testkit::RankingAnswer(RankingData::kPk, 1)));
  // The list has to be filled first, or the check that the cut record changes nothing would prove
  // nothing.
  ASSERT_EQ(form->PkCount, testkit::kRankingPkPlayers);
  EXPECT_FALSE(testkit::Receive(connect, std::string{char(84), 2, 4, 1}));
  EXPECT_EQ(form->PkCount, testkit::kRankingPkPlayers);
  EXPECT_EQ(form->Pk.size(), size_t{testkit::kRankingPkPlayers} + 1);
  EXPECT_TRUE(testkit::Receive(connect, testkit::OversizeBody(testkit::RankingAnswer(4, 1), 40)));
}

}  // namespace
}  // namespace hud
