/*
 * Checks the organisation messages of group 39. Client requests run through a fixture helper that
 * returns the one body a sender produced, and several are decoded and encoded again. Server
 * messages are put together by hand or with the writer, then decoded to check the places that
 * carry no record, the limits on members and names, and what survives a cut body. The rest covers
 * the notice texts chosen by sub code and value, and stock emblem pictures read from files in
 * temporary folders.
 */
#include <functional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/community/organisation_messages.h"
#include "testkit/test_roots.h"

namespace net::testing {
namespace {

class OrganisationTest : public RoadTest {
 protected:
  // Runs one sender and returns its body. The result is "none" both when nothing was sent and when
  // more than one body was, so a request sent twice fails the comparison too.
  std::string Sent(const std::function<void()>& send) {
    sink.Bodies.clear();
    send();
    return sink.Bodies.size() == 1 ? sink.Bodies[0] : std::string("none");
  }
  // The bare form: just a sub code, with no extra value, through the connection's general sender.
  std::string Sent(uint8_t sub) {
    return Sent([&] { connect.SendMsg(MsgOrganization, sub, 0); });
  }
};

TEST_F(OrganisationTest, ClientBodiesCarryTheWindowsValues) {
  const uint32_t target = 0x01020304;
  const std::string id = Bytes({4, 3, 2, 1});
  const std::string emblem(kEmblemBytes, '\x21');
  // Covers the ways a box can be filled. The empty one and "x" are left out, but "0" counts as a
  // number, and " 2" is read as 2 despite its blank. 70000 is 0x11170 and is cut to 0x1170, sent
  // as 70 11.
  const std::array<std::string, 7> boxes = {"5", "", "x", "300", "0", "70000", " 2"};
  struct Case {
    std::function<void()> send;
    std::string body;
  };
  // The decode checks at the end pick rows 3, 12, 13, 15 and 19 by index, so a row inserted in
  // between would shift them. The mail carries a one-byte count before its ids. The donation of
  // 500 is 0x1F4, sent as F4 1 0 0. The rights grant sends the count 5 and then pairs of right
  // number and flag, so a right that is refused is still named, with 0.
  const Case cases[] = {
      {[] { SendOrganText(1, "ab"); }, Bytes({39, 1}) + "ab"},
      {[] { SendOrganId(2, target); }, Bytes({39, 2}) + id},
      {[] { SendOrganAnswer(3, target, 3); }, Bytes({39, 3}) + id + Bytes({3})},
      {[] {
         SendOrganMail({{9}, "hi"});
       },
       Bytes({39, 4, 1, 9, 0, 0, 0}) + "hi"},
      {[] { SendOrganText(5, "hi"); }, Bytes({39, 5}) + "hi"},
      {[this] { connect.SendMsg(MsgOrganization, 6, 0); }, Bytes({39, 6})},
      {[] { SendOrganId(7, target); }, Bytes({39, 7}) + id},
      {[this] { connect.SendMsg(MsgOrganization, 8, 0); }, Bytes({39, 8})},
      {[] { SendOrganText(9, "r"); }, Bytes({39, 9}) + "r"},
      {[] { SendOrganId(12, target); }, Bytes({39, 12}) + id},
      {[] { SendOrganAnswer(13, target, 3); }, Bytes({39, 13}) + id + Bytes({3})},
      {[] { SendOrganAnswer(14, target, 3); }, Bytes({39, 14}) + id + Bytes({3})},
      {[] {
         SendDonation({500, {1, 7}});
       },
       Bytes({39, 15, 0xF4, 1, 0, 0, 1, 7})},
      {[] {
         SendRightsGrant({target, {true, false, true, false, false}});
       },
       Bytes({39, 16}) + id + Bytes({5, 1, 1, 2, 0, 3, 1, 4, 0, 5, 0})},
      {[] { SendOrganByte(17, 0); }, Bytes({39, 17, 0})},  // the switch on: 0
      {[&] { SendEmblem(emblem); }, Bytes({39, 18}) + emblem},
      {[this] { connect.SendMsg(MsgOrganization, 33, 0); }, Bytes({39, 33})},
      {[this] { connect.SendMsg(MsgOrganization, 50, 0); }, Bytes({39, 50})},
      {[this] { connect.SendMsg(MsgOrganization, 54, 0); }, Bytes({39, 54})},
      // Boxes 1, 4, 5, 6 (cut to 16 bits) and 7 hold numbers.
      {[&] { SendWeaponBankBoxes(boxes); }, Bytes({39, 52, 1, 5, 0, 4, 0x2C, 1, 5, 0, 0, 6, 0x70, 0x11, 7, 2, 0})},
      {[] {
         SendWeaponBankSlots({{2, 25}});
       },
       Bytes({39, 53, 2, 25})},
  };
  // Byte 1 is the sub code. It goes through uint8_t and int so that a failure prints it as a
  // number and not as a character.
  for (const Case& c : cases) EXPECT_EQ(Sent(c.send), c.body) << int(static_cast<uint8_t>(c.body[1]));
  EXPECT_EQ(Sent([] { SendOrganByte(17, 1); }), Bytes({39, 17, 1}));
  // Emptied first so that the single entry expected below can only come from the refused emblem.
  Log.clear();
  // An emblem that is not 288 bytes is not sent.
  EXPECT_EQ(Sent([&] { SendEmblem(emblem.substr(1)); }), "none");
  EXPECT_EQ(Log.size(), 1u);
  // Each body decodes back to the same bytes.
  EXPECT_EQ(Dec<OrganMailSend>(cases[3].body).Encode(), cases[3].body);
  EXPECT_EQ(Dec<Donation>(cases[12].body).Encode(), cases[12].body);
  EXPECT_EQ(Dec<RightsGrant>(cases[13].body).Encode(), cases[13].body);
  EXPECT_EQ(Dec<EmblemBody>(cases[15].body).Encode(), cases[15].body);
  EXPECT_EQ(Dec<WeaponBankAmounts>(cases[19].body).Encode(), cases[19].body);
}

// The emblem store paces the requests a second apart (its own test); a
// request carries ten ids at most, and none sends nothing.
TEST_F(OrganisationTest, EmblemRequestsCarryTenIdsAtMost) {
  std::vector<uint32_t> missing;
  for (uint32_t id = 1; id <= 15; ++id) missing.push_back(id);
  // Fifteen ids go in and the first ten come out. The other five are not queued for later; they
  // need a request of their own, as in the next check.
  const std::string first = Sent([&] { SendEmblemRequest(19, missing); });
  EXPECT_EQ(Dec<EmblemRequest>(first).Ids, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Two head bytes and ten ids of four bytes. No count is sent, so the reader takes the number of
  // ids from the body's length.
  EXPECT_EQ(first.size(), 2u + 40u);
  EXPECT_EQ(Dec<EmblemRequest>(Sent([] {
              SendEmblemRequest(31, {11, 12, 13, 14, 15});
            })).Ids,
            (std::vector<uint32_t>{11, 12, 13, 14, 15}));
  EXPECT_EQ(Sent([] { SendEmblemRequest(19, {}); }), "none");  // nothing left to ask for
  // Without an id list the general sender does not let sub 19 out.
  EXPECT_EQ(Sent(19), "none");
}

// One deputy and seven entries: 1 and 2 are records, 3 to 5 carry nothing.
std::string Member(uint32_t id, std::string name) {
  // Starts without a group or sub, so the result is a bare record that can be appended to a larger
  // body.
  BodyWriter body;
  OrganMember{id, std::move(name), {1, 2, 3, 4, 5, 6}, 7, 8, "t", 9, {1, 0, 1, 0, 2}}.Write(body);
  return body.Take();
}

// Builds the organisation info body 39/2 around ready-made member records. The count is passed
// separately because it includes deputy places for which the body has no bytes, so it may be
// larger than the number of records given.
std::string OrgInfoBody(uint8_t deputies, std::vector<std::string> members, uint8_t count) {
  std::string body = Bytes({39, 2, 2}) + "og" + Bytes({deputies, count});
  for (const std::string& member : members) body += member;
  BodyWriter tail;
  tail.LenText("rule").Double(46001.0).Double(45000.0).U8(1);
  return body + tail.Take();
}

TEST_F(OrganisationTest, OrgInfoSkipsTheEmptyDeputyPlacesAndCapsItsMembers) {
  // The count is 7 but four records follow. With one deputy, the entries 0 and 1 have records, 2
  // to 4 are unfilled deputy places without bytes, and reading goes on with id 16 at entry 5.
  // Taking a record for an empty place would put ids 16 and 17 in the wrong entries.
  const std::string body = OrgInfoBody(1, {Member(10, "a"), Member(11, "b"), Member(16, "f"), Member(17, "g")}, 7);
  const OrgInfo info = Dec<OrgInfo>(body);
  // The entries are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(info.Entries.size(), 7u);
  EXPECT_EQ(info.Entries[0]->Id, 10u);
  EXPECT_EQ(info.Entries[1]->Id, 11u);
  for (int i : {2, 3, 4}) EXPECT_FALSE(info.Entries[i]) << i;
  EXPECT_EQ(info.Entries[5]->Id, 16u);
  EXPECT_EQ(info.Entries[6]->Name, "g");
  EXPECT_EQ(info.Entries[6]->Rights, (std::array<uint8_t, 5>{1, 0, 1, 0, 2}));
  // The officers are the first five entries, and an empty place is reported as id 0.
  EXPECT_EQ(info.OfficerIds(), (std::array<uint32_t, 5>{10, 11, 0, 0, 0}));
  EXPECT_EQ(info.Rules, "rule");
  EXPECT_EQ(info.DissolveDate, 46001.0);
  EXPECT_EQ(info.AllySwitchOff, 1);
  EXPECT_FALSE(info.Truncated);
  // Encoding again gives the same bytes, so empty places stay in the count and write nothing.
  EXPECT_EQ(info.Encode(), body);

  // 101 entries (four deputies): the first hundred are kept and the body is truncated.
  std::vector<std::string> many;
  // With four deputies no place is empty, so each of the 101 announced entries needs a record, and
  // the cap of 100 is reached by real members.
  for (uint32_t id = 1; id <= 101; ++id) many.push_back(Member(id, "m"));
  const OrgInfo capped = Dec<OrgInfo>(OrgInfoBody(4, many, 101));
  EXPECT_TRUE(capped.Truncated);
  ASSERT_EQ(capped.Entries.size(), 100u);
  EXPECT_EQ(capped.Entries[99]->Id, 100u);

  // Names and texts keep 14 bytes, never half a character.
  const std::string longName = std::string(13, 'n') + base::Big5Text("中");
  // 13 letters and a two-byte character make 15 bytes, one too many, so the character is dropped
  // whole. Zero deputies with a count of 1 also shows that the first entry always has its record.
  EXPECT_EQ(Dec<OrgInfo>(OrgInfoBody(0, {Member(1, longName)}, 1)).Entries[0]->Name, std::string(13, 'n'));
}

TEST_F(OrganisationTest, ResultNotices) {
  using N = std::optional<OrganNotice>;
  struct Case {
    uint8_t sub, value;
    N notice;
  };
  // The text depends on sub and value together: 255 reads differently under 15 and under 1. The
  // display time differs between subs as well, from 1200 up to 6000. An empty optional means no
  // notice, and the blank at the start of the 15/12 text is part of what is expected.
  const Case cases[] = {
      {15, 255, OrganNotice{"無法使用該功能", 1200}},
      {15, 0, std::nullopt},
      {15, 50, std::nullopt},
      {15, 12, OrganNotice{" 答應擔任副組織長", 1200}},
      {15, 27, OrganNotice{"職位人數已滿", 1200}},
      {15, 101, OrganNotice{"物資不足,停止製造", 1200}},
      {29, 7, OrganNotice{"攻城戰期間無法使用組織任用功能", 2000}},
      {29, 10, std::nullopt},
      {28, 2, OrganNotice{"同盟開關 已關閉", 4000}},
      {28, 0, OrganNotice{"同盟開關 已開啟", 4000}},
      {1, 255, OrganNotice{"不明原因而失敗", 6000}},
      {1, 0, std::nullopt},
      {10, 3, OrganNotice{"不是組織長", 1200}},
      {22, 1, OrganNotice{"捐獻失敗", 1200}},
      {22, 2, std::nullopt},
      {62, 1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OrganByteNotice(OrganByte{MsgOrganization, c.sub, c.value}), c.notice)
        << int(c.sub) << "/" << int(c.value);

  // Notice takes the player's own id. The body names id 5, so player 5 is told that they left
  // themselves, and player 6 that someone else did.
  EXPECT_EQ(Dec<OrganLeaveResult>(Bytes({39, 7, 0, 5, 0, 0, 0})).Notice(5)->Utf8, "你已離開組織");
  EXPECT_EQ(Dec<OrganLeaveResult>(Bytes({39, 7, 0, 5, 0, 0, 0})).Notice(6)->Utf8, "對方離開組織");
  // A refusal carries no id, so the three-byte body must decode without a fault and also encode
  // back to three bytes.
  EXPECT_EQ(Dec<OrganLeaveResult>(Bytes({39, 7, 2})).Notice(5)->Utf8, "組織長不可離開");
  EXPECT_EQ(Dec<OrganLeaveResult>(Bytes({39, 7, 2})).Encode(), Bytes({39, 7, 2}));
  EXPECT_EQ(InviteAnswerText(Dec<OrganAnswer>(Bytes({39, 4, 1, 0, 0, 0, 3})).Value), "無回應");
  // An unknown answer gives an empty text and does not fault.
  EXPECT_EQ(InviteAnswerText(5), "");
  EXPECT_EQ(Dec<OrganPost>(Bytes({39, 25, 2, 1, 0, 0, 0})).AcceptedText(), " 答應擔任組織長");
}

TEST_F(OrganisationTest, DatesNotHeldWholeAreNoDates) {
  BodyWriter mail(MsgOrganization, 5);
  mail.U32(7).Double(46000.5).Text("yo");
  const std::string whole = mail.Take();
  const OrganMail read = Dec<OrganMail>(whole);
  EXPECT_EQ(read.Sent, 46000.5);
  EXPECT_EQ(read.Text, "yo");
  EXPECT_EQ(read.Encode(), whole);
  // The date follows the head and the 32-bit id, so it fills the bytes 6 to 13, and any size below
  // 14 cuts it.
  for (std::size_t size = 6; size < 14; ++size) EXPECT_FALSE(Dec<OrganMail>(whole.substr(0, size)).Sent) << size;

  const std::string date = OrganDate{46001.0}.Encode();
  EXPECT_EQ(Dec<OrganDate>(date).Date, 46001.0);
  // Starts at the bare head, so a body with no date bytes at all is covered too.
  for (std::size_t size = 2; size < date.size(); ++size) EXPECT_FALSE(Dec<OrganDate>(date.substr(0, size)).Date);
  // A whole date of 0.0 is a value and must stay distinct from a date that is missing.
  EXPECT_EQ(Dec<OrganDate>(OrganDate{0.0}.Encode()).Date, 0.0);
}

TEST_F(OrganisationTest, RecordListsStopAtTheirLastWholeRecord) {
  // An entry is a 32-bit id and one byte. Two of them fit, and the last two bytes, the start of a
  // third, are dropped.
  const std::string list = Bytes({39, 61, 1, 0, 0, 0, 4, 2, 0, 0, 0, 5, 3, 0});
  EXPECT_EQ(Dec<IdByteList>(list).Entries, (std::vector<IdByteList::Entry>{{1, 4}, {2, 5}}));
  BodyWriter data(MsgOrganization, 32);
  // The second emblem brings 100 picture bytes where kEmblemBytes are needed, so its entry is
  // dropped although its id and number arrived whole.
  data.U32(77).U8(1).Bytes(std::string(kEmblemBytes, '\x0F')).U32(78).U8(2).Bytes(std::string(100, '\x0F'));
  const EmblemData emblems = Dec<EmblemData>(data.Body());
  ASSERT_EQ(emblems.Entries.size(), 1u);
  EXPECT_EQ(emblems.Entries[0].OrganId, 77u);
  // The last byte of the picture shows that it was copied to its end.
  EXPECT_EQ(emblems.Entries[0].Picture[287], 0x0F);
  // An emblem update of fewer than 288 bytes faults.
  EXPECT_THROW(Dec<EmblemBody>(Bytes({39, 30, 1}) + std::string(287, 'e')), RangeFault);
  // Human organisations: a record cut inside its ids is marked cut at its
  // name length, the whole ones before it kept; a lone last byte is no record.
  const std::string orgs = HumanOrgs{{{1, 2, "x"}, {3, 4, ""}}}.Encode();
  EXPECT_EQ(Dec<HumanOrgs>(orgs).Entries.size(), 2u);
  // The last organisation has an empty name, so the byte removed here is that name's length.
  const HumanOrgs cut = Dec<HumanOrgs>(orgs.substr(0, orgs.size() - 1));
  EXPECT_TRUE(cut.Cut);
  EXPECT_EQ(cut.Entries, (std::vector<HumanOrgs::Entry>{{1, 2, "x"}}));
  const HumanOrgs trailing = Dec<HumanOrgs>(orgs + "z");
  EXPECT_FALSE(trailing.Cut);
  EXPECT_EQ(trailing.Entries.size(), 2u);
}

TEST_F(OrganisationTest, StockEmblemsComeFromTheNumberOnly) {
  // The number is padded to two digits, so 7 becomes sample07. The parentheses keep the comma in
  // the braces from splitting the macro's arguments.
  EXPECT_EQ((EmblemForced{1, 7}.StockFile()), "user\\sample07.ens");
  EXPECT_EQ((EmblemForced{1, 12}.StockFile()), "user\\sample12.ens");
  EXPECT_EQ((EmblemForced{1, 0}.StockFile()), "user\\sample00.ens");
  testkit::TempRoots roots;
  roots.Write("user\\sample03.ens", std::vector<uint8_t>(kEmblemBytes, 0x12));
  // Too short on purpose: a file of the wrong size must give no emblem, not one that is partly
  // filled.
  roots.Write("user\\sample04.ens", std::vector<uint8_t>(100, 0x12));
  const std::optional<Emblem> stock = EmblemForced{1, 3}.ReadStock(roots.Files());
  // The picture is dereferenced next, so an empty result has to stop the test.
  ASSERT_TRUE(stock);
  EXPECT_EQ((*stock)[0], 0x12);
  EXPECT_FALSE((EmblemForced{1, 4}.ReadStock(roots.Files())));  // not one emblem
  EXPECT_FALSE((EmblemForced{1, 5}.ReadStock(roots.Files())));  // no file
}

}  // namespace
}  // namespace net::testing
