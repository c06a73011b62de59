// Items and windows in the running program over the loopback server: the
// ground item, the bag's fireworks, wearing and dropping through the role
// window, the skill windows, the questions of the talk box, the windows the
// demo server's options open, the car, the hot spring and the bank, and the
// stall signs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "base/service.h"
#include "fight/skill_trees/npc_skill_tree_planner.h"
#include "fight/skill_trees/skill_tree_planner.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_record_form.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/side_windows.h"
#include "items/item_entries.h"
#include "items/item_objects.h"
#include "items/items.h"
#include "items/windows/bank_item_form.h"
#include "items/windows/extra_bag_form.h"
#include "items/windows/throw_num_menu.h"
#include "media/sound/music.h"
#include "mkdata/sample_films.h"
#include "mkdata/sample_motions.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_world.h"
#include "mkdata/sample_worn_extras.h"
#include "net/field_codec.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/messages/partners/vehicle_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "player/base_player.h"
#include "player/careers/career_forms.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/partner_windows/pet_chose_form.h"
#include "player/partner_windows/pet_cls_menu.h"
#include "player/traffic/traffic_manage.h"
#include "program_fixture.h"
#include "seams/items.h"
#include "seams/world.h"
#include "shops/business/money_menu.h"
#include "testkit/battle_org_writer.h"
#include "trade/stall_buy_form.h"
#include "widgets/boxes/message_panel.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

class ProgramItemWindows : public app_tests::ProgramFixture {
 protected:
  // The role window opened, or null.
  items::TQo_EquipForm2* OpenRoleWindow() {
    items::ToggleRoleWindow();
    items::TQo_EquipForm2* window = items::CurrentRoleWindow();
    if (!window || !window->Visible) return nullptr;
    Frames(2);
    return window;
  }
  // Into the world with the item windows' records, the role window opened
  // once the world's steps are over; null where either failed.
  items::TQo_EquipForm2* EnterWithTheItemWindows() {
    testkit::DemoOptions options;
    options.ItemWindows = true;
    EnterDemoWorld(testkit::DemoServerScript(options));
    if (HasFatalFailure()) return nullptr;
    return OpenRoleWindowAfterTheWorldSteps();
  }
  // A point of the map beside the window, where a drag drops on the ground.
  static TPoint GroundBeside(const widgets::TQo_GrBasic& window) {
    const TRect box = window.GetScreenRect();
    return {box.Left > 200 ? box.Left / 2 : (box.Right + 800) / 2, 300};
  }
  // The pointer moved onto a point of the partner's figure that nothing
  // stands in front of: false when none is found.
  bool PointAtPartner(const actors::TFollowNpc& partner, platform::InputEvent& pointer) {
    actors::THumManage& persons = *actors::HumManage();
    for (int32_t dy = -30; dy <= 60; dy += 4)
      for (int32_t dx = 16; dx >= -8; dx -= 4) {
        pointer.X = partner.ScreenX + dx, pointer.Y = partner.ScreenY - dy;
        Push(pointer, {platform::InputKind::MouseMove});
        if (persons.Hovered().Kind == 4) return true;
      }
    return false;
  }
  // The screen rows a panel's figure covers, the panel drawn alone on the
  // cleared screen and only left of its information: {first, last + 1}, or
  // an empty range when it shows no figure.
  std::pair<int32_t, int32_t> FigureRows(player::TWy_MiniPetInfo& panel) {
    platform::Surface& back = form_->Loop().BackBuffer();
    back.Clear();
    panel.DrawPartner();
    const TPoint at = panel.GetScreenPos();
    const int32_t right = panel.InfoOffset.X > 0 ? at.X + panel.InfoOffset.X : back.Width();
    int32_t first = back.Height(), last = -1;
    for (int32_t y = 0; y < back.Height(); ++y)
      for (int32_t x = 0; x < right; ++x)
        if (back.Pixel(x, y) != 0) first = std::min(first, y), last = std::max(last, y);
    return {first, last + 1};
  }
  // The demo world, until the armour is in the bag and the map has settled.
  void EnterUntilTheArmourIsInTheBag(LoopbackScript script) {
    EnterDemoWorld(std::move(script));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([this] { return Me().Bag[testkit::kDemoArmourSlot].ItemId == mkdata::kDemoArmourId; }))
        << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
};

// The demo's items: the bag holds the potions, the armour and the shield, and
// the gold and the herb lie on the ground near the entry point; a click on
// either walks nothing but sends 23/2 with its index, and the server's answer
// takes it off the ground with its flight to the player: the herb into the
// bag with the gain notice, the gold into the purse.
TEST_F(ProgramItemWindows, AClickOnAGroundObjectPicksItUp) {
  HearEffects = true;
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript({}, role));
  ASSERT_FALSE(HasFatalFailure());
  items::TItems* items = items::CurrentItems();
  ASSERT_NE(items, nullptr);
  const uint16_t herbAt = testkit::kDemoGroundHerbIndex, goldAt = testkit::kDemoGroundGoldIndex;
  ASSERT_TRUE(RunUntil([&] { return items->Ground.At(herbAt) != nullptr; })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  const player::TPlayer& me = Me();
  EXPECT_EQ(me.Bag[testkit::kDemoPotionSlot].ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(me.Bag[testkit::kDemoPotionSlot].Count, testkit::kDemoPotionCount);
  EXPECT_EQ(me.Bag[testkit::kDemoArmourSlot].ItemId, mkdata::kDemoArmourId);
  EXPECT_EQ(items->BagGrid.Cell(testkit::kDemoArmourSlot + 6).Owner, testkit::kDemoArmourSlot);
  EXPECT_EQ(me.Bag[testkit::kDemoShieldSlot].ItemId, mkdata::kDemoShieldId);
  EXPECT_EQ(items->BagGrid.Cell(testkit::kDemoShieldSlot + 11).Owner, testkit::kDemoShieldSlot);

  Frames(2);
  const items::TGdThing& herb = *items->Ground.At(herbAt);
  ASSERT_EQ(herb.ItemId, mkdata::kDemoHerbId);
  ASSERT_GE(herb.PicIndex, 0) << "the sample data holds the herb's icon";
  EffectCount("");
  EffectsHeard.clear();
  size_t before = server_->Frames().size();
  ClickAt(herb.ScreenX, herb.ScreenY);
  ASSERT_TRUE(RunUntil([&] { return items->Ground.At(herbAt) == nullptr; })) << server_->TranscriptHex();
  std::vector<std::string> sent = SentSince(before);
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("\x17\x02\x02\x00", 4)), sent.end());
  for (const std::string& body : sent) EXPECT_FALSE(body.size() >= 2 && body[0] == net::MsgMove) << "no walk";
  EXPECT_EQ(items->Ground.PickFlightCount(), 1u);
  ASSERT_TRUE(RunUntil([&] {
    for (int slot = 1; slot <= 50; ++slot)
      if (me.Bag[slot].ItemId == mkdata::kDemoHerbId) return true;
    return false;
  })) << server_->TranscriptHex();
  auto* notice = dynamic_cast<widgets::TQo_ShortMsgPanel*>(form_->Windows().NoticeBox());
  ASSERT_NE(notice, nullptr);
  const std::string gained = base::Big5Text("得到 1 個 藥草");
  EXPECT_NE(std::find(notice->Lines.begin(), notice->Lines.end(), gained), notice->Lines.end());
  EXPECT_EQ(notice->TimeOut, 1300u);
  EXPECT_EQ(EffectCount("sound\\wav0152.wav"), 1);

  const items::TGdThing& gold = *items->Ground.At(goldAt);
  ASSERT_EQ(gold.Kind, 2);
  const int32_t purse = me.Gold;
  before = server_->Frames().size();
  ClickAt(gold.ScreenX, gold.ScreenY);
  ASSERT_TRUE(RunUntil([&] { return items->Ground.At(goldAt) == nullptr; })) << server_->TranscriptHex();
  sent = SentSince(before);
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("\x17\x02\x01\x00", 4)), sent.end());
  ASSERT_TRUE(RunUntil([&] { return me.Gold == purse + int32_t(testkit::kDemoGold); })) << server_->TranscriptHex();
  EXPECT_EQ(role->Gold, me.Gold) << "the server's purse took the gold too";
}

