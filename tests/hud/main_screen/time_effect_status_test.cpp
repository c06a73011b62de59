// The timed-effect strip on the headless surface: each kind placed while its
// condition holds, in its slot size and place, its click's request; the fight
// buttons' places; a full strip; the city bar's shift; the forbid marks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/fight_manage.h"
#include "hud/main_screen/time_effect_status_form.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/protocol.h"
#include "seams/housing_goods.h"
#include "testkit/bytes.h"
#include "testkit/control_form.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "testkit/named_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/talk_boxes.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace hud {
namespace {

// A picture whose every pixel differs, so a part drawn from the wrong place shows.
testkit::SyntheticPicture Controller() {
  testkit::SyntheticPicture p{49, 49, std::vector<uint16_t>(49 * 49)};
  for (int32_t y = 0; y < 49; ++y)
    for (int32_t x = 0; x < 49; ++x)
      p.Pixels[static_cast<size_t>(y * 49 + x)] = testkit::Rgb565(31 - x / 2, y, x / 2 + 6);
  return p;
}

// A flat picture of one colour with a darker frame, so its size shows.
testkit::SyntheticPicture Flat(int32_t w, int32_t h, uint16_t colour) {
  testkit::SyntheticPicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), colour)};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) p.Pixels[static_cast<size_t>(y * w + x)] = 0x2104;
  return p;
}

struct Sink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

class TimeEffectStrip : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.AddPicture("AutoplayTool_1", Controller());
    h.AddPicture("Btn_ExitGuest_1", Flat(28, 84, testkit::Rgb565(31, 8, 8)));
    h.AddPicture("Btn_GoToDup", Flat(28, 84, testkit::Rgb565(8, 50, 8)));
    h.AddPicture("Btn_VillExit", Flat(43, 102, testkit::Rgb565(8, 8, 31)));
    h.AddPicture("Btn_ExitLT", Flat(76, 132, testkit::Rgb565(31, 50, 8)));
    h.AddPicture("Btn_ExitRB", Flat(76, 132, testkit::Rgb565(8, 50, 31)));
    h.AddPicture("Hunting_Exit_Btn", Flat(57, 78, testkit::Rgb565(20, 30, 10)));
    h.AddPicture("2819", Flat(49, 49, testkit::Rgb565(20, 20, 20)));
    h.AddPicture("1672", Flat(49, 49, testkit::Rgb565(31, 40, 0)));
    h.AddPicture("Icon_Forbid_1", Flat(31, 31, testkit::Rgb565(31, 0, 0)));
    h.Background = 0x0841;
    connect.SetOutgoingSink(&sink);
    net::RegisterRoadMessages(connect);
    net::RegisterPlayMessages(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    strip = new TTimeEffectStatusForm;
    h.UI.Register(strip);
    strip->Show();
  }
  // The one placed slot, or none.
  widgets::TQo_panel* Placed() {
    for (int32_t n = 1; n <= TTimeEffectStatusForm::kSlots; ++n)
      if (strip->Slots[static_cast<size_t>(n)]->Tag != 0) return strip->Slots[static_cast<size_t>(n)];
    return nullptr;
  }

  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    testkit::WidgetFixture::TearDown();
  }
  // The slot that shows the kind, or none.
  widgets::TQo_panel* SlotOf(int32_t kind) {
    for (int32_t n = 1; n <= TTimeEffectStatusForm::kSlots; ++n)
      if (strip->Slots[static_cast<size_t>(n)]->Tag == kind) return strip->Slots[static_cast<size_t>(n)];
    return nullptr;
  }

  Sink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker player;
  // Remote automatic play runs or not.
  void Playing(bool on) { player.Player().RemotePlay.Bytes[0] = on ? 1 : 0; }
  TTimeEffectStatusForm* strip = nullptr;
};

