// The character selection driven as the player and the server drive it: role
// lists through the real message handler, clicks through the window manager,
// bodies compared byte for byte, the screen read pixel by pixel.
#include "shell/roles/role_select_form.h"
#include "shell/login/login_hosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "hud/system/connect_file.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/road/road_records.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/gamedb_tables.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "seams/world.h"
#include "shell/road/account_answers.h"
#include "shell/road/login_answers.h"
#include "shell/road/login_windows.h"
#include "shell/road/scene_change.h"
#include "shell/road/scene_presence.h"
#include "shell/startup/window_setup.h"
#include "testkit/heard_sounds.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "tests/actors/sprite_support.h"
#include "tests/net/messages/messages_fakes.h"
#include "tests/shell/figure_drawer_fake.h"
#include "world/world_objects.h"

namespace shell {
namespace {

using net::testing::Bytes;
using testkit::Rgb565;

// Each picture gets its own plain colour, so reading one pixel tells which picture lies there. The
// tests compare with 0 where nothing should have been drawn, so a new colour must differ from the
// others and from 0.
constexpr uint16_t kEmptyL = Rgb565(1, 2, 3), kEmptyR = Rgb565(2, 3, 4), kInfoL = Rgb565(3, 4, 5),
                   kInfoR = Rgb565(4, 5, 6), kCreate = Rgb565(5, 6, 7), kIcon = Rgb565(6, 7, 8);
constexpr int32_t kGmAccount = 150;  // staff kind 105

// Keeps two separate journals: Calls holds actions in the order they were asked for, Drawn holds
// texts and gauges with their position. Because of the split, a test can compare Calls exactly
// although frames were drawn in between. What the window asks back is answered from the public
// fields, which a test sets beforehand.
class RecordingHost : public shell::TRoleSelectServices {
 public:
  bool VoiceClipExists(const std::string& clip) override { return Voices.count(clip) != 0; }
  void PlayVoice(const std::string& clip) override { Note("voice " + clip); }
  void StopVoices() override { Note("voices stopped"); }
  // Only noted, never carried out: no time runs here that would finish the delay. A test that
  // expects a delayed entry has to call EnterGame itself afterwards.
  void ScheduleDelayedAction(uint8_t action) override { Note("delayed " + std::to_string(action)); }
  uint8_t ContentLevel() override { return Level; }
  std::string LastAccount() override { return "AB00123"; }
  std::string LastPassword() override { return "pw12"; }
  void AddAccountToHistory(const std::string& account) override { Note("history " + account); }
  bool ReconnectRequested() override { return Reconnect; }
  void ClearLoginSendTime() override { Note("send time cleared"); }
  void GiveSettingsLogin(const std::string& password, const std::string& account) override {
    Note("settings " + account + " " + password);
  }
  // Plays the password window by keeping both callbacks. The test then calls Confirm or Cancel at
  // the moment it chooses, as often as it likes, while RolePasswordAccepted answers from Accepted.
  void OpenRolePasswordForDeletion(std::function<void()> confirmed, std::function<void()> cancelled) override {
    Note("password window");
    Confirm = std::move(confirmed);
    Cancel = std::move(cancelled);
  }
  bool RolePasswordAccepted() override { return Accepted; }
  void HideRolePassword() override { Note("password window hidden"); }
  void ResetPetStalls() override { Note("pet stalls reset"); }
  void ResetCommunity() override { Note("community reset"); }
  void SetInputBarMode(uint8_t mode) override { Note("input bar " + std::to_string(mode)); }
  void DrawRoleName(int32_t x, int32_t y, const std::string& name) override { Draw("name " + name, x, y); }
  void DrawLevel(int32_t x, int32_t y, uint8_t level) override { Draw("level " + std::to_string(level), x, y); }
  void DrawRank(int32_t x, int32_t y, uint8_t rank, int32_t merit) override {
    Draw("rank " + std::to_string(rank) + " " + std::to_string(merit), x, y);
  }
  void DrawHpGauge(int32_t x, int32_t y, int32_t hp, int32_t maxHp) override {
    Draw("hp " + std::to_string(hp) + "/" + std::to_string(maxHp), x, y);
  }
  void DrawSpGauge(int32_t x, int32_t y, int32_t sp, int32_t maxSp) override {
    Draw("sp " + std::to_string(sp) + "/" + std::to_string(maxSp), x, y);
  }
  void DrawExpGauge(int32_t x, int32_t y, uint8_t level, int32_t exp, uint8_t gauge) override {
    Draw("exp " + std::to_string(level) + " " + std::to_string(exp) + " " + std::to_string(gauge), x, y);
  }
  void DrawNumber(int32_t x, int32_t y, int32_t value) override { Draw("number " + std::to_string(value), x, y); }

