// The hot-key bar on the headless harness: its layouts and edge snapping, the
// server's list (40/1) and what it keeps, paging, removing and swapping
// slots with their bodies, the slot hints, and a slot used on the player
// (23/20) through the pending use.
#include "hud/hot_keys/hot_key_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "fight/skills/method_key.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "hud/hot_keys/hot_key_use.h"
#include "hud/hot_keys/hot_keys.h"
#include "hud/main_screen/main_panels.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/slots/drag_item.h"
#include "items/windows/extra_bag_form.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/missions/siege_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/messages/road/small_group_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "platform/system/text_codec.h"
#include "testkit/bytes.h"
#include "testkit/item_rows.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/skill_rows.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/windows/form.h"

namespace hud {
namespace {

using testkit::Bytes;

enum : uint16_t {
  kPotion = 20001,   // HP +30, SP -20
  kRing = 20002,     // not carried
  kGift = 20003,     // a gift box: may not be placed
  kSlash = 20101,    // learned, 8% of the maximum SP
  kBite = 20201,     // only the partner's
  kUnknown = 20301,  // nobody's
  kLongPct = 20401,  // names of the table's 20 Big5 bytes
  kLongSp = 20402,
  kPetNpc = 31001,
  kTreat = 20004,  // raises a partner's loyalty
  kRod = 20005,    // type 107: a fishing rod, used through the role window
  kDye = 34245,    // the item manager's target code 1
  kRoyale = 34164,
  kReturn = 33030,
};

class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

struct HotKeyBarSink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

struct Notices final {
  void ShowText(const std::string& big5, int32_t ms) {
    Shown.push_back(platform::Big5ToUtf8(big5) + " " + std::to_string(ms));
  }
  std::vector<std::string> Shown;
};

class HotKeyBarTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(
                    gamedb::kItemFormat,
                    {testkit::ItemRow({.Id = kPotion,
                                       .NameUtf8 = "紅藥水",
                                       .Picture = 1001,
                                       .Effect1 = 25,
                                       .Effect2 = 26,
                                       .EffectValue1 = 30,
                                       .EffectValue2 = -20}),
                     testkit::ItemRow({.Id = kRing, .NameUtf8 = "戒指", .Picture = 1002}),
                     testkit::ItemRow({.Id = kGift, .NameUtf8 = "禮盒", .Picture = 1003, .Class = 17, .Word425 = 5}),
                     testkit::ItemRow({.Id = kTreat, .NameUtf8 = "點心", .Picture = 1001, .Effect1 = 64}),
                     testkit::ItemRow({.Id = kRod, .NameUtf8 = "釣竿", .Picture = 1001, .Type = 107, .Level = 3}),
                     testkit::ItemRow({.Id = kDye, .NameUtf8 = "染劑", .Picture = 1001}),
                     testkit::ItemRow({.Id = kRoyale, .NameUtf8 = "退場券", .Picture = 1001}),
                     testkit::ItemRow({.Id = kReturn, .NameUtf8 = "回城券", .Picture = 1001})}));
    roots.Write(gamedb::kSkillFormat.Path,
                testkit::SkillTableFile({
                    {.Id = 10001, .NameUtf8 = "攻擊", .Kind = 1, .Class = 0},
                    {.Id = 10008, .NameUtf8 = "捕捉術", .Kind = 8, .Family = 21, .Class = 0},
                    {.Id = 60021, .NameUtf8 = "待機", .Kind = 0, .Family = 22, .Class = 0},
                    {.Id = kSlash, .NameUtf8 = "斬擊", .Kind = 7, .Family = 11, .Icon = 1, .Percent = 8, .Energy = 3},
                    {.Id = kBite, .NameUtf8 = "咬", .Kind = 1, .Family = 13, .Icon = 2, .Cost = 4, .Class = 0},
                    {.Id = kUnknown, .NameUtf8 = "秘技", .Kind = 1, .Family = 12, .Icon = 3},
                    {.Id = kLongPct, .NameUtf8 = "一二三四五六七八九十", .Kind = 1, .Percent = 5},
                    {.Id = kLongSp, .NameUtf8 = "一二三四五六七八九十", .Kind = 1, .Cost = 9, .Energy = 2},
                }));
    roots.Write(
        gamedb::kNpcFormat.Path,
        testkit::TableFile(gamedb::kNpcFormat, {testkit::PartnerNpcRow(kPetNpc, "小狼", {kBite, 0, 0, 0, 0, 0})}));
    world.tables.Item.LoadFromFile(roots.Files());
    world.tables.Skill.LoadFromFile(roots.Files());
    world.tables.Npc.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&world);
    items::SetItemTable(&world.tables.Item);
    for (const char* name : {"1001", "1002", "icon_sk1s", "icon_sk1s_g", "icon_sk2s", "icon_sk5s"})
      h.AddSolid(name, 32, 32, 0x1234);
    h.AddSolid("Form_HotKey_V", 47, 261, 0x2222);
    h.AddSolid("Form_HotKey_H", 274, 56, 0x3333);
    h.AddSolid("Form_HotKey_Mini", 31, 33, 0x4444);
    h.Shell.Width = 800;
    h.Shell.Height = 600;
    me().Id = 4242;
    me().SceneNo = 100;
    me().Hp = 60;
    me().MaxHp = 100;
    me().Bag[3].ItemId = kPotion;
    me().Bag[3].Wear = 7;
    me().Bag[3].Count = 2;
    me().Bag[4].ItemId = kGift;
    me().Skills[11].Level = 2;
    me().Skills[0].Level = 1;  // the skills outside the table, the weapon attack among them
    connect.SetOutgoingSink(&sink);
    net::RegisterRoadMessages(connect);
    RegisterHotKeys(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) {
      if (line.find("error: ") != std::string::npos) ++errors;
    });
    items::SetDragItem(&drag);
    bar = new TQo_HotKeyForm;
    h.UI.Register(bar);
    bar->Show();
  }
  void TearDown() override {
    items::SetDragItem(nullptr);
    items::SetItemTable(nullptr);
    DropPending();
    platform::SetLogSink(nullptr);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
    testkit::WidgetFixture::TearDown();
  }
  player::TPlayer& me() { return player.Player(); }
  // The bodies sent since the last take.
  std::vector<std::string> Take() { return std::exchange(sink.Bodies, {}); }
  TPoint SlotCentre(int32_t n) {
    const TPoint at = bar->Slots[static_cast<size_t>(n)]->GetScreenPos();
    return {at.X + 12, at.Y + 12};
  }
  void FrameWithDrag() {
    h.Frame();
    drag.FramePass(h.Device);
  }
  // A drag from slot `from` released at (x, y).
  void DragSlot(int32_t from, TPoint to) {
    const TPoint at = SlotCentre(from);
    h.Move(at.X, at.Y);
    h.Frame();
    h.Press(at.X, at.Y);
    FrameWithDrag();
    h.Move(to.X, to.Y);
    FrameWithDrag();
    h.Release(to.X, to.Y);
  }

  testkit::TempRoots roots;
  TablesWorld world;
  testkit::LocalPlayerMaker player;
  items::TItems items{{[this] { return &world.tables; }, [this] { return &h.Pictures(); }, [this] { return &me(); }}};
  Notices notices;
  testkit::NoticeBoxes noticeScope{notices};
  HotKeyBarSink sink;
  net::TFConnect connect;
  items::TQo_DragItem drag{&h.Device};
  int errors = 0;
  TQo_HotKeyForm* bar = nullptr;
};

