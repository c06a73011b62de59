#include <functional>
#include <optional>

#include "messages_fakes.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/account/prize_claim_messages.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/road/role_messages.h"

namespace net::testing {
namespace {

TEST(RoadMessagesTest, EveryRoutedPairOfTheProtocolsOwnHasItsHandler) {
  TFConnect connect;
  RegisterRoadMessages(connect);
  RegisterPlayMessages(connect);
  for (const Route& route : AllRoutes()) {
    if (route.Owns != Owner::Net) continue;
    SCOPED_TRACE(std::to_string(route.Group) + "/" + std::to_string(route.Sub));
    if (route.Class == LineClass::Silent) {
      EXPECT_FALSE(connect.HasSender(route.Group, route.Sub));
    } else if (route.Dir == Direction::ToClient) {
      EXPECT_TRUE(connect.HasReceiver(route.Group, route.Sub));
    } else if (route.Class == LineClass::Ordinary) {  // a Direct line's bodies come typed from their owners
      EXPECT_TRUE(connect.HasSender(route.Group, route.Sub));
    }
  }
}

class PasswordBodiesTest : public RoadTest {};

// Every body a password goes into is recognised, and no other body of the road.
TEST_F(PasswordBodiesTest, BodiesWithPasswordsAreRecognised) {
  for (const Route& route : AllRoutes()) {
    if (route.Owns != Owner::Net || route.Dir != Direction::ToServer) continue;
    fakes.Password = fakes.CreationPw = "secret";  // a login empties its box
    sink.Bodies.clear();
    try {
      connect.SendMsg(route.Group, static_cast<uint8_t>(route.Sub < 0 ? 0 : route.Sub), 1);
    } catch (const RangeFault&) {
      // a fight command without a current fighter sends nothing
    }
    for (const std::string& body : sink.Bodies) {
      SCOPED_TRACE(std::to_string(route.Group) + "/" + std::to_string(route.Sub));
      EXPECT_EQ(CarriesPassword(body, Direction::ToServer), body.find("secret") != std::string::npos);
    }
  }
  // The bodies their owners queue: every one a password goes into.
  LoginRequest login;
  login.Password = "secret";
  CreateRoleRequest creation;
  creation.Password = "secret";
  PrizeClaim claim;
  claim.Password = "secret";
  const std::function<void()> owned[] = {
      [&] { SendLogin(login, 1234); },
      [&] {
        login.Sub = 4;
        SendLogin(login, std::nullopt);
      },
      [] { SendTestAccountPassword("secret"); },
      [&] { SendCreateRole(creation); },
      [&] {
        creation.Sub = 3;
        SendCreateRole(creation);
      },
      [&] { SendPrizeClaim(claim); },
  };
  for (const auto& send : owned) {
    sink.Bodies.clear();
    send();
    ASSERT_EQ(sink.Bodies.size(), 1u);
    EXPECT_NE(sink.Bodies[0].find("secret"), std::string::npos);
    EXPECT_TRUE(CarriesPassword(sink.Bodies[0], Direction::ToServer));
  }
  sink.Bodies.clear();
  SendChooseRole(1);
  EXPECT_FALSE(CarriesPassword(sink.Bodies.at(0), Direction::ToServer));
  EXPECT_FALSE(CarriesPassword("", Direction::ToServer));
  EXPECT_FALSE(CarriesPassword(Bytes({63}), Direction::ToServer));
}

// The password change and the role deletion carry passwords too.
TEST_F(PasswordBodiesTest, AccountBodiesAreRecognised) {
  const std::function<void()> sends[] = {
      [] {
        SendPasswordChange({"secret", "", "", ""});
      },
      [] {
        SendRoleDeletion({1, "secret", ""});
      },
  };
  for (const auto& send : sends) {
    sink.Bodies.clear();
    send();
    ASSERT_EQ(sink.Bodies.size(), 1u);
    EXPECT_NE(sink.Bodies[0].find("secret"), std::string::npos);
    EXPECT_TRUE(CarriesPassword(sink.Bodies[0], Direction::ToServer));
  }
}

// The server's bodies of the same pairs carry no password: the role list
// (63/1), the name answer (9/3) and the password-change answer (35/1).
TEST_F(PasswordBodiesTest, TheServersBodiesOfTheSamePairsAreNotWithheld) {
  struct Case {
    uint8_t Group, Sub;
  };
  for (const Case& c : {Case{MsgLogin, 1}, Case{MsgLogin, 4}, Case{MsgCreateRole, 3}, Case{MsgAccount, 1}}) {
    const std::string body = Bytes({c.Group, c.Sub, 1, 2, 3});
    SCOPED_TRACE(std::to_string(c.Group) + "/" + std::to_string(c.Sub));
    EXPECT_TRUE(CarriesPassword(body, Direction::ToServer));
    EXPECT_FALSE(CarriesPassword(body, Direction::ToClient));
  }
}

}  // namespace
}  // namespace net::testing