TEST_F(TimeEffectStrip, TheControllerIconStandsWhileAutomaticPlayRuns) {
  h.Frame();
  EXPECT_EQ(Placed(), nullptr);
  EXPECT_EQ(TimeEffectStatus(), strip);
  EXPECT_FALSE(strip->IsEscClosable());
  EXPECT_TRUE(strip->IsMessageWindow()) << "drawn while a dialogue box holds the screen";

  Playing(true);
  h.Frame();
  widgets::TQo_panel* icon = Placed();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon, strip->Slots[1]) << "the first free slot";
  EXPECT_EQ(icon->Tag, TTimeEffectStatusForm::kRemoteController);
  EXPECT_EQ(icon->Hint, base::Big5Text("自動遙控器"));
  EXPECT_EQ(strip->ShownFlags[1], 1);
  // The strip sits 800 left of the screen's right edge and 100 above its
  // bottom; the icon 750 right of it and 20 above.
  EXPECT_EQ(strip->GetScreenPos(), (TPoint{200 - 800, 150 - 100}));
  EXPECT_EQ(icon->GetScreenPos(), (TPoint{150, 30}));
  h.Frame();  // drawn where it was placed
  EXPECT_EQ(
      testkit::CompareWithGolden("time_effect_controller", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
      "");
  h.Move(174, 54);
  h.Frame();
  EXPECT_EQ(Placed(), icon) << "placed once";
  EXPECT_EQ(h.Device.FStopObject, icon) << "the icon takes the pointer";

  Playing(false);
  h.Frame();
  EXPECT_EQ(Placed(), nullptr);
  EXPECT_EQ(strip->ShownFlags[1], 0);
  h.Frame();
  EXPECT_EQ(icon->Visible, 0);
}

TEST_F(TimeEffectStrip, ClearingEmptiesEverySlotUntilTheNextFrame) {
  Playing(true);
  h.Frame();
  ASSERT_NE(Placed(), nullptr);
  strip->ClearEffects();
  EXPECT_EQ(Placed(), nullptr);
  EXPECT_EQ(strip->ShownFlags[1], 0);
  for (widgets::TQo_panel* slot : strip->Slots) {
    EXPECT_EQ(slot->Visible, 0);
    EXPECT_EQ(slot->PicIndex, -1);
  }
  h.Frame();
  EXPECT_NE(Placed(), nullptr) << "the condition still holds";
}

constexpr uint16_t kHome = 63501, kCastle = 10066, kCity = 61001, kField = 100;

std::string Body(const std::vector<int>& bytes) {
  std::string b;
  for (int v : bytes) b.push_back(static_cast<char>(v));
  return b;
}

// Every state the strip reads back off.
void Off(player::TPlayer& p) {
  p.RemotePlay.Bytes[0] = 0;
  p.ExpBonusState = 0, p.ExpPotionKind = 0, p.CloverOn = false, p.HotSpringPackState = 0;
  p.HourglassOn = false, p.GuestWar = 0, p.ForageState = 0, p.MercenaryOn = false, p.DreamPillOn = false;
  p.Item34210State = 0, p.CastleWarEntry = false, p.MakingJobNo = 0;
  p.SceneNo = kField;
}

struct KindCase {
  const char* Name;
  std::function<void(player::TPlayer&)> Set;
  int32_t Kind;
  int32_t W, H;
  uint8_t Rows;  // the hover and pressed looks
  TPoint Place;  // relative to the strip
  bool Visible;
  std::vector<int> Click;  // the body a left click sends; empty: none
};

