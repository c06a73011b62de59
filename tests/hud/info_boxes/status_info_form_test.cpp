// The status window: stepping through the player and two partners, the
// experience text on two lines, the star pictures, the ability buttons
// hidden at 0 points and the 8/1 request of each row; the ranking list's
// 36/8 bodies.
#include "hud/info_boxes/status_info_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "hud/hud_seams.h"
#include "hud/rankings/chart_order_form.h"
#include "items/role_window/role_window_seams.h"
#include "net/message_groups.h"
#include "net/messages/community/bulletin_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/items_role_window.h"
#include "testkit/item_rows.h"
#include "testkit/local_player_maker.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_box.h"

namespace hud {
namespace {

struct StatusInfoFormSink final : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

TEST(StatusTexts, ExperienceStarsAndBonuses) {
  EXPECT_EQ(ExperienceText(1234567, 7654321), "1234567   /7654321") << "the need on the second line";
  EXPECT_EQ(ExperienceText(12345, 6789), "12345/6789") << "ten characters stay on one line";
  EXPECT_EQ(StarPictures(20), (std::vector<int>{0, 0, 0})) << "two full stars and the rest of 6";
  EXPECT_EQ(StarPictures(8), (std::vector<int>{0, 1}));
  EXPECT_EQ(StarPictures(4), (std::vector<int>{2}));
  EXPECT_TRUE(StarPictures(0).empty());
  EXPECT_EQ(WithBonus(15, 3), "15+3");
  EXPECT_EQ(WithBonus(15, -2), "15-2");
  EXPECT_EQ(WithBonus(15, 0), "15");
}

class StatusWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    status = new TQo_StatusInfoForm;
    h.UI.Register(status);
  }
  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  testkit::WidgetHarness h{800, 600};
  StatusInfoFormSink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker maker;
  TQo_StatusInfoForm* status = nullptr;
};

TEST_F(StatusWindow, ArrowsStepThroughThePlayerAndHisPartners) {
  player::TPlayer& me = maker.Player();
  ASSERT_NE(me.AddPartner(12004), 0);
  ASSERT_NE(me.AddPartner(12002), 0);
  ASSERT_EQ(me.PartnerCount, 2);
  ASSERT_NE(me.FindPartnerByNo(2), 0);
  status->Show();
  EXPECT_EQ(status->ShownNumber, 0);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) status->NextCharacter(), seen.push_back(status->ShownNumber);
  for (int i = 0; i < 3; ++i) status->PrevCharacter(), seen.push_back(status->ShownNumber);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 2, 1, 0}));
  status->SetPartner(7);
  EXPECT_EQ(status->ShownNumber, 0) << "no partner of that number: the player";
  EXPECT_EQ(status->Shown(), &me);
}

// A partner leaving while the window shows it: the window moves on to the
// partner that took its number, or back to the player when it was the last;
// a window showing someone else keeps its character.
TEST_F(StatusWindow, APartnerLeavingWhileShownMovesTheWindowOn) {
  base::ServiceSet seams;
  InstallHudSeams(seams);
  player::TPlayer& me = maker.Player();
  me.Name = "me";
  int rows[5] = {};
  for (int n = 1; n <= 4; ++n) {
    rows[n] = me.AddPartner(12000 + n);
    ASSERT_NE(rows[n], 0);
    me.PartnerFollower(rows[n])->Name = "p" + std::to_string(n);
  }
  struct Case {
    const char* What;
    uint8_t Shown;
    int Leaves;
    uint8_t WantNumber;
    const char* WantFigure;
  } cases[] = {
      {"the shown second leaves: the third took number 2", 2, 2, 2, "p3"},
      {"another leaves: the shown stays", 1, 4, 1, "p1"},
      {"the shown last leaves: the player", 2, 3, 0, "me"},
  };
  status->Show();
  for (const Case& c : cases) {
    status->SetPartner(c.Shown);
    ASSERT_EQ(status->ShownNumber, c.Shown) << c.What;
    me.RemovePartner(static_cast<uint8_t>(rows[c.Leaves]));
    h.Frame();
    EXPECT_EQ(status->ShownNumber, c.WantNumber) << c.What;
    EXPECT_EQ(status->Figure->Name, c.WantFigure) << c.What;
  }
}

