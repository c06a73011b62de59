/*
 * Checks the item group, 23, from its routing table down to single records. One test compares the
 * route, sender and receiver of each sub-code with an expected class; others push bodies through
 * Receive and read the notices, answers or clock they leave behind. The record tests need no
 * connection: they decode literal bodies, often cut or lengthened by a byte, to fix which fields
 * are optional, which lists stop at the last whole record, and which values throw RangeFault.
 * Global settings changed on the way, the server clock, the vote page and the program starter, are
 * put back at the end of their tests.
 */
#include <array>
#include <cstring>
#include <functional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "platform/network/web_page.h"

namespace net::testing {
namespace {

class ItemMessagesTest : public RoadTest {};

// The class of every group-23 sub-code, by the map of the group: which owner
// takes what the server sends and who builds what the client sends.
enum class Kind { Nothing, Body, Ignored, Inline, HandOff };

// Both ends belong to the span, so a single sub-code n is written {n, n}.
struct Span {
  int First, Last;
};

// Tells whether a sub-code lies in one of the spans. They need not be sorted, and an empty list
// gives false.
bool In(std::initializer_list<Span> spans, int sub) {
  for (const Span& s : spans)
    if (sub >= s.First && sub <= s.Last) return true;
  return false;
}

// Lists the sub-codes without a client body; the rest are expected to have one. A sub-code that
// gains or loses its client body has to be changed here as well as in the routes.
Kind ExpectedToServer(int sub) {
  // No client body carries these sub-codes; 87 and 101 are the compound
  // window's own at its levels.
  const bool nothing = In({{0, 0},
                           {5, 9},
                           {21, 29},
                           {36, 37},
                           {39, 39},
                           {45, 50},
                           {57, 59},
                           {64, 64},
                           {70, 70},
                           {102, 102},
                           {104, 104},
                           {110, 110},
                           {145, 145},
                           {153, 255}},
                          sub);
  return nothing ? Kind::Nothing : Kind::Body;
}

// HandOff is the fallback, so a sub-code missing from both lists is expected to have a route owned
// by somebody other than Net. The two lists do not overlap, and the order of the checks makes no
// difference.
Kind ExpectedToClient(int sub) {
  if (In({{0, 1},
          {14, 14},
          {29, 29},
          {58, 58},
          {83, 99},
          {104, 104},
          {106, 109},
          {117, 120},
          {124, 129},
          {149, 149},
          {164, 164},
          {167, 167},
          {172, 199},
          {224, 230},
          {253, 255}},
         sub))
    return Kind::Ignored;
  // The vote page (145) has one handler, the protocol's own.
  if (In({{25, 25},
          {59, 59},
          {65, 65},
          {67, 67},
          {71, 71},
          {78, 78},
          {121, 121},
          {140, 142},
          {145, 145},
          {150, 150},
          {163, 163},
          {223, 223}},
         sub))
    return Kind::Inline;
  return Kind::HandOff;
}

TEST_F(ItemMessagesTest, EveryGroupItemSubCodeHasTheClassOfTheGroupMap) {
  // The counter is an int on purpose of range: an 8-bit one would wrap from 255 to 0 and never end
  // the loop.
  for (int sub = 0; sub <= 255; ++sub) {
    SCOPED_TRACE(sub);
    const Route* out = FindRoute(Direction::ToServer, MsgItem, sub);
    // A missing route and a route marked Silent count alike as Nothing, so the null test has to
    // come before the class is read.
    EXPECT_EQ(out && out->Class != LineClass::Silent ? Kind::Body : Kind::Nothing, ExpectedToServer(sub));
    // Every client body has its sender, but those its owner queues typed
    // (a Direct line) and the seat's (56) and the remote control's (76),
    // which the seats and the item rules build.
    const bool typed = out && out->Class == LineClass::Direct;
    // A sender must exist exactly when the client has a body, the line is not Direct and the
    // sub-code is neither 56 nor 76. The check works both ways: a sender registered for one of the
    // exceptions fails too.
    EXPECT_EQ(connect.HasSender(MsgItem, sub), ExpectedToServer(sub) == Kind::Body && !typed && sub != 56 && sub != 76);
    const Route* in = FindRoute(Direction::ToClient, MsgItem, sub);
    // No route at all means the message is ignored; an existing one is told apart by its owner.
    Kind got = Kind::Ignored;
    if (in) got = in->Owns == Owner::Net ? Kind::Inline : Kind::HandOff;
    EXPECT_EQ(got, ExpectedToClient(sub));
    // What the protocol handles itself has its handler; an owner's line waits for the owner.
    EXPECT_EQ(connect.HasReceiver(MsgItem, sub), got == Kind::Inline);
  }
}

TEST_F(ItemMessagesTest, TheZoneAnswerAndTheRoadBodiesAreBare) {
  for (uint8_t sub : {1, 31, 42, 44, 51, 52, 54, 61, 66, 77, 79, 81, 122}) {
    SCOPED_TRACE(int(sub));
    sink.Bodies.clear();
    connect.SendMsg(MsgItem, sub, 7);  // the extra integer is not read
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({23, sub})});
  }
  for (uint8_t sub : {107, 108, 123}) {
    SCOPED_TRACE(int(sub));
    sink.Bodies.clear();
    // These requests carry the extra value as one byte, so 0x132 goes out as 0x32.
    connect.SendMsg(MsgItem, sub, 0x132);
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({23, sub, 0x32})});
  }
  sink.Bodies.clear();
  // Even a body with bytes after the sub-code is answered once, with the bare 23/52.
  for (const std::string& body : {Bytes({23, 121}), Bytes({23, 121, 9, 9})}) EXPECT_TRUE(Receive(body));
  // Two messages must give two answers: one for each, whether or not bytes followed the sub-code.
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({23, 52}), Bytes({23, 52})}));
}