TEST_F(HotKeyBarTest, StandsAgainstTheRightEdgeAndTogglesItsMiniButton) {
  EXPECT_EQ(HotKeyBar(), bar);
  EXPECT_EQ((TRect{bar->X, bar->Y, bar->W, bar->H}), (TRect{753, 214, 47, 261}));
  EXPECT_FALSE(bar->IsEscClosable());
  EXPECT_TRUE(bar->IsMessageWindow());
  EXPECT_EQ(bar->Hint, base::Big5Text("快捷列"));
  for (int32_t n = 1; n <= 8; ++n) {
    EXPECT_EQ(bar->Slots[static_cast<size_t>(n)]->X, 5);
    EXPECT_EQ(bar->Slots[static_cast<size_t>(n)]->Y, 27 * n - 1);
    EXPECT_EQ(bar->Slots[static_cast<size_t>(n)]->SlotKind, 5);
  }
  EXPECT_EQ(bar->Slots[0]->Visible, 0) << "slot 0 is never shown";
  EXPECT_EQ((TPoint{bar->PrevButton->X, bar->PrevButton->Y}), (TPoint{6, 245}));
  EXPECT_EQ((TPoint{bar->NextButton->X, bar->NextButton->Y}), (TPoint{31, 245}));

  bar->MinimizeClick();
  EXPECT_EQ(bar->Layout, 3);
  // Centred on the minimize button's place, then kept inside the screen: 771 + 31 passes 800.
  EXPECT_EQ((TRect{bar->X, bar->Y, bar->W, bar->H}), (TRect{800 - 31, 214 + 5 - 8, 31, 33}));
  EXPECT_EQ(bar->Slots[3]->Visible, 0);
  bar->MinimizeClick();
  EXPECT_EQ(bar->Layout, 1);
  EXPECT_EQ((TRect{bar->X, bar->Y, bar->W, bar->H}), (TRect{769 + 9 - 27, 211 + 9 - 6, 47, 261}));
  EXPECT_EQ(bar->Slots[3]->Visible, 1);
}