// What the worn equipment and the player updates ask of the status window
// through the role window's seam: the preview figure copies the person named
// by pick code and id (the player or a partner, nobody else), and a shown
// window shows its character anew while a hidden one is left.
TEST_F(StatusWindow, TheRoleWindowsSeamCopiesAndRefreshesThePreviewFigure) {
  base::ServiceSet seams;
  InstallHudSeams(seams);
  const std::unique_ptr<seams::RoleWindow> roleSeam = items::NewRoleWindowSeam();
  player::TPlayer& me = maker.Player();
  me.Name = "me";
  const int row = me.AddPartner(12004);
  ASSERT_NE(row, 0);
  actors::TFollowNpc& partner = *me.PartnerFollower(row);
  partner.Name = "p1";
  status->Show();
  struct Case {
    const char* What;
    int32_t PickCode, Id;
    const char* Want;
  } cases[] = {
      {"the player", me.SlotCode, me.Id, "me"},
      {"his partner", partner.SlotCode, partner.Id, "p1"},
      {"a pick code of nobody", 9999, me.Id, "x"},
      {"the player's code with another id", me.SlotCode, me.Id + 1, "x"},
  };
  for (const Case& c : cases) {
    status->Figure->Name = "x";
    roleSeam->CopyStatusFigure(c.PickCode, c.Id);
    EXPECT_EQ(status->Figure->Name, c.Want) << c.What;
  }
  status->SetPartner(0);
  me.Name = "renamed";
  roleSeam->RefreshStatusInfoWindow();
  EXPECT_EQ(status->Figure->Name, "renamed");
  status->Hide();
  me.Name = "later";
  roleSeam->RefreshStatusInfoWindow();
  EXPECT_EQ(status->Figure->Name, "renamed") << "a hidden window is left";
}

// Loyalty is the partner's own for shown numbers 1..4 and full from the
// fifth on (and for the player); the body figure wears the shown look.
TEST_F(StatusWindow, LoyaltyOfTheFirstFourPartnersAndTheBodyFigureFollowTheShownCharacter) {
  player::TPlayer& me = maker.Player();
  me.LookNo = 3;
  for (int n = 1; n <= 5; ++n) {
    const int row = me.AddPartner(12000 + n);
    ASSERT_NE(row, 0);
    me.PartnerFollower(row)->Friendliness = static_cast<uint8_t>(40 + n);
    me.PartnerFollower(row)->LookNo = static_cast<uint8_t>(10 + n);
  }
  status->Show();
  std::vector<int> loyalty, looks;
  for (int n = 0; n <= 5; ++n) {
    status->SetPartner(static_cast<uint8_t>(n));
    h.Frame();
    loyalty.push_back(status->Values[12]);
    looks.push_back(status->BodyFigure->LookNo);
  }
  EXPECT_EQ(loyalty, (std::vector<int>{100, 41, 42, 43, 44, 100}));
  EXPECT_EQ(looks, (std::vector<int>{3, 11, 12, 13, 14, 15}));
}