// What the player drops lies on the ground and is picked up again: three
// potions dragged off the bag are three objects, the first in the index the
// picked herb left free, and that one comes back as a potion; gold dropped
// from the business menu leaves the purse, lies there and comes back.
TEST_F(ProgramItemWindows, WhatIsDroppedLiesOnTheGroundAndIsPickedUpAgain) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript({}, role));
  ASSERT_FALSE(HasFatalFailure());
  items::TItems& items = *items::CurrentItems();
  const uint16_t herbAt = testkit::kDemoGroundHerbIndex;
  ASSERT_TRUE(RunUntil([&] { return items.Ground.At(herbAt) != nullptr; })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  player::TPlayer& me = Me();
  const auto herbs = [&] { return role->Bag.CountOf(mkdata::kDemoHerbId); };
  const auto pickUp = [&](uint16_t index) {
    Frames(2);
    const items::TGdThing& thing = *items.Ground.At(index);
    ClickAt(thing.ScreenX, thing.ScreenY);
    return RunUntil([&] { return items.Ground.At(index) == nullptr; });
  };
  ASSERT_TRUE(pickUp(herbAt)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return herbs() == 1; }));

  items::TQo_EquipForm2* window = OpenRoleWindow();
  ASSERT_NE(window, nullptr);
  const TPoint ground = GroundBeside(*window);
  constexpr uint8_t kDropped = 3;
  Drag(Centre(window->Slot(testkit::kDemoPotionSlot)), ground);
  items::TNB_ThrowThingNumMenu* count = items::CurrentThrowNumMenu();
  ASSERT_TRUE(RunUntil([&] { return count && count->Visible; }, 100));
  count->CountEditor->SetText(std::to_string(kDropped));
  Click(*count->OkButton);
  const auto potionAt = [&](uint16_t index) {
    const items::TGdThing* thing = items.Ground.At(index);
    return thing && thing->Visible && thing->ItemId == mkdata::kDemoPotionId;
  };
  ASSERT_TRUE(RunUntil([&] { return potionAt(herbAt) && potionAt(3) && potionAt(4); }, 300))
      << server_->TranscriptHex();
  EXPECT_EQ(me.Bag[testkit::kDemoPotionSlot].Count, testkit::kDemoPotionCount - kDropped);
  items::ToggleRoleWindow();

  ASSERT_TRUE(pickUp(herbAt)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].Count == testkit::kDemoPotionCount - 2; }))
      << server_->TranscriptHex();
  EXPECT_EQ(herbs(), 1u) << "the potion came back, not a second herb";
  EXPECT_EQ(role->Bag.CountOf(mkdata::kDemoPotionId), uint32_t{testkit::kDemoPotionCount} - 2);

  // Gold, from the business menu's amount dialog.
  const int32_t purse = me.Gold;
  Key('G', platform::kCtrlDown);
  shops::TNB_MoneyMenu* menu = shops::MoneyMenu();
  ASSERT_TRUE(menu && menu->Visible);
  Click(*menu->DropButton);
  shops::TNB_ThrowMoenyMenu* amount = shops::ThrowMoneyMenu();
  ASSERT_TRUE(amount && amount->Visible);
  amount->AmountEditor->SetText("100");
  Click(*amount->OkButton);
  ASSERT_TRUE(RunUntil([&] { return me.Gold == purse - 100; }, 200)) << server_->TranscriptHex();
  uint16_t goldAt = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (uint16_t i = 1; i < 256 && goldAt == 0; ++i)
          if (const items::TGdThing* t = items.Ground.At(i); t && t->Kind == 2 && t->Amount == 100 && t->Visible)
            goldAt = i;
        return goldAt != 0;
      },
      300));
  EXPECT_EQ(role->Gold, me.Gold);
  amount->Hide();
  ASSERT_TRUE(pickUp(goldAt)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return me.Gold == purse; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(role->Gold, purse);
}

// The 2 x 2 armour dropped lies on the ground as its whole icon: the
// rectangle of its two-by-two footprint in its picture.
TEST_F(ProgramItemWindows, TheArmourDroppedShowsItsWholeIconOnTheGround) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript({}, role));
  ASSERT_FALSE(HasFatalFailure());
  items::TItems& items = *items::CurrentItems();
  ASSERT_TRUE(RunUntil([&] { return items.Ground.At(testkit::kDemoGroundHerbIndex) != nullptr; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  items::TQo_EquipForm2* window = OpenRoleWindow();
  ASSERT_NE(window, nullptr);
  const TPoint ground = GroundBeside(*window);
  Drag(Centre(window->Slot(testkit::kDemoArmourSlot)), ground);
  items::TNB_ThrowThingNumMenu* count = items::CurrentThrowNumMenu();
  ASSERT_TRUE(RunUntil([&] { return count && count->Visible; }, 100));
  Click(*count->OkButton);
  if (widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().AskBox();
      RunUntil([&] { return ask && ask->Visible && ask->OkButton->Visible; }, 30))
    Click(*ask->OkButton);
  const items::TGdThing* armour = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (uint16_t i = 1; i < 256 && !armour; ++i)
          if (const items::TGdThing* t = items.Ground.At(i); t && t->ItemId == mkdata::kDemoArmourId) armour = t;
        return armour != nullptr;
      },
      300))
      << server_->TranscriptHex();
  static_assert(mkdata::kDemoArmourWidth == 2 && mkdata::kDemoArmourHeight == 2);
  constexpr int32_t kFootprint = 2 * 32 + 2;
  EXPECT_EQ(armour->SrcW, kFootprint);
  EXPECT_EQ(armour->SrcH, kFootprint);
  EXPECT_EQ(armour->HalfWidth, kFootprint / 2);
}

// Another player's vehicle breaks down in view: the scene's frame draws its
// wreck and asks the server, once, to take it back (15/13 with its owner).
TEST_F(ProgramItemWindows, AWreckInViewIsDrawnAndRecalledOnce) {
  LoopbackScript script = testkit::DemoLoginScript();
  script.Send(net::VehicleBroken{testkit::kDemoSecondPlayerId, mkdata::kDemoCarId}.Encode());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  const std::string recall = net::BodyWriter(net::MsgPartner, 13).U32(testkit::kDemoSecondPlayerId).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(recall); }, 600)) << server_->TranscriptHex();
  Frames(30);
  EXPECT_EQ(SentCount(recall), 1u);
}

// A click on the role's own partner greets its leader the first time only:
// "隊長..." once, and both turn towards each other.
TEST_F(ProgramItemWindows, TheOwnPartnerGreetsItsLeaderOnce) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Followers[1] && me.Followers[1]->Present && me.ActivePartner(); }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  Frames(5);
  const actors::TFollowNpc& partner = *me.ActivePartner();
  platform::InputEvent pointer;
  ASSERT_TRUE(PointAtPartner(partner, pointer)) << "the partner at " << partner.ScreenX << "," << partner.ScreenY;
  widgets::TQo_TalkMsgFormPlus* greeting = widgets::TalkBoxes().CgBox();
  ASSERT_NE(greeting, nullptr);
  Push(pointer, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  EXPECT_TRUE(greeting->Visible);
  EXPECT_TRUE(me.PartnerGreeted);
  ASSERT_TRUE(RunUntil([&] { return !greeting->Visible; }, 200));
  Push(pointer, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  Frames(2);
  EXPECT_FALSE(greeting->Visible) << "only the first click greets";
}

// The server's wear report (23/140 kind 1) reaches the bag of the running
// program, whose protocol starts after the items are installed; its clock
// report still sets the clock.
TEST_F(ProgramItemWindows, TheServersWearAndClockReportsBothReachTheProgram) {
  LoopbackScript script = testkit::DemoLoginScript();
  script.Send(net::DurabilityUpdate{140, 1, 1, testkit::kDemoArmourSlot, 77, 0}.Encode());
  net::ItemStateReport clock;
  clock.Kind = net::ItemStateReport::kClock;
  clock.Clock = 45123.25;
  script.Send(clock.Encode());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([this] { return net::ServerClock == 45123.25; })) << server_->TranscriptHex();
  EXPECT_EQ(Me().Bag[testkit::kDemoArmourSlot].Wear, 77);
}

// Fireworks used from the bag wait for a click on the map: the click sends
// 23/144 with their bag slot and the map point under the pointer, byte for
// byte, and the server's 23/9 takes one from the slot. The press put the
// cursor back, so the next click only walks.
TEST_F(ProgramItemWindows, FireworksUsedFromTheBagGoOffWhereTheMapIsClicked) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerMapItemUse(script, testkit::NewDemoRoleMemory());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  const uint8_t slot = testkit::kDemoFireworksSlot;
  UseDemoBagItem(slot, mkdata::kDemoFireworksId);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(form_->Input.PointerMode, 20) << "the target cursor";
  const TPoint view = base::Service<seams::World>().ViewOrigin();
  ClickAt(150, 200);
  ASSERT_TRUE(RunUntil([&] { return me.Bag[slot].Count == testkit::kDemoFireworksCount - 1; }))
      << server_->TranscriptHex();
  const uint16_t x = static_cast<uint16_t>(150 + view.X), y = static_cast<uint16_t>(200 + view.Y);
  const std::string want{char(net::MsgItem), char(144),      char(slot),  char(x & 0xFF),
                         char(x >> 8),       char(y & 0xFF), char(y >> 8)};
  EXPECT_EQ(SentBodies(net::MsgItem, 144), std::vector<std::string>{want});
  EXPECT_NE(form_->Input.PointerMode, 20);
  ClickAt(160, 210);
  Frames(10);
  EXPECT_EQ(SentBodies(net::MsgItem, 144).size(), 1u) << "nothing is waited for any more";
  EXPECT_EQ(me.Bag[slot].Count, testkit::kDemoFireworksCount - 1);
}

// The item objects over the loopback server: the demo's worn sword (23/11)
// is on the player; a put-on of the armour from the bag (the role window's
// drop, made here) sends 23/11 with its bag slot, byte for byte, and the
// demo's answer 23/17 moves it onto the player; the second player's item
// stall (23/31) puts its sign over him.
TEST_F(ProgramItemWindows, AnEquipRequestIsAnsweredAndAStallSignStandsOverItsKeeper) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerEquipRequest(script);  // answers [23, 11, the armour's bag slot]
  script.Send(testkit::DemoStallSignBody());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  player::TPlayer& local = Me();
  const int32_t keeper = int32_t{testkit::kDemoSecondPlayerId};
  ASSERT_TRUE(RunUntil([&] {
    return local.Bag[testkit::kDemoArmourSlot].ItemId == mkdata::kDemoArmourId && objects->Signs().Find(keeper);
  })) << server_->TranscriptHex();
  EXPECT_EQ(local.MainEquip[mkdata::kDemoSwordKind].ItemId, mkdata::kDemoSwordId);
  objects->Equip().PutOn({0, 0}, testkit::kDemoArmourSlot);
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[2].ItemId == mkdata::kDemoArmourId; })) << server_->TranscriptHex();
  EXPECT_EQ(local.Bag[testkit::kDemoArmourSlot].ItemId, 0);
  EXPECT_EQ(items::CurrentItems()->BagGrid.Cell(testkit::kDemoArmourSlot + 6).Owner, 0);
  // The answer's quiet flag is 0: the notice names the armour, and no bonus
  // changed since the snapshot the request took.
  EXPECT_TRUE(NoticeShown("[ 皮甲 ] 已裝備"));
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); })) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  const int32_t slot = actors::HumManage()->FindPlayerSlot(keeper);
  ASSERT_GT(slot, 0);
  auto& second = dynamic_cast<player::TBasePlayer&>(*actors::HumManage()->Player(slot));
  EXPECT_TRUE(second.ItemStallOpen);
  EXPECT_EQ(second.StallName, base::Big5Text(testkit::kDemoStallNameUtf8));

  // The sign hangs over the keeper's head and covers none of his name: the
  // name's ink is the same with the sign and without it.
  constexpr uint16_t kNameInk = 0x07FF;  // another player's name, cyan
  const auto nameInk = [&] {
    Frames(1);
    const auto& screen = backend_.Headless();
    const int32_t top = second.ScreenY - second.NamePlateHeight - second.PlateLift - 40;
    int32_t ink = 0;
    for (int32_t y = std::max(0, top); y < std::min(top + 50, screen.Height()); ++y)
      for (int32_t x = std::max(0, second.ScreenX - 60); x < std::min(second.ScreenX + 60, screen.Width()); ++x)
        if (screen.Frame()[static_cast<size_t>(y * screen.Width() + x)] == kNameInk) ++ink;
    return ink;
  };
  const int32_t underSign = nameInk();
  objects->Signs().Close(keeper);
  const int32_t bare = nameInk();
  EXPECT_GT(bare, 0) << "the name is drawn";
  EXPECT_EQ(underSign, bare);
}