TEST_F(HotKeyBarTest, DraggedAgainstAnEdgeItTurns) {
  struct Case {
    const char* Name;
    uint8_t From, Previous;
    TPoint Pointer;
    uint8_t Layout;
    int32_t X, Y;  // -1: not checked
  };
  const std::vector<Case> cases = {
      {"horizontal to the left edge", 2, 1, {10, 300}, 1, 0, -1},
      {"horizontal to the right edge", 2, 1, {795, 300}, 1, 753, -1},
      {"vertical to the top", 1, 0, {400, 10}, 2, -1, 0},
      {"vertical to the bottom", 1, 0, {400, 545}, 2, -1, 600 - 50 - 56},
      {"vertical in the top corner", 1, 0, {10, 10}, 2, -1, 0},
      {"a corner right after it was horizontal", 1, 2, {10, 10}, 1, -1, -1},
      {"vertical in the middle", 1, 0, {400, 300}, 1, -1, -1},
  };
  for (const Case& c : cases) {
    if (c.From == 2) bar->SetLayout(2);
    if (c.From == 1) bar->SetLayout(1);
    bar->PreviousLayout = c.Previous;
    bar->SetPos(300, 200);
    bar->Dragging = 1;
    bar->GrabX = 7;
    bar->GrabY = 3;
    bar->MouseMove(0, c.Pointer.X, c.Pointer.Y);
    EXPECT_EQ(bar->Layout, c.Layout) << c.Name;
    if (c.X >= 0) {
      EXPECT_EQ(bar->X, c.X) << c.Name;
    }
    if (c.Y >= 0) {
      EXPECT_EQ(bar->Y, c.Y) << c.Name;
    }
    const bool turned = c.Layout != c.From;
    EXPECT_EQ(bar->GrabX, turned ? 3 : 7) << c.Name << ": the grab offsets are exchanged";
    bar->Dragging = 0;
  }
  bar->SetLayout(2);
  EXPECT_EQ((TPoint{bar->Slots[1]->X, bar->Slots[1]->Y}), (TPoint{25, 15}));
  EXPECT_EQ((TPoint{bar->NextButton->X, bar->NextButton->Y}), (TPoint{246, 29}));
}

