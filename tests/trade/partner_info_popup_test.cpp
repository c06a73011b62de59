// The partner information box: its lines from the information block and the
// NPC table, and its place beside the mouse inside the screen.
#include "trade/partner_info_popup.h"

#include <gtest/gtest.h>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/table_files/table_format.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace trade {
namespace {

// Expected lines are converted because the form keeps its text in Big5, not UTF-8.
std::string PartnerInfoPopupB(std::string_view utf8) { return base::Big5Text(utf8); }

class PartnerInfoTest : public ::testing::Test {
 public:
  PartnerInfoTest() {
    namespace NpcOff = gamedb::NpcOffset;
    // Element 3 has a word in the element line, while 9 in the second row has none.
    testkit::TableRow plain(gamedb::kNpcFormat, {{NpcOff::Id, 7001}, {NpcOff::Element, 3}});
    plain.Text(NpcOff::Name, "ABCDEFGHIJ");
    testkit::TableRow odd(gamedb::kNpcFormat, {{NpcOff::Id, 7002}, {NpcOff::Element, 9}});
    odd.Text(NpcOff::Name, PartnerInfoPopupB("水怪"));
    roots_.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, {plain, odd}));
    npcs_.LoadFromFile(roots_.Files());
    // The maxima come from this person and not from the block, which holds the current values 300
    // and 120.
    partner_.MaxHp = 480;
    partner_.MaxSp = 210;
    popup_.Partner = &partner_;
  }
  // Builds a zeroed block and fills just the places the lines read: id at 0, HP at 13, SP at 15,
  // five abilities from 17 to 26, level at 27 and friendship at 35. The abilities run from 11 to
  // 15, so a swapped pair would show.
  static std::string Block(uint16_t npc) {
    std::string r(TNB_PopFNpcInfoForm::kRecordBytes, '\0');
    const auto put16 = [&](std::size_t at, uint16_t v) {
      r[at] = static_cast<char>(v & 0xFF);
      r[at + 1] = static_cast<char>(v >> 8);
    };
    put16(0, npc);
    put16(13, 300), put16(15, 120);
    for (std::size_t k = 0; k < 5; ++k) put16(17 + 2 * k, static_cast<uint16_t>(11 + k));
    r[27] = 42;
    r[35] = 88;
    return r;
  }

  testkit::TempRoots roots_;
  gamedb::TFNpc npcs_;
  // The popup keeps a plain pointer to this person, so it is declared first and destroyed after
  // the popup.
  actors::THuman partner_{-2};
  TNB_PopFNpcInfoForm popup_;
};

TEST_F(PartnerInfoTest, FourteenLinesInTheirOrder) {
  popup_.Fill(Block(7001), &npcs_, nullptr);
  const std::vector<std::string> expected{"[ABCDEFGHIJ]",
                                          "LV: 42",
                                          "HP: 300",
                                          "SP: 120",
                                          PartnerInfoPopupB("最大HP: 480"),
                                          PartnerInfoPopupB("最大SP: 210"),
                                          PartnerInfoPopupB("友好度88"),
                                          PartnerInfoPopupB("力量: 11"),
                                          PartnerInfoPopupB("體質: 12"),
                                          PartnerInfoPopupB("智力: 13"),
                                          PartnerInfoPopupB("智慧: 14"),
                                          PartnerInfoPopupB("敏捷力: 15"),
                                          PartnerInfoPopupB("屬性: 火"),
                                          PartnerInfoPopupB("特技: ")};
  EXPECT_EQ(popup_.Lines, expected);
  // The box is pushed back inside an 800 by 600 screen: 700 + 150 passes the right edge, so X
  // becomes 800 - 150 = 650, and Y becomes 600 - 310 = 290. At (100, 100) it fits and stays put.
  popup_.PlaceAt(700, 500);
  EXPECT_EQ(popup_.H, 310);
  EXPECT_EQ(popup_.W, 150);
  EXPECT_EQ(popup_.X, 650);
  EXPECT_EQ(popup_.Y, 290);
  popup_.PlaceAt(100, 100);
  EXPECT_EQ(popup_.X, 100);
  EXPECT_EQ(popup_.Y, 100);
}

TEST_F(PartnerInfoTest, ElementOutsideTheWordsAndUnknownPartners) {
  popup_.Fill(Block(7002), &npcs_, nullptr);
  EXPECT_EQ(popup_.Lines.front(), "[" + PartnerInfoPopupB("水怪") + "]");
  // An element without a word keeps its line, with only the label, so the lines after it do not
  // shift.
  EXPECT_EQ(popup_.Lines[12], PartnerInfoPopupB("屬性: "));
  // Fill starts the list afresh, or the 14 earlier lines would still be counted.
  popup_.Fill(Block(9999), &npcs_, nullptr);
  EXPECT_EQ(popup_.Lines.size(), 13u) << "no skill line for an NPC the table lacks";
  EXPECT_EQ(popup_.Lines.front(), "[]");
  // A cut block reads 0 past its end.
  popup_.Fill(Block(7001).substr(0, 20), &npcs_, nullptr);
  // Twenty bytes still hold the id, HP and SP, but the level at byte 27 is gone.
  EXPECT_EQ(popup_.Lines[1], "LV: 0");
}

}  // namespace
}  // namespace trade
