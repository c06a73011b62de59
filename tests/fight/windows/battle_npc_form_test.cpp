// The partner control panel on a small headless surface inside a window that
// is not at the screen's corner: gauges, level and experience digits, the
// lasting-skill icons and the tip, and the click that hands command input to
// the fighter shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "fight/windows/battle_npc_form.h"
#include "player/player.h"
#include "round_fixture.h"
#include "testkit/golden_image.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace fight_tests {
namespace {

using testkit::Rgb565;

// Each picture gets its own colour, so one pixel tells which picture was drawn there. kBlack is
// (1, 1, 1) and not 0, because 0 is both the emptied surface and the clear part of the head frame;
// a shadow of 0 could not be told from nothing drawn.
constexpr uint16_t kHead = Rgb565(20, 20, 20), kRail = Rgb565(4, 4, 4), kHp = Rgb565(31, 0, 0), kSp = Rgb565(0, 0, 31),
                   kPow = Rgb565(31, 40, 0), kPow3 = Rgb565(31, 63, 31), kExpFrame = Rgb565(8, 16, 8),
                   kExpBar = Rgb565(0, 63, 0), kIcon = Rgb565(16, 0, 16), kLevelWord = Rgb565(31, 50, 10),
                   kPercent = Rgb565(10, 50, 31), kBlack = Rgb565(1, 1, 1);
constexpr int32_t kFormX = 10, kFormY = 20, kPanelX = 20, kPanelY = 30;
// The panel's corner on the surface, 10 + 20 = 30 and 20 + 30 = 50. The two offsets differ on each
// axis, so leaving either out, or swapping x and y, moves every checked pixel.
constexpr int32_t SX = kFormX + kPanelX, SY = kFormY + kPanelY;
constexpr uint32_t kPartnerId = 12100, kLineupId = 12200;

// Digit d of the white strip is Rgb565(d + 10, 63, 0): 4 x 6 each, ten stacked.
constexpr uint16_t WhiteDigit(int d) { return Rgb565(static_cast<uint16_t>(d + 10), 63, 0); }

// Row y belongs to digit y / 6, so rows 12 to 17 are digit 2. In the white strip each digit has
// its own colour, so one pixel shows which digit was picked; the black strip is one colour, as a
// shadow needs no telling apart.
testkit::SyntheticPicture Strip(bool white) {
  testkit::SyntheticPicture p{4, 60, std::vector<uint16_t>(4 * 60)};
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 0; x < 4; ++x) p.Pixels[static_cast<size_t>(y * 4 + x)] = white ? WhiteDigit(y / 6) : kBlack;
  return p;
}

// The head frame: solid on its left 30 columns and along the bottom row of
// the panel, keyed (transparent) elsewhere so the gauges show through.
testkit::SyntheticPicture BattleNpcFormHeadFrame() {
  // The pixels start as 0, the clear value. Columns 0 to 29 are filled, which leaves the gauges,
  // whose first column is 34, uncovered.
  testkit::SyntheticPicture p{75, 35, std::vector<uint16_t>(75 * 35, 0)};
  for (int32_t y = 0; y < 35; ++y)
    for (int32_t x = 0; x < 30; ++x) p.Pixels[static_cast<size_t>(y * 75 + x)] = kHead;
  return p;
}