TEST_F(HotKeyBarTest, TheServersListFillsThePagesUntilAPageOrSlotOutOfRange) {
  actors::TFollowNpc& pet = *me().Followers[1];
  pet.Id = kPetNpc;
  pet.Present = 1;
  pet.PartnerNo = 1;
  me().PartnerCount = 1;
  ASSERT_TRUE(testkit::Receive(connect, Bytes({40, 1,                     //
                                               1,  0x21, 0x4E, 1, 1,      // the potion carried
                                               1,  0x22, 0x4E, 1, 2,      // the ring is not
                                               2,  0x85, 0x4E, 2, 3,      // a learned skill
                                               2,  0xE9, 0x4E, 2, 4,      // the partner's skill
                                               2,  0x4D, 0x4F, 2, 5,      // nobody's: dropped
                                               2,  0x11, 0x27, 3, 8,      // 10001 always kept
                                               2,  0xDF, 0xFF, 3, 1,      // 65503: the weapon attack
                                               2,  0x75, 0xEA, 3, 5,      // 60021 unlearned, a partner
                                               2,  0x18, 0x27, 3, 6,      // 10008 unlearned, a partner
                                               0,  0x21, 0x4E, 3, 2})));  // kind 0 skipped
  EXPECT_EQ(errors, 0);
  using C = TQo_HotKeyForm::TCell;
  EXPECT_EQ(bar->Model[1][1], (C{kPotion, 1}));
  EXPECT_EQ(bar->Model[1][2], (C{}));
  EXPECT_EQ(bar->Model[2][3], (C{kSlash, 2}));
  EXPECT_EQ(bar->Model[2][4], (C{kBite, 2}));
  EXPECT_EQ(bar->Model[2][5], (C{}));
  EXPECT_EQ(bar->Model[3][8], (C{10001, 2}));
  EXPECT_EQ(bar->Model[3][1], (C{65535, 2}));
  EXPECT_EQ(bar->Model[3][2], (C{}));
  EXPECT_EQ(bar->Model[3][5], (C{60021, 2})) << "the waiting skill skips the partners";
  EXPECT_EQ(bar->Model[3][6], (C{10008, 2}));
  EXPECT_EQ(bar->Slots[1]->Skill, kPotion) << "page 1 is shown";
  EXPECT_EQ(bar->Slots[1]->Value, 7) << "the durability of the bag slot holding it";
  EXPECT_TRUE(Take().empty()) << "nothing is sent back";

  // Without partners the partner's skill is dropped, and so are the waiting
  // and catching skills the player has not learned; the attack stays.
  me().PartnerCount = 0;
  EXPECT_TRUE(testkit::Receive(
      connect, Bytes({40, 1, 2, 0xE9, 0x4E, 1, 6, 2, 0x75, 0xEA, 1, 7, 2, 0x18, 0x27, 1, 8, 2, 0x11, 0x27, 1, 5})));
  EXPECT_EQ(bar->Model[1][6], (C{}));
  EXPECT_EQ(bar->Model[1][7], (C{}));
  EXPECT_EQ(bar->Model[1][8], (C{}));
  EXPECT_EQ(bar->Model[1][5], (C{10001, 2}));
  // Learned, they are kept without partners.
  me().Skills[21].Level = 1;
  me().Skills[22].Level = 1;
  EXPECT_TRUE(testkit::Receive(connect, Bytes({40, 1, 2, 0x75, 0xEA, 1, 7, 2, 0x18, 0x27, 1, 8})));
  EXPECT_EQ(bar->Model[1][7], (C{60021, 2}));
  EXPECT_EQ(bar->Model[1][8], (C{10008, 2}));

  // Page 4 ends the list and is logged; what came before stays.
  EXPECT_FALSE(
      testkit::Receive(connect, Bytes({40, 1, 1, 0x21, 0x4E, 2, 7, 1, 0x21, 0x4E, 4, 1, 1, 0x21, 0x4E, 2, 8})));
  EXPECT_EQ(bar->Model[2][7], (C{kPotion, 1}));
  EXPECT_EQ(bar->Model[2][8], (C{}));
  EXPECT_EQ(errors, 1);
  // So does slot 9, and a record cut short.
  EXPECT_FALSE(testkit::Receive(connect, Bytes({40, 1, 1, 0x21, 0x4E, 3, 9})));
  EXPECT_FALSE(testkit::Receive(connect, Bytes({40, 1, 1, 0x21, 0x4E, 3, 3, 1, 0x21})));
  EXPECT_EQ(bar->Model[3][3], (C{kPotion, 1}));
  EXPECT_EQ(errors, 3);
  // A list read without a bar still faults the same way.
  h.UI.Unregister(bar);
  delete bar;
  bar = nullptr;
  EXPECT_FALSE(testkit::Receive(connect, Bytes({40, 1, 1, 0x21, 0x4E, 3, 9})));
  EXPECT_TRUE(testkit::Receive(connect, Bytes({40, 1, 1, 0x21, 0x4E, 3, 3})));

  net::SendHotKeyEntry({2, 0x1234, 3, 4});
  EXPECT_EQ(Take().back(), Bytes({40, 1, 2, 0x34, 0x12, 3, 4}));
}