// Ctrl+I opens the role window on the player; three points to strength and
// one to agility, confirmed with its OK button, reach the server byte-exact.
TEST_F(ProgramItemWindows, CtrlIOpensTheRoleWindowWhoseAbilityPointsReachTheServer) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_NE(role, nullptr);
  ASSERT_FALSE(role->Visible);
  player::TPlayer& local = Me();
  local.Attr38 = 5;
  Press('I', platform::kCtrlDown);
  ASSERT_TRUE(RunUntil([&] { return role->Visible != 0; }, 20));
  EXPECT_EQ(role->Person, &local);
  EXPECT_EQ(role->Slot(1).SlotNo, 1);  // the bag copied in
  Frames(2);
  ASSERT_TRUE(role->PlusButtons[1]->Visible);
  for (int n : {1, 1, 1, 5}) Click(*role->PlusButtons[static_cast<size_t>(n)]);
  EXPECT_EQ(local.Attr38, 1);
  Click(*role->OkButton);
  const std::string expected{8, 1, 0, 2, 28, 3, 0, 0, 0, 30, 1, 0, 0, 0};
  ASSERT_TRUE(RunUntil([&] { return Sent(expected); }, 100)) << server_->TranscriptHex();
}

// The armour dragged from its bag cell onto the role window's body slot: the
// equip request goes out, the demo server's answer puts it on and the
// notice names it.
TEST_F(ProgramItemWindows, ABagItemDraggedOntoItsRoleWindowSlotIsWorn) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerEquipRequest(script);
  EnterUntilTheArmourIsInTheBag(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  // The bag's first two rows: the potions with their count "12" and the
  // armour's count on its own last row.
  {
    const TRect first = role->Slot(1).GetScreenRect(), last = role->Slot(10).GetScreenRect();
    const int32_t w = last.Right - first.Left, h = last.Bottom - first.Top;
    const auto& frame = backend_.Headless().Frame();
    std::vector<uint16_t> rows(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        rows[static_cast<size_t>(y * w + x)] = frame[static_cast<size_t>((first.Top + y) * 800 + first.Left + x)];
    EXPECT_EQ(testkit::CompareWithGolden("demo_role_bag", rows.data(), w, h), "");
  }
  const TPoint from = Centre(role->Slot(testkit::kDemoArmourSlot)), to = Centre(*role->EquipSlots[2]);
  Drag(from, to);
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[2].ItemId == mkdata::kDemoArmourId; })) << server_->TranscriptHex();
  EXPECT_EQ(local.Bag[testkit::kDemoArmourSlot].ItemId, 0);
  const std::vector<std::string> notices = Notices();
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), base::Big5Text("[ 皮甲 ] 已裝備"));
  Frames(1);
  EXPECT_EQ(role->EquipSlots[2]->ItemId, mkdata::kDemoArmourId);

  // Dragged back onto its bag cell it is taken off: 23/12, answered by 23/16.
  const size_t before = server_->Frames().size();
  const TRect cell = role->Slot(testkit::kDemoArmourSlot).GetScreenRect();
  const TPoint back{cell.Left + 16, cell.Top + 16};
  Drag(to, back);
  ASSERT_TRUE(RunUntil([&] { return local.Bag[testkit::kDemoArmourSlot].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  const std::vector<std::string> sent = SentSince(before);
  EXPECT_NE(std::find(sent.begin(), sent.end(),
                      std::string{char(net::MsgItem), 12, char(testkit::kDemoArmourWornSlot),
                                  char(testkit::kDemoArmourSlot)}),
            sent.end());
  EXPECT_EQ(local.MainEquip[2].ItemId, 0);
  EXPECT_EQ(Notices().back(), base::Big5Text("[ 皮甲 ] 已卸下"));
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); })) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

// The demo answers every main item, not the armour only: the worn sword
// dragged onto an empty bag cell is taken off (23/12, answered with 23/16),
// and dragged back onto its slot it is worn again (23/11, 23/17).
TEST_F(ProgramItemWindows, TheWornSwordTakenOffIntoTheBagAndPutBackOn) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  // Slot 6, the hand.
  constexpr uint8_t kHand = 6, kCell = 2;
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[kHand].ItemId == mkdata::kDemoSwordId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  ASSERT_EQ(local.Bag[kCell].ItemId, 0);
  const TPoint worn = Centre(*role->EquipSlots[kHand]);
  const TRect cell = role->Slot(kCell).GetScreenRect();
  Drag(worn, {cell.Left + 16, cell.Top + 16});
  ASSERT_TRUE(RunUntil([&] { return local.Bag[kCell].ItemId == mkdata::kDemoSwordId; })) << server_->TranscriptHex();
  EXPECT_EQ(local.MainEquip[kHand].ItemId, 0);
  EXPECT_TRUE(Sent(std::string{char(net::MsgItem), 12, char(kHand), char(kCell)}));
  Frames(1);
  Drag(Centre(role->Slot(kCell)), worn);
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[kHand].ItemId == mkdata::kDemoSwordId; }))
      << server_->TranscriptHex();
  EXPECT_EQ(local.Bag[kCell].ItemId, 0);
  EXPECT_TRUE(Sent(std::string{char(net::MsgItem), 11, char(kCell)}));
}

// On the partner's page of the role window the armour dragged onto the body
// slot is worn by the partner (23/17 with the row, answered with 23/23), and
// dragged back onto its bag cell it comes off again (23/18, 23/22).
TEST_F(ProgramItemWindows, ThePartnerWearsTheArmourAndTakesItOff) {
  EnterUntilTheArmourIsInTheBag(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  ASSERT_TRUE(RunUntil([&] { return local.Followers[1] && local.Followers[1]->Present; })) << server_->TranscriptHex();
  const actors::TFollowNpc& partner = *local.Followers[1];
  items::TQo_EquipForm2* role = OpenRoleWindow();
  ASSERT_NE(role, nullptr);
  Click(*role->NextButton);
  Frames(2);
  ASSERT_EQ(role->PersonIndex, 1);
  constexpr uint8_t kBody = 2, kCell = testkit::kDemoArmourSlot;
  const TPoint worn = Centre(*role->EquipSlots[kBody]);
  Drag(Centre(role->Slot(kCell)), worn);
  ASSERT_TRUE(RunUntil([&] { return partner.MainEquip[kBody].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(std::string{char(net::MsgItem), 17, 1, char(kCell)}));
  EXPECT_EQ(local.Bag[kCell].ItemId, 0);
  Frames(1);
  const TRect cell = role->Slot(kCell).GetScreenRect();
  Drag(worn, {cell.Left + 16, cell.Top + 16});
  ASSERT_TRUE(RunUntil([&] { return local.Bag[kCell].ItemId == mkdata::kDemoArmourId; })) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(std::string{char(net::MsgItem), 18, 1, char(kBody), char(kCell)}));
  EXPECT_EQ(partner.MainEquip[kBody].ItemId, 0);
}

// The amulet goes into the role window's special slots and the demo keeps it
// there: dragged onto the third (23/114, answered with 23/217), moved to the
// fifth (23/116, the swap 23/218), taken off onto a bag cell (23/112, 23/208)
// and put on again by a double click, which names no slot (the first free).
TEST_F(ProgramItemWindows, TheAmuletIsWornInTheSpecialSlotsMovedAndTakenOff) {
  const testkit::DemoRoleMemory server = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript({}, server));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  const uint16_t amulet = mkdata::kDemoAmuletId;
  constexpr uint8_t kBagCell = testkit::kDemoAmuletSlot, kFreeCell = 2;
  ASSERT_TRUE(RunUntil([&] { return local.Bag[kBagCell].ItemId == amulet; })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  items::TQo_EquipForm2* role = OpenRoleWindow();
  ASSERT_NE(role, nullptr);
  // Special slots 1..5 are widgets 14..18 over extra slots 7..11.
  const auto special = [&](int n) { return Centre(*role->EquipSlots[static_cast<size_t>(13 + n)]); };

  Drag(Centre(role->Slot(kBagCell)), special(3));
  ASSERT_TRUE(RunUntil([&] { return local.ExtraEquip[9].ItemId == amulet; })) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(std::string{char(net::MsgItem), char(114), char(kBagCell), 3}));
  EXPECT_EQ(local.Bag[kBagCell].ItemId, 0);
  EXPECT_EQ(server->ExtraWorn[9].ItemId, amulet);
  EXPECT_EQ(server->Bag.CellOf(amulet), 0);
  EXPECT_EQ(Notices().back(), base::Big5Text("[ 護身符 ] 已裝備"));
  Frames(1);
  EXPECT_EQ(role->EquipSlots[16]->ItemId, amulet);

  Drag(special(3), special(5));
  ASSERT_TRUE(RunUntil([&] { return local.ExtraEquip[11].ItemId == amulet; })) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(std::string{char(net::MsgItem), char(116), 3, 5}));
  EXPECT_EQ(local.ExtraEquip[9].ItemId, 0);
  EXPECT_EQ(server->ExtraWorn[11].ItemId, amulet);
  EXPECT_EQ(server->ExtraWorn[9].ItemId, 0);
  Frames(1);

  const TRect cell = role->Slot(kFreeCell).GetScreenRect();
  Drag(special(5), {cell.Left + 16, cell.Top + 16});
  ASSERT_TRUE(RunUntil([&] { return local.Bag[kFreeCell].ItemId == amulet; })) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(std::string{char(net::MsgItem), char(112), 11, char(kFreeCell)}));
  EXPECT_EQ(local.ExtraEquip[11].ItemId, 0);
  EXPECT_TRUE(server->Bag.Holds(kFreeCell, amulet));
  EXPECT_EQ(Notices().back(), base::Big5Text("[ 護身符 ] 已卸下"));
  Frames(1);

  DoubleClickAt(Centre(role->Slot(kFreeCell)));
  ASSERT_TRUE(RunUntil([&] { return local.ExtraEquip[7].ItemId == amulet; })) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(std::string{char(net::MsgItem), char(114), char(kFreeCell), 9}));
  EXPECT_EQ(server->ExtraWorn[7].ItemId, amulet);
}