TEST_F(TimeEffectStrip, EachKindTakesItsSlotPlaceAndClick) {
  const std::vector<KindCase> cases = {
      {"remote play", [](player::TPlayer& p) { p.RemotePlay.Bytes[0] = 1; }, 1, 49, 49, 0, {750, -20}, true, {}},
      {"bonus",
       [](player::TPlayer& p) { p.ExpBonusState = 1, p.ExpPotionKind = 21; },
       2,
       49,
       49,
       0,
       {750, -20},
       true,
       {5, 14}},
      {"clover", [](player::TPlayer& p) { p.CloverOn = true; }, 3, 49, 49, 0, {750, -20}, true, {5, 15}},
      {"hot spring", [](player::TPlayer& p) { p.HotSpringPackState = 1; }, 4, 49, 49, 0, {750, -20}, true, {5, 16}},
      {"hourglass at home",
       [](player::TPlayer& p) { p.HourglassOn = true, p.SceneNo = kHome; },
       5,
       49,
       49,
       0,
       {750, -38},
       true,
       {}},
      {"hourglass in a special room at home",
       [](player::TPlayer& p) { p.HourglassOn = true, p.SceneNo = kHome, p.RoomByte = 2; },
       5,
       49,
       49,
       0,
       {650, 0},
       false,
       {}},
      {"hourglass away",
       [](player::TPlayer& p) { p.HourglassOn = true, p.SceneNo = kField; },
       5,
       49,
       49,
       0,
       {650, 0},
       false,
       {}},
      {"castle spectating",
       [](player::TPlayer& p) { p.GuestWar = 1, p.SceneNo = kCastle; },
       6,
       28,
       28,
       1,
       {750, -20},
       true,
       {70, 3}},
      {"forage", [](player::TPlayer& p) { p.ForageState = 2; }, 7, 49, 49, 0, {750, -20}, true, {}},
      {"mercenary", [](player::TPlayer& p) { p.MercenaryOn = true; }, 8, 49, 49, 0, {750, -20}, true, {15, 16}},
      {"dream pill", [](player::TPlayer& p) { p.DreamPillOn = true; }, 9, 49, 49, 0, {750, -20}, true, {74, 3, 1}},
      {"item switch", [](player::TPlayer& p) { p.Item34210State = 1; }, 17, 49, 49, 0, {750, -20}, true, {92, 32, 1}},
      {"castle war entry",
       [](player::TPlayer& p) { p.CastleWarEntry = true; },
       19,
       28,
       28,
       1,
       {750, -20},
       true,
       {90, 13}},
      {"city exit", [](player::TPlayer& p) { p.SceneNo = kCity; }, 20, 43, 34, 1, {750, -20}, true, {92, 2}},
      {"production spacer",
       [](player::TPlayer& p) { p.SceneNo = kHome, p.MakingJobNo = 2; },
       24,
       88,
       25,
       0,
       {650, 0},
       false,
       {}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.Name);
    player::TPlayer& p = player.Player();
    c.Set(p);
    h.Frame();
    widgets::TQo_panel* slot = SlotOf(c.Kind);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(strip->ShownFlags[static_cast<size_t>(c.Kind)], 1);
    EXPECT_EQ(slot->W, c.W);
    EXPECT_EQ(slot->H, c.H);
    EXPECT_EQ(slot->HoverHighlight, c.Rows);
    EXPECT_EQ((TPoint{slot->X, slot->Y}), c.Place);
    EXPECT_EQ(slot->Visible, c.Visible ? 1 : 0);
    sink.Bodies.clear();
    strip->SlotClick(c.Kind);
    if (c.Click.empty())
      EXPECT_TRUE(sink.Bodies.empty());
    else
      EXPECT_EQ(sink.Bodies, std::vector<std::string>{Body(c.Click)});
    Off(p);
    strip->ClearEffects();
  }
}

// When none of the own fighters can act the strip offers the leave, whose
// click sends 50/4; outside a fight (states 0 and 4) the mark is cleared and
// nothing is offered.
TEST_F(TimeEffectStrip, TheLeaveIsOfferedWhileNoOwnFighterCanAct) {
  net::ControlFields control;
  const testkit::ScopedControl scope(control);
  fight::TFightManage manager{fight::TFightContext{}};
  fight::SetFightManage(&manager);
  const struct {
    uint8_t State;
    bool Offered;
  } cases[] = {{1, true}, {0, false}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.State));
    player.Player().FightState = c.State;
    manager.NothingToCommand = 1;
    h.Frame();
    EXPECT_EQ(SlotOf(18) != nullptr, c.Offered);
    EXPECT_EQ(manager.NothingToCommand, c.Offered ? 1 : 0);
    sink.Bodies.clear();
    strip->SlotClick(18);
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Body({50, 4})});
    strip->ClearEffects();
  }
  player.Player().FightState = 0;
  fight::SetFightManage(nullptr);
}

