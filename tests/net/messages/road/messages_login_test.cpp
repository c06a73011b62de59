/*
 * Checks the login bodies byte for byte, under a test clock that makes the key predictable.
 * LoginBody builds a request from account and password and sends it through SentBody, which
 * returns the body that reached the sink. The key is taken from the tick when the login is sent,
 * so the clock has to be set first. The item size goes out as decimal digits XORed with that key,
 * and the expected bodies rebuild them with Xor.
 */
#include <functional>
#include <optional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/road/login_messages.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"

namespace net::testing {
namespace {

class LoginTest : public RoadTest {
 protected:
  // The key is the tick count modulo 255.
  void KeyIs(uint32_t key) { clock_.SetTick(255 * 1000 + key); }
  platform::TestClock clock_;
  // Built from clock_, which therefore has to be declared first.
  platform::ScopedClock scoped_{clock_};

  std::string Xor(const std::string& digits, int key) {
    std::string out = digits;
    for (char& c : out) c = static_cast<char>(c ^ key);
    return out;
  }
  // The only body queued by one call.
  std::string SentBody(const std::function<void()>& send) {
    sink.Bodies.clear();
    send();
    // Any count but one comes back as text such as <0> or <2>, so the comparison fails and shows
    // how many bodies were queued.
    return sink.Bodies.size() == 1 ? sink.Bodies[0] : std::string("<" + std::to_string(sink.Bodies.size()) + ">");
  }
  std::string LoginBody(uint8_t sub, const std::string& account, const std::string& password,
                        std::optional<uint32_t> itemSize) {
    return SentBody([&] { SendLogin(LoginRequestOf(sub, account, password), itemSize); });
  }
};

TEST_F(LoginTest, LoginByAccountNumberIsByteExact) {
  KeyIs(42);
  // After 63/1 come the password length 4, the account number in four bytes, the prefix AB, the
  // bytes 3 and 4, the password, the digit count 6 and the key 42. The XORed digits close the
  // body.
  const std::string expected =
      Bytes({63, 1, 4, 123, 0, 0, 0, 'A', 'B', 0x03, 0x04, 'p', 'w', '1', '2', 6, 42}) + Xor("123456", 42);
  EXPECT_EQ(LoginBody(1, "AB00123", "pw12", 123456), expected);
  EXPECT_EQ(LoginRequestOf(1, "AB00123", "pw12").AccountNo, 123);
  const LoginRequest back = LoginRequest::Decode(BodyReader(expected));
  EXPECT_EQ(back.Password, "pw12");
  EXPECT_EQ(back.Key, 42);
  EXPECT_EQ(back.Proof, Xor("123456", 42));
}

// Logging in must not shift the game's own random draws.
TEST_F(LoginTest, TheKeyComesFromTheClockAndLeavesTheRandomSourceAlone) {
  // The first seeding only learns what the next draw would be. The second puts the source back,
  // and the login runs between it and the draw, so a draw taken by the login would change the
  // result.
  platform::Randomize(2024);
  const int next = platform::Random(1000);
  platform::Randomize(2024);
  // 254 + 255 * 7 is 2039, which modulo 255 gives 254, the largest key possible.
  clock_.SetTick(254 + 255 * 7);
  EXPECT_EQ(LoginBody(1, "AB5", "pw", 4096),
            Bytes({63, 1, 2, 5, 0, 0, 0, 'A', 'B', 3, 4, 'p', 'w', 4, 254}) + Xor("4096", 254));
  EXPECT_EQ(platform::Random(1000), next);
}

TEST_F(LoginTest, AccountNumberAndProofEdgeCases) {
  struct Case {
    const char* account;
    std::optional<uint32_t> itemSize;
    int key;
    std::string expected;
  };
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
    KeyIs(static_cast<uint32_t>(c.key));
    EXPECT_EQ(LoginBody(1, c.account, "x", c.itemSize), c.expected);
  }
}

TEST_F(LoginTest, LoginByNameCarriesTheWholeAccountText) {
  KeyIs(1);
  // Sub-code 4 puts a length before the account as well as the password, and sends no account
  // number; the digit count 2 and the key 1 come just before the digits.
  const std::string expected =
      Bytes({63, 4, 7}) + "player1" + Bytes({6}) + "secret" + Bytes({3, 4, 2, 1}) + Xor("77", 1);
  EXPECT_EQ(LoginBody(4, "player1", "secret", 77), expected);
  EXPECT_EQ(LoginRequestOf(4, "player1", "secret").AccountNo, 0);
}

TEST_F(LoginTest, PasswordsNeverReachTheLog) {
  LoginBody(1, "AB1", "hunter2", 1);
  LoginBody(4, "AB1", "hunter2", 1);
  SentBody([] { SendTestAccountPassword("hunter3"); });
  // The search is for the part that both passwords share, so one pass covers all three sends.
  for (const std::string& line : Log) {
    EXPECT_EQ(line.find("hunter"), std::string::npos) << line;
  }
}

TEST_F(LoginTest, RoleChoiceAndEmptyBodies) {
  EXPECT_EQ(SentBody([] { SendChooseRole(1); }), Bytes({63, 2, 1}));
  // These sub-codes have no fields, so the extra 0 must not appear as a third byte.
  for (uint8_t sub : {0, 3, 102}) EXPECT_EQ(SentBody([this, sub] { connect.SendMsg(63, sub, 0); }), Bytes({63, sub}));
  EXPECT_EQ(SentBody([] { SendTestAccountPassword("abcd"); }), Bytes({63, 101, 4}) + "abcd");
}

}  // namespace
}  // namespace net::testing
