/*
 * Checks the organisation messages in both directions against fixed bytes. On the way out, a stub
 * registered as the guild and community services holds the window values, the connection builds a
 * body from them, and the sink captures it. On the way in, hand-built bodies are decoded into
 * message structs, whose fields, notices and handling of cut input are compared. Bodies start with
 * the group byte 39 and a sub byte, and their numbers are little-endian. The stub's values last
 * for a whole test, so changing one affects the later sends that read it.
 */
#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/organisation_messages.h"
#include "seams/guild.h"
#include "testkit/test_roots.h"

namespace net::testing {
namespace {

// The values the organisation windows and manager set before they send.
class OrganWindows : public seams::Guild, public seams::Community {
 public:
  uint32_t Target = 0x01020304;
  uint8_t Choice = 3;
  uint8_t Switch = 0;
  std::string Name = "ab";
  std::string Rules = "r";
  int32_t Money = 500;
  std::vector<uint8_t> Slots = {1, 7};
  std::array<bool, 5> Rights = {true, false, true, false, false};
  std::string Drawing = std::string(kEmblemBytes, '\x21');
  std::vector<uint32_t> Missing;
  // Mixes usable and unusable texts: the empty box and "x" are left out of the body, "0" is still
  // sent, " 2" is read despite its leading space, and 70000 does not fit in 16 bits.
  std::array<std::string, 7> Boxes = {"5", "", "x", "300", "0", "70000", " 2"};
  bool BoxesReset = false;
  uint32_t MailTo = 9;
  std::string MailText = "hi";

  uint32_t TargetId() override { return Target; }
  uint8_t ChoiceByte() override { return Choice; }
  uint8_t AllianceSwitch() override { return Switch; }
  std::string CreationName() override { return Name; }
  std::string RulesText() override { return Rules; }
  int32_t DonationMoney() override { return Money; }
  std::vector<uint8_t> DonationSlots() override { return Slots; }
  std::array<bool, 5> GrantedRights() override { return Rights; }
  std::string EmblemDrawing() override { return Drawing; }
  // Hands out ids from the front and removes them, so a caller that takes ids and then sends
  // nothing loses them. With 15 queued and a max of 10 it returns 1 to 10 and leaves five; a max
  // above the queue size returns what is there.
  std::vector<uint32_t> TakeMissingEmblems(std::size_t max) override {
    const std::size_t n = std::min(max, Missing.size());
    std::vector<uint32_t> taken(Missing.begin(), Missing.begin() + static_cast<std::ptrdiff_t>(n));
    Missing.erase(Missing.begin(), Missing.begin() + static_cast<std::ptrdiff_t>(n));
    return taken;
  }
  std::array<std::string, 7> WeaponBankBoxes() override { return Boxes; }
  void ResetWeaponBankBoxes() override { BoxesReset = true; }
  std::vector<uint8_t> WeaponBankSlots() override { return {2, 25}; }
  uint32_t OrganMailRecipient() override { return MailTo; }
  std::string OrganMailText() override { return MailText; }
};

class OrganisationTest : public RoadTest {
 protected:
  // Clears the sink first, so the result belongs to this send alone. "none" stands for no body and
  // also for more than one.
  std::string Sent(uint8_t sub) {
    sink.Bodies.clear();
    connect.SendMsg(MsgOrganization, sub, 0);
    return sink.Bodies.size() == 1 ? sink.Bodies[0] : std::string("none");
  }