// A worn amulet dragged out of its special slot onto the map (23/113, sent
// at once) or onto the recycle bin (23/127, after its question) is gone:
// the demo clears the slot with 23/213 and keeps it cleared, and it comes
// back to neither bag.
TEST_F(ProgramItemWindows, AWornAmuletDroppedOrThrownAwayIsGone) {
  const testkit::DemoRoleMemory server = testkit::NewDemoRoleMemory();
  const uint16_t amulet = mkdata::kDemoAmuletId;
  for (const uint8_t slot : {9, 10}) server->ExtraWorn[slot] = {slot, amulet, 1, {}};
  EnterDemoWorld(testkit::DemoServerScript({}, server));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  ASSERT_TRUE(RunUntil([&] { return local.ExtraEquip[9].ItemId == amulet && local.ExtraEquip[10].ItemId == amulet; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  items::TQo_EquipForm2* role = OpenRoleWindow();
  ASSERT_NE(role, nullptr);
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().AskBox();
  ASSERT_NE(box, nullptr);
  const uint32_t inBag = local.Bag[testkit::kDemoAmuletSlot].ItemId == amulet ? 1u : 0u;

  struct Case {
    const char* What;
    uint8_t Slot, Sub;
    TPoint Target;
    bool Asks;
  };
  const Case cases[] = {
      {"onto the map", 9, 113, GroundBeside(*role), false},
      {"onto the recycle bin", 10, 127, Centre(*role->DiscardButton), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Extra slots 7..11 are the widgets 14..18.
    const auto& worn = *role->EquipSlots[static_cast<size_t>(c.Slot + 7)];
    ASSERT_EQ(role->EquipSlots[static_cast<size_t>(c.Slot + 7)]->ItemId, amulet);
    const std::string sent{char(net::MsgItem), char(c.Sub), char(c.Slot)};
    Drag(Centre(worn), c.Target);
    if (c.Asks) {
      ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
      // The box wraps the question before its question mark.
      std::string question;
      for (const std::string& line : box->Lines) question += line;
      EXPECT_EQ(question, base::Big5Text("將物品丟至回收桶即會消滅, 確定嗎? "));
      EXPECT_FALSE(Sent(sent)) << "nothing before the answer";
      Click(*box->OkButton);
    }
    ASSERT_TRUE(RunUntil([&] { return local.ExtraEquip[c.Slot].ItemId == 0; }, 200)) << server_->TranscriptHex();
    EXPECT_EQ(SentCount(sent), 1u);
    EXPECT_EQ(server->ExtraWorn[c.Slot].ItemId, 0);
    Frames(2);
    EXPECT_EQ(role->EquipSlots[static_cast<size_t>(c.Slot + 7)]->ItemId, 0) << "the window's slot is empty";
    ASSERT_TRUE(RunUntil([&] { return !box->Visible; }, 100));
  }
  uint32_t carried = 0;
  for (const actors::TThing& thing : local.Bag) carried += thing.ItemId == amulet ? 1u : 0u;
  EXPECT_EQ(carried, inBag) << "neither came back to the bag";
  EXPECT_EQ(server->Bag.CountOf(amulet), inBag);
  EXPECT_EQ(server->ExtraWorn[9].ItemId + server->ExtraWorn[10].ItemId, 0) << "the next entry lists neither";
}

// What a person may not wear is refused in the window and nothing is sent:
// the jade above the role's level and the partner's, the amulet on the
// partner's page (its body code fits players only).
TEST_F(ProgramItemWindows, TheSpecialItemsThatDoNotFitAreRefused) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  ASSERT_TRUE(RunUntil([&] { return local.Bag[testkit::kDemoJadeSlot].ItemId == mkdata::kDemoJadeId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return local.Followers[1] && local.Followers[1]->Present; })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  items::TQo_EquipForm2* role = OpenRoleWindow();
  ASSERT_NE(role, nullptr);
  struct Case {
    const char* What;
    uint8_t Person, Cell;
    const char* Notice;
  };
  const Case cases[] = {
      {"the jade on the role", 0, testkit::kDemoJadeSlot, "等級不足, 無法裝備"},
      {"the jade on the partner", 1, testkit::kDemoJadeSlot, "等級不足, 無法裝備"},
      {"the amulet on the partner", 1, testkit::kDemoAmuletSlot, "不適用此裝備"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    AwaitNoticeClosed();
    ASSERT_FALSE(HasFatalFailure());
    if (role->PersonIndex != c.Person) {
      Click(*role->NextButton);
      Frames(2);
    }
    ASSERT_EQ(role->PersonIndex, c.Person);
    const size_t before = server_->Frames().size();
    // The first special slot, widget 14.
    Drag(Centre(role->Slot(c.Cell)), Centre(*role->EquipSlots[14]));
    ASSERT_TRUE(RunUntil([&] { return NoticeShown(c.Notice); }, 100)) << server_->TranscriptHex();
    Frames(10);
    for (const std::string& body : SentSince(before))
      EXPECT_NE(static_cast<uint8_t>(body[0]), net::MsgItem) << "sent 23/" << int(static_cast<uint8_t>(body[1]));
    EXPECT_NE(local.Bag[c.Cell].ItemId, 0);
  }
}

// The 2 x 3 shield taken off finds its room in the bag the server keeps:
// dropped where its shape would cover another stack or pass the bag's edge,
// the take-off is refused and it stays worn; dropped where it fits, it comes
// into that cell on both sides.
TEST_F(ProgramItemWindows, TheShieldIsTakenOffOnlyWhereItsShapeFits) {
  const testkit::DemoRoleMemory server = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript({}, server));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  constexpr uint8_t kArm = mkdata::kDemoShieldKind;
  const uint16_t shield = mkdata::kDemoShieldId;
  ASSERT_TRUE(RunUntil([&] { return local.Bag[testkit::kDemoShieldSlot].ItemId == shield; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  items::TQo_EquipForm2* role = OpenRoleWindow();
  ASSERT_NE(role, nullptr);
  const TPoint worn = Centre(*role->EquipSlots[kArm]);
  Drag(Centre(role->Slot(testkit::kDemoShieldSlot)), worn);
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[kArm].ItemId == shield; })) << server_->TranscriptHex();
  ASSERT_EQ(local.Bag[mkdata::kDemoPhotoBookSlot].ItemId, mkdata::kDemoPhotoBookId);
  const auto dropOn = [&](uint8_t cell) {
    const TRect at = role->Slot(cell).GetScreenRect();
    Drag(worn, {at.Left + 16, at.Top + 16});
    return std::string{char(net::MsgItem), 12, char(kArm), char(cell)};
  };

  struct Refused {
    const char* What;
    uint8_t Cell;
  };
  for (const Refused& c :
       {Refused{"over the photo book two rows down", 16}, Refused{"past the bag's right edge", 10}}) {
    SCOPED_TRACE(c.What);
    const std::string takeOff = dropOn(c.Cell);
    ASSERT_TRUE(RunUntil([&] { return Sent(takeOff); }, 100)) << server_->TranscriptHex();
    Frames(20);
    EXPECT_EQ(local.MainEquip[kArm].ItemId, shield) << server_->TranscriptHex();
    EXPECT_EQ(local.Bag[c.Cell].ItemId, 0);
    EXPECT_EQ(server->Worn[kArm].ItemId, shield);
    EXPECT_EQ(server->Bag.CellOf(shield), 0);
  }
  EXPECT_EQ(local.Bag[mkdata::kDemoPhotoBookSlot].ItemId, mkdata::kDemoPhotoBookId);

  dropOn(testkit::kDemoShieldSlot);
  ASSERT_TRUE(RunUntil([&] { return local.Bag[testkit::kDemoShieldSlot].ItemId == shield; }))
      << server_->TranscriptHex();
  EXPECT_EQ(local.MainEquip[kArm].ItemId, 0);
  EXPECT_TRUE(server->Bag.Holds(testkit::kDemoShieldSlot, shield)) << "the server's bag has it back";
  EXPECT_EQ(server->Worn[kArm].ItemId, 0);
}

// The discard questions as the program asks them: a bag item and the worn
// armour dragged off the role window onto the map each ask first (the role
// taken below level 10); Cancel sends nothing, OK sends the drop of the worn
// slot and the demo server's answer clears it.
TEST_F(ProgramItemWindows, DroppingFromTheRoleWindowAsksAndOnlyOkSends) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerEquipRequest(script);
  testkit::AnswerWornDropRequest(script);
  EnterUntilTheArmourIsInTheBag(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  items::CurrentItemObjects()->Equip().PutOn({0, 0}, testkit::kDemoArmourSlot);
  const uint8_t worn = testkit::kDemoArmourWornSlot;
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[worn].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().AskBox();
  ASSERT_NE(box, nullptr);
  const TRect window = role->GetScreenRect();
  const TPoint ground{window.Left > 200 ? window.Left / 2 : (window.Right + 800) / 2, 300};
  const std::string lowLevel = base::Big5Text("玩家等級未滿10級！");
  // The demo role is past level 10: taken below it here.
  local.Level = 5;

  // A bag stack dropped on the ground asks how many first, then the question.
  Drag(Centre(role->Slot(testkit::kDemoPotionSlot)), ground);
  ASSERT_TRUE(RunUntil([&] { return items::CurrentThrowNumMenu() && items::CurrentThrowNumMenu()->Visible; }, 100));
  items::CurrentThrowNumMenu()->Ok();
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->CancelButton->Visible; }, 100));
  ASSERT_FALSE(box->Lines.empty());
  EXPECT_EQ(box->Lines.front(), lowLevel);
  Click(*box->CancelButton);
  Frames(10);
  EXPECT_EQ(SentBodies(net::MsgItem, 3).size(), 0u) << "Cancel sends no drop";
  EXPECT_EQ(local.Bag[testkit::kDemoPotionSlot].Count, testkit::kDemoPotionCount);

  ASSERT_TRUE(RunUntil([&] { return !box->Visible; }, 100));
  Drag(Centre(*role->EquipSlots[worn]), ground);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  EXPECT_EQ(box->Lines.front(), lowLevel);
  EXPECT_EQ(SentBodies(net::MsgItem, 13).size(), 0u) << "nothing before the answer";
  Click(*box->OkButton);
  const std::string expected{char(net::MsgItem), 13, char(worn)};
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[worn].ItemId == 0; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(SentCount(expected), 1u);

  // The worn sword in the hand slot goes the same way.
  constexpr uint8_t kHand = 6;
  ASSERT_EQ(local.MainEquip[kHand].ItemId, mkdata::kDemoSwordId);
  ASSERT_TRUE(RunUntil([&] { return !box->Visible; }, 100));
  Drag(Centre(*role->EquipSlots[kHand]), ground);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[kHand].ItemId == 0; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(SentCount(std::string{char(net::MsgItem), 13, char(kHand)}), 1u);
}

// The server's note on the online time reaches the discard questions: while
// the player has not been online long enough, dropping the worn armour asks
// with the online-time line; the note that he now has been lifts it.
TEST_F(ProgramItemWindows, TheServersOnlineTimeNoteSetsTheDiscardQuestion) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerEquipRequest(script);
  const uint8_t worn = testkit::kDemoArmourWornSlot;
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgItem), 13, char(worn)}),
                {net::EquipSlotReport{19, 0, worn, 0, 0}.Encode(), net::TradeNote{44, 2}.Encode()});
  script.Send(net::TradeNote{44, 1}.Encode());
  EnterUntilTheArmourIsInTheBag(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  items::TItems& items = *items::CurrentItems();
  ASSERT_TRUE(RunUntil([&] { return !items.Things.EnoughOnlineTime; }, 200)) << server_->TranscriptHex();
  items::CurrentItemObjects()->Equip().PutOn({0, 0}, testkit::kDemoArmourSlot);
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[worn].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().AskBox();
  ASSERT_NE(box, nullptr);
  const TRect window = role->GetScreenRect();
  const TPoint ground{window.Left > 200 ? window.Left / 2 : (window.Right + 800) / 2, 300};
  Drag(Centre(*role->EquipSlots[worn]), ground);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  ASSERT_FALSE(box->Lines.empty());
  EXPECT_EQ(box->Lines.front(), base::Big5Text("玩家上線時間不足！"));
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[worn].ItemId == 0; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return items.Things.EnoughOnlineTime; }, 100)) << "the note lifts it again";
}

