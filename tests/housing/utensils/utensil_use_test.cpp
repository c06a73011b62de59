#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "crafting/making/making_form.h"
#include "grid_fixture.h"
#include "housing/housing_owner.h"
#include "housing/music/piano_form.h"
#include "housing/utensils/vehicle_case_forms.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "items/windows/garage_form.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "net/protocol.h"
#include "platform/network/web_page.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "sent_bodies.h"
#include "shops/atm/silver_coin_forms.h"
#include "testkit/effect_pictures.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "widgets/input_device.h"

namespace housing {
namespace {

using namespace housing::testing;

class UtensilUse : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t) { notices.push_back(big5); }

 protected:
  UtensilUse()
      : house({[this] { return &f.items; },
               {},
               {},
               [this] { return &kinds; },
               [this] { return player; },
               [this] { return zone; },
               [this] { return &me; }}) {
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    kinds = {3, 1, 0, 0, 0, 6, 7};
    m().Send = [this](const std::string& body) { sent.push_back(body); };
    table = m().AddUtensil(GridFixture::Piece(kTable, 30, 40), 2, 0);
    fixture = m().AddUtensil(GridFixture::Piece(kFixture, 36, 40), 5, 0);
    m().AddUtensil(GridFixture::Piece(kShelf, 40, 44), 7, 0);
    carCase = m().AddUtensil(GridFixture::Piece(kCarCase, 30, 44), 9, 0);
    recycler = m().AddUtensil(GridFixture::Piece(kRecycler, 32, 46), 10, 0);
    vending = m().AddUtensil(GridFixture::Piece(kVending, 36, 46), 11, 0);
  }
  TGdUtensil& U(int32_t slot) { return m().Utensils[static_cast<size_t>(slot)]; }
  void Visit(bool visitor) { m().HouseOwnerId = visitor ? 77 : 0; }
  void Near(int32_t slot, TPoint offset) { player = {Foot(slot).X + offset.X, Foot(slot).Y + offset.Y}; }
  void Clear() {
    sent.clear();
    notices.clear();
  }
  std::vector<std::string> Notices(const char* utf8) {
    return utf8 ? std::vector<std::string>{base::Big5Text(utf8)} : std::vector<std::string>{};
  }
  TUtensilManage& m() { return house.Utensils; }
  TPoint Foot(int32_t slot) { return {m().Utensil(slot)->WorldX, m().Utensil(slot)->WorldY}; }

  GridFixture f;
  std::array<uint8_t, 7> kinds{};
  TPoint player;
  uint8_t zone = 0;
  player::TPlayer me{0};
  THousing house;
  std::vector<std::string> sent, notices;
  testkit::NoticeBoxes boxes{*this};
  int32_t table = 0, fixture = 0, carCase = 0, recycler = 0, vending = 0;
};

std::string Le32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

// One table of drops: where the drag ends decides between a move, a use and nothing.
TEST_F(UtensilUse, DropsDecideBetweenMoveUseAndNothing) {
  const TPoint press{500, 400};
  struct Case {
    const char* what;
    int32_t slot;
    RecFurnitureCell target;
    uint8_t turned;
    TPoint pointer;
    TPoint playerOffset;  // from the utensil's foot
    std::string body;     // "" nothing sent
    const char* notice;
  };
  const std::string move = std::string{62, 3, 2, 0} + Le32(33) + Le32(44) + Le32(1) + std::string(1, '\0');
  const std::string use = std::string{62, 51, 9, 0};
  const Case cases[] = {
      {"to a free cell: the move request", 1, {33, 44, 1}, 0, {0, 0}, {0, 0}, move, nullptr},
      {"onto another piece: refused by the grid", 1, {40, 44, 1}, 0, {0, 0}, {0, 0}, "", nullptr},
      {"turned though it may not turn", 1, {0, 0, 0}, 1, press, {0, 0}, "", nullptr},
      {"where it was, at the press point: use", 2, {0, 0, 0}, 0, press, {0, 0}, use, nullptr},
      {"where it was, one pixel off: nothing", 2, {0, 0, 0}, 0, {501, 400}, {0, 0}, "", nullptr},
      {"a piece without a use", 1, {0, 0, 0}, 0, press, {0, 0}, "", nullptr},
      {"a wall fixture is used by its click, not its drop", 3, {0, 0, 0}, 0, press, {0, 0}, "", nullptr},
      {"170 across is within reach", 2, {0, 0, 0}, 0, press, {170, 170}, use, nullptr},
      {"171 across is too far", 2, {0, 0, 0}, 0, press, {171, 0}, "", "距離太遠"},
      {"171 down is too far", 2, {0, 0, 0}, 0, press, {0, -171}, "", "距離太遠"},
  };
  for (const Case& c : cases) {
    sent.clear();
    notices.clear();
    const int32_t slot = c.slot == 1 ? table : c.slot == 2 ? carCase : fixture;
    player = {Foot(slot).X + c.playerOffset.X, Foot(slot).Y + c.playerOffset.Y};
    m().UtensilDropped(slot, c.target, c.turned, c.pointer, press);
    EXPECT_EQ(sent, c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body}) << c.what;
    EXPECT_EQ(notices, c.notice ? std::vector<std::string>{base::Big5Text(c.notice)} : std::vector<std::string>{})
        << c.what;
  }
  EXPECT_EQ(m().SelectedSlot, carCase);
}