TEST_F(TimeEffectStrip, TheRightButtonDoesNothingOnOtherKinds) {
  player.Player().RemotePlay.Bytes[0] = 0;
  for (int32_t kind : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 18, 19, 20, 21, 22, 24}) {
    strip->SlotRightClick(kind);
    EXPECT_TRUE(sink.Bodies.empty()) << kind;
  }
}

TEST_F(TimeEffectStrip, ABonusLevelOutsideTheTableShowsItsOwnPicture) {
  const std::vector<std::pair<uint8_t, uint16_t>> levels = {{11, 34107}, {20, 34116}, {21, 0},      {25, 34123},
                                                            {80, 34123}, {70, 34272}, {100, 34173}, {0, 0}};
  for (const auto& [level, item] : levels) EXPECT_EQ(BonusIconItem(level), item) << int{level};
  player.Player().ExpBonusState = 1;
  player.Player().ExpPotionKind = 21;
  h.Frame();
  ASSERT_NE(SlotOf(2), nullptr);
  EXPECT_EQ(SlotOf(2)->PicIndex, widgets::PictureDatabase()->GetPicIndex("1672"));
  EXPECT_EQ(SlotOf(2)->Hint, base::Big5Text("戰鬥Exp加成"));
}

TEST_F(TimeEffectStrip, AFullStripDropsFurtherKindsSilently) {
  const int32_t kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22, 24};
  for (int32_t kind : kinds) strip->AddEffect(kind);
  for (int32_t n = 1; n <= TTimeEffectStatusForm::kSlots; ++n)
    EXPECT_EQ(strip->Slots[static_cast<size_t>(n)]->Tag, kinds[n - 1]);
  EXPECT_EQ(SlotOf(24), nullptr) << "no slot was free";
  EXPECT_EQ(strip->ShownFlags[24], 1);
  strip->RemoveEffect(7);
  EXPECT_EQ(strip->Slots[7]->Tag, 0);
  strip->RemoveEffect(24);  // placed nowhere: nothing to free
  EXPECT_EQ(strip->Slots[7]->Tag, 0);
}

TEST_F(TimeEffectStrip, CastleSpectatingOutsideTheCastleEndsOnce) {
  player::TPlayer& p = player.Player();
  p.GuestWar = 1;
  p.SceneNo = kField;
  h.Frame();
  EXPECT_EQ(p.GuestWar, 0);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({70, 4})});
  h.Frame();
  h.Frame();
  EXPECT_EQ(sink.Bodies.size(), 1u) << "sent once";
  EXPECT_EQ(SlotOf(6), nullptr);
  // A team member may not leave the castle war's spectating.
  p.GuestWar = 1;
  p.SceneNo = kCastle;
  p.TeamState = 2;
  h.Frame();
  sink.Bodies.clear();
  strip->SlotClick(6);
  EXPECT_TRUE(sink.Bodies.empty());
}

TEST_F(TimeEffectStrip, TheCityBarMovesTheRowLeft) {
  auto* bar = new widgets::TQo_FixedForm;
  bar->Name = "TStructBottomForm";
  bar->SetSize(120, 40);
  h.UI.Register(bar);
  player.Player().CloverOn = true;
  player.Player().DreamPillOn = true;
  h.Frame();
  // The clover took slot 1, the pill slot 2; slot 2 stands rightmost.
  EXPECT_EQ(SlotOf(9)->X, 750) << "hidden bar: no shift";
  EXPECT_EQ(SlotOf(3)->X, 700);
  bar->Show();
  h.Frame();
  EXPECT_EQ(SlotOf(9)->X, 750 - 130);
  EXPECT_EQ(SlotOf(3)->X, 750 - 130 - 50);
}