// Ctrl+S opens the skill window; the healing skill the worn sword grants,
// picked on the first tab, waits for a person and the click on the partner sends its 51/1.
// Dragged onto the memory page it is stored through the server, whose 5/11
// answer fills the memory list.
TEST_F(ProgramItemWindows, CtrlSHealsThePartnerAndTheServerKeepsTheSkillMemory) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerSkillMemoryRequests(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  // The worn sword grants the heal (the lesson of 8/1 waits for the player's attribute handler).
  ASSERT_TRUE(RunUntil(
      [&] { return me.MainPartnerRow == 1 && me.MainEquip[mkdata::kDemoSwordKind].ItemId == mkdata::kDemoSwordId; }));
  ASSERT_TRUE(TransitionOver());
  fight::TWy_SkillForm* skills = fight::SkillWindow();
  ASSERT_NE(skills, nullptr);
  Press('S', platform::kCtrlDown);
  ASSERT_TRUE(RunUntil([&] { return skills->Visible != 0; }, 20));
  Click(*skills->TabButtons[1]);
  ASSERT_EQ(skills->Rows.size(), 2u) << "the attack and the heal";
  ASSERT_EQ(skills->Rows[1].Skill, mkdata::kHealSkill);
  const TRect list = skills->SkillList->GetScreenRect();
  platform::InputEvent pointer;
  pointer.X = list.Left + 60;
  pointer.Y = list.Top + 31 + 12;
  pointer.Kind = platform::InputKind::MouseMove;
  backend_.Headless().PushInput(pointer);
  Frames(2);
  // The window alone, the heal's row under the pointer with its texts below.
  EXPECT_EQ(WindowAgainstGolden("skill_window", *skills), "");
  Push(pointer, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  ASSERT_EQ(skills->PendingSkill.Skill, mkdata::kHealSkill);
  EXPECT_FALSE(skills->Visible);
  const actors::TFollowNpc& partner = *me.Followers[1];
  ASSERT_TRUE(PointAtPartner(partner, pointer)) << "the partner at " << partner.ScreenX << "," << partner.ScreenY;
  Push(pointer, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  const std::string use = net::BodyWriter(net::MsgFightSkill, 1)
                              .U8(0)
                              .U8(4)
                              .U32(mkdata::kDemoPartnerId)
                              .U32(static_cast<uint32_t>(me.Id))
                              .U16(mkdata::kHealSkill)
                              .Take();
  ASSERT_EQ(use.size(), 14u);
  ASSERT_TRUE(RunUntil([&] { return Sent(use); }, 100)) << server_->TranscriptHex();

  // The memory page: the heal dragged from the lower list onto the empty upper one.
  Press('S', platform::kCtrlDown);
  ASSERT_TRUE(RunUntil([&] { return skills->Visible != 0; }, 20));
  Click(*skills->TabButtons[5]);
  fight::TWy_SkillRecordForm* memory = fight::SkillRecordWindow();
  ASSERT_TRUE(memory->Visible);
  ASSERT_GE(memory->SkillList->Count(), 3);
  ASSERT_EQ(memory->SkillList->ItemData[2], std::to_string(mkdata::kHealSkill));
  const TRect from = memory->SkillList->GetScreenRect(), to = memory->MemoryList->GetScreenRect();
  pointer.X = from.Left + 40, pointer.Y = from.Top + 2 * 32 + 12;
  Push(pointer, {platform::InputKind::MouseMove});
  Push(pointer, {platform::InputKind::MouseDown});
  for (int step = 1; step <= 4; ++step) {
    pointer.X = from.Left + 40, pointer.Y = from.Top + 76 - step * (from.Top + 76 - to.Top - 90) / 4;
    Push(pointer, {platform::InputKind::MouseMove});
  }
  Push(pointer, {platform::InputKind::MouseUp});
  const std::string store = net::SkillMemoryChange{1, 1, mkdata::kHealSkill, 0, 0}.Encode();
  EXPECT_EQ(store, (std::string{5, 18, 1, 1} + net::BodyWriter().U32(mkdata::kHealSkill).Take()));
  ASSERT_TRUE(RunUntil([&] { return Sent(store); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return memory->MemoryList->Count() == 1; }, 100));
  EXPECT_EQ(memory->MemoryList->ItemData[0], std::to_string(mkdata::kHealSkill));
  EXPECT_EQ(memory->PlayerMemory[1], mkdata::kHealSkill);
  EXPECT_EQ(WindowAgainstGolden("skill_memory_window", *memory), "");
  // The partner's skill column, which nothing in the game opens.
  fight::TQo_NPCSkillForm* column = fight::NpcSkillWindow();
  ASSERT_NE(column, nullptr);
  column->Show();
  ASSERT_TRUE(column->Visible);
  EXPECT_EQ(WindowAgainstGolden("npc_skill_column", *column), "");
}

// The two skill-tree planners, which nothing in the game opens: the window
// set-up makes them hidden; shown by hand they plan on the demo role's water
// tree and the partner's three nodes.
TEST_F(ProgramItemWindows, TheWindowSetUpMakesTheSkillTreePlanners) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  fight::TQo_SkillTreeForm* planner = fight::SkillTreePlanner();
  fight::TQo_NPCSkillTreeForm* partner = fight::NpcSkillTreePlanner();
  ASSERT_NE(planner, nullptr);
  ASSERT_NE(partner, nullptr);
  EXPECT_FALSE(planner->Visible);
  EXPECT_FALSE(partner->Visible);
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.MainPartnerRow == 1; }));
  planner->Show();
  EXPECT_EQ(planner->ShownTab, 2) << "the demo role is of fire";
  Frames(2);
  planner->CancelClick();
  EXPECT_FALSE(planner->Visible);
  partner->Show();
  partner->Fill(me.Followers[1].get());
  Frames(2);
  EXPECT_EQ(partner->Partner, me.Followers[1].get());
  partner->CancelClick();
}