// A partner that may not be left at an inn (its storable byte, the partner
// kind, 0) has its name drawn over once more in its own colour; every name
// is cut to 16 bytes.
TEST_F(StatusWindow, TheNameIsCutAndMarkedForAPartnerThatMayNotStayAtAnInn) {
  player::TPlayer& me = maker.Player();
  const int task = me.AddPartner(12004), ordinary = me.AddPartner(12002);
  ASSERT_NE(task, 0);
  ASSERT_NE(ordinary, 0);
  me.Name = "me";
  me.PartnerFollower(task)->Name = "task", me.PartnerFollower(task)->PartnerKind = 0;
  me.PartnerFollower(ordinary)->Name = "ordinary", me.PartnerFollower(ordinary)->PartnerKind = 1;
  status->Show();
  const auto nameColours = [&](uint8_t shown) {
    status->SetPartner(shown);
    h.Texts.clear();
    h.Frame();
    const std::string& name = status->Shown()->Name;
    std::vector<TColor> colours;
    for (const media::TTextOutCall& t : h.Texts)
      if (t.Text == name && t.X == status->GetScreenPos().X + 20) colours.push_back(t.TextColor);
    return colours;
  };
  EXPECT_EQ(nameColours(me.PartnerFollower(task)->PartnerNo), (std::vector<TColor>{status->Color, 0x1594FF}));
  EXPECT_EQ(nameColours(me.PartnerFollower(ordinary)->PartnerNo), (std::vector<TColor>{status->Color}));
  EXPECT_EQ(nameColours(0), (std::vector<TColor>{status->Color})) << "the player";
  // A name is cut to its first 16 bytes, a Big5 character never split.
  struct Cut {
    std::string name, drawn;
  };
  const std::string big5 = base::Big5Text("晨風晨風晨風晨風晨");
  const Cut cuts[] = {
      {"abcdefghijklmnopqrst", "abcdefghijklmnop"}, {big5, big5.substr(0, 16)}, {"a" + big5, "a" + big5.substr(0, 14)}};
  for (const Cut& c : cuts) {
    me.Name = c.name;
    status->SetPartner(0);
    h.Texts.clear();
    h.Frame();
    bool drawn = false;
    for (const media::TTextOutCall& t : h.Texts)
      if (t.X == status->GetScreenPos().X + 20 && t.Y == status->GetScreenPos().Y + 40) {
        EXPECT_EQ(t.Text, c.drawn);
        drawn = true;
      }
    EXPECT_TRUE(drawn) << c.drawn;
  }
}

TEST_F(StatusWindow, AbilityButtonsFollowThePointsAndAskForTheirRow) {
  player::TPlayer& me = maker.Player();
  status->Show();
  me.SetAttr(38, 0);
  h.Frame();
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(status->AbilityButtons[static_cast<size_t>(i)]->Visible) << i;
  me.SetAttr(38, 2);
  h.Frame();
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(status->AbilityButtons[static_cast<size_t>(i)]->Visible) << i;
  for (int row = 1; row <= 6; ++row) status->RaiseAttribute(row);
  std::vector<int> codes;
  for (const std::string& body : sink.Bodies) {
    ASSERT_EQ(body.size(), 9u);
    EXPECT_EQ(body.substr(0, 4), (std::string{8, 1, 0, 1}));
    EXPECT_EQ(body.substr(5), (std::string{1, 0, 0, 0}));
    codes.push_back(uint8_t(body[4]));
  }
  EXPECT_EQ(codes, (std::vector<int>{27, 28, 29, 29, 33, 30}));
  sink.Bodies.clear();
  me.SceneNo = 10701;
  status->RaiseAttribute(1);
  EXPECT_TRUE(sink.Bodies.empty()) << "refused in that place";
}

// A growth table: maximum HP 2 x total level + 3 x attribute 29 + 100 +
// extra; maximum SP total level + attribute 33 + 50 + extra.
class StatusFormulaTables final : public actors::TSpriteWorld {
 public:
  StatusFormulaTables() {
    roots_.Write("Data/Formula.Dat",
                 testkit::FormulaFile({{{249, 2.0}, {273, 3.0}, {281, 1.0}, {305, 1.0}}, 0, 100, 50}));
    tables_.Formula.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
  }
  ~StatusFormulaTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables_; }

 private:
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
};