TEST_F(TimeEffectStrip, ContextButtonsLineUpFromTheRight) {
  struct Case {
    TContextButtons Shown;
    std::vector<std::pair<widgets::TQo_panel * TTimeEffectStatusForm::*, TPoint>> Places;
  };
  using F = TTimeEffectStatusForm;
  const std::vector<Case> cases = {
      {{.LeaveSpectating = true}, {{&F::LeaveSpectatingButton, {761, 0}}}},
      {{.A = true, .C = true}, {{&F::ButtonA, {750, -10}}, {&F::ButtonC, {705, -10}}}},
      {{.LeaveSpectating = true, .B = true, .Retreat = true, .Tactic = true},
       {{&F::LeaveSpectatingButton, {761, 0}},
        {&F::ButtonB, {705, -10}},
        {&F::RetreatButton, {660, -10}},
        {&F::TacticButton, {615, -10}}}},
      {{.A = true, .QuickFinish = true}, {{&F::ButtonA, {750, -10}}, {&F::QuickFinishButton, {670, -10}}}},
      {{.QuickFinish = true}, {{&F::QuickFinishButton, {715, -10}}}},
  };
  for (const Case& c : cases) {
    strip->LayoutButtons(c.Shown);
    int shown = 0;
    for (widgets::TQo_panel* F::*b : {&F::ButtonA, &F::ButtonB, &F::ButtonC, &F::TacticButton, &F::RetreatButton,
                                      &F::LeaveSpectatingButton, &F::QuickFinishButton})
      shown += (strip->*b)->Visible;
    EXPECT_EQ(shown, static_cast<int>(c.Places.size()));
    for (const auto& [b, at] : c.Places) {
      EXPECT_EQ((strip->*b)->Visible, 1);
      EXPECT_EQ((TPoint{(strip->*b)->X, (strip->*b)->Y}), at);
    }
  }
}

// On the whole 800 x 600 screen: the exits where the map puts them (a place
// of its own or none), and the forbid mark over the item switch's icon.
TEST(TimeEffectStripScreen, MapAnchoredExitsAndForbidMarks) {
  testkit::WidgetHarness h{800, 600};
  h.Background = 0x0841;
  h.AddPicture("Btn_VillExit", Flat(43, 102, testkit::Rgb565(8, 8, 31)));
  h.AddPicture("Btn_ExitLT", Flat(76, 132, testkit::Rgb565(31, 50, 8)));
  h.AddPicture("Btn_ExitRB", Flat(76, 132, testkit::Rgb565(8, 50, 31)));
  h.AddPicture("Icon_Forbid_1", Flat(31, 31, testkit::Rgb565(31, 0, 0)));
  testkit::LocalPlayerMaker player;
  auto* strip = new TTimeEffectStatusForm;
  h.UI.Register(strip);
  strip->Show();
  const auto slotOf = [strip](int32_t kind) -> widgets::TQo_panel* {
    for (widgets::TQo_panel* s : strip->Slots)
      if (s->Tag == kind) return s;
    return nullptr;
  };
  player::TPlayer& p = player.Player();
  p.SceneNo = kCity;
  p.Item34210State = 1;
  p.Item34210Forbid = true;
  h.Frame();
  // The switch took slot 1, the exits slots 2..4; slot 2 (kind 20) stands
  // rightmost, the switch 50 to its left.
  ASSERT_NE(slotOf(17), nullptr);
  EXPECT_EQ(slotOf(20)->GetScreenPos(), (TPoint{750, 480}));
  EXPECT_EQ(slotOf(17)->GetScreenPos(), (TPoint{700, 480}));
  strip->PlaceMapAnchored({500, -60}, false, std::nullopt);
  EXPECT_EQ(slotOf(21)->Visible, 1);
  EXPECT_EQ(slotOf(21)->GetScreenPos(), (TPoint{500, 440}));
  EXPECT_EQ(slotOf(22)->Visible, 0) << "no place of its own: out of sight";
  strip->PlaceMapAnchored({500, -60}, true, TPoint{420, 20});
  EXPECT_EQ(slotOf(21)->Visible, 0);
  EXPECT_EQ(slotOf(22)->Visible, 1);
  EXPECT_EQ(slotOf(22)->GetScreenPos(), (TPoint{420, 520}));
  // The strip's own pass that follows keeps the map's places and its hide.
  h.Frame();
  EXPECT_EQ(slotOf(21)->Visible, 0) << "hidden by the map";
  EXPECT_EQ(slotOf(22)->Visible, 1);
  EXPECT_EQ(slotOf(22)->GetScreenPos(), (TPoint{420, 520}));
  EXPECT_EQ(slotOf(20)->GetScreenPos(), (TPoint{750, 480})) << "the row's exit stays put";
  strip->PlaceMapAnchored({500, -60}, false, TPoint{420, 20});
  h.Frame();
  // The forbid mark's corner at (700, 480): the switch's icon has no picture
  // here, so the mark stands alone left of the city exit.
  EXPECT_EQ(h.Main.At(701, 481), testkit::Rgb565(31, 0, 0));
  EXPECT_EQ(h.Main.At(729, 509), testkit::Rgb565(31, 0, 0));
  EXPECT_EQ(h.Main.At(731, 511), 0x0841) << "31 x 31 of it";
  std::vector<uint16_t> corner;
  for (int32_t y = 400; y < 600; ++y)
    for (int32_t x = 400; x < 800; ++x) corner.push_back(h.Main.At(x, y));
  EXPECT_EQ(testkit::CompareWithGolden("time_effect_exits", corner.data(), 400, 200), "");
  // Without the forbid flag, no mark.
  p.Item34210Forbid = false;
  h.Frame();
  EXPECT_EQ(h.Main.At(701, 481), 0x0841);
}