// The plain click: who may click which kind, and the reach it needs.
TEST_F(UtensilUse, ClicksByKindAndVisitor) {
  const std::string wallUse = std::string{62, 14, 5, 0};
  struct Case {
    const char* what;
    bool visitor;
    int32_t* slot;
    TPoint offset;
    std::string body;
  } const cases[] = {
      {"the owner's wall fixture", false, &fixture, {0, 0}, wallUse},
      {"a visitor may use a wall fixture", true, &fixture, {0, 0}, wallUse},
      {"171 across: silently nothing", false, &fixture, {171, 0}, ""},
      {"170 down still reaches", false, &fixture, {0, 170}, wallUse},
      {"a car case has no click", false, &carCase, {0, 0}, ""},
      {"a visitor's click on a kind he may not click", true, &carCase, {0, 0}, ""},
  };
  for (const Case& c : cases) {
    Clear();
    Visit(c.visitor);
    Near(*c.slot, c.offset);
    m().ClickUtensil(U(*c.slot));
    EXPECT_EQ(sent, c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body}) << c.what;
    EXPECT_TRUE(notices.empty()) << c.what;
  }
}

// The cash utensil: its owner is asked in dialog-only mode with himself
// beside the question; a visitor's click goes to the server at once.
TEST_F(UtensilUse, TheCashUtensilAsksItsOwner) {
  testkit::TalkBoxes talk;
  me.Id = 0;
  me.Name = base::Big5Text("屋主");
  const int32_t slot = m().AddUtensil(GridFixture::Piece(kCash, 32, 40), 12, 0);
  Near(slot, {0, 0});
  Visit(true);
  m().ClickUtensil(U(slot));
  EXPECT_EQ(sent, (std::vector<std::string>{std::string{62, 60}}));
  EXPECT_TRUE(talk.Ask.Text().empty());
  Clear();
  Visit(false);
  talk.Ask.SetDialogOnly(0);
  m().ClickUtensil(U(slot));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(talk.Ask.Text(), base::Big5Text("請問要使用下列那一項功能?"));
  EXPECT_EQ(talk.Ask.Choices(), base::Big5Text("存提款\r轉帳\r兌換遊戲幣\r"));
  EXPECT_EQ(talk.Ask.DialogOnly, 1);
  EXPECT_EQ(talk.Ask.Speaker.PersonKind, 1);
  EXPECT_EQ(talk.Ask.Speaker.Name, base::Big5Text("屋主"));
}

// The mini-game machine beside a television offers its games like the cash
// utensil its services: dialog-only, the owner beside the list.
TEST_F(UtensilUse, TheGameMachineOffersItsGamesBesideTheOwner) {
  testkit::TalkBoxes talk;
  me.Name = base::Big5Text("屋主");
  const int32_t machine = m().AddUtensil(GridFixture::Piece(kGameMachine, 34, 42), 12, 0);
  ASSERT_NE(m().AddUtensil(GridFixture::Piece(kTelevision, 35, 42), 13, 0), 0);
  Near(machine, {0, 0});
  talk.Ask.SetDialogOnly(0);
  m().UseUtensil(machine);
  EXPECT_EQ(talk.Ask.Text(), base::Big5Text("要選擇玩那個小遊戲呢"));
  EXPECT_EQ(talk.Ask.Choices(), base::Big5Text("拳擊機\r拉霸機\r轉蛋機\r拼拼樂\r翻翻樂\r夾娃娃機\r爆擊石拉霸機\r"));
  EXPECT_EQ(talk.Ask.DialogOnly, 1);
  EXPECT_EQ(talk.Ask.Speaker.Name, base::Big5Text("屋主"));
  EXPECT_TRUE(sent.empty()) << "the choice sends";
}