TEST_F(HotKeyBarTest, ItemsDroppedFromTheBagPagesAndRemoval) {
  HotKeyTakeItem(2, kPotion);
  EXPECT_EQ(Take(), (std::vector<std::string>{Bytes({40, 1, 1, 0x21, 0x4E, 1, 2})}));
  HotKeyTakeItem(3, kGift);
  HotKeyTakeItem(4, kRing);
  EXPECT_TRUE(Take().empty()) << "a gift box is refused, an item not carried ignored";
  EXPECT_EQ(notices.Shown, (std::vector<std::string>{"此物無法放置 1000"}));

  bar->NextPage();
  EXPECT_EQ(bar->Page, 2);
  EXPECT_EQ(bar->Slots[2]->Skill, 0);
  EXPECT_EQ(bar->Slots[2]->PageShown, 2);
  bar->PrevPage();
  bar->PrevPage();
  EXPECT_EQ(bar->Page, 3) << "page 1 back wraps to 3";
  bar->NextPage();
  EXPECT_EQ(bar->Page, 1) << "page 3 on wraps to 1";
  EXPECT_EQ(bar->Slots[2]->Skill, kPotion);

  const TPoint at = SlotCentre(2);
  h.ClickAt(at.X, at.Y, platform::MouseButton::Right);
  EXPECT_EQ(Take(), (std::vector<std::string>{Bytes({40, 1, 0, 0, 0, 1, 2})}));
  EXPECT_EQ(bar->Model[1][2], (TQo_HotKeyForm::TCell{}));

  me().SceneNo = 10701;
  HotKeyTakeItem(2, kPotion);
  Take();
  h.ClickAt(at.X, at.Y, platform::MouseButton::Right);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(notices.Shown.back(), "在此地本功能暫時無法使用 1200");

  // An item used up leaves its slot on the next frame, without a message.
  me().SceneNo = 100;
  me().Bag[3].ItemId = 0;
  h.Frame();
  EXPECT_EQ(bar->Model[1][2], (TQo_HotKeyForm::TCell{}));
  EXPECT_TRUE(Take().empty());
}

TEST_F(HotKeyBarTest, DraggingASlotSwapsRemovesOrRestoresIt) {
  HotKeyTakeItem(2, kPotion);
  bar->SetSkillSlot(5, kSlash, TQo_HotKeyForm::kCurrentPage, true);
  Take();
  DragSlot(2, SlotCentre(5));
  EXPECT_EQ(Take(),
            (std::vector<std::string>{Bytes({40, 1, 2, 0x85, 0x4E, 1, 2}), Bytes({40, 1, 1, 0x21, 0x4E, 1, 5})}));
  EXPECT_EQ(bar->Slots[2]->Skill, kSlash);
  EXPECT_EQ(bar->Slots[5]->Skill, kPotion);

  // Onto another window: restored, nothing sent.
  auto* other = new widgets::TQo_Component;
  other->SetPicture("Form_HotKey_H", 100, 100, 200, 100, 1, 0, 0, 200, 100);
  h.UI.Register(other);
  const int32_t icon = bar->Slots[5]->PicIndex;
  DragSlot(5, {150, 150});
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(bar->Slots[5]->PicIndex, icon);
  EXPECT_EQ(bar->Slots[5]->Skill, kPotion);

  // Onto an automatic-battle key: the key's window is handed the skill (none
  // is open here) and the slot keeps it.
  auto* keys = new widgets::TQo_FixedForm;
  keys->SetPicture("Form_HotKey_H", 100, 300, 200, 50, 1, 0, 0, 200, 50);
  auto* key = new fight::TZK_MethodKey(keys, 2, 1);
  key->SetPicture("icon_sk1s", 10, 10, 24, 24, 1, 0, 0, 24, 24);
  key->Tag = 4;
  h.UI.Register(keys);
  keys->Show();
  DragSlot(2, {120, 322});
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(bar->Slots[2]->Skill, kSlash);
  EXPECT_NE(bar->Slots[2]->PicIndex, -1);

  // Onto the map: removed, kind 0 sent.
  DragSlot(5, {50, 450});
  EXPECT_EQ(Take(), (std::vector<std::string>{Bytes({40, 1, 0, 0, 0, 1, 5})}));
  EXPECT_EQ(bar->Model[1][5], (TQo_HotKeyForm::TCell{}));
}