  void Note(std::string line) { Calls.push_back(std::move(line)); }
  void Draw(const std::string& what, int32_t x, int32_t y) {
    Drawn.push_back(what + " @" + std::to_string(x) + "," + std::to_string(y));
  }
  // Compares whole lines, so a line with arguments must be given in full, such as "delayed 3".
  bool Called(const std::string& line) const { return std::find(Calls.begin(), Calls.end(), line) != Calls.end(); }

  std::set<std::string> Voices;
  uint8_t Level = 0;
  bool Reconnect = false;
  bool Accepted = false;
  // Empty until OpenRolePasswordForDeletion has run; calling an empty std::function throws, so a
  // test checks both before using them.
  std::function<void()> Confirm, Cancel;
  std::vector<std::string> Calls, Drawn;
};

// Automatic reconnection is off by default, so a received role list simply shows the window unless
// a test sets both fields.
class FakeLoginHost : public shell::TLoginHost {
 public:
  bool AutoReconnectOn() override { return AutoOn; }
  int32_t ReconnectPlayerId() override { return PlayerId; }
  bool AutoOn = false;
  int32_t PlayerId = 0;
};

// Joins the text and its duration with a space, so a notice shown for 1200 ms reads as the text
// followed by " 1200".
class RecordingNotices {
 public:
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back(big5 + " " + std::to_string(ms)); }
  std::vector<std::string> Shown;
};

// Fixed answers of different lengths, 3 and 5 characters, so that the length bytes in the deletion
// body can be told apart.
class DeletionTexts : public shell::AccountWindows {
 public:
  std::string DeletionPassword() override { return "pw1"; }
  std::string DeletionSecondPassword() override { return "dark1"; }
};

// Catches each body instead of sending it. Tests compare the whole list, so an extra or a repeated
// body fails as surely as a wrong one.
class Outgoing : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Builds a full record in which nearly every number differs, so a value that ends up in the wrong
// gauge or text shows in the comparison. The name follows from the slot: slot 2 gives "hero2".
// Equipment stays all zero unless given.
net::RoleRecord Role(uint8_t slot, uint8_t bodyKind, std::array<uint16_t, 6> equipment = {}) {
  net::RoleRecord r;
  r.Slot = slot;
  r.Name = "hero" + std::to_string(slot);
  r.Level = 12;
  r.Element = 3;
  r.MaxHp = 300, r.Hp = 280, r.MaxSp = 90, r.Sp = 45;
  r.Experience = 1234;
  r.Money = 5678;
  r.BodyKind = bodyKind;
  r.LookBytes = {1, 6, 2};
  r.LookPattern1 = 12345, r.LookPattern2 = 678;
  r.ExpClass = 7, r.Rank = 4, r.Merit = 99;
  r.Equipment = equipment;
  return r;
}

// Wires a real protocol object, the window under test and recording fakes together. Members are
// built in the order they are declared and destroyed in reverse, so that order is part of the
// set-up: the clock comes first, the window after the harness and drawer it uses, and the service
// bindings last. The constructor body runs after all of them and may use any member.
class RoleSelectTest : public ::testing::Test {
 protected:
  RoleSelectTest() {
    h.Shell.ControlBlock = &control;
    protocol.SetOutgoingSink(&out);
    net::RegisterLoginMessages(protocol);
    RegisterLoginAnswers(protocol);
    RegisterAccountAnswers(protocol);
    net::SetFConnect(&protocol);
    net::ServerChosen = true;
    // The lambda captures this and writes to a member, so the destructor has to take the sink out
    // again before log is destroyed.
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { log.push_back(line); });

    fakes.FilesRoot = &roots.Files();
    // An ordinary account, unlike kGmAccount. The number is not zero, so the test of the back
    // button can see it cleared.
    local.Player().AccountNo = 77;
    // A garment (position 2) with looks for every body, and a hat.
    std::vector<uint8_t>& garment = world.Item(21000);
    // Byte 46 of an item row holds the position the item is worn at. The window files the garment
    // under position 2 from this byte, whatever place it had in the received equipment list.
    garment[46] = 2;
    for (int kind = 0; kind < 4; ++kind) actors::test::PutWord(garment, 22 + 2 * kind, 4020);
    world.Item(101)[46] = 1;
  }
  ~RoleSelectTest() override {
    // These globals refer to members of this fixture or carry its state, so they are reset here,
    // while the members still exist. Otherwise the next test would start with a dangling sink or
    // connection.
    platform::SetLogSink({});
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    std::string faults;
    for (const std::string& f : h.Faults) faults += f + "\n";
    // Runs at the end of each test of this fixture, so a fault collected by the widget harness
    // fails the test even when its own checks passed. The joined text makes the message show what
    // went wrong.
    EXPECT_TRUE(h.Faults.empty()) << faults;
  }