// Each test changes the fighter, player or follower records directly, draws a frame through Show
// or h.Frame, and reads pixels from h.Main, drawn text from h.Texts or the panel's outgoing calls
// from Calls.
class BattleNpcPanel : public FightFixture {
 protected:
  void SetUp() override {
    Me().Id = kOwnId;
    Me().Name = "me";
    Me().Hp = 50;
    FightFixture::SetUp();
    h.Shell.ControlBlock = &form.Fields;
    actors::SetSpriteWorld(&world);
    AddPictures();
    Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1), Record(6, kMonster, kMonCol, kMonRow, 2)}));
    // A fatal failure inside SetUp makes GoogleTest skip the test body, so no test goes on with a
    // missing field or a null own.
    ASSERT_NE(manager->Field(), nullptr);
    // The player's fighter came in with the start message, so it is found by its grid cell and not
    // by an assumed slot number.
    own = Field().Fighter(Field().Grid.OccupantSlotAt(kOwnCol, kOwnRow));
    ASSERT_NE(own, nullptr);
    // The two partners are written straight into slots 3 and 4 and take no part in the start
    // message. They differ in kind, 4 and 24, and in the way their follower row is found.
    partner = AddFighter(3, 4, kPartnerId, 1);
    lineup = AddFighter(4, 24, kLineupId, 1);
    window = new widgets::TQo_FixedForm;
    window->SetPos(kFormX, kFormY);
    window->SetSize(180, 90);
    h.UI.Register(window);
    window->Show();
    panel = new fight::THJ_BattleNpcForm(window, *manager);
    panel->SetPos(kPanelX, kPanelY);
    // preset names the one slot under automatic control. 0 serves as none, which works because the
    // partner slots used here are 3 and 4.
    panel->Links.FighterPresetFlag = [this](int32_t slot) -> uint8_t { return preset == slot ? 1 : 0; };
    // The links write to one shared list, so a test checks the order of the calls as well as their
    // presence.
    panel->Links.SelectFighter = [this](int32_t slot) { Calls.push_back("select " + std::to_string(slot)); };
    panel->Links.ClearFighterRow = [this](int32_t slot) { Calls.push_back("clear " + std::to_string(slot)); };
    panel->Links.CanCommandFighter = [this](int32_t slot) { return slot != refused; };
    panel->Links.CommandFighter = [this](int32_t slot) { Calls.push_back("command " + std::to_string(slot)); };
    // Rebirth 1, level 1: the level starts at 51 experience and needs 60 more.
    Player().Level = 1, Player().Rebirths = 1;
    // Place 1 of the line-up names follower row 2, and that row carries the same id as the fighter
    // in slot 4. Both have to agree for the fighter to be tied to its follower data.
    Player().Lineup[1] = 2;
    Follower(2).Id = static_cast<int32_t>(kLineupId);
    Follower(2).Present = 1;
  }
  // The world is a member of the fixture and dies with it, so the global pointer is cleared first
  // and cannot outlive it.
  void TearDown() override { actors::SetSpriteWorld(nullptr); }

  // The sizes matter to the expected numbers: gauges and experience bar are 40 columns wide, so
  // half full ends at column 20, and digits are 4 wide but set 5 apart.
  void AddPictures() {
    h.AddPicture("Icon_BattleNpcHead", BattleNpcFormHeadFrame());
    h.AddSolid("icon_rail2", 40, 5, kRail);
    h.AddSolid("Icon_HP2", 40, 5, kHp);
    h.AddSolid("Icon_SP2", 40, 5, kSp);
    h.AddSolid("Icon_Pow2", 40, 5, kPow);
    h.AddSolid("Icon_Pow3", 40, 5, kPow3);
    h.AddSolid("Word_Lv_1", 12, 6, kLevelWord);
    h.AddPicture("Pet_Num_Lv_White_1", Strip(true));
    h.AddPicture("Pet_Num_Lv_Black_1", Strip(false));
    h.AddSolid("Pet_Frame_Exp", 50, 4, kExpFrame);
    h.AddSolid("Pet_Bmp_Exp", 40, 2, kExpBar);
    h.AddSolid("Pet_Percent_Exp", 4, 6, kPercent);
    h.AddSolid("Pet_Percent_Exp_2", 4, 6, kBlack);
    h.AddSolid("btn_auto_s", 42, 16, Rgb565(0, 20, 20));
    h.AddSolid("Icon_sk0s", 26, 26, kIcon);
  }
  // The record is filled in place and the fighter is not put on the grid. OwnerId is the player's,
  // which the click test relies on and changes for its case of a foreign partner.
  fight::TFightHum* AddFighter(uint8_t slot, uint8_t kind, uint32_t id, uint8_t side) {
    fight::TFightHum& f = *Field().Fighter(slot);
    f.Used = 1;
    f.Slot = slot;
    f.Kind = kind;
    f.Id = static_cast<int32_t>(id);
    f.OwnerId = kOwnId;
    f.Side = side;
    f.Hp = f.MaxHp = 100;
    return &f;
  }
  actors::TFollowNpc& Follower(int32_t row) { return *Player().Followers[static_cast<size_t>(row)]; }
  // The fighter's values shown: HP of max, SP of max, power.
  void Show(fight::TFightHum& f, uint16_t hp, uint16_t maxHp, uint16_t power) {
    f.Hp = hp, f.MaxHp = maxHp;
    // SP is 30 of 60 in every call, so the SP gauge is half full whatever the case sets.
    f.Sp = 30, f.MaxSp = 60;
    f.Attr66 = power;
    // The panel finds its fighter by slot, so the values must be in the record before the frame is
    // drawn. The surface is not cleared here; a test that looks for empty pixels fills it with 0
    // first.
    panel->Slot = f.Slot;
    window->Show();
    h.Frame();
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& [text, ms] : recorder.Notices) out.push_back(text + "/" + std::to_string(ms));
    // Emptied on reading, so the next case sees its own notices only.
    recorder.Notices.clear();
    return out;
  }

  std::vector<std::string> Calls;
  testkit::WidgetHarness h{200, 120};
  TablesWorld world;
  widgets::TQo_FixedForm* window = nullptr;
  fight::THJ_BattleNpcForm* panel = nullptr;
  fight::TFightHum* own = nullptr;
  fight::TFightHum* partner = nullptr;
  fight::TFightHum* lineup = nullptr;
  int32_t preset = 0, refused = 0;
};