  OrganWindows windows;
  // Both registrations are declared after windows, so they are destroyed before the object they
  // were given.
  base::ScopedService<seams::Guild> guild_{windows};
  base::ScopedService<seams::Community> community_{windows};
};

// Target 0x01020304 goes out as 4, 3, 2, 1 and the money 500 as F4 01 00 00. Rights are a count of
// 5 followed by pairs of place and flag. In the weapon bank, 70000 is 0x11170, which cut to 16
// bits is 0x1170 and goes out as 70 11.
TEST_F(OrganisationTest, ClientBodiesCarryTheWindowsValues) {
  const std::string id = Bytes({4, 3, 2, 1});
  const std::string emblem(kEmblemBytes, '\x21');
  struct Case {
    uint8_t sub;
    std::string body;
  };
  // The decode checks at the end pick rows by position (3, 12, 13, 15 and 19), so a new row
  // belongs at the end, or those positions must be adjusted.
  const Case cases[] = {
      {1, Bytes({39, 1}) + "ab"},
      {2, Bytes({39, 2}) + id},
      {3, Bytes({39, 3}) + id + Bytes({3})},
      {4, Bytes({39, 4, 1, 9, 0, 0, 0}) + "hi"},
      {5, Bytes({39, 5}) + "hi"},
      {6, Bytes({39, 6})},
      {7, Bytes({39, 7}) + id},
      {8, Bytes({39, 8})},
      {9, Bytes({39, 9}) + "r"},
      {12, Bytes({39, 12}) + id},
      {13, Bytes({39, 13}) + id + Bytes({3})},
      {14, Bytes({39, 14}) + id + Bytes({3})},
      {15, Bytes({39, 15, 0xF4, 1, 0, 0, 1, 7})},
      {16, Bytes({39, 16}) + id + Bytes({5, 1, 1, 2, 0, 3, 1, 4, 0, 5, 0})},
      {17, Bytes({39, 17, 0})},  // the switch on: 0
      {18, Bytes({39, 18}) + emblem},
      {33, Bytes({39, 33})},
      {50, Bytes({39, 50})},
      {54, Bytes({39, 54})},
      // Boxes 1, 4, 5, 6 (cut to 16 bits) and 7 hold numbers.
      {52, Bytes({39, 52, 1, 5, 0, 4, 0x2C, 1, 5, 0, 0, 6, 0x70, 0x11, 7, 2, 0})},
      {53, Bytes({39, 53, 2, 25})},
  };
  for (const Case& c : cases) EXPECT_EQ(Sent(c.sub), c.body) << int(c.sub);
  EXPECT_TRUE(windows.BoxesReset);
  // Switch 4 goes out as 1 where 0 went out as 0, so the body carries a flag and not the value
  // itself.
  windows.Switch = 4;
  EXPECT_EQ(Sent(17), Bytes({39, 17, 1}));
  // An emblem that is not 288 bytes is not sent.
  windows.Drawing.pop_back();
  EXPECT_EQ(Sent(18), "none");
  // The log holds just the refused emblem's line, so the sends before it logged nothing.
  EXPECT_EQ(Log.size(), 1u);
  // Each body decodes back to the same bytes.
  EXPECT_EQ(Dec<OrganMailSend>(cases[3].body).Encode(), cases[3].body);
  EXPECT_EQ(Dec<Donation>(cases[12].body).Encode(), cases[12].body);
  EXPECT_EQ(Dec<RightsGrant>(cases[13].body).Encode(), cases[13].body);
  EXPECT_EQ(Dec<EmblemBody>(cases[15].body).Encode(), cases[15].body);
  EXPECT_EQ(Dec<WeaponBankAmounts>(cases[19].body).Encode(), cases[19].body);
}

TEST_F(OrganisationTest, EmblemRequestsCarryTenIdsAtMostOnceASecond) {
  // Fifteen ids need two requests: ten fill the first body, two leading bytes plus ten ids of four
  // bytes, and five are left for the second.
  for (uint32_t id = 1; id <= 15; ++id) windows.Missing.push_back(id);
  const std::string first = Sent(19);
  EXPECT_EQ(Dec<EmblemRequest>(first).Ids, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(first.size(), 2u + 40u);
  clock.Advance(999);
  EXPECT_EQ(Sent(19), "none");
  EXPECT_EQ(windows.Missing.size(), 5u);  // nothing taken while it waits
  // Completes 1000 ms since the first request. The refused attempt at 999 must not restart the
  // wait, or this one would be held back too.
  clock.Advance(1);
  EXPECT_EQ(Dec<EmblemRequest>(Sent(19)).Ids, (std::vector<uint32_t>{11, 12, 13, 14, 15}));
  clock.Advance(5000);
  EXPECT_EQ(Sent(19), "none");  // nothing left to ask for
}

// One deputy and seven entries: 1 and 2 are records, 3 to 5 carry nothing.
std::string Member(uint32_t id, std::string name) {
  // Writes a bare record without group and sub bytes, so that OrgInfoBody can join several into
  // one body.
  BodyWriter body;
  OrganMember{id, std::move(name), {1, 2, 3, 4, 5, 6}, 7, 8, "t", 9, {1, 0, 1, 0, 2}}.Write(body);
  return body.Take();
}

// The count is written as given and not derived from members, because empty deputy places are
// counted but have no bytes. The 2 before "og" is the length of that name.
std::string OrgInfoBody(uint8_t deputies, std::vector<std::string> members, uint8_t count) {
  std::string body = Bytes({39, 2, 2}) + "og" + Bytes({deputies, count});
  for (const std::string& member : members) body += member;
  BodyWriter tail;
  tail.LenText("rule").Double(46001.0).Double(45000.0).U8(1);
  return body + tail.Take();
}

TEST_F(OrganisationTest, OrgInfoSkipsTheEmptyDeputyPlacesAndCapsItsMembers) {
  // Five officer places come first, one plus up to four deputies. With one deputy, places 0 and 1
  // hold records and 2 to 4 stay empty, so the remaining two records land at 5 and 6. That is why
  // four records go with a count of 7.
  const std::string body = OrgInfoBody(1, {Member(10, "a"), Member(11, "b"), Member(16, "f"), Member(17, "g")}, 7);
  const OrgInfo info = Dec<OrgInfo>(body);
  ASSERT_EQ(info.Entries.size(), 7u);
  EXPECT_EQ(info.Entries[0]->Id, 10u);
  EXPECT_EQ(info.Entries[1]->Id, 11u);
  for (int i : {2, 3, 4}) EXPECT_FALSE(info.Entries[i]) << i;
  EXPECT_EQ(info.Entries[5]->Id, 16u);
  EXPECT_EQ(info.Entries[6]->Name, "g");
  EXPECT_EQ(info.Entries[6]->Rights, (std::array<uint8_t, 5>{1, 0, 1, 0, 2}));
  EXPECT_EQ(info.OfficerIds(), (std::array<uint32_t, 5>{10, 11, 0, 0, 0}));
  EXPECT_EQ(info.Rules, "rule");
  EXPECT_EQ(info.DissolveDate, 46001.0);
  EXPECT_EQ(info.AllySwitchOff, 1);
  EXPECT_FALSE(info.Truncated);
  // Holds only if empty places add no bytes when encoding.
  EXPECT_EQ(info.Encode(), body);

  // 101 entries (four deputies): the first hundred are kept and the body is truncated.
  std::vector<std::string> many;
  for (uint32_t id = 1; id <= 101; ++id) many.push_back(Member(id, "m"));
  // Four deputies fill all five officer places, so the count of 101 matches 101 records with no
  // gaps.
  const OrgInfo capped = Dec<OrgInfo>(OrgInfoBody(4, many, 101));
  EXPECT_TRUE(capped.Truncated);
  ASSERT_EQ(capped.Entries.size(), 100u);
  EXPECT_EQ(capped.Entries[99]->Id, 100u);

  // Names and texts keep 14 bytes, never half a character.
  const std::string longName = std::string(13, 'n') + base::Big5Text("中");
  // Thirteen letters and a two-byte character make 15 bytes. A plain cut at 14 would keep the
  // character's first half, so the whole character goes and 13 bytes remain.
  EXPECT_EQ(Dec<OrgInfo>(OrgInfoBody(0, {Member(1, longName)}, 1)).Entries[0]->Name, std::string(13, 'n'));
}

TEST_F(OrganisationTest, ResultNotices) {
  using N = std::optional<OrganNotice>;
  struct Case {
    uint8_t sub, value;
    N notice;
  };
  // The text depends on sub and value together: 255 reads differently under 15 and under 1. An
  // empty optional means that nothing is shown.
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

  // Result 0 carries the id of the player who left, and the argument is compared with it: 5
  // against 5 speaks to the player, 6 of someone else. Result 2 comes without an id and must
  // encode back without one.
  EXPECT_EQ(Dec<OrganLeaveResult>(Bytes({39, 7, 0, 5, 0, 0, 0})).Notice(5)->Utf8, "你已離開組織");
  EXPECT_EQ(Dec<OrganLeaveResult>(Bytes({39, 7, 0, 5, 0, 0, 0})).Notice(6)->Utf8, "對方離開組織");
  EXPECT_EQ(Dec<OrganLeaveResult>(Bytes({39, 7, 2})).Notice(5)->Utf8, "組織長不可離開");
  EXPECT_EQ(Dec<OrganLeaveResult>(Bytes({39, 7, 2})).Encode(), Bytes({39, 7, 2}));
  EXPECT_EQ(InviteAnswerText(Dec<OrganAnswer>(Bytes({39, 4, 1, 0, 0, 0, 3})).Value), "無回應");
  // An answer value with no text gives an empty string instead of a fault.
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
  // The two leading bytes and the four-byte id put the date at bytes 6 to 13, so it is whole only
  // from a length of 14 on.
  for (std::size_t size = 6; size < 14; ++size) EXPECT_FALSE(Dec<OrganMail>(whole.substr(0, size)).Sent) << size;

  const std::string date = OrganDate{46001.0}.Encode();
  EXPECT_EQ(Dec<OrganDate>(date).Date, 46001.0);
  for (std::size_t size = 2; size < date.size(); ++size) EXPECT_FALSE(Dec<OrganDate>(date.substr(0, size)).Date);
  // A whole date of 0.0 is still a date, distinct from the empty optional of a cut one.
  EXPECT_EQ(Dec<OrganDate>(OrganDate{0.0}.Encode()).Date, 0.0);
}

TEST_F(OrganisationTest, RecordListsStopAtTheirLastWholeRecord) {
  // A record is a four-byte id and one byte. The closing 3, 0 begins a third record and is dropped
  // without a fault.
  const std::string list = Bytes({39, 61, 1, 0, 0, 0, 4, 2, 0, 0, 0, 5, 3, 0});
  EXPECT_EQ(Dec<IdByteList>(list).Entries, (std::vector<IdByteList::Entry>{{1, 4}, {2, 5}}));
  BodyWriter data(MsgOrganization, 32);
  // The second record has 100 of its 288 picture bytes, so only the first is kept.
  data.U32(77).U8(1).Bytes(std::string(kEmblemBytes, '\x0F')).U32(78).U8(2).Bytes(std::string(100, '\x0F'));
  const EmblemData emblems = Dec<EmblemData>(data.Body());
  ASSERT_EQ(emblems.Entries.size(), 1u);
  EXPECT_EQ(emblems.Entries[0].OrganId, 77u);
  EXPECT_EQ(emblems.Entries[0].Picture[287], 0x0F);
  // An emblem update of fewer than 288 bytes faults.
  EXPECT_THROW(Dec<EmblemBody>(Bytes({39, 30, 1}) + std::string(287, 'e')), RangeFault);
  // Human organisations: a record cut inside its ids faults at its name length.
  const std::string orgs = HumanOrgs{{{1, 2, "x"}, {3, 4, ""}}}.Encode();
  EXPECT_EQ(Dec<HumanOrgs>(orgs).Entries.size(), 2u);
  // The last record has an empty name, so the byte cut off here is its length. Unlike the two
  // lists above, this one faults instead of dropping the partial record.
  EXPECT_THROW(Dec<HumanOrgs>(orgs.substr(0, orgs.size() - 1)), RangeFault);
}

TEST_F(OrganisationTest, StockEmblemsComeFromTheNumberOnly) {
  // The number is padded to two digits, so 7 becomes 07 while 12 stays as it is.
  EXPECT_EQ((EmblemForced{1, 7}.StockFile()), "user\\sample07.ens");
  EXPECT_EQ((EmblemForced{1, 12}.StockFile()), "user\\sample12.ens");
  EXPECT_EQ((EmblemForced{1, 0}.StockFile()), "user\\sample00.ens");
  testkit::TempRoots roots;
  roots.Write("user\\sample03.ens", std::vector<uint8_t>(kEmblemBytes, 0x12));
  roots.Write("user\\sample04.ens", std::vector<uint8_t>(100, 0x12));
  // Only a file of exactly kEmblemBytes gives an emblem; a wrong size and a missing file both give
  // an empty optional.
  const std::optional<Emblem> stock = EmblemForced{1, 3}.ReadStock(roots.Files());
  ASSERT_TRUE(stock);
  EXPECT_EQ((*stock)[0], 0x12);
  EXPECT_FALSE((EmblemForced{1, 4}.ReadStock(roots.Files())));  // not one emblem
  EXPECT_FALSE((EmblemForced{1, 5}.ReadStock(roots.Files())));  // no file
}

}  // namespace
}  // namespace net::testing