// A right release on a display platform showing a vehicle takes the vehicle
// down (62/49 naming the shown slot) and asks nothing; an empty platform asks.
TEST_F(UtensilUse, ARightReleaseTakesThePlatformsVehicleDown) {
  testkit::TalkBoxes talk;
  Sink sink;
  net::TFConnect connect;
  connect.SetOutgoingSink(&sink);
  net::SetFConnect(&connect);
  net::ServerChosen = true;
  TUseApronForm apron;
  const int32_t platform = m().AddUtensil(GridFixture::Piece(kPlatform, 42, 48), 30, 0);
  ASSERT_NE(platform, 0);
  Near(platform, {0, 0});
  for (auto [shown, body, asks] : {std::tuple{uint16_t{2}, std::string{62, 49, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
                                   std::tuple{uint16_t{0}, std::string{}, true}}) {
    SCOPED_TRACE(shown);
    sink.Bodies.clear();
    talk.Clear();
    m().SelectedSlot = 0;
    m().Exhibit().ShownSlot = shown;
    apron.ShownSlot = shown;
    m().RightReleaseUtensil(U(platform));
    EXPECT_EQ(sink.Bodies, body.empty() ? std::vector<std::string>{} : std::vector<std::string>{body});
    EXPECT_EQ(apron.ShownSlot, 0);
    EXPECT_EQ(m().SelectedSlot, asks ? platform : 0);
    EXPECT_EQ(!talk.Ask.Text().empty(), asks);
  }
  net::SetFConnect(nullptr);
}

// The piggy bank opens its window for the owner, naming its utensil.
TEST_F(UtensilUse, ThePiggyBankOpensForItsOwner) {
  shops::TPiggyForm piggy;
  const int32_t slot = m().AddUtensil(GridFixture::Piece(kPiggy, 32, 40), 12, 0);
  Visit(true);
  Near(slot, {0, 0});
  m().ClickUtensil(U(slot));
  EXPECT_FALSE(piggy.Visible) << "a visitor's click does nothing";
  Visit(false);
  m().ClickUtensil(U(slot));
  EXPECT_FALSE(piggy.Visible) << "the click is not its use";
  // Dropped back where it was picked up: the use.
  m().UseUtensil(slot);
  EXPECT_TRUE(piggy.Visible);
  EXPECT_EQ(piggy.StoreRef, U(slot).UtensilId & 0xFF);
  EXPECT_TRUE(sent.empty());
}

// The right release: refusals by content and reach, else the put-away
// question about the selected slot.
TEST_F(UtensilUse, RightReleaseAsksAboutTheSelectedPiece) {
  struct Case {
    const char* what;
    bool visitor;
    int32_t* slot;
    int32_t filledCell;  // 0 none
    TPoint offset;
    const char* notice;
    bool asked;
  } const cases[] = {
      {"the owner's car case in reach", false, &carCase, 0, {0, 0}, nullptr, true},
      {"too far", false, &carCase, 0, {171, 0}, "距離太遠", false},
      {"171 down is too far", false, &carCase, 0, {0, -171}, "距離太遠", false},
      {"a visitor asks nothing", true, &carCase, 0, {0, 0}, nullptr, false},
      {"goods in the vending machine's fifth row",
       false,
       &vending,
       5,
       {0, 0},
       "請把販售的物品收起來，才可回收器具",
       false},
      {"an emptied vending machine", false, &vending, 0, {0, 0}, nullptr, true},
  };
  for (const Case& c : cases) {
    Clear();
    Visit(c.visitor);
    Near(*c.slot, c.offset);
    m().SelectedSlot = 0;
    U(*c.slot).Cells.fill(0);
    if (c.filledCell) U(*c.slot).Cells[static_cast<size_t>(c.filledCell)] = 1;
    m().RightReleaseUtensil(U(*c.slot));
    EXPECT_EQ(notices, Notices(c.notice)) << c.what;
    EXPECT_EQ(m().SelectedSlot, c.asked ? *c.slot : 0) << c.what;
    EXPECT_TRUE(sent.empty()) << c.what;
  }
}

// The put-away question keeps a Cancel that does nothing: the piece stays
// and nothing goes out.
TEST_F(UtensilUse, ThePutAwayQuestionCanBeDeclined) {
  testkit::TalkBoxes talk;
  Near(carCase, {0, 0});
  m().RightReleaseUtensil(U(carCase));
  ASSERT_EQ(m().SelectedSlot, carCase);
  ASSERT_TRUE(talk.Ask.OnOk);
  ASSERT_TRUE(talk.Ask.OnCancel) << "the box shows Cancel only for a handler";
  talk.Ask.OnCancel();
  EXPECT_TRUE(sent.empty());
  EXPECT_NE(U(carCase).ItemId, 0);
}

// A drop on a recycling machine asks before 62/6; on any other piece it is a
// drop where the dragged piece stands. The drag lets go of its source.
TEST_F(UtensilUse, DropsOnPiecesRecycleOrStay) {
  testkit::TalkBoxes talk;
  items::TQo_DragItem drag{nullptr};
  player = Foot(carCase);
  drag.Source = &U(carCase);
  m().UtensilClicked(drag, &U(recycler));
  EXPECT_EQ(drag.Source, nullptr);
  EXPECT_TRUE(sent.empty()) << "the question comes first";
  EXPECT_TRUE(talk.Ask.OnOk);
  EXPECT_TRUE(talk.Ask.OnCancel) << "the player may keep the piece";
  talk.Ask.OnCancel();
  EXPECT_TRUE(sent.empty()) << "Cancel does nothing";
  EXPECT_EQ(m().PendingId1, 9);
  EXPECT_EQ(m().PendingId2, 10);
  m().SendRecycle();
  EXPECT_EQ(sent, (std::vector<std::string>{{62, 6, 9, 0, 10, 0}}));
  Clear();
  // While a production job runs nothing is recycled, and nothing asked.
  house.Jobs.Jobs[3] = {1, 0, kShelf, 0, 0, 1};
  m().PendingId1 = 0;
  drag.Source = &U(carCase);
  m().UtensilClicked(drag, &U(recycler));
  EXPECT_EQ(notices, Notices("物品製作中，不能回收"));
  EXPECT_EQ(m().PendingId1, 0);
  house.Jobs.ClearJobs();
  Clear();
  // While the player bathes, in whatever piece, no drop does anything.
  {
    testkit::LocalPlayerMaker people;
    people.Player().Bathing = 1, people.Player().BathUtensil = 41;
    for (TGdUtensil* onto : {&U(recycler), &U(fixture)}) {
      Clear();
      drag.Source = &U(carCase);
      m().UtensilClicked(drag, onto);
      EXPECT_EQ(notices, Notices("洗澡中，取消動作"));
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(m().PendingId1, 0);
    }
  }
  Clear();
  // A piece carrying another goes nowhere, on a recycler or on any piece.
  ASSERT_NE(m().AddUtensil(GridFixture::Piece(kVase, 40, 44, 2), 20, 0), 0);
  const int32_t shelf = m().IndexOfUtensil(7);
  player = Foot(shelf);
  for (TGdUtensil* onto : {&U(recycler), &U(fixture)}) {
    Clear();
    U(shelf).Press = {0, 0};
    drag.Source = &U(shelf);
    m().UtensilClicked(drag, onto);
    EXPECT_EQ(notices, Notices("請先將上面的器具取下"));
    EXPECT_TRUE(sent.empty());
  }
  player = Foot(carCase);
  Clear();
  // Pressed where the pointer is (no device: the map origin): a use.
  U(carCase).Press = {0, 0};
  drag.Source = &U(carCase);
  m().UtensilClicked(drag, &U(fixture));
  EXPECT_EQ(sent, (std::vector<std::string>{{62, 51, 9, 0}}));
}

// The gate asks to close an open house and to open a closed one; the answer
// goes out for the gate that was used.
TEST_F(UtensilUse, TheGateAsksToCloseOrOpen) {
  testkit::TalkBoxes talk;
  const int32_t gate = m().AddUtensil(GridFixture::Piece(kGate, 38, 42), 12, 0);
  ASSERT_NE(gate, 0);
  struct Case {
    uint8_t state;
    const char* question;
    char sub;
  } const cases[] = {{0, "目前為#R#B開放參觀/#R/#B, 要設定為#R#B禁止進入/#R/#B嗎? ", 4},
                     {1, "目前為#R#B禁止進入/#R/#B, 要設定為#R#B開放參觀/#R/#B嗎? ", 3}};
  for (const Case& c : cases) {
    Clear();
    talk.Clear();
    m().HouseOpenState = c.state;
    Near(gate, {0, 0});
    m().UseUtensil(gate);
    EXPECT_EQ(talk.Ask.Text(), base::Big5Text(c.question));
    EXPECT_EQ(talk.Ask.Modal, 1);
    ASSERT_TRUE(talk.Ask.OnOk);
    EXPECT_TRUE(talk.Ask.OnCancel) << "a Cancel button that does nothing: the modal box can be declined";
    EXPECT_TRUE(sent.empty());
    talk.Ask.OnOk();
    EXPECT_EQ(sent, (std::vector<std::string>{{65, c.sub, 12, 0}}));
  }
}

TEST_F(UtensilUse, GameChoicesMapToTheirCodes) {
  platform::TestClock clock;
  platform::ScopedClock useClock(clock);
  m().SelectedSlot = static_cast<uint16_t>(fixture);
  const uint8_t codes[] = {9, 8, 6, 14, 16, 7, 19};
  for (int32_t choice = 0; choice <= 6; ++choice) {
    sent.clear();
    ASSERT_TRUE(m().StartTvGame(choice));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::string{62, 54, 5, char(0x8B), char(0x98), 0, static_cast<char>(codes[choice])}));
  }
  sent.clear();
  EXPECT_FALSE(m().StartTvGame(7));
  EXPECT_FALSE(m().StartTvGame(-1));
  EXPECT_TRUE(sent.empty());
}