TEST_F(BattleNpcPanel, GaugesFillByTheirRatiosAndPowerAbove100FillsTheSecondBar) {
  struct Case {
    const char* what;
    uint16_t hp, maxHp, power;
    int32_t hpEnd;    // columns of the HP bar drawn
    int32_t powEnd;   // columns of the first power bar drawn
    int32_t pow3End;  // columns of the second power bar drawn
  };
  // Columns are 40 * value / maximum, held at 40. Power counts against 100 and its excess goes to
  // the second bar: 150 fills the first and gives 40 * 50 / 100 = 20 in the second, while 250
  // would give 60 and stops at 40. Power 30 gives 12.
  for (const Case& c : {Case{"half HP, power 150", 50, 100, 150, 20, 40, 20},
                        Case{"power 100: no second bar", 100, 100, 100, 40, 40, 0},
                        Case{"power 30", 25, 100, 30, 10, 12, 0}, Case{"maximum HP 0 draws no bar", 10, 0, 0, 0, 0, 0},
                        Case{"HP above its maximum stops at the picture", 300, 100, 250, 40, 40, 40}}) {
    SCOPED_TRACE(c.what);
    Show(*partner, c.hp, c.maxHp, c.power);
    const int32_t x = SX + 34;
    for (int32_t i = 0; i < 40; ++i) {
      EXPECT_EQ(h.Main.At(x + i, SY + 2), i < c.hpEnd ? kHp : kRail) << "HP column " << i;
      // The second power bar lies over the first, so its colour is expected first, then the first
      // bar's, then the rail.
      const uint16_t pow = i < c.pow3End ? kPow3 : i < c.powEnd ? kPow : kRail;
      EXPECT_EQ(h.Main.At(x + i, SY + 14), pow) << "power column " << i;
    }
    // 30 of 60 fills 20 columns: 19 is the last one filled and 20 already shows the rail.
    EXPECT_EQ(h.Main.At(x + 19, SY + 8), kSp);
    EXPECT_EQ(h.Main.At(x + 20, SY + 8), kRail);
  }
}

TEST_F(BattleNpcPanel, ExperiencePercentPassesOneHundredInDigitsWhileTheBarStops) {
  struct Case {
    const char* what;
    int32_t exp;
    std::vector<int> digits;
    int32_t barEnd;
  };
  // The player's own panel: his experience past the level's start of 51.
  for (const Case& c :
       {Case{"half", 51 + 30, {5, 0}, 20}, Case{"one and a half", 51 + 90, {1, 5, 0}, 40},
        Case{"below the level's start", 40, {0}, 0}, Case{"a third rounds the bar up", 51 + 20, {3, 3}, 13}}) {
    SCOPED_TRACE(c.what);
    // Attr36 holds total experience. With a start of 51 and a need of 60, a total of 141 is 90
    // past the start, so the digits read 150 while the bar stays at 40 columns. A total of 40 lies
    // below the start and counts as 0.
    Player().Attr36 = c.exp;
    Show(*own, 100, 100, 0);
    // The digits and the sign cover the bar's columns 19 .. 23 + 5 n.
    const int32_t covered = 23 + 5 * static_cast<int32_t>(c.digits.size());
    for (int32_t i = 0; i < 40; ++i)
      if (i < 19 || i > covered) {
        EXPECT_EQ(h.Main.At(SX + 2 + i, SY + 32), i < c.barEnd ? kExpBar : kExpFrame) << "bar column " << i;
      }
    // Each digit white at (SX + 21 + 5 (p - 1), SY + 31), its black shadow a
    // pixel lower and right; the percent sign after the last.
    for (size_t p = 0; p < c.digits.size(); ++p)
      EXPECT_EQ(h.Main.At(SX + 21 + 5 * static_cast<int32_t>(p), SY + 31), WhiteDigit(c.digits[p])) << "digit " << p;
    const int32_t sign = SX + 21 + 5 * static_cast<int32_t>(c.digits.size());
    EXPECT_EQ(h.Main.At(sign, SY + 31), kPercent);
    // The sign covers 4 x 6 pixels from (sign, SY + 31). Its shadow, one pixel right and down, has
    // its last corner at (sign + 4, SY + 37), where the sign itself does not cover it.
    EXPECT_EQ(h.Main.At(sign + 4, SY + 37), kBlack);
  }
}