  // The window's pictures, then the window, registered with the manager.
  TQo_SelectCharacter* MakeWindow() {
    // All five pictures are 40 by 20, which fixes where their edges fall: a picture whose left
    // edge is at column 35 ends at column 74.
    for (auto [name, colour] : {std::pair{"Form_SelectRole_Empty_L", kEmptyL},
                                {"Form_SelectRole_Empty_R", kEmptyR},
                                {"Form_SelectRole_Info_L", kInfoL},
                                {"Form_SelectRole_Info_R", kInfoR},
                                {"Icon_SelectRole_1", kIcon}}) {
      h.AddSolid(name, 40, 20, colour);
    }
    h.AddSolid("Btn_CreateCharacter", 30, 30, kCreate);
    // These buttons can share one colour because no test reads their pixels; they are checked
    // through Visible and by clicking.
    for (const char* name : {"Btn_Login_L", "Btn_DeleteCharacter_1", "Btn_ArrowL_1", "Btn_ArrowR_1", "Btn_Prev_L"})
      h.AddSolid(name, 30, 30, Rgb565(9, 9, 9));
    // Element icons 0 to 8 are 8 pixels wide. The test of the icon's place adds number 9 itself,
    // with a wider picture.
    for (int32_t e = 0; e <= 8; ++e) h.AddSolid(ElementIconName(e), 8, 8, Rgb565(10, 10, static_cast<uint16_t>(e)));
    auto* made = new TQo_SelectCharacter();
    made->Drawer = &drawer;
    h.UI.Register(made);
    return made;
  }
  // A non-empty sprite set under the name.
  void OpenSet(const std::string& name) {
    // Writes the set to the temporary files and loads it from there. The vector sets owns the
    // loaded object, while world.Sets holds only a plain pointer to it, so the entry must not be
    // used once sets is gone.
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet({actors::test::OneRowShape()});
    roots.Write("jma\\" + name + ".jma", files.Jma);
    roots.Write("jma\\" + name + ".jxa", files.Jxa);
    sets.push_back(std::make_unique<actors::Trole_show>(roots.Files(), name, 0));
    world.Sets[name] = sets.back().get();
  }
  // Encodes the records and passes the message through the protocol, so decoding, the registered
  // answers and the window's own handling all take part, rather than the slots being filled
  // directly.
  void Receive(const std::vector<net::RoleRecord>& roles) {
    testkit::Receive(protocol, net::RoleList{roles, false}.Encode());
  }
  // Frames until the door has closed over the slots.
  void CloseDoor() {
    h.Frame();
    // The test clock moves only when told to, so the door closes without real waiting. The frame
    // after the advance is the one that brings out the slot controls, and Click needs those
    // visible.
    clock.Advance(kDoorMs);
    h.Frame();
  }
  // A click in the middle of a button.
  void Click(widgets::TQo_GrBasic* button) {
    // A failed ASSERT leaves only this helper, not the calling test. The test goes on without the
    // click, so the first failure reported is the one to look at.
    ASSERT_TRUE(button->Visible);
    const TRect r = button->GetScreenRect();
    h.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Every sound heard so far, and the door sounds among them.
  const std::vector<std::string>& AllHeard() {
    // Moves what was heard since the last call into heard, which grows over the whole test.
    // DoorSounds therefore counts from the start of the test, not from the previous question.
    for (std::string& s : sounds.Heard()) heard.push_back(std::move(s));
    return heard;
  }
  int DoorSounds() {
    const std::vector<std::string>& all = AllHeard();
    return static_cast<int>(std::count(all.begin(), all.end(), "sound\\closedoor2.wav"));
  }
  // rfind with start position 0 can match only at the beginning of the line, so this tests a
  // prefix and not a text somewhere inside.
  bool Logged(const std::string& prefix) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }

  platform::TestClock clock{1000};
  platform::ScopedClock useClock{clock};
  testkit::TempRoots roots;
  actors::test::FakeWorld world;
  std::vector<std::unique_ptr<actors::Trole_show>> sets;
  testkit::WidgetHarness h{800, 600};
  testkit::HeardSounds sounds{{"sound\\closedoor2.wav"}};
  std::vector<std::string> heard;
  net::ControlFields control;
  RecordingDrawer drawer;
  // The initialiser calls MakeWindow, which uses h and drawer. Both must stay declared above this
  // line, or they would be used before they are constructed.
  TQo_SelectCharacter* window = MakeWindow();  // owned by the window manager
  net::testing::RoadFakes fakes;
  TRoleSelectionBinding binding{*window, fakes};
  RecordingHost host;
  FakeLoginHost loginHost;
  RecordingNotices notices;
  DeletionTexts deletionTexts;
  net::TFConnect protocol;
  Outgoing out;
  std::vector<std::string> log;
  // The local player the shell and the message handlers read.
  testkit::LocalPlayerMaker local;