TEST_F(ItemMessagesTest, TheServerClockTakesTheReportedDateOrTheLocalOne) {
  // This value and the two other clock values are exact in binary, so they can be compared with
  // plain equality.
  constexpr double kReported = 46123.5;
  std::array<uint8_t, 8> raw{};
  // The date travels as the eight raw bytes of a double, which memcpy takes over unchanged.
  std::memcpy(raw.data(), &kReported, 8);
  const std::string clockBytes(raw.begin(), raw.end());
  struct Case {
    const char* name;
    std::string body;
    double clock;
  };
  clock.SetNow(45000.25);
  // Kind 3 sets the clock, taking the local date when fewer than eight bytes follow; a partial
  // date is not pieced together. Kinds 0 and 4 must not touch the clock even though a full date
  // follows them.
  const Case cases[] = {
      {"the reported date", Bytes({23, 140, 3}) + clockBytes, kReported},
      {"one byte short: the local date", Bytes({23, 140, 3}) + clockBytes.substr(0, 7), 45000.25},
      {"no date at all", Bytes({23, 140, 3}), 45000.25},
      {"kind 0 leaves it", Bytes({23, 140, 0}) + clockBytes, 1.0},
      {"kind 4 leaves it", Bytes({23, 140, 4}) + clockBytes, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 1.0 is neither the reported nor the local date, so a clock that was left alone can be told
    // from one that was set.
    ServerClock = 1.0;
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(ServerClock, c.clock);
  }
  const ItemStateReport report = ItemStateReport::Decode(BodyReader(cases[0].body));
  EXPECT_EQ(report.Encode(), cases[0].body);
  // Without the kind byte the body faults; the next one is handled.
  EXPECT_FALSE(Receive(Bytes({23, 140})));
  EXPECT_TRUE(Receive(cases[0].body));
  // The body without its kind was logged as one error, and handling went on normally afterwards.
  EXPECT_EQ(ErrorLines(), 1);
  // The clock is a global, so it is reset for the tests that run later.
  ServerClock = 0;
}

TEST_F(ItemMessagesTest, DestroyedItemsAreNamedAndCutOnAWholeCharacter) {
  const std::string sword = Big5("青銅劍");
  // Nine double-byte characters: with "消滅了" the text passes 20 bytes, and
  // byte 20 would be the lead of a character.
  const std::string longName = "x" + Big5("長長長長長長長長長");
  fakes.ItemNames = {{101, sword}, {102, longName}};
  struct Case {
    std::string body;
    std::string notice;
  };
  // The count appears in the text from 2 upward; 0 and 1 both give the plain name. The last row
  // shows the cut: the name takes 1 + 9 * 2 = 19 bytes, and a 20th would split the next character,
  // so the notice ends with the name.
  const Case cases[] = {
      {Bytes({23, 223, 101, 0, 1}), sword + Big5("消滅了")},
      {Bytes({23, 223, 101, 0, 0}), sword + Big5("消滅了")},
      {Bytes({23, 223, 101, 0, 2}), sword + "2" + Big5("個 消滅了")},
      {Bytes({23, 223, 102, 0, 1}), longName.substr(0, 19)},
  };
  for (const Case& c : cases) {
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(fakes.Calls, std::vector<std::string>{"notice " + c.notice + " 2000"});
    EXPECT_EQ(ItemsDestroyed::Decode(BodyReader(c.body)).Encode(), c.body);
  }
  // Cut before the count: a fault and no notice.
  fakes.Calls.clear();
  // The fault must come before the notice is built, or the player would be told about a loss with
  // an unknown count.
  EXPECT_FALSE(Receive(Bytes({23, 223, 101, 0})));
  EXPECT_TRUE(fakes.Calls.empty());
}

TEST_F(ItemMessagesTest, TheWebSaleWindowsUnlockOnTheAnswerAlone) {
  EXPECT_TRUE(Receive(Bytes({23, 65})));
  // 23/65 is the message that releases the windows; the states below must not produce this call.
  EXPECT_EQ(fakes.Calls, std::vector<std::string>{"web sale idle"});
  // The site's state: only 1 is told, and none frees the pending request.
  const std::pair<uint8_t, std::vector<std::string>> cases[] = {
      {1, {"notice " + Big5("無法和網站取得連繫") + " 2000"}},
      {0, {}},
      {2, {}},
      {255, {}},
  };
  for (const auto& [state, calls] : cases) {
    fakes.Calls.clear();
    // The message counts as handled for each state, including those that tell the player nothing.
    EXPECT_TRUE(Receive(Bytes({23, 67, state}))) << int(state);
    EXPECT_EQ(fakes.Calls, calls) << int(state);
  }
  // Without its byte: a fault, nothing told.
  fakes.Calls.clear();
  EXPECT_FALSE(Receive(Bytes({23, 67})));
  EXPECT_TRUE(fakes.Calls.empty());
}

TEST_F(ItemMessagesTest, SingleNotices) {
  // Each of these is a bare two-byte body whose text and number are fixed by the sub-code alone;
  // the numbers differ from row to row.
  const std::pair<uint8_t, std::string> cases[] = {
      {25, "notice " + Big5("該物品暫時無法撿取") + " 1200"},      {59, "notice " + Big5("取消交易") + " 2000"},
      {141, "notice " + Big5("此小遊戲本週暫不開放！") + " 2000"}, {142, "notice " + Big5("暫不開放") + " 2000"},
      {163, "notice " + Big5("遊樂場入場卷使用中") + " 1000"},
  };
  for (const auto& [sub, line] : cases) {
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(Bytes({23, sub})));
    EXPECT_EQ(fakes.Calls, std::vector<std::string>{line});
  }
}