TEST_F(BattleNpcPanel, ANeedOfZeroShowsTheFrameAloneWithoutTipOrIcons) {
  // A formula whose levels need nothing: base -1 plus level^0.
  world.tables.Formula.Record[gamedb::TFormula::kExpBaseAt] = 0xFF;
  // Four bytes of 0xFF read as a signed 32-bit -1 in either byte order. The need is then -1 + 1 =
  // 0, which a percentage cannot be divided by.
  world.tables.Formula.Record[gamedb::TFormula::kExpBaseAt + 1] = 0xFF;
  world.tables.Formula.Record[gamedb::TFormula::kExpBaseAt + 2] = 0xFF;
  world.tables.Formula.Record[gamedb::TFormula::kExpBaseAt + 3] = 0xFF;
  Player().Rebirths = 0;
  // A lasting skill and a pointer over the HP gauge give the panel cause to draw an icon and a
  // tip, so their absence below comes from the need of zero.
  own->Buffs.Entries[1] = 3001;
  own->Buffs.Count = 1;
  h.Move(SX + 40, SY + 3);  // over the HP gauge
  Show(*own, 100, 100, 0);
  EXPECT_EQ(h.Main.At(SX + 2, SY + 32), kExpFrame);
  EXPECT_NE(h.Main.At(SX + 21, SY + 31), WhiteDigit(0));
  EXPECT_NE(h.Main.At(SX + 75, SY + 2), kIcon);
  EXPECT_TRUE(h.Texts.empty());
}

TEST_F(BattleNpcPanel, LevelDigitsAndTheGaugeTip) {
  partner->Level = 12;
  Player().MainPartnerRow = 3;
  // The row has the fighter's id as well as being the main partner's row; its own experience, 57 -
  // 51 = 6 of 60, is what the tip must show, not the player's.
  Follower(3).Id = static_cast<int32_t>(kPartnerId);
  Follower(3).Present = 1;
  Follower(3).Level = 1, Follower(3).Rebirths = 1, Follower(3).Attr36 = 51 + 6;
  struct Case {
    const char* what;
    TPoint mouse;
    std::string tip;
  };
  // The points include the gauges' edges: SX + 34 is the first column and SX + 73, which is 34 +
  // 39, the last.
  for (const Case& c : {Case{"HP", {SX + 40, SY + 3}, "HP:80/100"}, Case{"SP", {SX + 73, SY + 12}, "SP:30/60"},
                        Case{"power", {SX + 34, SY + 14}, "Pow:150/100"},
                        Case{"experience of the main partner's row", {SX + 3, SY + 32}, "Exp:6/60"},
                        Case{"nothing under the pointer", {SX + 100, SY + 100}, ""}}) {
    SCOPED_TRACE(c.what);
    // Drawn texts pile up from frame to frame, so they are cleared for each case. The pointer is
    // also moved before Show, since the tip is drawn within that frame.
    h.Texts.clear();
    h.Move(c.mouse.X, c.mouse.Y);
    Show(*partner, 80, 100, 150);
    std::string tip;
    for (const media::TTextOutCall& t : h.Texts) tip = t.Text;
    EXPECT_EQ(tip, c.tip);
  }
  partner->Level = 12;
  Show(*partner, 80, 100, 150);
  // The level stands above the panel's corner, at SY - 6, so drawing must not be cut off at the
  // panel's top edge.
  EXPECT_EQ(h.Main.At(SX + 3, SY - 6), kLevelWord);
  EXPECT_EQ(h.Main.At(SX + 18, SY - 6), WhiteDigit(1));
  EXPECT_EQ(h.Main.At(SX + 23, SY - 6), WhiteDigit(2));
  // The second digit covers columns 23 to 26 and ends at row SY - 1, so this pixel belongs to its
  // shadow alone. The head frame also covers this spot, so the shadow has to be drawn after the
  // frame.
  EXPECT_EQ(h.Main.At(SX + 27, SY), kBlack) << "the second digit's shadow";
}