// The capture question on the real talk box: 87/11 names the NPC, its turn
// asks once with the NPC beside the text, and the time running out sends one
// 87/12 over the loopback server.
TEST_F(ProgramItemWindows, TheCaptureQuestionAnswersOnceWhenItsTimeRunsOut) {
  LoopbackScript script = testkit::DemoLoginScript();
  script.Send(net::BodyWriter(net::MsgSightseeing, 11).U16(mkdata::kDemoMonsterId).Take())
      .Await(BodyPattern(net::MsgSightseeing, 12));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = Me();
  ASSERT_TRUE(RunUntil([&] { return local.CaptureNpcId == mkdata::kDemoMonsterId; })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  for (int turn = 0; turn < 2; ++turn) local.AskCapture(mkdata::kDemoMonsterId);
  ASSERT_TRUE(RunUntil([&] { return box->OkButton->Visible && box->CancelButton->Visible; }, 100));
  EXPECT_EQ(box->Speaker.NpcId, mkdata::kDemoMonsterId);
  const uint32_t asked = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 1000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  EXPECT_GE(clock_.TickCount() - asked, 5000u);
  Frames(20);
  EXPECT_EQ(SentBodies(net::MsgSightseeing, 12).size(), 1u);
  EXPECT_EQ(SentBodies(net::MsgSightseeing, 11).size(), 0u);
  EXPECT_FALSE(box->Visible);
}

// The battle line-up as a newcomer meets it: after the world it opens with
// two places to its own music; ticking the free partner and OK sends the
// locked support NPC and the partner, writes the settings file in the user
// directory, and the music that played before comes back (golden of the
// window with both partners lined up).
TEST_F(ProgramItemWindows, TheLineUpOpensAfterTheWorldAndItsConfirmSendsAndSaves) {
  testkit::DemoOptions options;
  options.Lineup = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return fight::BattleOrganForm() && fight::BattleOrganForm()->Visible; }))
      << server_->TranscriptHex();
  fight::TBattleOrganForm& organ = *fight::BattleOrganForm();
  EXPECT_EQ(organ.FightPlaces, 2);
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0005.wav");
  const std::string before = organ.MusicName;
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.FindPartnerByNo(2) != 0; })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  Frames(2);
  ASSERT_TRUE(organ.CheckBoxes[2]->Visible);
  Click(*organ.CheckBoxes[2]);
  ASSERT_EQ(organ.Assigned[me.FindPartnerByNo(2)], mkdata::kDemoPartner2Id);
  // Both partners listed and lined up: each panel's creature lies inside its
  // own row, below the row before it (the first below the window's header).
  const int32_t pitch = organ.PartnerPanels[2]->Y - organ.PartnerPanels[1]->Y;
  int32_t checked = 0;
  std::vector<player::TWy_MiniPetInfo*> panels(organ.PartnerPanels.begin(), organ.PartnerPanels.end());
  panels.insert(panels.end(), organ.LineupPanels.begin(), organ.LineupPanels.end());
  for (player::TWy_MiniPetInfo* panel : panels) {
    if (!panel || !panel->Visible) continue;
    const int32_t top = panel->GetScreenPos().Y;
    const auto [first, end] = FigureRows(*panel);
    ASSERT_LT(first, end) << "panel at " << panel->X << "," << panel->Y << " shows its creature";
    EXPECT_GE(first, top) << "panel at " << panel->X << "," << panel->Y;
    EXPECT_LE(end, top + pitch) << "panel at " << panel->X << "," << panel->Y;
    ++checked;
  }
  EXPECT_EQ(checked, 4) << "both partners in both columns";
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("demo_lineup", organ), "");
  Click(*organ.OkButton);
  const auto le = [](uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
  const std::string support = std::string{char(net::MsgBattleOrgan), 11, 1} + le(testkit::kDemoLockedSupportId) + '\1';
  const std::string partner = std::string{char(net::MsgBattleOrgan), 12, 1} + le(mkdata::kDemoPartner2Id);
  ASSERT_TRUE(RunUntil([&] { return Sent(support) && Sent(partner); }, 200)) << server_->TranscriptHex();
  EXPECT_FALSE(organ.Visible);
  testkit::BattleOrgFile expected;
  expected.Supports[0] = {testkit::kDemoLockedSupportId, 1, true};
  expected.Supports[1] = {testkit::kDemoFreeSupportId, 0};
  expected.Partners[0] = {mkdata::kDemoPartnerId, 0, 0};
  expected.Partners[1] = {mkdata::kDemoPartner2Id, 1, 0};
  const auto file = files_.ReadAll("user\\" + std::to_string(me.Id) + "BattleOrg.Dat");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, expected.Bytes());
  if (!before.empty()) {
    EXPECT_EQ(media::CurrentMusicName, before);
  }
  // Then the arena ranking with its two pages, and later the strategy
  // description of mark 1.
  ASSERT_TRUE(RunUntil([] { return fight::GalaxyRankForm() && fight::GalaxyRankForm()->Visible; }))
      << server_->TranscriptHex();
  EXPECT_EQ(fight::GalaxyRankForm()->PageCount, 2);
  ASSERT_TRUE(RunUntil([] { return fight::StrategyForm() && fight::StrategyForm()->Visible; }, 4000))
      << server_->TranscriptHex();
  EXPECT_EQ(fight::StrategyForm()->Mark, testkit::kDemoStrategyMark);
}

// The partner courses as the demo server's option shows them after the world:
// the chooser lists the course partner, choosing it opens the course window
// with its exit button drawn, three course buttons and OK send 23/138, and the answer's show closes the
// window after its twelve seconds of frame clock.
TEST_F(ProgramItemWindows, TheCourseChooserOpensAfterTheWorldAndTheCoursesPlayBack) {
  testkit::DemoOptions options;
  options.CareerAndCourses = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  // The server's question for a first career (79/1) made a career window;
  // the chooser that comes with it takes the main screen's windows away.
  EXPECT_TRUE(RunUntil([] { return player::BeforeCareerForm() || player::CareerForm(); })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([] { return player::PetChoseForm() && player::PetChoseForm()->Visible; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  Frames(2);
  // The course partner is of a special kind: its kind's pattern reached the
  // player's memory and the look of its row.
  player::TPlayer& me = Me();
  EXPECT_EQ(me.SpecialPartnerPatterns[1], testkit::kDemoCoursePartnerPattern);
  const actors::TFollowNpc* special = me.PartnerFollower(testkit::kDemoCoursePartnerRow);
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->Id, mkdata::kDemoCoursePartnerId);
  std::array<uint8_t, actors::kLookPatternSize> look;
  look.fill(0xEE);
  actors::SeparatePetPatt(look, static_cast<int32_t>(testkit::kDemoCoursePartnerPattern), 255, 1);
  for (std::size_t at : {3u, 4u, 5u, 6u, 7u, 8u, 39u, 40u, 41u}) EXPECT_EQ(special->LookPattern[at], look[at]) << at;
  player::TQK_PetChoseForm& chooser = *player::PetChoseForm();
  EXPECT_GE(chooser.PicIndex, 0) << "the chooser is drawn on its picture";
  ASSERT_EQ(chooser.List->Count(), 1);
  const TPoint line = chooser.List->GetScreenPos();
  ClickAt(line.X + 40, line.Y + 12);
  player::TQK_PetClsMenu& menu = *player::PetClsMenu();
  ASSERT_TRUE(menu.Visible);
  EXPECT_FALSE(chooser.Visible);
  // Its exit button's picture lies only in the archives.
  Frames(1);
  EXPECT_EQ(AreaAgainstGolden("hall_exit_hunting", menu.ExitButton->GetScreenRect()), "");
  // Each course is clicked on its own button, which shows where it is.
  for (size_t n = 1; n <= static_cast<size_t>(player::kCourseCount); ++n)
    EXPECT_GE(menu.CourseButtons[n]->PicIndex, 0) << "course " << n << " has no picture to click";
  for (size_t n : {1u, 2u, 3u}) Click(*menu.CourseButtons[n]);
  ASSERT_TRUE(menu.ConfirmPanel->Visible);
  EXPECT_GE(menu.ConfirmPanel->PicIndex, 0) << "the question is drawn on its panel";
  Click(*menu.OkButton);
  const uint16_t id = mkdata::kDemoCoursePartnerId;
  const std::string request{char(net::MsgItem), char(138), char(id & 0xFF), char(id >> 8), 1, 2, 3};
  ASSERT_TRUE(RunUntil([&] { return Sent(request); }, 200)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return menu.Animating; }, 200));
  ASSERT_TRUE(RunUntil([&] { return !menu.Visible; }, 1000));
  EXPECT_EQ(menu.StepCount, 0);
}

// The demo's car thrown from the bag and boarded, the hot spring of the first
// scene, and two bag cells deposited in the item bank, all in the running
// program over the demo server's answers.
TEST_F(ProgramItemWindows, TheCarIsPlacedAndBoardedTheSpringAnsweredAndTheBankDeposits) {
  testkit::LoopbackScript script = testkit::DemoLoginScript();
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  testkit::AnswerVehicleRequests(script, ownId, role);
  testkit::AnswerHotSpring(script);
  script.Send(net::BagItemGained{{7, mkdata::kDemoHerbId, 2, {}}}.Encode());
  for (std::string& body : testkit::DemoItemWindowBodies(*role)) script.Send(std::move(body));
  testkit::AnswerItemWindowRequests(script, role);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[7].ItemId == mkdata::kDemoHerbId; })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  const auto mark = [](uint8_t slot) {
    items::TQo_EquipForm2* role = items::CurrentRoleWindow();
    return role ? role->Slot(slot).VehicleMark : uint8_t{255};
  };

  // Thrown from the bag (15/9) it is placed (15/12): the first slot, its key
  // and the bag item's state and mark.
  player::KP_TTrafficManage& traffic = *player::TrafficManage();
  const uint8_t car = testkit::kDemoCarSlot;
  traffic.UseVehicleItem(car);
  ASSERT_TRUE(RunUntil([&] { return me.Bag[car].VehicleState == 1; })) << server_->TranscriptHex();
  Frames(1);
  ASSERT_NE(traffic.Slot(1), nullptr);
  EXPECT_TRUE(traffic.Slot(1)->Placed);
  EXPECT_EQ(traffic.Slot(1)->SlotCode, 3400);  // PickKey 3399 + slot
  EXPECT_EQ(traffic.PlacedCount, 1);
  EXPECT_EQ(mark(car), 1);
  // A click on it (15/7) boards it (15/10): ridden, and the placed copy leaves.
  traffic.SelectedSlot = 1;
  traffic.ClickVehicle(1);
  ASSERT_TRUE(RunUntil([&] { return me.Bag[car].VehicleState == 2; })) << server_->TranscriptHex();
  Frames(1);
  EXPECT_EQ(me.VehicleState, 2);
  EXPECT_EQ(traffic.PlacedCount, 0);
  EXPECT_EQ(mark(car), 2);

  // Into the hot spring and out: one 23/51, answered with the time left, one 23/52.
  me.SetPosition(mkdata::kSampleSpringAt.X + 80, mkdata::kSampleSpringAt.Y + 60);
  Frames(2);
  me.SetPosition(mkdata::kSampleSpringAt.X + 80, mkdata::kSampleSpringAt.Y + 60);
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("溫泉包效果剩餘時間：30分"); }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(me.InHotSpring, 1);
  // The world's entry already sent one 23/52 (the zone report): one more now.
  const auto leaves = [this] { return SentCount(ItemBody(52)); };
  const size_t before = leaves();
  me.SetPosition(400, 300);
  ASSERT_TRUE(RunUntil([&] { return leaves() == before + 1; }, 50)) << server_->TranscriptHex();
  Frames(3);
  EXPECT_EQ(leaves(), before + 1);
  EXPECT_EQ(me.InHotSpring, 0);

  // The bank the demo opened: cells 7 and 3 go out in ascending order, and
  // the answer clears the deposit marks.
  items::TVX_BankItemForm* bank = items::CurrentBankWindow();
  ASSERT_TRUE(bank && bank->Visible);
  bank->SelectDeposit(7);
  bank->SelectDeposit(3);
  bank->Deposit();
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(std::string{char(net::MsgBankItem), 2, 3, 7});
      },
      50))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return !bank->DepositPending; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(bank->DepositMarks[3] + bank->DepositMarks[7], 0);
}

