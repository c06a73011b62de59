/*
 * Checks the bodies of group 9: role creation under sub-codes 1 and 3, and the name check. One
 * request is changed step by step, so a send carries whatever earlier steps left in it. The sink
 * is not cleared in between, and Bodies.back() picks the newest body.
 */
#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/road/role_messages.h"

namespace net::testing {
namespace {

class RoleTest : public RoadTest {
 protected:
  RoleTest() { fakes.PlayerId = 7000; }
  // Of 0x1205 only the low byte 5 is sent. The points keep their first value in front and reverse
  // the rest: 10, 20, 30, 40, 50 goes out as 10, 50, 40, 30, 20, and Decode restores the order.
  const std::string head = Bytes({9, 1, 3, 0, 4, 5, 4, 3, 2, 1, 9, 0, 0, 0, 2, 10, 50, 40, 30, 20, 6});
};

TEST_F(RoleTest, CreateRoleBodies) {
  CreateRoleRequest request;
  request.Values = {3, 4, 0x1205, 0x01020304, 9, 2, {10, 20, 30, 40, 50}, 6};
  request.Password = "pass";
  request.SecondPassword = "dark1";
  SendCreateRole(request);
  EXPECT_EQ(sink.Bodies.back(), head + Bytes({4}) + "pass" + Bytes({5}) + "dark1");

  // Without passwords the body ends after the personality byte.
  request.Password.reset();
  request.SecondPassword.reset();
  SendCreateRole(request);
  EXPECT_EQ(sink.Bodies.back(), head);
  EXPECT_EQ(sink.Bodies.back().size(), 21u);

  std::string testHead = head;
  // Byte 1 is the sub-code, the only difference in the head between the two kinds of creation.
  testHead[1] = 3;
  request.Sub = 3;
  request.Password = "tp";
  SendCreateRole(request);
  EXPECT_EQ(sink.Bodies.back(), testHead + Bytes({2}) + "tp");

  const std::string full = head + Bytes({4}) + "pass" + Bytes({5}) + "dark1";
  const CreateRoleRequest back = CreateRoleRequest::Decode(BodyReader(full));
  EXPECT_EQ(back.Values.Points, (std::array<uint8_t, 5>{10, 20, 30, 40, 50}));
  EXPECT_EQ(back.SecondPassword, "dark1");

  SendRoleNameCheck("abc");
  EXPECT_EQ(sink.Bodies.back(), Bytes({9, 2}) + "abc");
  // Sub-codes that create nothing send nothing.
  const std::size_t sent = sink.Bodies.size();
  for (uint8_t sub : {0, 2, 4}) {
    request.Sub = sub;
    SendCreateRole(request);
  }
  connect.SendMsg(MsgCreateRole, 0, 0);
  connect.SendMsg(MsgCreateRole, 4, 0);
  EXPECT_EQ(sink.Bodies.size(), sent);
}

}  // namespace
}  // namespace net::testing