// A release over a slot whose press began elsewhere is a drop, not a use,
// even on the slot a drag last started from.
TEST_F(HotKeyBarTest, AReleaseOverASlotPressedElsewhereUsesNothing) {
  HotKeyTakeItem(2, kPotion);
  HotKeyTakeItem(5, kPotion);
  Take();
  DragSlot(2, SlotCentre(5));
  h.Device.Click();
  Take();
  notices.Shown.clear();
  h.Move(50, 450);
  h.Frame();
  h.Press(50, 450);
  const TPoint at = SlotCentre(2);
  h.Move(at.X, at.Y);
  h.Frame();
  h.Release(at.X, at.Y);
  h.Device.Click();  // the surface's click after every left release
  h.Frame();
  EXPECT_NE(h.Pointer.PrimaryKind, 7) << "no use waits for a target";
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(notices.Shown.empty());
  EXPECT_EQ(bar->Slots[2]->Skill, kPotion);
}

TEST_F(HotKeyBarTest, SlotHints) {
  auto utf8 = [](uint8_t kind, uint16_t id) { return platform::Big5ToUtf8(TQo_HotKeyForm::SlotHint(kind, id)); };
  EXPECT_EQ(utf8(1, kPotion), "紅藥水 Hp: +30 Sp: -20");
  EXPECT_EQ(utf8(1, kRing), "戒指");
  EXPECT_EQ(utf8(2, 10001), "普通攻擊");
  EXPECT_EQ(utf8(2, 10008), "捕捉");
  EXPECT_EQ(utf8(2, 60021), "待機");
  EXPECT_EQ(utf8(2, kSlash), "斬擊 8%MaxSP Pow:3") << "outside a fight";
  EXPECT_EQ(utf8(2, kBite), "咬 SP:4");
  // The longest names fit the 21- and 24-byte cuts whole.
  EXPECT_EQ(utf8(2, kLongPct), "一二三四五六七八九十 5%MaxSP Pow:0");
  EXPECT_EQ(utf8(2, kLongSp), "一二三四五六七八九十 SP:9 Pow:2");
}

TEST_F(HotKeyBarTest, F1UsesThePotionAndAClickOnThePlayerSendsIt) {
  HotKeyTakeItem(1, kPotion);
  Take();
  FireHotKey(1);
  EXPECT_EQ(h.Pointer.PrimaryKind, 7) << "the target cursor";
  ApplyPendingToSelf();
  EXPECT_EQ(Take(), (std::vector<std::string>{Bytes({23, 20, 1, 0x21, 0x4E, 0, 2, 0, 0, 0, 0, 0})}));
  EXPECT_EQ(h.Pointer.PrimaryKind, 0);

  // An empty slot forgets the pending use but leaves the cursor; the next
  // click on the player sends nothing and resets it.
  FireHotKey(1);
  FireHotKey(4);
  EXPECT_EQ(h.Pointer.PrimaryKind, 7);
  ApplyPendingToSelf();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(h.Pointer.PrimaryKind, 0);

  // At full HP the second effect (SP) decides; both full: nothing needed.
  me().Hp = me().MaxHp;
  me().Sp = me().MaxSp = 40;
  FireHotKey(1);
  ApplyPendingToSelf();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(notices.Shown.back(), "目前不需要使用 1500");

  // The bag's target pick waits in the same pending use.
  me().Hp = 10;
  PendItemUse(kPotion);
  EXPECT_EQ(h.Pointer.PrimaryKind, 7);
  ApplyPendingToSelf();
  EXPECT_EQ(Take(), (std::vector<std::string>{Bytes({23, 20, 1, 0x21, 0x4E, 0, 2, 0, 0, 0, 0, 0})}));

  // Hidden, the keys do nothing.
  me().Hp = 10;
  bar->Hide();
  FireHotKey(1);
  EXPECT_EQ(h.Pointer.PrimaryKind, 0);
}