// 23/145 opens our vote-page setting in the user's browser, the address as
// one argument; the setting takes http and https addresses only.
TEST_F(ItemMessagesTest, TheVotePageOpensOurSettingInTheBrowser) {
  std::vector<std::vector<std::string>> started;
  // The starter is replaced so that no real browser opens. It keeps a reference to the local list
  // above, so it must not stay installed after this test.
  platform::SetProgramStarter([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  // The present setting is kept so that it can be restored at the end.
  const std::string page = VotePage();
  // The first address is the only one taken and must stay first: the loop expects it to remain in
  // force after each refusal. The last one is refused for its space although it starts with https.
  const std::pair<const char*, bool> settings[] = {
      {"https://vote.example.org/a?b=1&c=$(x)", true},
      {"ftp://vote.example.org", false},
      {"javascript:alert(1)", false},
      {"https://a b", false},
  };
  for (const auto& [address, taken] : settings) {
    SCOPED_TRACE(address);
    EXPECT_EQ(SetVotePage(address), taken);
    EXPECT_EQ(VotePage(), "https://vote.example.org/a?b=1&c=$(x)");
  }
  EXPECT_TRUE(Receive(Bytes({23, 145})));
  EXPECT_TRUE(Receive(Bytes({23, 145, 9, 9})));  // bytes behind the sub-code are not read
  // The characters ?, & and $( ) arrive unchanged inside one argument, which shows that the
  // address is not split or expanded on its way to the starter.
  const std::vector<std::string> argv{"xdg-open", "https://vote.example.org/a?b=1&c=$(x)"};
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{argv, argv}));
  // No browser: a log line, no fault.
  platform::SetProgramStarter([](const std::vector<std::string>&) { return false; });
  EXPECT_TRUE(Receive(Bytes({23, 145})));
  EXPECT_EQ(ErrorLines(), 0);
  platform::SetProgramStarter({});
  EXPECT_TRUE(SetVotePage(page));
}

}  // namespace
}  // namespace net::testing