class Screen final : public seams::MainForm {
 public:
  void ShowWindow(std::string_view name) override { Shown.emplace_back(name); }
  uint8_t MemoryMode() override { return Memory; }
  std::vector<std::string> Shown;
  uint8_t Memory = 0;
};

class Site final : public seams::Hud {
 public:
  std::string OfficialSite() override { return Address; }
  std::string Address;
};

// Using the kinds whose windows or requests live elsewhere: what each shows,
// sends or refuses, for the owner and for a visitor.
TEST_F(UtensilUse, TheRemainingKindsOpenTheirWindowsOrSend) {
  Screen screen;
  base::ScopedService<seams::MainForm> screenScope{screen};
  Site site;
  base::ScopedService<seams::Hud> siteScope{site};
  std::vector<std::string> opened;
  platform::SetProgramStarter([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  items::TWy_GarageForm garage;
  garage.Visible = 0;
  struct Case {
    const char* what;
    uint16_t item;
    bool visitor;
    std::string address;  // the program's official site
    std::string body;     // "" nothing sent
    const char* window;   // shown through the main form
    const char* opened;   // handed to the browser
  };
  const std::string bath = std::string{23, 55, 0, 0, 0, 0, 31, 0};
  const Case cases[] = {
      {"the fish tank asks for its fish", kFishTank, true, "", std::string{62, 56}, nullptr, nullptr},
      {"the owner's bath", kBath, false, "", bath, nullptr, nullptr},
      {"a visitor's bath: nothing", kBath, true, "", "", nullptr, nullptr},
      {"the television opens the site set", kTelevision, false, "https://example.org/", "", nullptr,
       "https://example.org/"},
      {"the television without a site: nothing", kTelevision, false, "", "", nullptr, nullptr},
      {"a visitor's television: nothing", kTelevision, true, "https://example.org/", "", nullptr, nullptr},
      {"the second television's ranking", kRanking, false, "", "", "TQK_Top100Form", nullptr},
      {"the globe, for anyone", kGlobe, true, "", "", "TGlobaForm", nullptr},
  };
  int32_t id = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    screen.Shown.clear();
    opened.clear();
    site.Address = c.address;
    const int32_t slot = m().AddUtensil(GridFixture::Piece(c.item, 42, 48), ++id, 0);
    ASSERT_NE(slot, 0);
    Visit(c.visitor);
    Near(slot, {0, 0});
    m().UseUtensil(slot);
    std::string body = c.body;
    if (c.item == kBath && !body.empty()) body[6] = static_cast<char>(id);
    EXPECT_EQ(sent, body.empty() ? std::vector<std::string>{} : std::vector<std::string>{body});
    std::vector<std::string> windows;
    for (const std::string& w : screen.Shown)
      if (w != "TWy_MakeThingForm") windows.push_back(w);
    EXPECT_EQ(windows, c.window ? std::vector<std::string>{c.window} : std::vector<std::string>{});
    EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    ASSERT_TRUE(m().RemoveUtensil(id));
  }
  // The warehouse shows its window on its own contents.
  const int32_t store = m().AddUtensil(GridFixture::Piece(kWarehouse, 42, 48), 40, 0);
  Visit(false);
  Near(store, {0, 0});
  m().UseUtensil(store);
  EXPECT_TRUE(garage.Visible);
  EXPECT_EQ(garage.ContainerId, 40);
  // The bath refused while the owner runs a stall or rides a vehicle.
  const int32_t tub = m().AddUtensil(GridFixture::Piece(kBath, 44, 48), 41, 0);
  Near(tub, {0, 0});
  const std::function<void(bool)> stall = [&](bool on) { me.ItemStallOpen = on; };
  const std::function<void(bool)> seated = [&](bool on) { me.VehicleState = on ? 2 : 0; };
  for (const auto& [what, set, notice] :
       {std::tuple{"stall", stall, "擺攤中，無法洗澡"}, std::tuple{"vehicle", seated, "使用交通工具中，無法洗澡"}}) {
    SCOPED_TRACE(what);
    Clear();
    set(true);
    m().UseUtensil(tub);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(notices, Notices(notice));
    set(false);
  }
  platform::SetProgramStarter({});
}

// What is made at a piece follows its use, except at a capsule machine and a
// bath; a game console without a television still offers it.
TEST_F(UtensilUse, TheMakingWindowFollowsEveryUseButTheCapsuleMachineAndTheBath) {
  crafting::TWy_MakeThingForm making;
  struct Case {
    const char* what;
    uint16_t item;
    bool visitor;
    uint8_t team;
    const char* notice;
    bool making;
  };
  const Case cases[] = {
      {"a console with no television near", kConsole, false, 0, "附近沒有電視機", true},
      {"the owner's capsule machine", kCapsule, false, 0, nullptr, false},
      {"a team member's capsule machine: nothing", kCapsule, true, 2, nullptr, false},
      {"a visitor's capsule machine off sale", kCapsule, true, 0, "此轉蛋機暫停使用中", false},
      {"the owner's bath", kBath, false, 0, nullptr, false},
      {"the globe", kGlobe, false, 0, nullptr, true},
      {"a piano whose seat is taken", kPiano, false, 0, "沒有足夠座位空間", false},
  };
  // The piano's seat, the cell before it, holds a shelf.
  TPianoForm piano;
  piano.House = &house;
  ASSERT_NE(m().AddUtensil(GridFixture::Piece(kShelf, 41, 48), 49, 0), 0);
  int32_t id = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    making.Hide();
    me.TeamState = c.team;
    const int32_t slot = m().AddUtensil(GridFixture::Piece(c.item, 42, 48), ++id, 0);
    ASSERT_NE(slot, 0);
    Visit(c.visitor);
    Near(slot, {0, 0});
    m().UseUtensil(slot);
    EXPECT_EQ(notices, Notices(c.notice));
    EXPECT_EQ(making.Visible != 0, c.making);
    ASSERT_TRUE(m().RemoveUtensil(id));
  }
  me.TeamState = 0;
}