// Fight button A wears the battle bar's button 3 face, dimmed after a move.
TEST_F(TimeEffectStrip, FightButtonAFollowsTheBarsDimmedFace) {
  h.AddPicture("Btn_Battle_3_1", Flat(62, 48, testkit::Rgb565(8, 8, 8)));
  h.AddPicture("Btn_Battle_3_2", Flat(62, 48, testkit::Rgb565(4, 4, 4)));
  const int32_t normal = widgets::PictureOf("Btn_Battle_3_1"), dimmed = widgets::PictureOf("Btn_Battle_3_2");
  ASSERT_NE(normal, dimmed);
  strip->SetEscapeDimmed(true);
  EXPECT_EQ(strip->ButtonA->PicIndex, dimmed);
  strip->SetEscapeDimmed(false);
  EXPECT_EQ(strip->ButtonA->PicIndex, normal);
}

TEST_F(TimeEffectStrip, TheCastleWarTurnsTheMainBarsCityButton) {
  const int32_t city = h.AddPicture("Btn_18", Flat(42, 40, testkit::Rgb565(10, 30, 10)));
  const int32_t war = h.AddPicture("Btn_CastleFight", Flat(42, 40, testkit::Rgb565(30, 10, 10)));
  auto* bar = new widgets::TQo_FixedForm;
  bar->Name = "TWY_MainBtnForm";
  widgets::TQo_FixedButton* other = widgets::PictureButton(bar, "AutoplayTool_1", 0, 0, 42, 40);
  widgets::TQo_FixedButton* button = widgets::PictureButton(bar, "Btn_18", 43, 0, 42, 40);
  button->SetAnimation("Btn_18", 0, 0, 42, 40, 100, 0, 0);
  button->StartAnimation();
  h.UI.Register(bar);
  player.Player().CastleWarOn = true;
  h.Frame();
  EXPECT_EQ(strip->ShownFlags[16], 1);
  EXPECT_EQ(SlotOf(16), nullptr) << "kind 16 takes no slot";
  EXPECT_EQ(button->PicIndex, war);
  EXPECT_EQ(button->Animating, 0);
  EXPECT_NE(other->PicIndex, war);
  h.Frame();
  EXPECT_EQ(button->PicIndex, war) << "turned once";
  player.Player().CastleWarOn = false;
  h.Frame();
  EXPECT_EQ(strip->ShownFlags[16], 0);
  EXPECT_EQ(button->PicIndex, city);
}

