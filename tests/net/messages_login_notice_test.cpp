/*
 * Delivers login notices through Receive and compares the calls recorded by the fakes, mostly as
 * whole ordered lists, so an extra or misplaced call fails too. The state a handler consults, such
 * as the cached names, the open windows and control.RoleEntered, is set before each delivery.
 * Resetting the fakes does not reset control.
 */
#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/login_notice_messages.h"

namespace net::testing {
namespace {

using base::Big5Text;

class LoginNoticeTest : public RoadTest {};

TEST_F(LoginNoticeTest, LockDays) {
  // Days are the whole days in the seconds plus one: 86399 gives 0 + 1, 86400 gives 1 + 1 and
  // 864000 gives 10 + 1. Even 0 seconds shows one day.
  const std::pair<int32_t, const char*> cases[] = {{86399, "1"}, {86400, "2"}, {0, "1"}, {864000, "11"}};
  for (uint8_t sub : {8, 10}) {
    for (const auto& [seconds, days] : cases) {
      fakes = RoadFakes();
      Receive(LockNotice{sub, seconds}.Encode());
      const char* head = sub == 8 ? "此角色被鎖，尚有" : "此帳號被鎖，尚有";
      EXPECT_EQ(fakes.DisconnectText, Big5Text(head) + days + Big5Text("天"));
      EXPECT_TRUE(fakes.Buttons[DisconnectButton::PrePage]);
      EXPECT_FALSE(fakes.Buttons[DisconnectButton::Update]);
      EXPECT_TRUE(fakes.Called("disconnect shown"));
    }
  }
  fakes = RoadFakes();
  Receive(Bytes({1, 8, 1}));  // a cut time reads 0
  EXPECT_EQ(fakes.DisconnectText, Big5Text("此角色被鎖，尚有1天"));
}

TEST_F(LoginNoticeTest, RefusalsOnlyBeforeLogin) {
  const std::pair<int, const char*> cases[] = {
      {5, "無法連線中繼伺服器,請稍後再試"}, {6, "帳號密碼不對"}, {7, "目的伺服器尚未連線,請稍後再試"}};
  for (const auto& [sub, text] : cases) {
    fakes = RoadFakes();
    // Set in each pass, since control still holds the 1 from the pass before and would silence the
    // refusal.
    control.RoleEntered = 0;
    Receive(Bytes({1, sub}));
    EXPECT_EQ(fakes.Calls,
              (std::vector<std::string>{"login shown", "login editors cleared", "notice " + Big5Text(text) + " 2000"}));
    fakes = RoadFakes();
    control.RoleEntered = 1;
    Receive(Bytes({1, sub}));
    EXPECT_TRUE(fakes.Calls.empty());
  }
}

TEST_F(LoginNoticeTest, CreationStarts) {
  fakes.PlayerAccountNo = 321;
  Receive(CreationStart{false, 9}.Encode());
  // The account number becomes the player id, and RoleEntered turns 1, the state in which the
  // refusals above are ignored.
  EXPECT_EQ(fakes.PlayerId, 321u);
  EXPECT_EQ(control.RoleEntered, 1);
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"player id 321", "role selection hidden", "no password 0 second 9",
                                                   "step 1", "creation shown", "opening", "ground step"}));
  fakes.Calls.clear();
  Receive(Bytes({1, 3, 1, 77}));  // the byte after the flag is ignored
  EXPECT_TRUE(fakes.Called("no password 1"));
  // Only the flag is required; without it the body fails.
  EXPECT_FALSE(Receive(Bytes({1, 3})));
}

TEST_F(LoginNoticeTest, HumanOffline) {
  const std::string name = Big5Text("阿明");
  // Each value set here feeds an expected call: the cached name fills the talk line, the whisper
  // name equals it and is removed, the open friends window is redrawn, and slot 4 is freed, which
  // takes InView from 2 to 1.
  fakes.Cached = {{60, name}};
  fakes.Slots = {{60, 4}};
  fakes.Channel = 3;
  fakes.Whisper = name;
  fakes.InView = 2;
  fakes.Friends = {60};
  fakes.FriendsShown = true;
  Receive(HumanOffline{60}.Encode());
  EXPECT_EQ(fakes.Calls,
            (std::vector<std::string>{"talk 60 " + Big5Text("密語對象 ") + name + Big5Text(" 離線") + " 10 255",
                                      "whisper name removed " + name, "uncached 60", "friends redrawn", "left team 60",
                                      "freed slot 4"}));
  EXPECT_EQ(fakes.InView, 1);

  // Neither cached nor in view: only the lists that show the id are refreshed.
  fakes = RoadFakes();
  fakes.Army = {61};
  fakes.ArmyShown = true;
  fakes.Channel = 3;
  Receive(HumanOffline{61}.Encode());
  // With no cached name the removal is recorded with an empty one, hence the trailing blank. No
  // talk line appears and no slot is freed.
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"whisper name removed ", "uncached 61", "army refreshed"}));
}

TEST_F(LoginNoticeTest, GateAndPhoneLock) {
  // 0x0102 is shown as 258.
  Receive(EncodeLoginGate({0x0102, 1, "hello"}));
  EXPECT_EQ(fakes.Calls, std::vector<std::string>{"login gate 258 1 hello"});
  fakes.Calls.clear();
  Receive(PhoneLock{1}.Encode());
  Receive(PhoneLock{0}.Encode());
  // A value other than 0 or 1 neither shows nor hides the lock.
  Receive(PhoneLock{2}.Encode());
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"phone lock shown", "phone lock hidden"}));
  fakes.Calls.clear();
  // These subs are accepted, so Receive returns true, yet they cause no call.
  for (int sub : {0, 2, 4, 12}) EXPECT_TRUE(Receive(Bytes({1, sub, 1, 1, 1, 1})));
  EXPECT_TRUE(fakes.Calls.empty());
}

}  // namespace
}  // namespace net::testing