 private:
  // The bindings are the last members, so they are destroyed first, while the fakes they point at
  // are still alive. Keep new ones below the object they bind.
  base::ScopedService<seams::TableLookups> data_{fakes};
  base::ScopedService<seams::RoadShell> shell_{fakes};
  base::ScopedService<shell::RoadForm> roadForm_{fakes};
  base::ScopedService<seams::People> others_{fakes};
  base::ScopedService<seams::World> worldService_{fakes};
  base::ScopedService<seams::Community> community_{fakes};
  testkit::NoticeBoxes notice_{fakes};
  base::ScopedService<seams::Chat> chat_{fakes};
  base::ScopedService<shell::LoginWindows> login_{binding};
  base::ScopedService<shell::TRoleSelectServices> host_{host};
  base::ScopedService<shell::TLoginHost> loginHost_{loginHost};
  base::ScopedService<shell::AccountWindows> account_{deletionTexts};
  // Installed after notice_, and the test of the game master reads its refusals from notices, so
  // the order of the two matters.
  testkit::NoticeBoxes notices_{notices};
};

TEST(RoleSelectDoor, TheDoorOffsetGrowsByHalfStepsAndStopsAtItsEnd) {
  // The pairs at 264 and 265 ms pin the last step, 138 to 139. The largest unsigned time must give
  // 139 as well, so a clock difference that is far too large cannot push the door halves past
  // their end or wrap to a negative offset.
  const std::pair<uint32_t, int32_t> cases[] = {{0, 0},     {1, 1},     {3, 3},       {100, 52},        {200, 105},
                                                {264, 138}, {265, 139}, {10000, 139}, {0xFFFFFFFF, 139}};
  for (auto [ms, offset] : cases) EXPECT_EQ(DoorOffset(ms), offset) << ms;
}

TEST(RoleSelectVoice, TheVoiceNameCarriesTheSexOfTheBody) {
  // Bodies 1 and 9 share one name, 2 and 10 the other. The edges matter too: body 0 is treated
  // like 2, and 11 falls to the name 1000_nm01.
  const std::pair<uint8_t, const char*> cases[] = {{1, "1001_nm01"},  {9, "1001_nm01"}, {2, "1002_nm01"},
                                                   {10, "1002_nm01"}, {0, "1002_nm01"}, {11, "1000_nm01"}};
  for (auto [body, name] : cases) EXPECT_EQ(RoleVoiceName(body), name) << int(body);
}

TEST_F(RoleSelectTest, TheSetUpMakesTheOneHiddenSelectionWindow) {
  // The fixture already made a window, so this one is the second. SelectCharacter must answer with
  // the newest, and with null once that is destroyed, although the fixture's window still exists.
  std::unique_ptr<widgets::TQo_GrBasic> made(MakeSelectCharacter(kWindowList[207]));
  ASSERT_EQ(kWindowList[207].ClassName, "TQo_SelectCharacter");
  EXPECT_EQ(made.get(), SelectCharacter());
  EXPECT_FALSE(made->Visible);
  made.reset();
  EXPECT_EQ(SelectCharacter(), nullptr);
}