// An item found only in the tool bag is still the item its slot holds, for
// the fight command and the fuel test.
TEST_F(HotKeyBarTest, AnItemInTheToolBagIsTheItemItsSlotHolds) {
  items::TRW_Form tools(1);
  me().ExtraBags[0][3 * 2] = kPotion & 0xFF;
  me().ExtraBags[0][3 * 2 + 1] = kPotion >> 8;
  me().ExtraBags[0][3 * 2 + 2] = 1;
  me().Bag[3].ItemId = 0;
  me().Bag[3].Count = 0;
  const THotKeyUseFacts f = GatherUseFacts(1, kPotion, false);
  EXPECT_EQ(f.BagSlot, 52);
  EXPECT_EQ(f.ItemInBagSlot, kPotion);
}

// The row clicked takes it, also when a partner of the same kind stands
// in an earlier row.
TEST_F(HotKeyBarTest, APartnerClickedTakesThePendingUseWithItsRowAndId) {
  for (size_t row : {2, 3}) {
    actors::TFollowNpc& pet = *me().Followers[row];
    pet.Id = kPetNpc;
    pet.Present = 1;
    pet.PartnerNo = static_cast<uint8_t>(row - 1);
    pet.Hp = pet.MaxHp = 50;
    pet.Sp = 10;
    pet.MaxSp = 30;
  }
  me().PartnerCount = 2;
  HotKeyTakeItem(1, kPotion);
  Take();
  FireHotKey(1);
  ApplyPendingToPartner(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{Bytes({23, 20, 1, 0x21, 0x4E, 0, 4, 2, 0x19, 0x79, 0, 0})}))
      << "full HP, but the second effect's SP is short";
  FireHotKey(1);
  ApplyPendingToPartner(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{Bytes({23, 20, 1, 0x21, 0x4E, 0, 4, 3, 0x19, 0x79, 0, 0})}));
  // Another player clicked drops the pending use and the target cursor.
  FireHotKey(1);
  DropPending();
  EXPECT_EQ(h.Pointer.PrimaryKind, 0);
  ApplyPendingToPartner(2);
  EXPECT_TRUE(Take().empty());
}

// A loyalty item asks the partner's own loyalty: full refuses, short sends.
TEST_F(HotKeyBarTest, ALoyaltyItemOnAPartnerFollowsItsFriendliness) {
  actors::TFollowNpc& pet = *me().Followers[2];
  pet.Id = kPetNpc;
  pet.Present = 1;
  pet.PartnerNo = 1;
  me().PartnerCount = 1;
  me().Bag[6].ItemId = kTreat;
  me().Bag[6].Count = 1;
  HotKeyTakeItem(1, kTreat);
  Take();
  for (const auto& [friendliness, sends] : {std::pair{100, false}, std::pair{99, true}}) {
    pet.Friendliness = static_cast<uint8_t>(friendliness);
    notices.Shown.clear();
    FireHotKey(1);
    ApplyPendingToPartner(2);
    EXPECT_EQ(Take().size(), sends ? 1u : 0u) << friendliness;
    EXPECT_EQ(notices.Shown, sends ? std::vector<std::string>{} : std::vector<std::string>{"目前不需要使用 1500"})
        << friendliness;
  }
}

// A type-107 item (a fishing rod) goes through the role window's use with
// its own rules, never the bag's plain use.
TEST_F(HotKeyBarTest, ATypeOneHundredSevenItemIsUsedByTheRoleWindow) {
  me().Bag[7].ItemId = kRod;
  me().Bag[7].Count = 1;
  me().ItemStallOpen = true;
  HotKeyTakeItem(2, kRod);
  Take();
  auto* role = new items::TQo_EquipForm2;
  h.UI.Register(role);
  h.Frame();
  FireHotKey(2);
  EXPECT_TRUE(Take().empty()) << "no use of the rod is sent";
  EXPECT_EQ(notices.Shown.back(), "請先結束擺攤，才可以釣魚 2000");
}