// The HP and SP maxima are the growth formulas' for the character's total
// level, attribute 29 or 33, bonus word and base, not the record's (which
// a level change leaves at the old level's); the attribute rows carry the
// equipment bonuses of the derived values.
TEST_F(StatusWindow, TheMaximaComeFromTheFormulasAndTheRowsShowTheirBonuses) {
  StatusFormulaTables tables;
  player::TPlayer& me = maker.Player();
  me.Level = 10, me.Rebirths = 1;  // total level 110
  me.Stat27 = 11, me.Stat28 = 12, me.Stat29 = 20, me.Stat30 = 14, me.Stat33 = 4;
  me.Bonus48 = 5, me.HpBase = 7, me.Bonus49 = -3, me.SpBase = 2;
  me.MaxHp = 999, me.MaxSp = 999;  // stale
  me.Hp = 196, me.Sp = 80;
  me.Equip215 = 3, me.Equip210 = -2, me.Equip211 = 0, me.Equip214 = 4;
  status->Show();
  h.Frame();
  const TPoint at = status->GetScreenPos();
  const auto textAt = [&](int32_t x, int32_t y) {
    for (const media::TTextOutCall& t : h.Texts)
      if (t.X == at.X + x && t.Y == at.Y + y) return t.Text;
    return std::string("(none)");
  };
  struct Row {
    int32_t X, Y;
    std::string Text;
  } rows[] = {
      {135, 200, "196/392"},  // 2 x 110 + 3 x 20 + 100 + 5 + 7
      {135, 218, "80/163"},   // 110 + 4 + 50 - 3 + 2
      {85, 283, "11+3"},      // attribute 27 with the bonus of 215
      {85, 296, "12-2"},      // 28 with 210
      {85, 309, "20"},        // 29 with 211, none
      {85, 322, "20"},        // 29 again, never a bonus
      {85, 335, "4"},         // 33, never a bonus
      {85, 348, "14+4"},      // 30 with 214
  };
  for (const Row& r : rows) EXPECT_EQ(textAt(r.X, r.Y), r.Text) << r.X << "," << r.Y;
  EXPECT_EQ(status->Values[16], -2);
  EXPECT_EQ(status->Values[17], 0);
  EXPECT_EQ(status->Values[18], 3);
  EXPECT_EQ(status->Values[19], 4);
}

// The camp chart is a filled pentagon: aqua inside, a blue pen of 2 pixels
// round it; with no points set it is the pen's dot on the centre.
TEST_F(StatusWindow, TheCampChartIsAFilledPentagonOrItsCentreDot) {
  constexpr uint16_t kAqua = 0x07FF, kBlue = 0x001F;
  auto* camp = new TQo_MoralForm;
  h.UI.Register(camp);
  camp->Show();
  const TPoint c = {camp->GetScreenPos().X + 109, camp->GetScreenPos().Y + 145};
  h.Main.Fill(0);
  camp->Paint();
  EXPECT_EQ(h.Main.At(c.X, c.Y), kBlue);
  EXPECT_EQ(h.Main.At(c.X + 1, c.Y + 1), kBlue);
  EXPECT_EQ(h.Main.At(c.X + 2, c.Y), 0);
  camp->Points = {TPoint{0, -40}, TPoint{38, -12}, TPoint{24, 32}, TPoint{-24, 32}, TPoint{-38, -12}};
  h.Main.Fill(0);
  camp->Paint();
  struct Probe {
    int32_t Dx, Dy;
    uint16_t Want;
  } probes[] = {
      {0, 0, kAqua},   {20, 0, kAqua}, {0, 28, kAqua},   {-30, -10, kAqua},  // inside
      {0, -40, kBlue}, {0, 32, kBlue}, {38, -12, kBlue},                     // on the outline
      {0, -45, 0},     {45, 0, 0},     {0, 40, 0},                           // outside
  };
  for (const Probe& p : probes) EXPECT_EQ(h.Main.At(c.X + p.Dx, c.Y + p.Dy), p.Want) << p.Dx << "," << p.Dy;
}