TEST_F(RoleSelectTest, TheRoleListFillsTheSlotsBehindTheClosingDoor) {
  // Only these sets exist, so only their layers can appear in the drawn calls below.
  for (const char* name : {"004", "004e", "004f", "004h"}) OpenSet(name);
  host.Level = 1;
  // Slot 1 stays empty, so one list shows both kinds of panel. The garment is sent at index 0 but
  // must land at position 2, taken from its item row; item 999 has no row.
  Receive({Role(2, 1, {21000, 999, 0, 0, 0, 0})});

  EXPECT_TRUE(window->Visible);
  // The sound belongs to the showing itself: it is heard before any frame has run.
  EXPECT_EQ(AllHeard(), std::vector<std::string>{"sound\\closedoor2.wav"});
  EXPECT_EQ(host.Calls, (std::vector<std::string>{"settings AB00123 pw12", "history AB00123", "send time cleared"}));

  // Halfway the door halves stand at offset 105 and no control shows.
  clock.Advance(200);
  h.Frame();
  // Two neighbouring pixels fix the left edge of the door half exactly at column 35. With a width
  // of 40, column 75 is the first one beyond it.
  EXPECT_EQ(h.Main.At(35, 80), kEmptyL);
  EXPECT_EQ(h.Main.At(34, 80), 0);
  EXPECT_EQ(h.Main.At(449, 80), kEmptyR);
  EXPECT_EQ(h.Main.At(75, 80), 0);  // no slot panel beside the door half
  EXPECT_FALSE(window->CreateButtons[1]->Visible);
  EXPECT_TRUE(drawer.Calls.empty());

  // 200 + 65 = 265 ms, the first moment at which DoorOffset reaches 139. One millisecond less
  // would leave the door open and the controls hidden.
  clock.Advance(65);
  h.Frame();
  EXPECT_EQ(h.Main.At(59, 80), kEmptyL);
  EXPECT_EQ(h.Main.At(58, 80), 0);
  // The held right slot shows its info picture, while the empty left slot keeps the empty one.
  EXPECT_EQ(h.Main.At(425, 80), kInfoR);
  EXPECT_EQ(h.Main.At(271, 40), kIcon);
  EXPECT_EQ(h.Main.At(159, 230), kCreate);  // the left slot's create button, unpressed look
  EXPECT_TRUE(window->CreateButtons[1]->Visible);
  EXPECT_FALSE(window->EnterButtons[1]->Visible);
  // The elements of a braced list in a range loop must share one type for deduction to work, hence
  // the casts to the common base class.
  for (widgets::TQo_GrBasic* w : {static_cast<widgets::TQo_GrBasic*>(window->EnterButtons[2]),
                                  static_cast<widgets::TQo_GrBasic*>(window->DeleteButtons[2]),
                                  static_cast<widgets::TQo_GrBasic*>(window->ArrowLeft[2]),
                                  static_cast<widgets::TQo_GrBasic*>(window->ArrowRight[2]), window->ElementIcons[2],
                                  static_cast<widgets::TQo_GrBasic*>(window->BackButton)}) {
    EXPECT_TRUE(w->Visible) << w->Name;
  }
  EXPECT_FALSE(window->CreateButtons[2]->Visible);
  EXPECT_EQ(window->ElementIcons[2]->PicIndex, h.Pictures().GetPicIndex(ElementIconName(3)));

  // The unknown item is dropped; the garment is worn by the standing figure.
  EXPECT_EQ(window->Slots[2].Equip, (std::array<uint16_t, 7>{0, 0, 21000, 0, 0, 0, 0}));
  // Row 11 is 8 plus facing 3. The second look byte of the record, 6, chooses both the head, 4100
  // + 6 = 4106, and the portrait, 4601 + 6 = 4607.
  EXPECT_EQ(drawer.Calls, (std::vector<std::string>{"004 4000 11 255 @515,265", "004e 4020 11 255 @515,265",
                                                    "004h 4106 11 255 @515,265", "004f 4607 2 0 @655,175"}));
  // The positions are absolute: the right panel starts at (425, 80), so the name at (167, 110)
  // inside it is drawn at (592, 190).
  EXPECT_EQ(host.Drawn, (std::vector<std::string>{"name hero2 @592,190", "level 12 @615,213", "rank 4 99 @660,285",
                                                  "hp 280/300 @500,275", "sp 45/90 @500,292", "exp 12 1234 7 @625,235",
                                                  "number 5678 @512,309"}));
  // Look code 1 (12345) split into part 1, look code 2 (678) into part 5, every digit.
  actors::TLookPattern look;
  // Filling with 4 first shows that cells outside the two codes keep that value. The code 12345 is
  // written with leading zeros, so cells 0 to 8 hold 000012345, and 678 ends in cells 42 to 44.
  look.fill(4);
  for (auto [at, digit] : std::initializer_list<std::pair<int, uint8_t>>{{0, 0},
                                                                         {1, 0},
                                                                         {2, 0},
                                                                         {3, 0},
                                                                         {4, 1},
                                                                         {5, 2},
                                                                         {6, 3},
                                                                         {7, 4},
                                                                         {8, 5},
                                                                         {9, 0},
                                                                         {10, 0},
                                                                         {11, 0},
                                                                         {39, 0},
                                                                         {40, 0},
                                                                         {41, 0},
                                                                         {42, 6},
                                                                         {43, 7},
                                                                         {44, 8}}) {
    look[at] = digit;
  }
  EXPECT_EQ(window->Portraits[2].LookPattern, look);
  EXPECT_EQ(DoorSounds(), 1);  // once per showing
}

// The name stands at the panel's (167, 110); the element icon, whatever its
// width, stands clear of the name's first character.
TEST_F(RoleSelectTest, TheElementIconStandsClearOfTheName) {
  h.AddSolid(ElementIconName(9), 40, 25, Rgb565(10, 10, 9));
  struct Case {
    uint8_t Element;
    int32_t Width;
  };
  // One icon of the usual width and one five times as wide: a place that suits only the narrow
  // icon fails the second case.
  for (const Case& c : {Case{3, 8}, Case{9, 40}}) {
    SCOPED_TRACE(c.Element);
    net::RoleRecord role = Role(2, 1);
    role.Element = c.Element;
    Receive({role});
    CloseDoor();
    const TRect icon = window->ElementIcons[2]->GetScreenRect();
    // Takes 8 by 16 pixels for a character, so "hero2" covers x 592 to 632 and y 190 to 206.
    const TRect name{425 + 167, 80 + 110, 425 + 167 + 8 * int32_t(role.Name.size()), 80 + 110 + 16};
    EXPECT_EQ(icon.Right - icon.Left, c.Width);
    // Two rectangles are apart when one lies wholly beyond any single side of the other; touching
    // edges count as clear.
    EXPECT_TRUE(icon.Right <= name.Left || icon.Left >= name.Right || icon.Bottom <= name.Top ||
                icon.Top >= name.Bottom)
        << "icon " << icon.Left << ".." << icon.Right << " name from " << name.Left;
    EXPECT_GE(icon.Left, 425) << "inside its panel";
  }
}