TEST_F(BattleNpcPanel, LastingSkillIconsSqueezeTogetherFromThreeOn) {
  struct Case {
    int specials, entries;
    int32_t step;
  };
  // Specials and entries count together. One special and two entries make three icons with step 9,
  // starting at 75, 84 and 93; the last one ends at column 107, and 108 must be empty.
  for (const Case& c : {Case{0, 1, 15}, Case{1, 1, 15}, Case{1, 2, 9}, Case{0, 4, 5}, Case{2, 3, 5}, Case{2, 5, 3}}) {
    SCOPED_TRACE(std::to_string(c.specials) + " specials, " + std::to_string(c.entries) + " entries");
    lineup->Buffs = {};
    // Both lists are filled from index 1. Count covers the entries only; the specials are set
    // without any count.
    for (int k = 1; k <= c.specials; ++k)
      lineup->Buffs.Specials[static_cast<size_t>(k)] = static_cast<uint16_t>(3000 + k);
    for (int i = 1; i <= c.entries; ++i)
      lineup->Buffs.Entries[static_cast<size_t>(i)] = static_cast<uint16_t>(3100 + i);
    lineup->Buffs.Count = static_cast<uint8_t>(c.entries);
    // Without this, icons left by a wider case could stand where this case expects an empty pixel.
    h.Main.Fill(0);
    Show(*lineup, 100, 100, 0);
    const int32_t n = c.specials + c.entries;
    // Each icon starts a step after the last; the last ends 15 pixels on.
    for (int32_t q = 0; q < n; ++q) EXPECT_EQ(h.Main.At(SX + 75 + q * c.step, SY + 2), kIcon) << "icon " << q;
    // The icon picture is 26 x 26, but it must show as 15 columns: offset 14 is still icon and
    // offset 15 is empty.
    EXPECT_EQ(h.Main.At(SX + 75 + (n - 1) * c.step + 14, SY + 16), kIcon);
    EXPECT_EQ(h.Main.At(SX + 75 + (n - 1) * c.step + 15, SY + 2), 0);
  }
  // Fighters of the other side show none.
  lineup->Side = 2;
  h.Main.Fill(0);
  Show(*lineup, 100, 100, 0);
  EXPECT_EQ(h.Main.At(SX + 75, SY + 2), 0);
}

