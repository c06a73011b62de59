/*
 * Checks login in both directions: SendMsg builds group 63 bodies from the account, password and
 * item table size held by the fakes, and Receive turns server answers into roles, account numbers
 * and window calls. The random source is scripted or seeded before a login is sent, because the
 * key it yields is part of the body. A send also changes the fakes, emptying the password and
 * storing the account number, so tests that loop fill them again.
 */
#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/login_messages.h"

namespace net::testing {
namespace {

class LoginTest : public RoadTest {
 protected:
  // Applying the same key twice gives the digits back, and key 0 changes nothing.
  std::string Xor(const std::string& digits, int key) {
    std::string out = digits;
    for (char& c : out) c = static_cast<char>(c ^ key);
    return out;
  }
  // The only body queued by one sender call.
  std::string SentBody(uint8_t group, uint8_t sub, int32_t extra = 0) {
    sink.Bodies.clear();
    connect.SendMsg(group, sub, extra);
    // Any other number of bodies comes back as that number in brackets, so "<0>" means that
    // nothing was sent.
    return sink.Bodies.size() == 1 ? sink.Bodies[0] : std::string("<" + std::to_string(sink.Bodies.size()) + ">");
  }
};

TEST_F(LoginTest, LoginByAccountNumberIsByteExact) {
  fakes.Account = "AB00123";
  fakes.Password = "pw12";
  fakes.ItemTableSize = 123456;
  platform::ScriptRandom({42});
  // The first 4 is the password length, and 123 is the number from AB00123 in four bytes, low byte
  // first. After the password come the digit count 6, the key 42 and the digits, each XORed with
  // the key: '1' (0x31) becomes 0x1B.
  const std::string expected =
      Bytes({63, 1, 4, 123, 0, 0, 0, 'A', 'B', 0x03, 0x04, 'p', 'w', '1', '2', 6, 42}) + Xor("123456", 42);
  EXPECT_EQ(SentBody(63, 1), expected);
  EXPECT_EQ(fakes.PlayerAccountNo, 123);
  EXPECT_TRUE(fakes.Called("account name AB00123"));
  // The password leaves the window and the player keeps none.
  EXPECT_TRUE(fakes.Password.empty());
  EXPECT_EQ(fakes.PlayerAccountPassword, "");
  const LoginRequest back = LoginRequest::Decode(BodyReader(expected));
  EXPECT_EQ(back.Password, "pw12");
  EXPECT_EQ(back.Key, 42);
  // Decoding leaves the proof masked; a reader has to apply the key itself.
  EXPECT_EQ(back.Proof, Xor("123456", 42));
}

TEST_F(LoginTest, KeyComesFromTheSeededRandomSource) {
  platform::Randomize(2024);
  // The first draw only learns the key. Seeding again with the same value makes the sender draw it
  // too, which holds as long as Random(255) is the first draw of a login.
  const int key = platform::Random(255);
  platform::Randomize(2024);
  fakes.Account = "AB5";
  fakes.Password = "pw";
  fakes.ItemTableSize = 4096;
  EXPECT_EQ(SentBody(63, 1), Bytes({63, 1, 2, 5, 0, 0, 0, 'A', 'B', 3, 4, 'p', 'w', 4, key}) + Xor("4096", key));
}

TEST_F(LoginTest, AccountNumberAndProofEdgeCases) {
  struct Case {
    const char* account;
    std::optional<uint32_t> itemSize;
    int key;
    std::string expected;
  };
  // The rows without an item table script key 9 and still expect 0, so a drawn key is sent only
  // together with digits.
  const Case cases[] = {
      // One character: two blanks as prefix and number 0; no item table: M and K are 0.
      {"A", std::nullopt, 9, Bytes({63, 1, 1, 0, 0, 0, 0, ' ', ' ', 3, 4, 'x', 0, 0})},
      // A number part that is not all digits sends 0.
      {"AB12C4", std::nullopt, 9, Bytes({63, 1, 1, 0, 0, 0, 0, 'A', 'B', 3, 4, 'x', 0, 0})},
      // Too big for 32 bits sends 0 too.
      {"AB99999999999", std::nullopt, 9, Bytes({63, 1, 1, 0, 0, 0, 0, 'A', 'B', 3, 4, 'x', 0, 0})},
      // Key 0 leaves the digits as they are.
      {"CD7", 830500u, 0, Bytes({63, 1, 1, 7, 0, 0, 0, 'C', 'D', 3, 4, 'x', 6, 0}) + "830500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    fakes.Account = c.account;
    // Filled in again for each case, since the send before emptied it.
    fakes.Password = "x";
    fakes.ItemTableSize = c.itemSize;
    platform::ScriptRandom({c.key});
    EXPECT_EQ(SentBody(63, 1), c.expected);
  }
}

TEST_F(LoginTest, LoginByNameCarriesTheWholeAccountText) {
  fakes.Account = "player1";
  fakes.Password = "secret";
  fakes.ItemTableSize = 77;
  fakes.PlayerAccountNo = 55;
  platform::ScriptRandom({1});
  // Here the account goes out whole behind its length 7, and the password length 6 follows it
  // instead of leading the body. The end is the digit count 2, key 1 and the masked "77".
  const std::string expected =
      Bytes({63, 4, 7}) + "player1" + Bytes({6}) + "secret" + Bytes({3, 4, 2, 1}) + Xor("77", 1);
  EXPECT_EQ(SentBody(63, 4), expected);
  // The 55 from before is cleared, since a login by name has no number yet.
  EXPECT_EQ(fakes.PlayerAccountNo, 0);
  EXPECT_TRUE(fakes.Password.empty());
}

TEST_F(LoginTest, PasswordsNeverReachTheLog) {
  fakes.Account = "AB1";
  fakes.Password = "hunter2";
  fakes.TestPassword = "hunter3";
  for (int sub : {1, 4, 101}) connect.SendMsg(63, sub, 0);
  // Without this check the loop below would also pass if nothing had been sent. "hunter" is the
  // part that both passwords share.
  ASSERT_EQ(sink.Bodies.size(), 3u);
  for (const std::string& line : Log) {
    EXPECT_EQ(line.find("hunter"), std::string::npos) << line;
  }
}

TEST_F(LoginTest, RoleChoiceAndEmptyBodies) {
  EXPECT_EQ(SentBody(63, 2, 1), Bytes({63, 2, 1}));
  EXPECT_EQ(SentBody(63, 0), Bytes({63, 0}));
  EXPECT_EQ(SentBody(63, 3), Bytes({63, 3}));
  EXPECT_EQ(SentBody(63, 102), Bytes({63, 102}));
  fakes.TestPassword = "abcd";
  EXPECT_EQ(SentBody(63, 101), Bytes({63, 101, 4}) + "abcd");
  // A game-master account never chooses its second role.
  fakes.PlayerAccountNo = 4500150;
  EXPECT_EQ(SentBody(63, 2, 2), "<0>");
  EXPECT_EQ(SentBody(63, 2, 1), Bytes({63, 2, 1}));
}

// Only slot and name vary, so that each record takes 58 bytes besides its name. Hp is -1 to show
// that the sign survives the round trip, and the equipment has gaps that must stay in place.
RoleRecord SampleRole(uint8_t slot, const std::string& name) {
  RoleRecord role;
  role.Slot = slot;
  role.Name = name;
  role.Level = 12;
  role.Element = 3;
  role.MaxHp = 500;
  role.Hp = -1;
  role.Money = 123456;
  role.BodyKind = 4;
  role.LookBytes = {1, 2, 3};
  role.Merit = 9;
  role.Equipment = {21001, 0, 0, 0, 0, 7};
  return role;
}

TEST_F(LoginTest, RoleListFillsTheSlotsAndShowsTheWindow) {
  RoleList list;
  list.Roles = {SampleRole(1, "ab"), SampleRole(2, base::Big5Text("小明"))};
  const std::string body = list.Encode();
  // "ab" is 2 bytes and the two Big5 characters are 4, so the body is 2 + 60 + 62 = 124 bytes.
  EXPECT_EQ(body.size(), 2u + (2 + 58) + (4 + 58));
  ASSERT_TRUE(Receive(body));
  EXPECT_EQ(fakes.Roles, list.Roles);
  EXPECT_TRUE(fakes.Called("role list shown"));

  fakes = RoadFakes();
  // A list without records still clears the slots and shows the window.
  Receive(Bytes({63, 1}));
  EXPECT_TRUE(fakes.Called("role slots cleared"));
  EXPECT_TRUE(fakes.Roles.empty());
  EXPECT_TRUE(fakes.Called("role list shown"));
}

TEST_F(LoginTest, BadRoleListKeepsTheRolesBeforeTheFault) {
  RoleList list;
  // Slot 4 is refused, but only after the first role has been stored.
  list.Roles = {SampleRole(1, "ab"), SampleRole(4, "cd")};
  std::string badSlot = list.Encode();
  std::string cut = RoleList{{SampleRole(1, "ab"), SampleRole(2, "cd")}}.Encode();
  // One byte less leaves the second record incomplete.
  cut.pop_back();
  for (const std::string& body : {badSlot, cut}) {
    fakes = RoadFakes();
    Log.clear();
    EXPECT_FALSE(Receive(body));
    EXPECT_EQ(ErrorLines(), 1);
    // Asserted, not just expected, because the next line indexes the first role.
    ASSERT_EQ(fakes.Roles.size(), 1u);
    EXPECT_EQ(fakes.Roles[0].Name, "ab");
    EXPECT_FALSE(fakes.Called("role list shown"));
  }
}

TEST_F(LoginTest, ServerAnswers) {
  Receive(AccountNumber{2, 777}.Encode());
  EXPECT_EQ(fakes.PlayerAccountNo, 777);
  // Two of the four number bytes are there, yet the result is 0 and not a partial number, and it
  // replaces the 777.
  Receive(Bytes({63, 2, 1, 2}));  // cut short: reads 0
  EXPECT_EQ(fakes.PlayerAccountNo, 0);
  Receive(LoginText{100, "TT42"}.Encode());
  // An empty text makes no offer, so the list below has a single "offered" entry.
  Receive(LoginText{100, ""}.Encode());
  Receive(AccountNumber{101, 99}.Encode());
  Receive(Bytes({63, 102}));
  EXPECT_EQ(fakes.Calls, (std::vector<std::string>{"offered TT42", "created 99", "cancelled"}));
}

}  // namespace
}  // namespace net::testing