// The car thrown from the bag stands where the pointer finds it: a click on
// it boards it, and a right click on the ground gets off and leaves it
// standing where the role is, to be boarded again.
TEST_F(ProgramItemWindows, TheThrownCarIsClickedToBoardAndARightClickGetsOff) {
  testkit::LoopbackScript script = testkit::DemoLoginScript();
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  testkit::AnswerVehicleRequests(script, ownId, role);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  const uint8_t car = testkit::kDemoCarSlot;
  ASSERT_TRUE(RunUntil([&] { return me.Bag[car].ItemId == mkdata::kDemoCarId; })) << server_->TranscriptHex();
  AwaitWorldStepsOver();
  ASSERT_FALSE(HasFatalFailure());
  player::KP_TTrafficManage& traffic = *player::TrafficManage();
  actors::THumManage& persons = *actors::HumManage();
  // The pointer goes over the standing car until it points at it.
  const auto clickCar = [&](int32_t slot) {
    const player::KP_TTrafficTool& v = *traffic.Slot(slot);
    platform::InputEvent e;
    for (int32_t dy = -10; dy <= 60; dy += 3)
      for (int32_t dx = -20; dx <= 20; dx += 4) {
        e.X = v.PlacedX - me.MapX + me.ScreenX + dx;
        e.Y = v.PlacedY - me.MapY + me.ScreenY - dy;
        Push(e, {platform::InputKind::MouseMove});
        if (persons.Hovered().Valid && persons.Hovered().Code == player::kFirstVehicleKey + slot) {
          Push(e, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
          return true;
        }
      }
    return false;
  };
  traffic.UseVehicleItem(car);
  ASSERT_TRUE(RunUntil([&] { return me.Bag[car].VehicleState == 1; })) << server_->TranscriptHex();
  Frames(3);
  const int32_t placed = traffic.FindVehicle(ownId, mkdata::kDemoCarId);
  ASSERT_NE(placed, 0);
  ASSERT_TRUE(clickCar(placed)) << "nothing on the map points at the car";
  ASSERT_TRUE(RunUntil([&] { return me.VehicleState == 2; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(me.Bag[car].VehicleState, 2);
  EXPECT_EQ(traffic.PlacedCount, 0);
  Frames(3);

  platform::InputEvent ground;
  ground.Button = platform::MouseButton::Right;
  ground.X = me.ScreenX + 60, ground.Y = me.ScreenY + 40;
  Push(ground, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([&] { return me.VehicleState == 0 && traffic.PlacedCount == 1; }, 200))
      << server_->TranscriptHex();
  EXPECT_EQ(me.Bag[car].VehicleState, 1);
  EXPECT_EQ(me.Vehicle, nullptr);
  Frames(3);
  EXPECT_TRUE(clickCar(traffic.FindVehicle(ownId, mkdata::kDemoCarId))) << "the car left standing is boarded again";
  EXPECT_TRUE(RunUntil([&] { return me.VehicleState == 2; }, 200)) << server_->TranscriptHex();
}

// The stall signs of players over the loopback server: the player's own item
// stall opened without records (its 20-byte name shown as 14 bytes), a list
// of three keepers of whom one is not in view (two signs), and the keeper's
// close taking his sign away.
TEST_F(ProgramItemWindows, StallSignsOpenAndCloseOverTheirKeepers) {
  LoopbackScript script = testkit::DemoLoginScript();
  // A third player stands beside the second.
  std::string third = testkit::DemoSecondPlayerBody();
  const uint32_t thirdId = testkit::kDemoSecondPlayerId + 1;
  for (int i = 0; i < 4; ++i) third[1 + i] = static_cast<char>(thirdId >> (8 * i));
  script.Send(third);
  net::StallOpening own;
  own.Name = "ABCDEFGHIJKLMNOPQRST";
  own.StyleOrCount = 1;
  script.Send(own.Encode());
  net::StallSigns others;
  others.Signs = {{testkit::kDemoSecondPlayerId, "left", 1}, {9999, "gone", 1}, {thirdId, "right", 2}};
  script.Send(others.Encode());
  script.Wait(500).Send(net::BodyWriter(net::MsgItem, 32).U32(thirdId).Take());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  player::TPlayer& local = Me();
  ASSERT_TRUE(RunUntil([&] { return local.ItemStallOpen; })) << server_->TranscriptHex();
  EXPECT_EQ(local.StallName, "ABCDEFGHIJKLMN");
  EXPECT_NE(objects->Signs().Find(local.Id), nullptr);
  for (int32_t slot = 1; slot <= player::kBagSlots; ++slot) EXPECT_EQ(local.Bag[slot].OnStall, 0) << slot;
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); })) << server_->TranscriptHex();
  Frames(5);
  actors::THumManage& people = *actors::HumManage();
  auto& second =
      dynamic_cast<player::TBasePlayer&>(*people.Player(people.FindPlayerSlot(testkit::kDemoSecondPlayerId)));
  auto& neighbour = dynamic_cast<player::TBasePlayer&>(*people.Player(people.FindPlayerSlot(thirdId)));
  EXPECT_TRUE(second.ItemStallOpen);
  EXPECT_EQ(second.StallName, "left");
  EXPECT_NE(objects->Signs().Find(testkit::kDemoSecondPlayerId), nullptr);
  EXPECT_EQ(objects->Signs().Find(9999), nullptr);
  // The third player's sign opened and went with his close.
  EXPECT_FALSE(neighbour.ItemStallOpen);
  EXPECT_EQ(neighbour.StallName, "");
  EXPECT_EQ(objects->Signs().Find(int32_t(thirdId)), nullptr);
  EXPECT_EQ(objects->Signs().Count(), 2u);
}

// A double click on the second player's sign browses his stall; the goods
// show the purchase window for him, and his closing the stall hides it with
// the notice.
TEST_F(ProgramItemWindows, ClosingTheBrowsedStallHidesThePurchaseWindow) {
  LoopbackScript script = testkit::DemoLoginScript();
  const uint32_t keeper = testkit::kDemoSecondPlayerId;
  script.Send(testkit::DemoStallSignBody());
  script.Await(BodyPattern(net::MsgItem, 32).U32(2, keeper).Size(6)).Send(testkit::DemoStallGoods().Encode());
  script.Wait(500).Send(net::BodyWriter(net::MsgItem, 32).U32(keeper).Take());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  ASSERT_TRUE(RunUntil([&] { return objects->Signs().Find(int32_t(keeper)) != nullptr; })) << server_->TranscriptHex();
  objects->Signs().Find(int32_t(keeper))->DblClick();
  trade::TWy_BuyItemStallForm* window = trade::BuyItemStallForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && window->SellerId == keeper; })) << server_->TranscriptHex();
  EXPECT_EQ(window->RowCount, 5u);
  ASSERT_TRUE(RunUntil([&] { return !window->Visible; })) << server_->TranscriptHex();
  EXPECT_TRUE(NoticeShown("對方已經收攤"));
  EXPECT_EQ(objects->Signs().Find(int32_t(keeper)), nullptr);
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

// The potion cell deposited in the item bank after one potion was used: the
// eleven left go in, as many as the server counts in the cell, and the cell
// empties.
TEST_F(ProgramItemWindows, TheBankTakesThePotionsTheCellHolds) {
  testkit::DemoOptions options;
  options.ItemWindows = true;
  const testkit::DemoRoleMemory demoRole = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript(options, demoRole));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].Count == testkit::kDemoPotionCount; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  items::TQo_EquipForm2* role = OpenRoleWindowAfterTheWorldSteps();
  ASSERT_NE(role, nullptr);
  DoubleClickAt(Centre(role->Slot(testkit::kDemoPotionSlot)));
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].Count == testkit::kDemoPotionCount - 1; }, 200))
      << server_->TranscriptHex();

  items::TVX_BankItemForm* bank = items::CurrentBankWindow();
  ASSERT_TRUE(bank && bank->Visible);
  bank->SelectDeposit(testkit::kDemoPotionSlot);
  bank->Deposit();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].Count == 0; }, 200)) << server_->TranscriptHex();
  int32_t banked = 0;
  for (const actors::TBankThing& t : me.BankItems)
    if (t.ItemId == mkdata::kDemoPotionId) banked += t.Count;
  EXPECT_EQ(banked, 7 + testkit::kDemoPotionCount - 1) << "the bank's seven and the eleven";
  EXPECT_EQ(demoRole->Bag.CountOf(mkdata::kDemoPotionId), 0u);
}

