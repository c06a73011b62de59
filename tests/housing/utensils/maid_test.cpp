// The house maid: her conversation, the services opened through her, the
// costume change and the server's group-76 answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "housing/inns/inn_forms.h"
#include "housing/utensils/maid_manager.h"
#include "items/bag/item_grid.h"
#include "items/items.h"
#include "items/windows/bank_item_form.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/furniture_rows.h"
#include "testkit/heard_sounds.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace housing {
namespace {

// Both ids stand in the house at once, so a test can send an answer that names the maid who is not
// being talked to. They also fit the single byte that group-76 bodies give an id.
constexpr uint16_t kMaidId = 9, kOtherMaidId = 12;
// An item that is no costume, there to put something irrelevant in the bag.
constexpr uint16_t kPlain = 1101;

using housing::testing::Sink;

std::string MaidB(const char* utf8) { return base::Big5Text(utf8); }

class Maid : public testkit::WidgetFixture {
 public:
  void ShowText(const std::string& big5, int32_t) { notices.push_back(big5); }

 protected:
  // The services are matched by position, so an entry that is not supplied still needs its {}. The
  // lambdas read the fixture's members when called, which lets a test move the player or fill the
  // bag after construction.
  Maid()
      : services({[this] { return &tables.Item; },
                  [this] { return &h.Pictures(); },
                  {},
                  [this] { return &kinds; },
                  [this] { return point; },
                  [] { return uint8_t{0}; },
                  [this] { return &me; },
                  [this]() -> const gamedb::TGameTables* { return &tables; },
                  [this] { return &bag; },
                  [] { return uint16_t{63501}; }}),
        house(services.House) {
    // The closing true gives the summer dress a second picture for the turned placement. Its
    // pictures are therefore 31 and 32, and the rabbit dress starts at 33.
    testkit::FurnitureSpec summer{kMaidSummer, "夏", 31, 1, 1, 1, true};
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(gamedb::kItemFormat, {testkit::FurnitureRow({kMaidWinter, "冬", 30, 1, 1, 1}),
                                                         testkit::FurnitureRow(summer),
                                                         testkit::FurnitureRow({kMaidRabbit, "兔", 33, 1, 1, 1}),
                                                         testkit::ItemRow({.Id = kSeasonCostume, .NameUtf8 = "衣"}),
                                                         testkit::ItemRow({.Id = kPlain, .NameUtf8 = "石"})}));
    tables.Item.LoadFromFile(roots.Files());
    // The four pictures have to be known by name, or comparing a maid's picture with GetPicIndex
    // could not tell "31" from "32".
    for (const char* name : {"30", "31", "32", "33"}) h.AddSolid(name, 20, 30, 0x1234);
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    Place(kMaidWinter, kMaidId, 30, 40, 0);
    Place(kMaidSummer, kOtherMaidId, 34, 40, 1);
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
  }
  ~Maid() override {
    // Both globals point at members of this fixture, so they are cleared before those members are
    // destroyed.
    SetHousing(nullptr);
    net::SetFConnect(nullptr);
  }
  // Enters a maid twice under one id, as a furniture record and as a utensil. The costume answer
  // has to change both, and the tests read them separately through RecordItem and U.
  void Place(uint16_t item, uint16_t id, int32_t x, int32_t y, uint8_t turned) {
    RecFurniture r;
    r.SetItemId(item);
    r.SetCell({x, y, 1});
    r.SetTurned(turned);
    house.Furniture()->AddFurniture(id, r, false);
    house.Utensils.AddUtensil(r, id, 0);
  }
  TZK_MaidManager& maid() { return house.Maid; }
  // The id must belong to a placed utensil, because the index found is used as it comes.
  const TGdUtensil& U(uint16_t id) const {
    return house.Utensils.Utensils[static_cast<size_t>(house.Utensils.IndexOfUtensil(id))];
  }
  uint16_t RecordItem(uint16_t id) { return house.Furniture()->Records[id].ItemId(); }
  // Talks to a maid and picks "更換服裝", leaving the costume list open.
  void OpenCostumes(uint16_t id = kMaidId) {
    maid().Start(id);
    // Three steps follow in a fixed order: closing the greeting brings the menu, index 2 picks its
    // third entry, and closing what she says to that brings the costume list.
    talk.Maid.Close();
    talk.Maid.ChoiceClick(2);
    talk.Maid.Close();
  }
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  // The request is five bytes: group 76, sub 3, the maid, the chosen list entry and the bag slot.
  // Costume(0, 7) gives 76, 3, 9, 0, 7.
  static std::string Costume(uint8_t choice, uint8_t slot, uint16_t id = kMaidId) {
    return testkit::Bytes({76, 3, uint8_t(id), choice, slot});
  }

  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  player::TPlayer me{0};
  std::array<uint8_t, 7> kinds{3, 1, 0, 0, 0, 6, 7};
  items::TWY_ItemGrid bag{50, 50, &tables.Item};
  THousingServices services;
  // The house lives inside the services, so services must be declared before this reference.
  THousing& house;
  base::ScopedService<seams::HousingLeisure> leisureScope{services};
  Sink sink;
  net::TFConnect connect;
  // Holds the slot locks that make the costume request pass over a bag slot.
  items::TItems manager{{[this] { return &tables; }, [this] { return &h.Pictures(); }, [this] { return &me; }}};
  std::vector<std::string> notices;
  testkit::NoticeBoxes boxes{*this};
  testkit::TalkBoxes talk;
  testkit::HeardSounds sounds{{"Sound\\Wav0152.wav"}};
  TPoint point;
};