TEST_F(RoleSelectTest, EnteringSendsAtOnceOrLeavesItToTheFrameWhenTheVoicePlays) {
  // A present clip for the body delays the entry; without one the body goes out during the click.
  // The second case offers only the clip of the other sex, which must not count as a voice.
  struct Case {
    const char* name;
    uint8_t slot, body;
    const char* voice;  // present clip, "" none
    std::vector<std::string> calls;
  };
  // The order is checked as well, because the recorded list is compared as a whole.
  const std::vector<std::string> entered = {"pet stalls reset", "community reset", "voices stopped", "input bar 2"};
  const Case cases[] = {
      {"male, no voice", 1, 1, "", entered},
      {"female, no voice", 2, 4, "1001_nm01.ogg", entered},
      {"male with voice", 1, 3, "1001_nm01.ogg", {"voice 1001_nm01", "delayed 3"}},
      {"female with voice", 2, 2, "1002_nm01.ogg", {"voice 1002_nm01", "delayed 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.Voices = {c.voice};
    Receive({Role(c.slot, c.body)});
    CloseDoor();
    // Receiving the list has already noted the settings and the history, so the journal is emptied
    // to leave only what the click causes.
    host.Calls.clear();
    out.Bodies.clear();
    const uint32_t before = clock.TickCount();
    Click(window->EnterButtons[c.slot]);
    EXPECT_EQ(host.Calls, c.calls);
    EXPECT_FALSE(window->Visible);
    if (c.calls == entered) {
      EXPECT_EQ(out.Bodies, std::vector<std::string>{Bytes({63, 2, c.slot})});
      // Read from the test clock, so the difference is exactly the pause made by the code and does
      // not depend on the machine.
      EXPECT_EQ(clock.TickCount() - before, 50u);  // the pause after the body
    } else {
      EXPECT_TRUE(out.Bodies.empty());
      // The delayed action differs by slot, 3 for slot 1 and 4 for slot 2. The recording host does
      // not act on it, so the test makes the final call.
      window->EnterGame(c.slot);  // what the frame calls when the delay is over
      EXPECT_EQ(out.Bodies, std::vector<std::string>{Bytes({63, 2, c.slot})});
    }
    // The chosen slot must be known to the message side on both paths, at once or delayed.
    EXPECT_EQ(binding.CurrentRoleIndex(), c.slot);
  }
}

TEST_F(RoleSelectTest, TheOwnPlayerRecordAfterEnteringStartsTheSceneEntry) {
  // The scene entry over the program's own persons and local player.
  platform::Surface surface(64, 64);
  world::TWorld scene(surface);
  // A service set of its own puts the real persons and local player in place for this test only.
  // The account number is set again because this is another player object than the one in the
  // fixture.
  base::ServiceSet people;
  actors::InstallPeopleSeams(people, scene, [] { return nullptr; });
  player::InstallPlayerSeams(people, *actors::HumManage());
  player::LocalPlayerOf(*actors::HumManage()).AccountNo = 77;
  TSceneChange change;
  RegisterScenePresence(protocol, {&scene, nullptr}, change);
  Receive({Role(1, 1)});
  CloseDoor();
  Click(window->EnterButtons[1]);
  ASSERT_EQ(out.Bodies, std::vector<std::string>{Bytes({63, 2, 1})});
  net::OwnSceneRecord own;
  // The same number as the AccountNo set above, which marks the record as the player's own.
  own.Id = 77;
  own.BodyKind = 1;
  own.Scene = 1001;
  own.X = 400, own.Y = 300;
  own.Name = "hero1";
  protocol.DispatchMsg(own.Encode());
  EXPECT_TRUE(fakes.Called("enter scene"));
}

TEST_F(RoleSelectTest, AGameMasterKeepsToTheLeftSlotAndShowsAsStaff) {
  // Set before the list arrives, because the record is changed while it is taken in: body 3
  // becomes 0, the first and third look bytes are replaced, the second stays 6, and the garment is
  // not put on.
  local.Player().AccountNo = kGmAccount;
  Receive({Role(1, 3, {21000, 0, 0, 0, 0, 0})});
  CloseDoor();
  const net::RoleRecord& gm = window->Slots[1].Record;
  EXPECT_EQ(gm.BodyKind, 0);
  EXPECT_EQ(gm.LookBytes, (std::array<uint8_t, 3>{84, 6, 206}));
  EXPECT_EQ(window->Figures[1].MainEquip[2].ItemId, 0);

  const std::string refused = base::Big5Text("GM不可登入第二隻角色") + " 1200";
  Click(window->CreateButtons[2]);  // create in the empty right slot
  // The create button, the enter command and the direct call are three separate ways to a second
  // role. Each must refuse by itself, hence three equal notices and no body.
  window->ButtonClick(TQo_SelectCharacter::kEnterRight);
  window->EnterGame(2);
  EXPECT_EQ(notices.Shown, (std::vector<std::string>{refused, refused, refused}));
  EXPECT_TRUE(out.Bodies.empty());
  EXPECT_TRUE(window->Visible);

  Click(window->EnterButtons[1]);
  EXPECT_EQ(out.Bodies, std::vector<std::string>{Bytes({63, 2, 1})});
  // The choice by slot number never names a game master's second role.
  out.Bodies.clear();
  // The commands from kChooseSlot0 on carry the slot as an offset: plus 2 sends nothing for a game
  // master, plus 1 enters slot 1.
  window->ButtonClick(TQo_SelectCharacter::kChooseSlot0 + 2);
  EXPECT_TRUE(out.Bodies.empty());
  window->ButtonClick(TQo_SelectCharacter::kChooseSlot0 + 1);
  EXPECT_EQ(out.Bodies, std::vector<std::string>{Bytes({63, 2, 1})});
}

TEST_F(RoleSelectTest, CreatingInAnEmptySlotAndDeletingAfterThePassword) {
  Receive({Role(2, 1)});
  CloseDoor();
  Click(window->CreateButtons[1]);
  // Creating sends the same kind of body as entering, 63, 2 and the slot, but the window stays
  // open and only remembers the slot.
  EXPECT_EQ(out.Bodies, std::vector<std::string>{Bytes({63, 2, 1})});
  EXPECT_EQ(window->ChosenSlot, 1);
  EXPECT_TRUE(window->Visible);

  out.Bodies.clear();
  Click(window->DeleteButtons[2]);
  EXPECT_TRUE(host.Called("password window"));
  EXPECT_FALSE(window->Visible);
  ASSERT_TRUE(host.Confirm && host.Cancel);

  // Confirming with refused texts must change nothing. The same callback is called again below, so
  // it has to survive its first use.
  host.Confirm();  // the password window refuses the texts: it stays open
  EXPECT_TRUE(out.Bodies.empty());
  EXPECT_FALSE(host.Called("password window hidden"));
  EXPECT_FALSE(window->Visible);

  host.Accepted = true;
  host.Confirm();
  EXPECT_TRUE(host.Called("password window hidden"));
  // Each text is preceded by its length: 3 before "pw1" and 5 before "dark1".
  EXPECT_EQ(out.Bodies, std::vector<std::string>{Bytes({35, 2, 2, 3, 'p', 'w', '1', 5, 'd', 'a', 'r', 'k', '1'})});
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(window->DoorState, 1);
  EXPECT_EQ(DoorSounds(), 2);  // a new showing closes the door with its sound again

  host.Calls.clear();
  // The window is visible again after the deletion, so it is hidden first; only then does the
  // later check prove that cancelling brings it back.
  window->Hide();
  host.Cancel();
  EXPECT_EQ(host.Calls, std::vector<std::string>{"password window hidden"});
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(window->DoorState, 1);
}

TEST_F(RoleSelectTest, TheArrowsTurnTheFigureRoundItsEightFacings) {
  Receive({Role(1, 1), Role(2, 2)});
  CloseDoor();
  Click(window->ArrowLeft[1]);
  EXPECT_EQ(window->Slots[1].Facing, 10);
  Click(window->ArrowRight[2]);
  EXPECT_EQ(window->Slots[2].Facing, 12);
  // The drawn row has to follow the slot's facing, or the arrows would change the number and not
  // the picture.
  EXPECT_EQ(window->Figures[2].ActionRow, 12);

  struct Case {
    uint8_t from;
    int32_t kind;
    uint8_t to;
  };
  // Facings run from 8 to 15 and wrap at both ends: left from 8 gives 15, right from 15 gives 8.
  // Values outside are brought back in as well: left from 3 gives 15, right from 20 gives 8.
  const Case cases[] = {{8, TQo_SelectCharacter::kLeftSlotLeft, 15},  {15, TQo_SelectCharacter::kLeftSlotRight, 8},
                        {3, TQo_SelectCharacter::kRightSlotLeft, 15}, {20, TQo_SelectCharacter::kRightSlotRight, 8},
                        {9, TQo_SelectCharacter::kRightSlotLeft, 8},  {14, TQo_SelectCharacter::kLeftSlotRight, 15}};
  for (const Case& c : cases) {
    // Relies on the two commands of the left slot being numbered before those of the right one.
    const uint8_t slot = c.kind <= TQo_SelectCharacter::kLeftSlotRight ? 1 : 2;
    window->Slots[slot].Facing = c.from;
    window->TurnFigure(c.kind);
    EXPECT_EQ(window->Slots[slot].Facing, c.to) << int(c.from) << " kind " << c.kind;
  }
}

TEST_F(RoleSelectTest, BackLeavesForTheLoginWindow) {
  fakes.PhoneShown = true;
  // A value other than zero, so that the clearing by the back button can be seen.
  local.Player().Id = 555;
  Receive({Role(1, 1)});
  CloseDoor();
  Click(window->BackButton);
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(local.Player().Id, 0);
  EXPECT_EQ(local.Player().AccountNo, 0);
  EXPECT_EQ(out.Bodies, std::vector<std::string>{Bytes({63, 0})});
  EXPECT_TRUE(fakes.Called("login shown"));
  EXPECT_TRUE(fakes.Called("phone lock hidden"));
  // Hidden, the slot controls go with it and the next showing closes the door again.
  EXPECT_FALSE(window->EnterButtons[1]->Visible);
  EXPECT_FALSE(window->DoorDone);
}

TEST_F(RoleSelectTest, RecordsForSlotsPastThreeOrCutShortAreRefusedWithALogLine) {
  const std::string good = net::RoleList{{Role(1, 1)}, false}.Encode();
  // Cuts the two leading bytes off the encoded list, leaving a bare record that can be appended
  // behind the good one.
  const std::string slotFour = net::RoleList{{Role(4, 1)}, false}.Encode().substr(2);
  struct Case {
    const char* name;
    std::string body;
  };
  // The second case breaks off after four bytes of a record. Its literal is split because a and b
  // are hexadecimal digits and would otherwise be read as part of the \x04 escape.
  const Case cases[] = {
      {"slot above three", good + slotFour},
      {"cut short", good + std::string("\x02\x04"
                                       "ab",
                                       4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    window->Hide();
    protocol.DispatchMsg(c.body);
    EXPECT_TRUE(Logged("error: 63,")) << (log.empty() ? "" : log[0]);
    // Records are taken one by one: the good one before the bad one is kept, the bad one fills no
    // slot, and the window is not shown for such a list.
    EXPECT_TRUE(window->Slots[1].Held());
    EXPECT_FALSE(window->Slots[2].Held());
    EXPECT_FALSE(window->Visible);
  }

  log.clear();
  // Goes past the message handler to show that the window guards its slots itself, with 0 refused
  // just like 4 and 255.
  for (uint8_t slot : {0, 4, 255}) window->SetRoleSlot(Role(slot, 1));
  EXPECT_EQ(log,
            (std::vector<std::string>{"role list: record for slot 0 refused", "role list: record for slot 4 refused",
                                      "role list: record for slot 255 refused"}));
  for (const CharacterInfo& info : window->Slots) EXPECT_NE(info.Record.Slot, 4);
}

TEST_F(RoleSelectTest, AutomaticReconnectionEntersWithTheSlotOfTheConnectionFile) {
  loginHost.AutoOn = true;
  loginHost.PlayerId = 4242;
  host.Reconnect = true;
  struct Case {
    int32_t slot;
    std::vector<std::string> bodies;
  };
  // A refused slot enters nothing and shows the list instead: nothing else
  // would give the player a way on.
  const Case cases[] = {{2, {Bytes({63, 2, 2})}}, {7, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    out.Bodies.clear();
    window->Hide();
    // The third number in the file is the slot. The file belongs to player 4242, the id the login
    // host reports.
    ASSERT_TRUE(hud::WriteConnectFile(roots.Files(), 4242, {1, 3, c.slot}));
    Receive({Role(1, 1), Role(2, 1)});
    EXPECT_EQ(out.Bodies, c.bodies);
    // An accepted slot enters and leaves the window hidden; a refused one sends nothing, so the
    // window must show.
    EXPECT_EQ(window->Visible != 0, c.bodies.empty());
  }
  EXPECT_TRUE(Logged("reconnection: slot 7 refused"));
  // Without the file the list shows too.
  window->Hide();
  // No file was written for this player id, so reading it fails and the list is the fallback.
  loginHost.PlayerId = 4343;
  Receive({Role(1, 1)});
  EXPECT_TRUE(window->Visible);
  loginHost.PlayerId = 4242;

  host.Reconnect = false;  // without the request the list shows as usual
  Receive({Role(1, 1)});
  EXPECT_TRUE(window->Visible);
}

}  // namespace
}  // namespace shell