TEST_F(BattleNpcPanel, Golden) {
  Player().MainPartnerRow = 3;
  Follower(3).Id = static_cast<int32_t>(kPartnerId);
  Follower(3).Present = 1;
  // 45 of 60 puts the experience at 75 percent. Together with the preset flag, one special and one
  // entry, the picture holds the automatic button, both kinds of icon and both power bars at once.
  Follower(3).Level = 1, Follower(3).Rebirths = 1, Follower(3).Attr36 = 51 + 45;
  partner->Buffs.Specials[1] = 3001;
  partner->Buffs.Entries[1] = 3101;
  partner->Buffs.Count = 1;
  preset = partner->Slot;
  partner->Level = 23;
  Show(*partner, 60, 100, 150);
  EXPECT_EQ(testkit::CompareWithGolden("battle_npc_panel", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
            "");
}

TEST_F(BattleNpcPanel, AWatcherAndAPanelOfSlot0SeeNothingAndOutsideAFightTheRowIsShown) {
  Show(*partner, 50, 100, 0);
  // Proves that the panel draws at all, so the empty pixels after the change of state mean
  // something.
  ASSERT_EQ(h.Main.At(SX + 34, SY + 2), kHp);
  Me().FightState = 4;
  h.Main.Fill(0);
  h.Frame();
  EXPECT_EQ(h.Main.At(SX + 34, SY + 2), 0);
  EXPECT_EQ(h.Main.At(SX, SY), 0) << "not even the frame";
  // Outside a fight Slot is a partner row; a row above 10 shows nothing.
  Me().FightState = 0;
  Follower(5).Id = 12345, Follower(5).Present = 1;
  Follower(5).Hp = 30, Follower(5).MaxHp = 40;
  // The same field now picks follower row 5 and not a fighter's slot. 30 of 40 HP fills 30
  // columns, so 29 is the last one in the bar's colour.
  panel->Slot = 5;
  h.Main.Fill(0);
  h.Frame();
  EXPECT_EQ(h.Main.At(SX + 34 + 29, SY + 2), kHp);
  EXPECT_EQ(h.Main.At(SX + 34 + 30, SY + 2), kRail);
  panel->Slot = 11;
  h.Main.Fill(0);
  h.Frame();
  EXPECT_EQ(h.Main.At(SX + 34, SY + 2), 0);
  EXPECT_EQ(h.Main.At(SX, SY), kHead) << "the frame alone";
}

TEST_F(BattleNpcPanel, AutoButtonShowsForPresetRowsAndItsHintFollowsTheMoveWay) {
  panel->Slot = partner->Slot;
  h.Frame();
  EXPECT_FALSE(panel->AutoButton->Visible);
  preset = partner->Slot;
  struct Case {
    uint8_t moveWay;
    const char* hint;
  };
  // Move way 0 with a preset falls back to the hint of move way 2. It comes last on purpose for
  // the check below, which needs move way 0 still set when the preset is taken away.
  for (const Case& c :
       {Case{1, "跟隨隊長"}, Case{2, "一般自動"}, Case{3, "原地不動"}, Case{4, "鎖定目標"}, Case{0, "一般自動"}}) {
    partner->MoveWay = c.moveWay;
    h.Frame();
    EXPECT_TRUE(panel->AutoButton->Visible);
    EXPECT_EQ(panel->AutoButton->Hint, base::Big5Text(c.hint)) << int{c.moveWay};
  }
  preset = 0;
  h.Frame();
  EXPECT_EQ(panel->AutoButton->Hint, "") << "no move way and no preset: no hint";
  preset = partner->Slot;
  h.Frame();
  panel->AutoButtonClick();
  // The whole list is compared, so the click must clear the row and do nothing else, such as
  // selecting the fighter.
  EXPECT_EQ(Calls, std::vector<std::string>{"clear " + std::to_string(partner->Slot)});
}

TEST_F(BattleNpcPanel, AClickHandsInputToTheFighterOrSaysWhyNot) {
  Field().CurrentSlot = own->Slot;
  const std::string partnerSlot = std::to_string(partner->Slot);
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::vector<std::string> calls;
    std::vector<std::string> notices;
  };
  // In a fight each click selects first, and only then is handing over command input decided.
  // Three refusals give a notice; a partner that has moved, one of another owner, a turn of the
  // other side and the commanded fighter itself are passed over silently.
  const std::vector<Case> cases = {
      {"handed over", [] {}, {"select " + partnerSlot, "command " + partnerSlot}, {}},
      {"the current fighter has moved",
       [this] { own->HasMoved = 1; },
       {"select " + partnerSlot},
       {base::Big5Text("角色尚未行動完無法切換操縱") + "/1500"}},
      {"it cannot be commanded",
       [this] { refused = partner->Slot; },
       {"select " + partnerSlot},
       {base::Big5Text("該角色無法操縱") + "/1500"}},
      {"it is under automatic control",
       [this] { preset = partner->Slot; },
       {"select " + partnerSlot},
       {base::Big5Text("該角色目前設定為自動控制") + "/1500"}},
      {"it has moved already", [this] { partner->HasMoved = 1; }, {"select " + partnerSlot}, {}},
      {"another player's partner", [this] { partner->OwnerId = 999; }, {"select " + partnerSlot}, {}},
      {"the other side is being commanded",
       [this] { Field().CurrentSlot = Field().Grid.OccupantSlotAt(kMonCol, kMonRow); },
       {"select " + partnerSlot},
       {}},
      {"the commanded fighter itself only selects",
       [this] { Field().CurrentSlot = partner->Slot; },
       {"select " + partnerSlot},
       {}},
      {"outside a fight nothing", [this] { Me().FightState = 0; }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the state in which a hand-over succeeds, and setUp then breaks one
    // condition. It must run after these resets, or they would undo it.
    Field().CurrentSlot = own->Slot;
    own->HasMoved = 0, partner->HasMoved = 0, partner->OwnerId = kOwnId;
    refused = 0, preset = 0;
    Me().FightState = 1;
    c.setUp();
    panel->Slot = partner->Slot;
    Calls.clear();
    panel->Click();
    EXPECT_EQ(Calls, c.calls);
    EXPECT_EQ(Notices(), c.notices);
  }
}

}  // namespace
}  // namespace fight_tests