namespace net::testing {
namespace {

TEST(ItemRecords, OtherPlayersPartnersPutOnAndTakeOff) {
  struct Case {
    std::string body;
    PartnerPutOn put;
  };
  // 0x89, 0x13, 0, 0 is the id 5001 and 0x21, 0x4E the item 20001. A missing slot gives an empty
  // optional, and an item cut to one byte reads 0; neither faults.
  const Case puts[] = {
      {Bytes({23, 69, 0x89, 0x13, 0, 0, 0x21, 0x4E}), {69, 5001, 20001, std::nullopt}},
      {Bytes({23, 215, 0x89, 0x13, 0, 0, 0x21, 0x4E, 7}), {215, 5001, 20001, 7}},
      // the slot only where the body holds it; a main-set body's further bytes are not read
      {Bytes({23, 215, 0x89, 0x13, 0, 0, 0x21, 0x4E}), {215, 5001, 20001, std::nullopt}},
      {Bytes({23, 215, 0x89, 0x13, 0, 0, 0x21}), {215, 5001, 0, std::nullopt}},
  };
  for (const Case& c : puts) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(Dec<PartnerPutOn>(c.body), c.put);
  }
  EXPECT_EQ(puts[1].put.Encode(), puts[1].body);
  // Under 69 a trailing 9 is not taken for a slot, though the same layout under 215 would have
  // one.
  EXPECT_EQ(Dec<PartnerPutOn>(Bytes({23, 69, 0x89, 0x13, 0, 0, 0x21, 0x4E, 9})).Slot, std::nullopt);
  for (uint8_t sub : {70, 216}) {
    const std::string body = Bytes({23, sub, 0x89, 0x13, 0, 0, 3});
    EXPECT_EQ(Dec<PartnerTakeOff>(body), (PartnerTakeOff{sub, 5001, 3}));
    EXPECT_EQ(Dec<PartnerTakeOff>(body).Encode(), body);
    // Taking off is stricter than putting on: without its slot the body faults under both
    // sub-codes.
    EXPECT_THROW(Dec<PartnerTakeOff>(std::string_view(body).substr(0, 6)), RangeFault);
  }
}

TEST(ItemRecords, SpaceContractsNameThePlacesAndTheTime) {
  const std::string tent = base::Big5Text("帳蓬"), inn = base::Big5Text("旅店"), keeper = base::Big5Text("倉儲員"),
                    garage = base::Big5Text("車庫");
  const std::string opened = base::Big5Text("額外空間: ("),
                    tail = ") " + base::Big5Text("已開啟") + base::Big5Text(", 有效時間:");
  struct Case {
    SpaceContract contract;
    std::optional<std::string> line;
  };
  // For kind 5 the second value selects the places: 1 names the keeper, 7 the tent, inn and
  // keeper, 8 all four, and 0 gives the other wording. Hours are split into days and a rest: 30
  // becomes 1 day 6 hours, 24 just 1 day, 5 just 5 hours, and 0 reads as within one hour. Kinds 1
  // and 11 have no chat line.
  const Case cases[] = {
      {{5, 7, 30, 0},
       opened + tent + "," + inn + "," + keeper + tail + "1" + base::Big5Text("天") + "6" + base::Big5Text("時")},
      {{5, 0, 0, 0}, base::Big5Text("提高空間契約使用時效, 有效時間:") + base::Big5Text("1小時內")},
      {{5, 8, 5, 0}, opened + tent + "," + inn + "," + keeper + "," + garage + tail + "5" + base::Big5Text("時")},
      {{5, 1, 3, 0}, opened + keeper + tail + "3" + base::Big5Text("時")},
      {{7, 0, 24, 0}, base::Big5Text("加值空間剩餘使用時間: ") + "1" + base::Big5Text("天")},
      {{6, 0, 0, 0}, base::Big5Text("加值空間使用期限已到,空間收回")},
      {{10, 0, 0, 0}, base::Big5Text("已達空間契約有效時間的上限,無法使用")},
      {{11, 0, 0, 4}, std::nullopt},
      {{1, 0, 0, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string body = c.contract.Encode();
    SCOPED_TRACE(body);
    const SpaceContract decoded = SpaceContract::Decode(BodyReader(body));
    EXPECT_EQ(decoded.Encode(), body);
    EXPECT_EQ(decoded.ChatLine(), c.line);
  }
  // Kind 5 cut before its places faults; its hours cut short read 0.
  const std::string noPlaces = Bytes({23, 136, 5}), shortHours = Bytes({23, 136, 5, 1, 30, 0});
  EXPECT_THROW(SpaceContract::Decode(BodyReader(noPlaces)), RangeFault);
  // The places byte is there, but the hours are cut after 30, 0. The result is 0 and not 30, so a
  // partial number is dropped whole.
  EXPECT_EQ(SpaceContract::Decode(BodyReader(shortHours)).Hours, 0u);
}

TEST(ItemRecords, UtensilBodiesReadTheirOptionalFieldOnlyAtTheirLength) {
  const std::string full = UtensilUse{500, 7, 2, 900}.Encode();
  // Two head bytes, four for the actor, two for the utensil, one for the mode and four for the
  // partner make 13.
  ASSERT_EQ(full.size(), 13u);
  EXPECT_EQ(UtensilUse::Decode(BodyReader(full)).PartnerId, 900u);
  const std::string twelve = full.substr(0, 12), fourteen = full + "x";
  EXPECT_EQ(UtensilUse::Decode(BodyReader(twelve)).PartnerId, 0u);
  // One byte too many hides the partner just as one too few does, so the length has to be exactly
  // 13. The mode is read in either case.
  EXPECT_EQ(UtensilUse::Decode(BodyReader(fourteen)).PartnerId, 0u);
  EXPECT_EQ(UtensilUse::Decode(BodyReader(twelve)).Mode, 2);
  const std::string noMode = full.substr(0, 8);
  // Eight bytes end right before the mode, which is required here.
  EXPECT_THROW(UtensilUse::Decode(BodyReader(noMode)), RangeFault);

  const std::string seven = UtensilLeave{500, 3}.Encode();
  ASSERT_EQ(seven.size(), 7u);
  EXPECT_EQ(UtensilLeave::Decode(BodyReader(seven)).ModeOrZero(), 3);
  EXPECT_EQ(UtensilLeave::Decode(BodyReader(seven)).Encode(), seven);
  const std::string six = seven.substr(0, 6), eight = seven + "x";
  // The leaving record treats its mode as optional: away from exactly seven bytes it is empty,
  // ModeOrZero gives 0, and the actor is still read.
  for (const std::string* body : {&six, &eight}) {
    const UtensilLeave leave = UtensilLeave::Decode(BodyReader(*body));
    EXPECT_FALSE(leave.Mode);
    EXPECT_EQ(leave.ModeOrZero(), 0);
    EXPECT_EQ(leave.ActorId, 500u);
  }
}

}  // namespace
}  // namespace net::testing

namespace net::testing {
namespace {

TEST(ItemRecords, PutOnsCheckTheMemberAndReadTheSlotOnlyForTheExtraSet) {
  const EquipRecord sword{30001, 50, 1, 2, 300, 46000.5, 3, 4, 30002};
  struct Case {
    EquipPutOn put;
    std::size_t bytes;
  };
  // The equipment record takes 19 bytes. With the head and the member byte a main set body has 22,
  // and the extra set adds its slot for 23. Members 0 and 10 are the ends of the accepted range
  // that are tried.
  const Case cases[] = {
      {{EquipPutOn::kMainSet, 10, sword, 0}, 22},
      {{EquipPutOn::kMainSet, 0, sword, 0}, 22},
      {{EquipPutOn::kExtraSet, 3, sword, 246}, 23},
  };
  for (const Case& c : cases) {
    const std::string body = c.put.Encode();
    ASSERT_EQ(body.size(), c.bytes);
    EXPECT_EQ(Dec<EquipPutOn>(body), c.put);
  }
  // The slot byte of the extra set is the last; the main set has none.
  EXPECT_EQ(static_cast<uint8_t>(cases[2].put.Encode().back()), 246);
  // A member above 10 faults, whatever follows.
  for (uint8_t sub : {EquipPutOn::kMainSet, EquipPutOn::kExtraSet}) {
    EquipPutOn put{sub, 11, sword, 1};
    // Encode writes member 11 without complaint; the bound is enforced on reading.
    EXPECT_THROW(Dec<EquipPutOn>(put.Encode()), RangeFault);
  }
}

TEST(ItemRecords, ExtraBagChangesReadTheFieldsOfTheirOperation) {
  struct Case {
    const char* name;
    std::string body;
    ExtraBagChange change;
    std::string encoded;  // the body again, without what the operation does not read
  };
  // The operation byte decides which fields are read, and the others stay 0. An empty last column
  // means the body encodes back unchanged. Fill cells take four bytes each, so the lone 9 in the
  // third row is dropped. In the row for taking from a cell, the byte 9 has no meaning for the
  // operation but is kept in the last field, so the body can still be written back exactly.
  const Case cases[] = {
      {"lay out", Bytes({23, 245, 1, 3}), {245, 1, 3, {}, 0, 0, 0, 0, 0}, Bytes({23, 245, 1, 3})},
      {"fill",
       Bytes({23, 246, 2, 1, 0x21, 0x4E, 5, 2, 0x22, 0x4E, 50}),
       {246, 2, 0, {{1, 20001, 5}, {2, 20002, 50}}, 0, 0, 0, 0, 0},
       ""},
      {"fill, a remainder short of the next cell",
       Bytes({23, 247, 2, 1, 0x21, 0x4E, 5, 9}),
       {247, 2, 0, {{1, 20001, 5}}, 0, 0, 0, 0, 0},
       Bytes({23, 247, 2, 1, 0x21, 0x4E, 5})},
      {"set a cell", Bytes({23, 245, 3, 4, 0x21, 0x4E, 7}), {245, 3, 0, {}, 4, 0, 20001, 7, 0}, ""},
      {"take from a cell, offset 4 unread", Bytes({23, 245, 4, 4, 9, 2}), {245, 4, 0, {}, 4, 0, 0, 2, 9}, ""},
      {"grown", Bytes({23, 246, 5, 4}), {246, 5, 4, {}, 0, 0, 0, 0, 0}, ""},
      {"move", Bytes({23, 247, 6, 1, 2, 0x21, 0x4E, 3}), {247, 6, 0, {}, 1, 2, 20001, 3, 0}, ""},
      {"operation 0 reads nothing", Bytes({23, 245, 0, 1, 2, 3}), {245, 0, 0, {}, 0, 0, 0, 0, 0}, Bytes({23, 245, 0})},
      {"operation 7 reads nothing", Bytes({23, 245, 7, 1, 2, 3}), {245, 7, 0, {}, 0, 0, 0, 0, 0}, Bytes({23, 245, 7})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExtraBagChange change = Dec<ExtraBagChange>(c.body);
    EXPECT_EQ(change, c.change);
    EXPECT_EQ(change.Encode(), c.encoded.empty() ? c.body : c.encoded);
  }
  // That row has sub-code 247, and the bag kind follows from the sub-code, not from a byte in the
  // body.
  EXPECT_EQ(cases[2].change.BagKind(), 3);
  // A body one byte short of its second cell fills the first only.
  EXPECT_EQ(Dec<ExtraBagChange>(Bytes({23, 246, 2, 1, 0x21, 0x4E, 5, 2, 0x22, 0x4E})).Cells,
            (std::vector<ExtraBagChange::CellItem>{{1, 20001, 5}}));
  // Without an operation byte there is nothing to decide the fields by, so the body faults.
  EXPECT_THROW(Dec<ExtraBagChange>(Bytes({23, 246})), RangeFault);
}

TEST(ItemRecords, ListsReadWholeRecordsOnly) {
  const ItemAttributes block{50, 1, 2, -70000, 300, 400, 46000.5, 3, 4, 30002};
  const BagList bag{{{1, 30001, 5, block}, {50, 30003, 1, {}}}};
  const std::string bagBody = bag.Encode();
  // A bag record takes 27 bytes, so the 26 filler bytes added below are one short of a third
  // record.
  ASSERT_EQ(bagBody.size(), 2 + 2 * 27u);
  EXPECT_EQ(Dec<BagList>(bagBody + std::string(26, '\x07')), bag);
  const EquipRecord sword{30001, 50, 1, 2, 300, 46000.5, 3, 4, 30002};
  // The second record is empty and must still be kept, so that the records after an empty place do
  // not move up.
  const EquipList main{EquipList::kMainSet, {{sword, 0}, {{}, 0}}};
  const EquipList extra{EquipList::kExtraSet, {{sword, 7}}};
  // Main set records take 19 bytes and extra set records 20 because of their slot. The filler is
  // one byte short in each case, so it tests the right record size for each sub-code.
  ASSERT_EQ(main.Encode().size(), 2 + 2 * 19u);
  ASSERT_EQ(extra.Encode().size(), 2 + 20u);
  EXPECT_EQ(Dec<EquipList>(main.Encode() + std::string(18, '\x07')), main);
  EXPECT_EQ(Dec<EquipList>(extra.Encode() + std::string(19, '\x07')), extra);
  // Ids run while a byte follows the id's first: two bytes left read a cut id of 0, one is not read.
  EXPECT_EQ(Dec<ActorList>(Bytes({23, 137, 1, 0, 0, 0, 2, 0})), (ActorList{137, {1, 0}}));
  EXPECT_EQ(Dec<ActorList>(Bytes({23, 138, 1, 0, 0, 0, 2})), (ActorList{138, {1}}));
  EXPECT_EQ(Dec<ActorList>(Bytes({23, 233})), (ActorList{233, {}}));
}

// What a sale, a dialog's answer or the partner stall's goods carry depends
// on the kind and the body's length.
TEST(ItemRecords, SalesAnswersAndPartnerGoodsReadWhatTheyCarry) {
  // The goods' bag slot travels with goods only; the partner's count is not read.
  EXPECT_EQ(Dec<StallSale>(Bytes({23, 34, 1, 0x31, 0x75, 2, 0x60, 9, 0, 0, 12})).BagSlot, 12);
  EXPECT_EQ(Dec<StallSale>(Bytes({23, 34, 2, 0, 0, 1, 0xF4, 1, 0, 0})).BagSlot, std::nullopt);
  // This is a sale of goods that ends after the money. The slot is required for goods, so it
  // faults instead of staying empty.
  EXPECT_THROW(Dec<StallSale>(Bytes({23, 134, 1, 0x29, 0x98, 1, 0x50, 0xC3, 0, 0})), RangeFault);
  // A partner sale is complete after the item, so the count stays empty and the money 0.
  const StallSale partner = Dec<StallSale>(Bytes({23, 114, 1, 0xF9, 0x2A}));
  EXPECT_EQ(partner.ItemId, 11001);
  EXPECT_EQ(partner.Count, std::nullopt);
  EXPECT_EQ(partner.Money, 0u);
  // A sign whose name runs past the end faults.
  EXPECT_THROW(Dec<StallSigns>(Bytes({23, 31, 1, 0, 0, 0, 5, 'a', 'b'})), RangeFault);
  // The material answer reads seven bytes at most; a refusal reads none.
  EXPECT_EQ(Dec<MaterialAnswer>(Bytes({23, 166, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9})).Values, "\x01\x02\x03\x04\x05\x06\x07");
  EXPECT_EQ(Dec<MaterialAnswer>(Bytes({23, 166, 2, 1, 2})).Values, "");
  // Partners are read whole: a record one byte short is not read.
  std::string goods = Bytes({23, 113, 0x89, 0x13, 0, 0});
  // The id is complete and the record lacks one byte: the seller must still be read while the
  // offer stays empty.
  goods += std::string(PartnerStallGoods::kRecordBytes - 1, '\x01');
  const PartnerStallGoods cut = Dec<PartnerStallGoods>(goods);
  EXPECT_EQ(cut.SellerId, 5001u);
  EXPECT_TRUE(cut.Offered.empty());
  // The same string with its last byte added now holds exactly one record.
  goods += '\x01';
  const PartnerStallGoods whole = Dec<PartnerStallGoods>(goods);
  ASSERT_EQ(whole.Offered.size(), 1u);
  // These sizes come from the fixed layout of the record, not from counts in the body.
  EXPECT_EQ(whole.Offered[0].Worn.size(), 6u);
  EXPECT_EQ(whole.Offered[0].Extra.size(), 12u);
  EXPECT_EQ(whole.Offered[0].Info, std::string(120, '\x01'));
  EXPECT_EQ(whole.Encode(), goods);
}

}  // namespace
}  // namespace net::testing

namespace net::testing {
namespace {

// Members, slots and values outside what their lists hold fault, the bodies
// just inside do not.
TEST(ItemRecords, MembersSlotsAndValuesOutsideTheirListsFault) {
  struct Case {
    const char* name;
    std::function<void()> decode;
    bool faults;
  };
  // The rows try both sides of a limit where they can: partner rows end at 10, extra slots at 12,
  // shortcuts at 10 and parking slots at 4. Each decode runs inside a function, so the loop can
  // choose whether a throw is expected.
  const Case cases[] = {
      {"partner row 10",
       [] {
         Dec<EquipSlotReport>(Bytes({23, 21, 10, 6}));
       },
       false},
      {"partner row 11",
       [] {
         Dec<EquipSlotReport>(Bytes({23, 21, 11, 6}));
       },
       true},
      {"main slot 7",
       [] {
         Dec<EquipSlotReport>(Bytes({23, 19, 7}));
       },
       true},
      {"main slot 7 worn",
       [] {
         Dec<EquipSlotReport>(Bytes({23, 27, 7, 250}));
       },
       true},
      {"extra slot 12",
       [] {
         Dec<EquipSlotReport>(Bytes({23, 213, 12}));
       },
       false},
      {"extra slot 13",
       [] {
         Dec<EquipSlotReport>(Bytes({23, 210, 13}));
       },
       true},
      {"enhancement's member last, 11",
       [] {
         // The member stands last in this body, behind the 1 and the 200, and has the same limit
         // of 10 as when it comes first.
         Dec<EquipSlotReport>(Bytes({23, 250, 1, 200, 11}));
       },
       true},
      {"from the bag, partner 11",
       [] {
         Dec<EquipFromBag>(Bytes({23, 219, 11, 12, 9, 0}));
       },
       true},
      {"broken, member 11",
       [] {
         Dec<EquipBroken>(Bytes({23, 35, 11, 1, 0}));
       },
       true},
      {"ground value 65535",
       [] {
         // The last four bytes are one number, low byte first: 0xFF, 0xFF, 0, 0 is 65535. The row
         // after this has 0, 0, 1, 0, which is 65536.
         Dec<GroundItemAdded>(Bytes({23, 3, 1, 0, 1, 0, 1, 0, 0xFF, 0xFF, 0, 0}));
       },
       false},
      {"ground value 65536",
       [] {
         Dec<GroundItemAdded>(Bytes({23, 3, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0}));
       },
       true},
      {"used report shorter than a record",
       [] {
         // The used report needs at least one whole record; the gain list below has the same three
         // bytes and simply comes back without faulting.
         Dec<ItemCountList>(Bytes({23, 52, 0, 1, 0}));
       },
       true},
      {"gain list shorter than a record",
       [] {
         Dec<ItemCountList>(Bytes({23, 100, 0, 1, 0}));
       },
       false},
      {"partner state, row 11",
       [] {
         Dec<PartnerRowByte>(Bytes({23, 66, 11, 1}));
       },
       true},
      {"ten shortcuts",
       [] {
         // Only the count is checked against the limit: ten is accepted although no shortcut
         // follows it.
         Dec<ShortcutList>(Bytes({23, 241, 10}));
       },
       false},
      {"eleven shortcuts",
       [] {
         Dec<ShortcutList>(Bytes({23, 241, 11}));
       },
       true},
      {"training, partner row 11",
       [] {
         Dec<TrainingReport>(Bytes({23, 162, 3, 1, 11, 0}));
       },
       true},
      {"training stops, row 11",
       [] {
         Dec<TrainingReport>(Bytes({23, 162, 5, 11}));
       },
       true},
      {"training entry 51",
       [] {
         Dec<TrainingReport>(Bytes({23, 162, 7, 1, 51}));
       },
       true},
      {"parking slot 4",
       [] {
         Dec<ParkingSlot>(Bytes({23, 154, 1, 0, 0, 0, 4}));
       },
       false},
      {"parking slot 5",
       [] {
         Dec<ParkingSlot>(Bytes({23, 154, 1, 0, 0, 0, 5}));
       },
       true},
      {"skills offered without a count",
       [] {
         Dec<OfferedSkills>(Bytes({23, 251}));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.faults) {
      // The exact exception type is required, so a failure of another kind does not pass for a
      // range fault.
      EXPECT_THROW(c.decode(), RangeFault);
    } else {
      EXPECT_NO_THROW(c.decode());
    }
  }
}

// The study windows have five slots: an offer keeps at most five skills and
// only the whole skills its body holds.
TEST(ItemRecords, OfferedSkillsKeepFiveWholeSkills) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<uint16_t> skills;
  };
  // The count is an upper bound and never a promise: a count of 4 with two skills present gives
  // two. Seven whole skills are cut to the first five, and a single byte is no skill, so the half
  // skill row gives an empty list without faulting.
  const Case cases[] = {
      {"two", Bytes({23, 251, 2, 1, 0, 2, 0}), {1, 2}},
      {"seven", Bytes({23, 252, 7, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0}), {1, 2, 3, 4, 5}},
      {"a count beyond the body", Bytes({23, 251, 4, 1, 0, 2, 0}), {1, 2}},
      {"an odd trailing byte", Bytes({23, 251, 2, 1, 0, 2, 0, 9}), {1, 2}},
      {"half a skill", Bytes({23, 251, 1, 9}), {}},
      {"none", Bytes({23, 252, 0}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OfferedSkills offered = Dec<OfferedSkills>(c.body);
    EXPECT_EQ(offered.Skills, c.skills);
    // Both 251 and 252 decode into this record, so the sub-code must be kept to tell them apart.
    EXPECT_EQ(offered.Sub, static_cast<uint8_t>(c.body[1]));
  }
}

}  // namespace
}  // namespace net::testing
