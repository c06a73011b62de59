/*
 * Checks the crafting requests and answers of the item group. Each request is sent through its own
 * function and the queued body compared with literal bytes, then most are decoded and encoded
 * again from the same table. Server bodies are fed to Receive to see which notices they raise, or
 * decoded directly where only the record matters. A sub-code belongs to a direction: 23/150 is a
 * color request from the client but a failure notice from the server.
 */
#include <functional>

#include "messages_fakes.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/items/crafting_messages.h"

namespace net::testing {
namespace {

class CraftingMessagesTest : public RoadTest {};

TEST_F(CraftingMessagesTest, ClientBodiesAreExact) {
  // The beer request is handed over as ready bytes, and the sender only puts the group and
  // sub-code in front.
  const std::string beer = Bytes({4, 0x21, 0x4E, 2, 11});
  struct Case {
    std::function<void()> send;
    std::string body;
  };
  // The kind or sub-code decides which fields travel. The color request drops its last value 9
  // under 38 and appends it under 150. A magnet step sends 7 and the 32-bit number for kind 1,
  // nothing more for kinds 2 and 3, and just 18 for kind 4.
  const Case cases[] = {
      {[] {
         SendPlierRequest({12, 2, 1});
       },
       Bytes({23, 86, 12, 2, 1})},
      {[] {
         SendColorRequest({38, {1, 2, 3, 4}, 9});
       },
       Bytes({23, 38, 1, 2, 3, 4})},
      {[] {
         SendColorRequest({150, {1, 2, 3, 4}, 9});
       },
       Bytes({23, 150, 1, 2, 3, 4, 9})},
      {[] {
         SendForageRequest({5, 3, 20001, 2, 1});
       },
       Bytes({23, 88, 5, 3, 0x21, 0x4E, 2, 1})},
      {[] {
         SendMapTeleport({3, 9, 1});
       },
       Bytes({23, 89, 3, 9, 1})},
      {[] {
         SendMagnetStep({1, 7, 0x01020304, 18});
       },
       Bytes({23, 90, 1, 7, 4, 3, 2, 1})},
      {[] {
         SendMagnetStep({2, 7, 0x01020304, 18});
       },
       Bytes({23, 90, 2})},
      {[] {
         SendMagnetStep({3, 7, 0x01020304, 18});
       },
       Bytes({23, 90, 3})},
      {[] {
         SendMagnetStep({4, 7, 0x01020304, 18});
       },
       Bytes({23, 90, 4, 18})},
      {[this] { connect.SendMsg(MsgItem, 91, 5); }, Bytes({23, 91})},
      {[] { SendFixSlot(50); }, Bytes({23, 95, 50})},
      {[] {
         SendMaterialQuery({20002, 8});
       },
       Bytes({23, 103, 0x22, 0x4E, 8})},
      {[] {
         SendSewRequest(1, {1, 2, 3});
       },
       Bytes({23, 105, 1, 1, 2, 3})},
      {[&] { SendBeerRequest(beer); }, Bytes({23, 130, 4, 0x21, 0x4E, 2, 11})},
      {[] {
         SendPotentialRequest({4, 0});
       },
       Bytes({23, 131, 4, 0})},
      {[] {
         SendEnhanceRequest({6, 2, 5});
       },
       Bytes({23, 135, 6, 2, 5})},
      {[] { SendMakeItem(30001); }, Bytes({23, 152, 0x31, 0x75})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(static_cast<uint8_t>(c.body[1])));
    sink.Bodies.clear();
    c.send();
    ASSERT_EQ(sink.Bodies, std::vector<std::string>{c.body});
  }
  // The indices below follow the order of the table, so a row inserted above shifts them. Row 9,
  // the bare 23/91, is left out because it has no fields to read back.
  EXPECT_EQ(Dec<PlierRequest>(cases[0].body).Encode(), cases[0].body);
  EXPECT_EQ(Dec<ColorRequest>(cases[1].body).Encode(), cases[1].body);
  EXPECT_EQ(Dec<ColorRequest>(cases[2].body).Encode(), cases[2].body);
  EXPECT_EQ(Dec<ForageRequest>(cases[3].body).Encode(), cases[3].body);
  EXPECT_EQ(Dec<MapTeleport>(cases[4].body).Encode(), cases[4].body);
  for (int i = 5; i <= 8; ++i) EXPECT_EQ(Dec<MagnetStep>(cases[i].body).Encode(), cases[i].body);
  EXPECT_EQ(Dec<MaterialQuery>(cases[11].body).Encode(), cases[11].body);
  for (int i : {10, 12, 13, 14, 15, 16}) EXPECT_EQ(Dec<SubBytes>(cases[i].body).Encode(), cases[i].body);
  // An empty brewing request is not sent.
  sink.Bodies.clear();
  SendBeerRequest("");
  EXPECT_TRUE(sink.Bodies.empty());
}

// The making window's text starts with its head bytes, the table's utensil
// record and the recipe row.
TEST(CraftingRecords, MakeTextHeadCarriesTheHeadBytes) {
  // Both words are written low byte first: 0x0102 becomes 2, 1. The inner parentheses keep the
  // commas of the braces from splitting the macro's arguments.
  EXPECT_EQ((MakeTextHead{0x0102, 7}.Encode()), Bytes({64, 1, 2, 1, 7, 0}));
}

TEST_F(CraftingMessagesTest, NoticesOfTheAdjustmentAndTheDismantling) {
  struct Case {
    std::string body;
    bool handled;
    std::vector<std::string> calls;
  };
  // Under 23/78 just the value 1 raises a notice; 0 and 2 are handled in silence, and a body
  // without the value is not handled.
  const Case cases[] = {
      {Bytes({23, 78, 1}), true, {"notice " + Big5("調整能力成功") + " 1500"}},
      {Bytes({23, 78, 0}), true, {}},
      {Bytes({23, 78, 2}), true, {}},
      {Bytes({23, 78}), false, {}},
      {Bytes({23, 150}), true, {"notice " + Big5("拆卸失敗") + " 1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    fakes.Calls.clear();
    EXPECT_EQ(Receive(c.body), c.handled);
    EXPECT_EQ(fakes.Calls, c.calls);
  }
}

TEST(CraftingRecords, MagnetAnswersReadTheFieldsOfTheirKind) {
  struct Case {
    std::string body;
    MagnetAnswer answer;
    std::string encoded;
  };
  // An empty third column means the record encodes back to the body it came from. Kind 4 reads no
  // fields, so its trailing 1, 2, 3 are lost and the shorter body is given. The bytes 0x89, 0x13,
  // 0, 0 are 5001, low byte first.
  const Case cases[] = {
      {Bytes({23, 80, 1, 0x89, 0x13, 0, 0}), {1, 5001, 0, 0}, ""},
      {Bytes({23, 80, 2, 0x89, 0x13, 0, 0, 7}), {2, 5001, 7, 0}, ""},
      {Bytes({23, 80, 3, 12}), {3, 0, 0, 12}, ""},
      {Bytes({23, 80, 4, 1, 2, 3}), {4, 0, 0, 0}, Bytes({23, 80, 4})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const MagnetAnswer answer = Dec<MagnetAnswer>(c.body);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(answer.Encode(), c.encoded.empty() ? c.body : c.encoded);
  }
  // Kind 2 needs one byte more than kind 1: the same length is complete under kind 1 and faults
  // here.
  EXPECT_THROW(Dec<MagnetAnswer>(Bytes({23, 80, 2, 0x89, 0x13, 0, 0})), RangeFault);
  EXPECT_THROW(Dec<MagnetAnswer>(Bytes({23, 80})), RangeFault);
}

}  // namespace
}  // namespace net::testing