// In short memory (unattended play) the sky viewer refuses and offers
// nothing more; otherwise its use goes on to the making window.
TEST_F(UtensilUse, TheSkyViewerRefusesInShortMemory) {
  Screen screen;
  base::ScopedService<seams::MainForm> screenScope{screen};
  crafting::TWy_MakeThingForm making;
  const int32_t slot = m().AddUtensil(GridFixture::Piece(kSkyViewer, 42, 48), 60, 0);
  ASSERT_NE(slot, 0);
  Visit(true);
  Near(slot, {0, 0});
  struct Case {
    uint8_t memory;
    const char* notice;
    bool making;
  };
  for (const Case& c : {Case{2, "掛機模式下，無法顯示", false}, Case{0, nullptr, true}, Case{1, nullptr, true}}) {
    SCOPED_TRACE(int(c.memory));
    Clear();
    making.Hide();
    screen.Memory = c.memory;
    m().UseUtensil(slot);
    EXPECT_EQ(notices, Notices(c.notice));
    EXPECT_EQ(making.Visible != 0, c.making);
  }
}

// From the second room the pointer reaches a lamp on its wall with the first;
// in a fight nothing is hovered.
TEST_F(UtensilUse, TheSecondRoomHoversTheLampsOnItsWallWithTheFirst) {
  widgets::TQo_HInputDevice device;
  uint8_t standing = 6;
  THousing room({.Items = [this] { return &f.items; },
                 .Device = [&device] { return &device; },
                 .ZoneKinds = [this] { return &kinds; },
                 .PlayerPoint = [this] { return player; },
                 .PlayerZone = [&standing] { return standing; },
                 .Player = [this] { return &me; },
                 .Scene = [] { return uint16_t{63501}; }});
  room.RenewFurnitureGrid({60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
  TUtensilManage& utensils = room.Utensils;
  const int32_t lamp = utensils.AddUtensil(GridFixture::Piece(kFixture, 36, 39, 1, 5), 5, 0);
  ASSERT_NE(lamp, 0);
  TGdUtensil& u = utensils.Utensils[static_cast<size_t>(lamp)];
  u.Picture = 0;
  u.Width = u.Height = 40;
  const TPoint view = room.ViewOrigin();
  device.MouseX = u.WorldX - view.X;
  device.MouseY = u.WorldY - view.Y + 15;
  struct Case {
    uint8_t zone, fight;
    bool hovered;
  } const cases[] = {{6, 0, true}, {5, 0, true}, {1, 0, false}, {5, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.zone} * 10 + c.fight);
    standing = c.zone;
    me.FightState = c.fight;
    u.Hovered = false;
    utensils.HoverPass();
    EXPECT_EQ(u.Hovered, c.hovered) << "from its own room and from the second, out of a fight";
  }
  me.FightState = 0;
}

// Of the pieces under the pointer the front-most takes the hover, the others
// are cleared in the same pass: the nearer row, and a higher layer before a
// lower one.
TEST_F(UtensilUse, TheFrontMostPieceUnderThePointerTakesTheHover) {
  widgets::TQo_HInputDevice device;
  THousing room({.Items = [this] { return &f.items; },
                 .Device = [&device] { return &device; },
                 .ZoneKinds = [this] { return &kinds; },
                 .PlayerPoint = [this] { return player; },
                 .PlayerZone = [] { return uint8_t{0}; },
                 .Player = [this] { return &me; },
                 .Scene = [] { return uint16_t{63501}; }});
  room.RenewFurnitureGrid({60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
  TUtensilManage& utensils = room.Utensils;
  const int32_t back = utensils.AddUtensil(GridFixture::Piece(kShelf, 34, 40), 1, 0);
  const int32_t front = utensils.AddUtensil(GridFixture::Piece(kShelf, 34, 42), 2, 0);
  ASSERT_NE(back, 0);
  ASSERT_NE(front, 0);
  auto big = [&](int32_t slot) {
    TGdUtensil& u = utensils.Utensils[static_cast<size_t>(slot)];
    u.Picture = 0;
    u.Width = u.Height = 2000;  // every piece lies under the pointer
    return &u;
  };
  TGdUtensil* const backShelf = big(back);
  TGdUtensil* const frontShelf = big(front);
  device.MouseX = 400, device.MouseY = 300;
  utensils.HoverPass();
  EXPECT_TRUE(frontShelf->Hovered) << "the nearer row";
  EXPECT_FALSE(backShelf->Hovered);
  const int32_t vase = utensils.AddUtensil(GridFixture::Piece(kVase, 34, 40, 2), 3, 0);
  ASSERT_NE(vase, 0);
  TGdUtensil* const onTop = big(vase);
  utensils.HoverPass();
  EXPECT_TRUE(onTop->Hovered) << "the higher layer";
  EXPECT_FALSE(frontShelf->Hovered);
  EXPECT_FALSE(backShelf->Hovered);
}

// A move the room's contents refuse: the platform with its item, a cabin's
// room opener that would close the way between the rooms.
TEST_F(UtensilUse, MovesTheRoomRefuses) {
  const int32_t platform = m().AddUtensil(GridFixture::Piece(kPlatform, 42, 48), 30, 0);
  m().Exhibit().ItemId = 31001;
  m().UtensilDropped(platform, {43, 49, 1}, 0, {0, 0}, {0, 0});
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(notices, Notices("展示平台上有物品，不可移動"));
  Clear();
  m().Exhibit().ItemId = 0;
  m().UtensilDropped(platform, {43, 49, 1}, 0, {0, 0}, {0, 0});
  EXPECT_EQ(sent.size(), 1u) << "an empty platform moves";
  // The cabin's only opener on the closed partition line of room 1 (y 39)
  // stays while the player stands in room 2, and moves from room 1.
  zone = 5;
  for (int32_t row = 5; row <= 16; ++row) ASSERT_TRUE(house.Pillars.PlacePillar(row, 24, 5));  // line y = 38
  const int32_t opener = m().AddUtensil(GridFixture::Piece(kRoomOpener, 35, 39, 1, 5), 31, 0);
  ASSERT_NE(opener, 0);
  auto standAt = [this](int32_t x, int32_t y) {
    const TPoint p = house.Furniture()->CellToScreen({x, y, 1});
    player = {p.X, p.Y + 15};
  };
  for (auto [what, at, refused] :
       {std::tuple{"from room 2", TPoint{35, 30}, true}, std::tuple{"from room 1", TPoint{35, 45}, false}}) {
    SCOPED_TRACE(what);
    Clear();
    standAt(at.X, at.Y);
    m().UtensilDropped(opener, {35, 41, 1}, 0, {0, 0}, {0, 0});
    EXPECT_EQ(notices, Notices(refused ? "請保留可行走的通道" : nullptr));
    EXPECT_EQ(sent.size(), refused ? 0u : 1u);
  }
}

// A piece picked up is dragged in the picture it shows, except a wall piece,
// which is dragged in its first picture whichever wall line it hung on: the
// drag turns it again over the other line.
class UtensilDrag : public ::testing::Test {
 protected:
  UtensilDrag() : house({[this] { return &f.items; }, [this] { return &db; }, {}, [this] { return &kinds; }}) {
    pics.Write("pic\\pieces.Bmg", testkit::WritePictureArchive({{"1.bmp", testkit::StripBmp(1, 20, 20, 1)},
                                                                {"6.bmp", testkit::StripBmp(2, 20, 20, 1)},
                                                                {"7.bmp", testkit::StripBmp(3, 20, 20, 1)}}));
    media::RegisterArchive(db.Archives, pics.Files(), "pic\\pieces.Bmg");
    kinds = {3, 1, 0, 0, 0, 6, 7};
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    items::SetDragItem(&drag);
  }
  ~UtensilDrag() override { items::SetDragItem(nullptr); }

  GridFixture f;
  testkit::TempRoots pics;
  media::TQo_CachePicDB db{pics.Files()};
  std::array<uint8_t, 7> kinds{};
  THousing house;
  items::TQo_DragItem drag{nullptr};
};

TEST_F(UtensilDrag, AWallPieceIsDraggedInItsFirstPicture) {
  struct Case {
    const char* what;
    uint16_t item;
    uint8_t turned;
    const char* dragged;
  };
  for (const Case& c : {Case{"a wall piece hung turned", kPicture, 1, "6"}, Case{"a wall piece", kPicture, 0, "6"},
                        Case{"a table", kTable, 0, "1"}}) {
    SCOPED_TRACE(c.what);
    const int32_t slot = house.Utensils.AddUtensil(GridFixture::Piece(c.item, 36, 20, 1, 0, c.turned), 4, 0);
    TGdUtensil& u = house.Utensils.Utensils[static_cast<size_t>(slot)];
    ASSERT_GE(u.Picture, 0);
    ASSERT_TRUE(house.Utensils.PressUtensil(u, u.X + 1, u.Y + 1));
    EXPECT_EQ(drag.PicIndex, db.GetPicIndex(c.dragged));
    house.Utensils.RemoveUtensil(4);
    drag.Dragging = 0;
  }
}

}  // namespace
}  // namespace housing