TEST_F(Maid, TheTalkLeadsToTheMenuAndItsRepliesEndIt) {
  maid().Start(kMaidId);
  EXPECT_TRUE(maid().Busy());
  EXPECT_EQ(talk.Maid.Text(), MaidB("主人, 您現在要我為您做什麼呢?"));
  EXPECT_EQ(talk.Maid.Speaker.BodyKind, 250) << "she speaks as the shape of her item";
  EXPECT_EQ(talk.Maid.Speaker.DisguiseId, kMaidWinter);
  EXPECT_EQ(talk.Maid.Choices(), "") << "the menu waits for the greeting to close";
  talk.Maid.Close();
  EXPECT_EQ(talk.Maid.Choices(), MaidB("物品銀行存取\r夥伴寄放領取\r更換服裝\r其他...\r什麼也不做...\r"));

  // The last two menu entries need no server. She answers, the conversation ends in the same
  // click, and her id returns to 0.
  struct Case {
    int32_t index;
    const char* reply;
  } const cases[] = {{3, "主人, 您真愛開玩笑呢~ 呵呵~ (臉紅)"}, {4, "主人, 請慢走~ (微笑)"}};
  for (const Case& c : cases) {
    maid().Start(kMaidId);
    talk.Maid.Close();
    talk.Maid.ChoiceClick(c.index);
    EXPECT_EQ(talk.Maid.Text(), MaidB(c.reply)) << c.index;
    EXPECT_FALSE(maid().Busy()) << c.index;
    EXPECT_EQ(maid().MaidUtensilId, 0) << c.index;
  }
  EXPECT_TRUE(sink.Bodies.empty());
  // Over, she ignores her menu and the server.
  maid().MenuChosen(0);
  // The message still counts as handled although no conversation waits for it; it just has no
  // effect.
  EXPECT_TRUE(Receive(testkit::Bytes({76, 1})));
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(Maid, TheServicesOpenTheirWindowsWhoseCloseAnswersHer) {
  // The two windows only have to exist: nothing here hands them to the maid, yet the server's
  // answer shows them.
  items::TVX_BankItemForm bank;
  TWy_InnForm inn;
  // The request's sub is the menu index plus one: the bank at index 0 sends 76/1, the companions
  // at index 1 send 76/2.
  struct Case {
    int32_t index;
    uint8_t sub;
    widgets::TQo_GrBasic* window;
  } const cases[] = {{0, 1, &bank}, {1, 2, &inn}};
  for (const Case& c : cases) {
    sink.Bodies.clear();
    maid().Start(kMaidId);
    talk.Maid.Close();
    talk.Maid.ChoiceClick(c.index);
    ASSERT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({76, c.sub, kMaidId})}) << int(c.sub);
    // The click alone only sends the request. The window is shown when the server returns the same
    // sub.
    ASSERT_TRUE(Receive(testkit::Bytes({76, c.sub})));
    EXPECT_TRUE(c.window->Visible) << int(c.sub);
    EXPECT_TRUE(maid().Busy()) << "the window is hers until it closes";
    // Hiding the window is what reports to the server: 76/250 with the maid's id. After the
    // server's own 76/250 she is free, and no further talk box is open.
    c.window->Hide();
    EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({76, 250, kMaidId})) << int(c.sub);
    ASSERT_TRUE(Receive(testkit::Bytes({76, 250})));
    EXPECT_FALSE(maid().Busy());
    EXPECT_FALSE(talk.Maid.Visible);
  }
}

