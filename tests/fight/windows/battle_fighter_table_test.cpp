// The command bar's automatic-battle table and the two automatic-mode menus:
// rows by fighter kind, the mercenary rows' claiming, clones, the requests
// the menus send and the label that cancels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "base/big5_text.h"
#include "player/player.h"
#include "testkit/heard_sounds.h"

namespace fight_tests {
namespace {

// Checks the bar's table of automatic-battle rows from each side that writes it: direct calls on
// the bar, the field's lock pick, the two menus and the frame loop. Row 1 belongs to the player,
// row 2 to the main partner, rows from 3 on to mercenaries, and 0 stands for no row. Tests change
// rows, menus or player data, then read back the rows, the fighter's MoveWay, the sent bytes and
// the voices heard.
class FighterTable : public BarFixture {
 protected:
  void SetUp() override {
    // The player's record is filled in before the base SetUp, so that anything built there from it
    // already finds these values.
    Me().Id = kOwnId;
    Me().Kind = 1;
    Me().Name = "me";
    Me().Hp = 50;
    Me().BodyKind = 3;
    BarFixture::SetUp();
  }
  player::TPlayer& P() { return Player(); }
  fight::FighterRow& Row(size_t r) { return bar->FighterTable[r]; }
  testkit::HeardSounds voices{{}, {"1001_bt21.ogg"}};
};

TEST_F(FighterTable, RowsByKindAndTheFirstFreeMercenaryRow) {
  struct Case {
    uint8_t kind, partnerNo, row;
  };
  // Kind 4 gets row 2 even with partner number 7, so the number counts only for kind 24. Kinds 3
  // and 32 have no row.
  for (const Case& c : {Case{1, 0, 1}, Case{4, 7, 2}, Case{24, 0, 3}, Case{3, 0, 0}, Case{32, 0, 0}})
    EXPECT_EQ(bar->FindFighterRow(c.kind, c.partnerNo), c.row) << int(c.kind);
  // Rows 3 and 4 are now taken: a search for number 0 passes on to row 5, while number 2 finds its
  // own row 4.
  Row(3).PartnerNo = 6;
  Row(4).PartnerNo = 2;
  EXPECT_EQ(bar->FindFighterRow(24, 0), 5) << "the first row whose partner number is 0";
  EXPECT_EQ(bar->FindFighterRow(24, 2), 4);
  // Each mercenary row gets a number from 3 up, so none is free and partner 1 matches none. The
  // state set for him below is therefore dropped and reads back as 0.
  for (size_t r = 3; r < fight::kFighterRows; ++r) Row(r).PartnerNo = static_cast<uint8_t>(r);
  EXPECT_EQ(bar->FreeMercenaryRow(), 0);
  bar->SetRowAutoState(24, 1, 3);
  EXPECT_EQ(bar->RowAutoState(24, 1), 0) << "no free row left: the new partner gets none";
}

TEST_F(FighterTable, ALockOnANewMercenaryTakesAFreeRowThatTheRefreshClaims) {
  // Being in the line-up is what lets the refresh below claim a row for partner 5.
  P().Lineup[2] = 5;
  // The result equals the row times the nine bytes of a row: 3 * 9 = 27 here, and 4 * 9 = 36 for
  // the scene element further down.
  EXPECT_EQ(bar->SetLockTarget(24, 5, true, 17), 27);
  EXPECT_EQ(Row(3).LockSet, 1);
  EXPECT_EQ(Row(3).LockTarget, 17);
  EXPECT_EQ(Row(3).LockKind, 1);
  EXPECT_EQ(Row(3).PartnerNo, 0) << "the lock does not claim the row";
  // Finds the row holding the lock because that row is still the first with partner number 0.
  // Another partner claiming a row in between would take it.
  bar->RefreshFighterRow(24, 5);
  EXPECT_EQ(Row(3).PartnerNo, 5);
  EXPECT_EQ(Row(3).AutoState, 3);
  EXPECT_EQ(bar->FindFighterRow(24, 5), 3);
  // The target 17 stands with its low byte first; the seventh byte is the automatic state 3 and
  // the eighth the partner number 5.
  EXPECT_EQ((Row(3).Bytes()), (std::array<uint8_t, 9>{1, 17, 0, 0, 0, 1, 3, 5, 0}));
  // A partner outside the line-up, or a number past 10, gets no row.
  bar->RefreshFighterRow(24, 6);
  bar->RefreshFighterRow(24, 11);
  EXPECT_EQ(Row(4).PartnerNo, 0);
  EXPECT_EQ(bar->SetLockTarget(24, 6, false, 3), 36) << "a scene element in the next free row";
  EXPECT_EQ(Row(4).LockKind, 2);
}

TEST_F(FighterTable, TheFieldsLockTargetPickFillsThePlayersRow) {
  // The current slot decides whose row the pick fills; the pointer cell only names the target.
  Field().CurrentSlot = Own().Slot;
  manager->LockMode = 1;
  Field().LockTargetUnderPointer({kMonCol, kMonRow});
  EXPECT_EQ(Row(1).LockSet, 1);
  EXPECT_EQ(Row(1).LockKind, 1);
  EXPECT_EQ(Row(1).LockTarget, Monster().Slot);
  EXPECT_EQ(Row(1).AutoState, 3);
  EXPECT_EQ(bar->FighterPresetFlag(Own().Slot), 3) << "the input loop now skips the player";
}

TEST_F(FighterTable, TheMainPartnerRowNeedsAMainPartnerAndTheRemoteSwitchGivesFive) {
  bar->RefreshFighterRow(4, 2);
  EXPECT_EQ(Row(2).AutoState, 0);
  // The same refresh as before now takes effect: without a main partner it left the state at 0.
  P().MainPartnerRow = 2;
  bar->RefreshFighterRow(4, 2);
  EXPECT_EQ(Row(2).AutoState, 3);
  P().RemotePlay.Bytes[0] = 1;
  // Together with the remote play byte this gives state 5 where a plain refresh gives 3.
  P().AutoPlaySettings.Bytes.fill(1);
  bar->RefreshFighterRow(1, 0);
  EXPECT_EQ(Row(1).AutoState, 5);
  bar->ClearPartnerRow(2);
  EXPECT_EQ(Row(2).AutoState, 0);
}

TEST_F(FighterTable, AClonesPresetIsItsOwnWhileItsFlagIsItsOriginals) {
  // The monster becomes a clone by taking kind 32 and the player's id, side and owner.
  fight::TFightHum& clone = Monster();
  clone.Kind = 32;
  clone.Id = Own().Id;
  clone.Side = Own().Side;
  clone.OwnerId = Own().OwnerId;
  Row(1).AutoState = 3;
  Row(1).LockSet = 1;
  // The flag is looked up through the original and gives row 1's state 3, while FighterPreset
  // takes the clone itself, which has no row, and gives 0.
  EXPECT_EQ(bar->FighterPresetFlag(clone.Slot), 3);
  EXPECT_EQ(bar->FighterPreset(clone.Slot, 1), 0);
  EXPECT_EQ(bar->FighterPreset(Own().Slot, 1), 3);
  // The second argument picks the field: 1 reads the automatic state (3), 2 the lock flag (1). The
  // differing values tell them apart.
  EXPECT_EQ(bar->FighterPreset(Own().Slot, 2), 1);
  EXPECT_EQ(bar->FighterPresetFlag(0), 0);
  EXPECT_EQ(bar->FighterPreset(-1, 1), 0);
  bar->ClearFighterRow(Own().Slot);
  EXPECT_EQ(bar->FighterPresetFlag(Own().Slot), 0);
}

TEST_F(FighterTable, ThePlayerMenuAsksForAutomaticPlayAndTheLabelCancelsIt) {
  struct Case {
    int32_t tag;
    bool sends;
    uint8_t moveWay;
  };
  SelectOwn();
  // The rows share one fighter with no reset, so their order matters: an expected MoveWay can be
  // one that an earlier row left.
  for (const Case& c : {Case{1, true, 1}, Case{2, true, 2}, Case{3, true, 2}, Case{4, true, 2}, Case{6, false, 2}}) {
    SCOPED_TRACE(c.tag);
    // Reading empties both records, so the checks below see this click alone.
    TakeSent();
    voices.Heard();
    // The click hides the menu, so each row has to set the fighter and show it again.
    playerMenu->Fighter = Own().Slot;
    playerMenu->Show();
    playerMenu->Click(c.tag);
    EXPECT_EQ(TakeSent(), c.sends ? std::vector<std::string>{Bytes({5, 18, 4})} : std::vector<std::string>{});
    EXPECT_EQ(voices.Heard(), c.sends ? std::vector<std::string>{"1001_bt21.ogg"} : std::vector<std::string>{});
    EXPECT_EQ(Own().MoveWay, c.moveWay);
    EXPECT_EQ(playerMenu->Visible, 0);
  }
  EXPECT_EQ(manager->LockMode, 1) << "the lock-target pick";
  EXPECT_EQ(Row(1).AutoState, 3);
  bar->CancelClick(1);
  EXPECT_EQ(Row(1).AutoState, 0);
  // Only the last byte differs from the request: 4 asks for automatic play, 5 cancels it.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Bytes({5, 18, 5})});
}

// With remote play on and its switch set, the bar runs command 5 by itself
// every frame it would show its buttons: the rows are made automatic again,
// no menu opens and nothing is sent.
TEST_F(FighterTable, UnderRemotePlayCommandFiveRefreshesTheRowsEveryFrameAndSendsNothing) {
  bar->Show();
  Own().ChosenSkill = 0;
  Field().ThinkTimeLeft = 20;
  Field().CurrentSlot = Own().Slot;
  SelectOwn();
  P().RemotePlay.Bytes[0] = 1;
  P().AutoPlaySettings.Bytes.fill(1);
  TakeSent();
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    // Reset before each frame, so that a 5 afterwards proves this frame wrote it and not an
    // earlier one.
    Row(1).AutoState = 0;
    h.Frame();
    EXPECT_EQ(Row(1).AutoState, 5);
  }
  EXPECT_EQ(playerMenu->Visible, 0);
  EXPECT_TRUE(TakeSent().empty());
  // The remote play byte stays 1, which shows that it is not enough without the switch.
  P().AutoPlaySettings.Bytes.fill(0);
  Row(1).AutoState = 0;
  h.Frame();
  EXPECT_EQ(Row(1).AutoState, 0) << "the switch is off";
}

TEST_F(FighterTable, ThePartnerMenuSetsTheWayAndSendsNothing) {
  fight::TFightHum& partner = Monster();
  partner.Kind = 24;
  partner.MercenaryRow = 4;
  // The number matches MercenaryRow, since a partner outside the line-up would get no row.
  P().Lineup[1] = 4;
  TakeSent();
  for (int32_t tag : {1, 2, 3}) {
    // Set again for each click, because hiding the menu puts Fighter back to 0.
    petMenu->Fighter = partner.Slot;
    petMenu->Click(tag);
    EXPECT_EQ(partner.MoveWay, tag);
  }
  EXPECT_EQ(bar->RowAutoState(24, 4), 3);
  petMenu->Fighter = partner.Slot;
  petMenu->Click(4);
  EXPECT_EQ(partner.MoveWay, 4);
  EXPECT_EQ(manager->LockMode, 1);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(voices.Heard().empty());
  EXPECT_EQ(petMenu->Fighter, 0) << "hiding forgets the fighter";
  EXPECT_EQ(petMenu->Pinned, 1);
}

TEST_F(FighterTable, TheLabelReadsThePlayersMode) {
  struct Case {
    const char* what;
    uint8_t auto1, lock, moveWay, slide;
    const char* hint;  // nullptr: hidden
  };
  // The "locked" row keeps way 2, so the lock hint must win over the stand-still one. The last row
  // differs from "normal" only in the slide, 1 instead of 3, and that alone hides the label.
  const Case cases[] = {
      {"manual", 0, 0, 1, 3, nullptr},         {"normal", 3, 0, 1, 3, "一般自動"},
      {"stand still", 3, 0, 2, 3, "原地不動"}, {"locked", 3, 1, 2, 3, "鎖定目標"},
      {"while sliding", 3, 0, 1, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Row(1).AutoState = c.auto1;
    Row(1).LockSet = c.lock;
    Own().MoveWay = c.moveWay;
    bar->PanelSlide = c.slide;
    bar->UpdateAutoLabel(Own().Slot);
    EXPECT_EQ(bar->AutoLabel->Visible != 0, c.hint != nullptr);
    if (c.hint) {
      EXPECT_EQ(bar->AutoLabel->Hint, base::Big5Text(c.hint));
    }
  }
}

}  // namespace
}  // namespace fight_tests