// Both windows' close buttons, the camp window's two among them, sound as
// they are released and are never a window's default child.
TEST_F(StatusWindow, TheCloseButtonsSoundOnReleaseAndAreNeverTheDefault) {
  auto* camp = new TQo_MoralForm;
  h.UI.Register(camp);
  std::vector<const widgets::TQo_Component*> closes{status->SmallClose, status->Close};
  for (const widgets::TQo_GrBasic* child : camp->Children)
    if (const auto* button = dynamic_cast<const widgets::TQo_Component*>(child)) closes.push_back(button);
  ASSERT_EQ(closes.size(), 4u);
  for (const widgets::TQo_Component* b : closes) {
    EXPECT_EQ(b->SoundOnRelease, 1) << b->X << "," << b->Y;
    EXPECT_EQ(b->CanBeDefault, 0) << b->X << "," << b->Y;
  }
}

// The ranking list takes 36/8 whole, in the body's order; a two-byte body
// empties it and a cut record keeps the rows before it.
TEST(ChartOrder, TheListFollowsEachBody) {
  testkit::WidgetHarness h(800, 600);
  auto* chart = new TVH_ChartOrderForm;
  h.UI.Register(chart);
  net::TFConnect connect;
  RegisterChartOrderMessages(connect);
  net::ChartRows rows;
  for (uint8_t n = 1; n <= 7; ++n) rows.Rows.push_back({n, "P" + std::to_string(n), uint8_t(90 - n), 3, 1, 5, 6});
  ASSERT_TRUE(testkit::Receive(connect, rows.Encode()));
  ASSERT_EQ(chart->List->Count(), 7);
  EXPECT_EQ(chart->List->SecondTexts[0], "89");
  EXPECT_EQ(chart->List->ThirdTexts[6], "Lv.");
  EXPECT_FALSE(chart->Visible) << "filled, not shown";
  chart->List->SetTopIndex(3);
  chart->Show();
  EXPECT_EQ(chart->List->TopIndex, 0) << "shown from the top";
  const std::string whole = rows.Encode();
  std::vector<std::string> log;
  platform::SetLogSink([&log](platform::LogLevel, const std::string& line) { log.push_back(line); });
  EXPECT_TRUE(testkit::Receive(connect, testkit::CutBody(whole, whole.size() - 3))) << "the list catches its fault";
  platform::SetLogSink({});
  EXPECT_EQ(chart->List->Count(), 6);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].ends_with(" In <procedure TVH_ChartOrderForm.RevAllChartOrder>")) << log[0];
  ASSERT_TRUE(testkit::Receive(connect, std::string{36, 8}));
  EXPECT_EQ(chart->List->Count(), 0);
  h.Frame();
}

// The window's colour: every line takes it, and it picks the outline, the
// level column's colour and the list's own colour.
TEST(ChartOrder, TheWindowColourSetsTheLinesAndTheList) {
  testkit::WidgetHarness h(800, 600);
  auto* chart = new TVH_ChartOrderForm;
  h.UI.Register(chart);
  net::TFConnect connect;
  RegisterChartOrderMessages(connect);
  net::ChartRows rows;
  rows.Rows = {{1, "A", 9, 1, 1, 0, 0}, {2, "B", 8, 1, 1, 0, 0}};
  ASSERT_TRUE(testkit::Receive(connect, rows.Encode()));
  struct Case {
    TColor Colour, ListColour, SecondColour;
    uint8_t Outlined;
  } cases[] = {{0x123456, 0xC0C0C0, 0xFF00, 1}, {0, 0x808080, 0x8000, 0}};
  for (const Case& c : cases) {
    chart->SetColor(c.Colour);
    EXPECT_EQ(chart->Color, c.Colour);
    EXPECT_EQ(chart->List->Colours, (std::vector<TColor>{c.Colour, c.Colour})) << std::hex << c.Colour;
    EXPECT_EQ(chart->List->Color, c.ListColour) << std::hex << c.Colour;
    EXPECT_EQ(chart->List->SecondColour, c.SecondColour) << std::hex << c.Colour;
    EXPECT_EQ(chart->List->Outlined, c.Outlined) << std::hex << c.Colour;
  }
}

}  // namespace
}  // namespace hud