TEST_F(Maid, TheCostumeRequestNamesTheFirstUsableSlot) {
  // Two slots hold the same costume, so the test can see that the lower one is taken first and
  // that the search goes on past it once it is locked.
  me.Bag[7].ItemId = me.Bag[12].ItemId = kSeasonCostume;
  me.Bag[7].Count = me.Bag[12].Count = 1;
  OpenCostumes();
  EXPECT_EQ(talk.Maid.Choices(), MaidB("季節女僕裝-夏\r季節女僕裝-冬 (預設服裝)\r兔子女僕裝\r沒有衣服可穿\r"));
  talk.Maid.ChoiceClick(0);
  EXPECT_EQ(talk.Maid.Text(), MaidB("主人, 請稍等一下喔... (臉紅)"));
  EXPECT_TRUE(sink.Bodies.empty()) << "sent when the reply closes";
  talk.Maid.Close();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Costume(0, 7)});
  EXPECT_TRUE(maid().Busy()) << "the conversation waits for the answer";

  // Slot 7 locked: slot 12.
  sink.Bodies.clear();
  // One lock mark on the slot is enough to rule it out, even though the costume is still in it.
  manager.Things.SlotMarks[7].Locks[0] = 1;
  // The first request was never answered. Starting again replaces that waiting conversation.
  OpenCostumes();
  talk.Maid.ChoiceClick(0);
  talk.Maid.Close();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Costume(0, 12)});
}