TEST_F(TimeEffectStrip, HourglassSlotsAnswerIsEffectOn) {
  // Bit 5 is the unused-effect flag, not a sixth slot.
  player.Player().HourglassSlots = 0x05 | 0x20;
  const std::vector<std::pair<int32_t, bool>> slots = {{0, false}, {1, true},  {2, false},  {3, true},
                                                       {5, false}, {6, false}, {-1, false}, {99, false}};
  for (const auto& [n, on] : slots) EXPECT_EQ(TTimeEffectStatusForm::IsEffectOn(n), on) << n;
}

// A click on the hourglass names what each sped-up production slot makes,
// then tells of an unused effect; slots without a named item say nothing.
TEST_F(TimeEffectStrip, TheHourglassClickNamesWhatItsSlotsMake) {
  struct House final : seams::HousingGoods {
    uint16_t ProductionItem(int32_t slot) override { return slot == 1 ? 501 : slot == 3 ? 502 : slot == 4 ? 503 : 0; }
  } house;
  base::ScopedService<seams::HousingGoods> houseScope{house};
  testkit::NamedTables tables({{501, "木椅"}, {502, ""}, {503, "石桌"}}, {});
  struct Shown {
    std::vector<std::pair<std::string, int32_t>> Texts;
    void ShowText(const std::string& big5, int32_t ms) { Texts.emplace_back(big5, ms); }
  } shown;
  testkit::NoticeBoxes notices{shown};
  player::TPlayer& p = player.Player();
  p.HourglassOn = true, p.SceneNo = kHome;
  // Slots 1, 3 and 5 sped up; slot 4 makes a named item but is not sped up.
  p.HourglassSlots = 0x15 | 0x20;
  h.Frame();
  ASSERT_NE(SlotOf(5), nullptr);
  strip->SlotClick(5);
  const std::vector<std::pair<std::string, int32_t>> expected = {{base::Big5Text("使用沙漏製作木椅"), 2000},
                                                                 {base::Big5Text("還有效果沒有使用"), 2000}};
  EXPECT_EQ(shown.Texts, expected);
}

// The right button on the item switch asks a modal question whose OK sends
// the second value; in the castle war it only says why not.
TEST_F(TimeEffectStrip, TheItemSwitchAsksModallyOutsideTheCastleWar) {
  testkit::NamedTables tables({{34210, "城門令"}}, {});
  testkit::TalkBoxes boxes;
  struct Shown {
    std::vector<std::pair<std::string, int32_t>> Texts;
    void ShowText(const std::string& big5, int32_t ms) { Texts.emplace_back(big5, ms); }
  } shown;
  testkit::NoticeBoxes notices{shown};
  player::TPlayer& p = player.Player();
  p.CastleWarOn = true;
  strip->SlotRightClick(17);
  EXPECT_EQ(shown.Texts,
            (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("城戰中不可變更城門令狀態"), 1500}}));
  EXPECT_EQ(boxes.Count(), 0u);
  p.CastleWarOn = false;
  for (const bool ok : {false, true}) {
    boxes.Ask.Modal = 0;
    strip->SlotRightClick(17);
    EXPECT_EQ(boxes.Ask.Text(), base::Big5Text("請問要改變#R城門令/#R的使用狀態嗎?"));
    EXPECT_EQ(boxes.Ask.Modal, 1) << "nothing else takes input until it is answered";
    ok ? boxes.Ask.OkClick() : boxes.Ask.CancelClick();
    EXPECT_EQ(sink.Bodies, ok ? std::vector<std::string>{Body({92, 32, 2})} : std::vector<std::string>{}) << ok;
  }
}

}  // namespace
}  // namespace hud