// A stack dragged onto another cell of the role window's bag moves there
// (23/10 answered with itself), whole, or in part with Ctrl held, through
// the quantity dialog. The demo server follows the stacks, so the potions
// are used from their new cells and the car thrown from its own.
TEST_F(ProgramItemWindows, AStackDraggedInTheBagMovesAndIsUsedFromItsNewCell) {
  const testkit::DemoRoleMemory demoRole = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript({}, demoRole));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoCarSlot].ItemId == mkdata::kDemoCarId; }))
      << server_->TranscriptHex();
  items::TQo_EquipForm2* role = OpenRoleWindowAfterTheWorldSteps();
  ASSERT_NE(role, nullptr);
  constexpr uint8_t kStackCell = 2, kSplitCell = 7, kCarCell = 5, kSplit = 4;
  const uint8_t potions = testkit::kDemoPotionCount;

  // The whole stack onto the free cell beside it.
  Drag(Centre(role->Slot(testkit::kDemoPotionSlot)), Centre(role->Slot(kStackCell)));
  ASSERT_TRUE(RunUntil([&] { return me.Bag[kStackCell].Count == potions; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 10, testkit::kDemoPotionSlot, potions, kStackCell})));
  EXPECT_EQ(me.Bag[testkit::kDemoPotionSlot].Count, 0);
  EXPECT_EQ(demoRole->Bag.At(kStackCell)->Count, potions);
  Frames(2);

  // Four of them, dragged with Ctrl held: the dialog asks how many. The
  // events carry the shift bits the window's backend gives them.
  constexpr uint8_t kCtrl = platform::kCtrlDown, kCtrlLeft = platform::kCtrlDown | platform::kLeftDown;
  platform::InputEvent e;
  for (const auto& [kind, at, shift] :
       {std::tuple{platform::InputKind::MouseMove, Centre(role->Slot(kStackCell)), kCtrl},
        {platform::InputKind::MouseDown, Centre(role->Slot(kStackCell)), kCtrlLeft},
        {platform::InputKind::MouseMove, Centre(role->Slot(kSplitCell)), kCtrlLeft},
        {platform::InputKind::MouseUp, Centre(role->Slot(kSplitCell)), kCtrl}}) {
    e.X = at.X, e.Y = at.Y, e.Shift = shift;
    Push(e, {kind});
  }
  items::TNB_ThrowThingNumMenu* count = items::CurrentThrowNumMenu();
  ASSERT_TRUE(RunUntil([&] { return count && count->Visible; }, 100));
  count->CountEditor->SetText(std::to_string(kSplit));
  Click(*count->OkButton);
  ASSERT_TRUE(RunUntil([&] { return me.Bag[kSplitCell].Count == kSplit; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 10, kStackCell, kSplit, kSplitCell})));
  EXPECT_EQ(me.Bag[kStackCell].Count, potions - kSplit);
  Frames(2);

  // One used from the split: the status brings 180 of 200 HP, the potion 20.
  ASSERT_EQ(me.Hp, 180);
  DoubleClickAt(Centre(role->Slot(kSplitCell)));
  ASSERT_TRUE(RunUntil([&] { return me.Bag[kSplitCell].Count == kSplit - 1; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(me.Hp, 200);
  EXPECT_EQ(demoRole->Bag.CountOf(mkdata::kDemoPotionId), uint32_t{potions} - 1);

  // The car, moved, is thrown from its new cell: the vehicle names it.
  Drag(Centre(role->Slot(testkit::kDemoCarSlot)), Centre(role->Slot(kCarCell)));
  ASSERT_TRUE(RunUntil([&] { return me.Bag[kCarCell].ItemId == mkdata::kDemoCarId; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(me.Bag[testkit::kDemoCarSlot].ItemId, 0);
  Frames(2);
  player::TrafficManage()->UseVehicleItem(kCarCell);
  ASSERT_TRUE(RunUntil([&] { return me.Bag[kCarCell].VehicleState == 1; }, 200)) << server_->TranscriptHex();
}

// The item window's tools, moved to the next cell of the bag, then dragged
// from there onto the tool bag's second entry, the bag opened by its tab:
// 23/141 names the new cell and the server takes them from it.
TEST_F(ProgramItemWindows, ToolsMovedInTheBagAreStoredInTheToolBagFromTheirNewCell) {
  items::TQo_EquipForm2* role = EnterWithTheItemWindows();
  ASSERT_NE(role, nullptr);
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoToolSlot].ItemId == mkdata::kDemoToolId; }, 200));
  constexpr uint8_t kMovedTo = testkit::kDemoToolSlot + 1;
  Drag(Centre(role->Slot(testkit::kDemoToolSlot)), Centre(role->Slot(kMovedTo)));
  ASSERT_TRUE(RunUntil([&] { return me.Bag[kMovedTo].Count == testkit::kDemoToolCount; }, 200))
      << server_->TranscriptHex();
  // The role window's 工具 tab shows the tool bag.
  Click(*role->BagTabs[1]);
  items::TRW_Form* tools = items::ExtraBagWindow(1);
  ASSERT_TRUE(tools && tools->Visible);
  Frames(3);
  Drag(Centre(role->Slot(kMovedTo)), Centre(*tools->Cells[2]));
  ASSERT_TRUE(RunUntil([&] { return tools->EntryCount(2) == testkit::kDemoToolCount; }, 200))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 141, 2, 2, kMovedTo, testkit::kDemoToolCount})));
  EXPECT_EQ(me.Bag[kMovedTo].Count, 0);
}

// What the extra bags hold comes back out: the tool bag's first stack
// dragged onto a free bag cell, the material bag's ore onto another entry of
// its own; the demo answers each, and stores what came out again.
TEST_F(ProgramItemWindows, TheExtraBagsStacksComeOutIntoTheBagAndMoveInside) {
  items::TQo_EquipForm2* role = EnterWithTheItemWindows();
  ASSERT_NE(role, nullptr);
  player::TPlayer& me = Me();
  items::TRW_Form* tools = items::ExtraBagWindow(1);
  items::TRW_Form* materials = items::ExtraBagWindow(2);
  ASSERT_TRUE(tools && materials);
  ASSERT_TRUE(RunUntil([&] { return tools->EntryCount(1) == 2 && materials->EntryCount(1) == 30; }, 200))
      << server_->TranscriptHex();
  // Free in this conversation (19, the cell used before, holds the jade now).
  constexpr uint8_t kFreeCell = 39;
  ASSERT_EQ(me.Bag[kFreeCell].ItemId, 0);

  Click(*role->BagTabs[1]);
  ASSERT_TRUE(tools->Visible);
  Frames(3);
  Drag(Centre(*tools->Cells[1]), Centre(role->Slot(kFreeCell)));
  ASSERT_TRUE(RunUntil([&] { return me.Bag[kFreeCell].ItemId == mkdata::kDemoToolId; }, 200))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 141, 3, 1, kFreeCell, 2})));
  EXPECT_EQ(me.Bag[kFreeCell].Count, 2);
  EXPECT_EQ(tools->EntryCount(1), 0);
  Frames(2);
  Drag(Centre(role->Slot(kFreeCell)), Centre(*tools->Cells[3]));
  ASSERT_TRUE(RunUntil([&] { return tools->EntryCount(3) == 2; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(me.Bag[kFreeCell].Count, 0);

  // The pointer rests on the tab a moment before it presses.
  MoveOnto(*role->BagTabs[2]);
  Frames(1);
  Click(*role->BagTabs[2]);
  ASSERT_TRUE(materials->Visible);
  Frames(3);
  Drag(Centre(*materials->Cells[1]), Centre(*materials->Cells[4]));
  ASSERT_TRUE(RunUntil([&] { return materials->EntryCount(4) == 30; }, 200)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({23, 142, 4, 1, 4, 30})));
  EXPECT_EQ(materials->EntryCount(1), 0);
}

// A double click on the potions in the role window uses one on the role: the
// demo server raises its HP by the potion's table value (up to the most),
// takes one from the stack and names the HP that came back in the chat
// window; with the HP full a second potion gives nothing back.
TEST_F(ProgramItemWindows, APotionsDoubleClickRaisesHpAndShrinksTheStack) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].Count == testkit::kDemoPotionCount; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return me.MaxHp == testkit::kDemoMaxHp; })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  const auto doubleClick = [&] { DoubleClickAt(Centre(role->Slot(testkit::kDemoPotionSlot))); };
  const auto recoveryLine = [&](int hp) {
    net::RecoveryReport line{player::LocalPlayerId(), player::LocalPlayerId(), static_cast<uint16_t>(hp), 0};
    for (const auto& written : server_->Transcript())
      if (!written.FromClient && written.Bytes.find(line.Encode()) != std::string::npos) return true;
    return false;
  };
  struct Use {
    int HpBefore, HpAfter;
    uint8_t CountAfter;
  };
  // The status brings 180 of 200 HP; the potion gives 20.
  for (const Use& use : {Use{180, 200, testkit::kDemoPotionCount - 1}, Use{200, 200, testkit::kDemoPotionCount - 2}}) {
    SCOPED_TRACE(use.HpBefore);
    ASSERT_EQ(me.Hp, use.HpBefore);
    doubleClick();
    ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].Count == use.CountAfter; }, 200))
        << server_->TranscriptHex();
    EXPECT_EQ(me.Hp, use.HpAfter);
    EXPECT_EQ(me.Bag[testkit::kDemoPotionSlot].ItemId, mkdata::kDemoPotionId);
    EXPECT_TRUE(recoveryLine(use.HpAfter - use.HpBefore));
  }
  const std::string used{char(net::MsgItem), 15, char(testkit::kDemoPotionSlot), 1, 0, 0};
  EXPECT_EQ(SentCount(used), 2u);
}

}  // namespace