TEST_F(Maid, CostumeRefusalsAreHerRepliesAndSendNothing) {
  // Slot 3 holds the costume that the summer choice uses and slot 4 a plain item. The rabbit
  // choice is thus refused in a bag that is not empty, because neither item is the right one.
  me.Bag[3].ItemId = kSeasonCostume;
  me.Bag[4].ItemId = kPlain;
  struct Case {
    const char* what;
    int32_t choice;
    const char* reply;
  } const cases[] = {
      {"the winter dress she wears", 1, "主人, 我現在已經是穿這套服裝了喔~ (笑)"},
      {"no rabbit dress in the bag", 2, "主人, 您身上並沒有這套服裝喔~"},
      {"nothing to wear", 3, "主人...這樣我會不好意思的...(羞)"},
  };
  for (const Case& c : cases) {
    OpenCostumes();
    talk.Maid.ChoiceClick(c.choice);
    EXPECT_EQ(talk.Maid.Text(), MaidB(c.reply)) << c.what;
    // A refusal ends the conversation at once, unlike an accepted choice, which stays busy until
    // the server answers.
    EXPECT_FALSE(maid().Busy()) << c.what;
  }
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(Maid, TheCostumeAnswerChangesHerOrOnlyResets) {
  me.Bag[3].ItemId = kSeasonCostume;
  // Another utensil's answer: nothing changes, the conversation ends.
  OpenCostumes();
  talk.Maid.ChoiceClick(0);
  talk.Maid.Close();
  // The talk is with maid 9 but the answer names maid 12. Neither maid's record changes, no sound
  // is heard, and the message is still accepted.
  ASSERT_TRUE(Receive(net::MaidCostume{kOtherMaidId, kMaidRabbit}.Encode()));
  EXPECT_FALSE(maid().Busy());
  EXPECT_EQ(RecordItem(kMaidId), kMaidWinter);
  EXPECT_EQ(RecordItem(kOtherMaidId), kMaidSummer);
  EXPECT_TRUE(sounds.Heard().empty());

  // Her own: the record, the utensil and its picture, the figure, the sound.
  OpenCostumes();
  talk.Maid.ChoiceClick(0);
  talk.Maid.Close();
  ASSERT_TRUE(Receive(net::MaidCostume{kMaidId, kMaidSummer}.Encode()));
  EXPECT_EQ(RecordItem(kMaidId), kMaidSummer);
  EXPECT_EQ(U(kMaidId).ItemId, kMaidSummer);
  // Maid 9 was placed with turned 0, so the summer dress shows picture 31 and not 32.
  EXPECT_EQ(U(kMaidId).Picture, h.Pictures().GetPicIndex("31")) << "unturned: the plain picture";
  EXPECT_EQ(talk.Maid.Text(), MaidB("主人, 好看嗎? (羞)"));
  EXPECT_EQ(talk.Maid.Speaker.DisguiseId, kMaidSummer);
  EXPECT_EQ(sounds.Heard().size(), 1u) << "the change is heard";
  EXPECT_FALSE(maid().Busy());

  // The turned maid takes the turned picture; a cut body changes nothing.
  OpenCostumes(kOtherMaidId);
  // The body names the maid in full but carries only one byte of the item id. It is accepted and
  // ends the conversation, so she is started again for the next answer.
  ASSERT_TRUE(Receive(testkit::Bytes({76, 3, kOtherMaidId, 0x1E})));
  EXPECT_EQ(RecordItem(kOtherMaidId), kMaidSummer) << "a cut item id is no item";
  EXPECT_FALSE(maid().Busy());
  OpenCostumes(kOtherMaidId);
  ASSERT_TRUE(Receive(net::MaidCostume{kOtherMaidId, kMaidSummer}.Encode()));
  EXPECT_EQ(U(kOtherMaidId).Picture, h.Pictures().GetPicIndex("32"));
}

TEST_F(Maid, SeamsAndTheUtensilClickReachHer) {
  maid().Start(kMaidId);
  // Reads the maid through the interface that other modules use, to show that it reaches the same
  // conversation.
  seams::HousingLeisure& seam = services;
  EXPECT_TRUE(seam.MaidBusy());
  // True as soon as she is being talked to, before any menu entry is chosen.
  EXPECT_TRUE(seam.BankOpenedByMaid());
  EXPECT_EQ(seam.MaidServiceByte(), kMaidId);
  seam.ResetMaid();
  EXPECT_FALSE(seam.MaidBusy());

  // The click on a maid utensil starts her; a team member's does not.
  const int32_t slot = house.Utensils.IndexOfUtensil(kMaidId);
  // The player is put on the maid's own point, so that distance plays no part in the click.
  point = {U(kMaidId).WorldX, U(kMaidId).WorldY};
  house.Utensils.UseUtensil(slot);
  EXPECT_TRUE(maid().Busy());
  EXPECT_EQ(maid().MaidUtensilId, kMaidId);
  // Ends the first conversation; otherwise the last check would find her busy from the earlier
  // click.
  maid().Reset();
  me.TeamState = 2;
  house.Utensils.UseUtensil(slot);
  EXPECT_FALSE(maid().Busy());
}

}  // namespace
}  // namespace housing