TEST_F(HotKeyBarTest, TheSlotsStateRowFollowsThePointerAndADisabledPressIsRefused) {
  HotKeyTakeItem(1, kPotion);
  THotKeyImage& slot = *bar->Slots[1];
  const TPoint at = SlotCentre(1);
  h.Move(at.X, at.Y);
  h.Frame();
  EXPECT_EQ(slot.StateRow, 1);
  h.Press(at.X, at.Y);
  EXPECT_EQ(slot.StateRow, 2);
  EXPECT_EQ(slot.Pressed, 1);
  h.Frame();
  EXPECT_EQ(slot.StateRow, 2) << "kept while the pointer stays";
  drag.Cancel();
  h.Move(10, 10);
  h.Frame();
  EXPECT_EQ(slot.StateRow, 0);
  EXPECT_EQ(slot.Pressed, 0);
  slot.PicIndex = bar->ItemSlotPicture(kPotion);

  slot.Selected = 1;
  h.Move(at.X, at.Y);
  h.Frame();
  EXPECT_EQ(slot.StateRow, 2) << "selected";
  slot.Selected = 0;

  slot.Disabled = 1;
  drag.Source = nullptr;
  h.Press(at.X, at.Y);
  EXPECT_EQ(drag.Source, nullptr) << "no drag";
  EXPECT_EQ(notices.Shown.back(), "無法使用此特技 2000");
  h.Frame();
  EXPECT_EQ(slot.StateRow, 3);
}

// The uses that wait for a later answer keep their state where that answer
// looks for it: the item manager's target code for the next figure clicked,
// the player's leave-item slots for the modal questions' OK and Cancel.
TEST_F(HotKeyBarTest, UsesThatWaitKeepTheirStateForTheirAnswer) {
  testkit::TalkBoxes boxes;
  net::RegisterItemMessages(connect);
  net::RegisterSiegeMessages(connect);
  for (auto [cell, id] : {std::pair{8, kDye}, std::pair{9, kRoyale}, std::pair{10, kReturn}}) {
    me().Bag[cell].ItemId = id;
    me().Bag[cell].Count = 1;
  }
  HotKeyTakeItem(1, kDye);
  HotKeyTakeItem(2, kRoyale);
  HotKeyTakeItem(3, kReturn);
  Take();

  FireHotKey(1);
  EXPECT_EQ(h.Pointer.PrimaryKind, 18);
  EXPECT_EQ(items.Things.TakePendingTargetSlot(), 8) << "the next click finds the dye";

  me().FightState = 1;
  struct Case {
    const char* What;
    int32_t Key;
    bool Ok;
    std::vector<std::string> Sent;
  } cases[] = {
      {"ticket, OK", 2, true, {Bytes({77, 9})}},
      {"ticket, Cancel", 2, false, {}},
      {"return, OK", 3, true, {Bytes({23, 136, 10})}},
      {"return, Cancel", 3, false, {}},
  };
  for (const Case& c : cases) {
    me().ReturnItemUsed = false;
    boxes.Ask.Modal = 0;
    FireHotKey(c.Key);
    EXPECT_EQ(boxes.Ask.Modal, 1) << c.What;
    EXPECT_EQ(c.Key == 2 ? me().LeaveFightSlot : me().ReturnItemSlot, c.Key == 2 ? 9 : 10) << c.What;
    if (c.Ok)
      boxes.Ask.OkClick();
    else
      boxes.Ask.CancelClick();
    EXPECT_EQ(Take(), c.Sent) << c.What;
    if (c.Key == 3) EXPECT_EQ(me().ReturnItemUsed, c.Ok) << c.What << ": the leave flag";
    if (!c.Ok) EXPECT_EQ(c.Key == 2 ? me().LeaveFightSlot : me().ReturnItemSlot, 0) << c.What;
  }
}

}  // namespace
}  // namespace hud
