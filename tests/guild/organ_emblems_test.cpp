// The emblem store on the server's 39/9, 30, 31, 32 and 34 bodies written
// byte by byte: the cache file of the login's server, the paced requests for
// what it lacks, and the emblem index every player carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "guild/organ_manage.h"
#include "guild/organ_work.h"
#include "net/message_groups.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/little_endian.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/test_roots.h"

namespace guild {
namespace {

media::TEnsign Filled(uint8_t byte) {
  media::TEnsign e;
  e.fill(byte);
  return e;
}

class Body {
 public:
  Body(uint8_t group, uint8_t sub) : bytes_{group, sub} {}
  Body& U8(uint8_t v) { return bytes_.push_back(v), *this; }
  Body& U32(uint32_t v) { return testkit::PutLe32(bytes_, v), *this; }
  Body& Emblem(uint8_t fill) { return bytes_.insert(bytes_.end(), media::kEnsignBytes, fill), *this; }
  Body& Text(const std::string& t) { return bytes_.insert(bytes_.end(), t.begin(), t.end()), *this; }
  std::string Take() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::vector<uint8_t> bytes_;
};

// Cache records of 296 bytes: id, emblem, version, three bytes of nothing.
std::vector<uint8_t> CacheRecords(const std::vector<std::tuple<uint32_t, uint8_t, uint8_t>>& records) {
  std::vector<uint8_t> file;
  for (const auto& [id, fill, version] : records) {
    testkit::PutLe32(file, id);
    file.insert(file.end(), media::kEnsignBytes, fill);
    file.push_back(version);
    file.insert(file.end(), {0xAA, 0xBB, 0xCC});
  }
  return file;
}

struct OrganEmblemsSink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct OrganEmblemsNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

struct Login : seams::RoadShell {
  net::LoginGate Gate{123, 1, ""};
  net::LoginGate KeptLoginGate() override { return Gate; }
};

class OrganEmblemsTest : public ::testing::Test {
 protected:
  OrganEmblemsTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    net::RegisterOrganisationMessages(connect);
    RegisterGuildMessages(connect, manager);
    actors::SetHumManage(&people);
    people.LocalPlayer().Id = 7000;
    other = &people.EnsurePlayer(3);
    people.SetPlayerId(3, 5001);
    people.UpdateCount();
  }
  ~OrganEmblemsTest() override {
    actors::SetHumManage(nullptr);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  std::vector<uint32_t> Queue() const { return {store().EmblemQueue.begin(), store().EmblemQueue.end()}; }
  const TOrgEmblems& store() const { return manager.Emblems; }
  // The ids of the 39/19 bodies sent so far, one list per body.
  std::vector<std::vector<uint32_t>> Requests() const {
    std::vector<std::vector<uint32_t>> out;
    for (const std::string& b : sink.Bodies) {
      if (b.size() < 2 || uint8_t(b[0]) != 39 || b[1] != 19) continue;
      std::vector<uint32_t> ids;
      for (std::size_t pos = 2; pos + 4 <= b.size(); pos += 4)
        ids.push_back(uint8_t(b[pos]) | uint8_t(b[pos + 1]) << 8 | uint8_t(b[pos + 2]) << 16 |
                      uint32_t(uint8_t(b[pos + 3])) << 24);
      out.push_back(ids);
    }
    return out;
  }

  testkit::LogCapture log;
  platform::TestClock clock{50000};
  platform::ScopedClock clockScope{clock};
  testkit::TempRoots roots;
  OrganEmblemsSink sink;
  net::TFConnect connect;
  TNB_OrganManage manager{&roots.Files()};
  actors::THumManage people;
  actors::THuman* other = nullptr;
  OrganEmblemsNotices notices;
  Login login;
  base::ScopedService<seams::Guild> guildScope{manager};
  testkit::NoticeBoxes noticeScope{notices};
  base::ScopedService<seams::RoadShell> loginScope{login};
};

// The version list rebuilds the store: a cached emblem of the same version
// is taken from the file (server 123 with the flag byte 1 is server 120), a
// changed version or a missing one is asked for; a cut last record ends the
// reading, the records before it kept. A cut record of the list itself is
// not read.
TEST_F(OrganEmblemsTest, TheVersionListTakesCachedEmblemsAndQueuesTheRest) {
  std::vector<uint8_t> file = CacheRecords({{10, 0xCC, 1}, {20, 0x11, 1}, {99, 0x22, 1}});
  file.insert(file.end(), 100, 0x33);
  roots.Write("user\\Server120\\AllOrgEnsign.dat", file);
  other->OrganId = 10;
  people.LocalPlayer().OrganId = 30;
  ASSERT_TRUE(Receive(Body(39, 31).U32(10).U8(1).U32(20).U8(2).U32(30).U8(1).U8(14).U8(0).Take()));
  ASSERT_EQ(store().Emblems.size(), 3u);
  EXPECT_EQ(store().Emblems[0].Emblem, Filled(0xCC));
  EXPECT_EQ(store().Emblems[1].Emblem, Filled(0xFF)) << "another version stays transparent";
  EXPECT_EQ(store().Emblems[2].Emblem, Filled(0xFF));
  EXPECT_EQ(Queue(), (std::vector<uint32_t>{20, 30}));
  EXPECT_EQ(other->EmblemIndex, 0);
  EXPECT_EQ(people.LocalPlayer().EmblemIndex, 2);
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& l) { return l.find("cut record") != std::string::npos; }),
            1);
  // A second list starts afresh.
  ASSERT_TRUE(Receive(Body(39, 31).U32(20).U8(1).Take()));
  ASSERT_EQ(store().Emblems.size(), 1u);
  EXPECT_EQ(store().Emblems[0].Emblem, Filled(0x11));
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(other->EmblemIndex, -1);
}

// Twenty-five missing ids go out as 10, 10 and 5, the first a second after
// the queue filled, then at most one body a second.
TEST_F(OrganEmblemsTest, MissingEmblemsAreAskedForTenASecond) {
  Body list(39, 31);
  for (uint32_t id = 1; id <= 25; ++id) list.U32(id).U8(1);
  ASSERT_TRUE(Receive(list.Take()));
  EXPECT_TRUE(Requests().empty());
  std::vector<uint32_t> sentAt;
  for (int frame = 0; frame < 120; ++frame) {
    clock.Advance(30);
    const std::size_t before = Requests().size();
    manager.FrameTick();
    if (Requests().size() != before) sentAt.push_back(clock.TickCount());
  }
  const std::vector<std::vector<uint32_t>> sent = Requests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(sent[1].front(), 11u);
  EXPECT_EQ(sent[2], (std::vector<uint32_t>{21, 22, 23, 24, 25}));
  EXPECT_GE(sentAt[0] - 50000, 1000u);
  EXPECT_GE(sentAt[1] - sentAt[0], 1000u);
  EXPECT_GE(sentAt[2] - sentAt[1], 1000u);
  EXPECT_TRUE(Queue().empty());
}

// 39/32 replaces a record's version and emblem or appends one, gives the
// players their indexes and rewrites the cache of the login's server.
TEST_F(OrganEmblemsTest, EmblemDataFillsTheStoreAndItsCacheFile) {
  struct Case {
    const char* Name;
    net::LoginGate Gate;
    const char* File;
  };
  const Case cases[] = {
      {"flag byte 1: the number rounded down to tens", {123, 1, ""}, "user\\Server120\\AllOrgEnsign.dat"},
      {"shared server 23", {23, 1, ""}, "user\\Server20\\AllOrgEnsign.dat"},
      {"another flag: the kind number", {123, 0, ""}, "user\\Server123\\AllOrgEnsign.dat"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    login.Gate = c.Gate;
    ASSERT_TRUE(Receive(Body(39, 31).U32(10).U8(1).Take()));
    other->OrganId = 40;
    ASSERT_TRUE(Receive(Body(39, 32).U32(10).U8(2).Emblem(0xCC).U32(40).U8(5).Emblem(0x12).Take()));
    ASSERT_EQ(store().Emblems.size(), 2u);
    EXPECT_EQ(store().Emblems[0].Version, 2);
    EXPECT_EQ(store().Emblems[0].Emblem, Filled(0xCC));
    EXPECT_EQ(store().Emblems[1].OrgId, 40);
    EXPECT_EQ(other->EmblemIndex, 1);
    const std::optional<std::vector<uint8_t>> cache = roots.Files().ReadAll(c.File);
    ASSERT_TRUE(cache.has_value());
    std::vector<uint8_t> expected = CacheRecords({{10, 0xCC, 2}, {40, 0x12, 5}});
    ASSERT_EQ(cache->size(), expected.size());
    // Byte for byte: the three bytes after the version are written as zeros.
    for (std::size_t at : {293u, 294u, 295u, 589u, 590u, 591u}) expected[at] = 0;
    EXPECT_EQ(*cache, expected);
  }
}

TEST_F(OrganEmblemsTest, TheOwnOrganisationsNewEmblemReachesItsMembersWithoutTheCache) {
  ASSERT_TRUE(Receive(Body(39, 31).U32(10).U8(1).U32(30).U8(1).Take()));
  people.LocalPlayer().OrganId = 30;
  other->OrganId = 30;
  actors::THuman& stranger = people.EnsurePlayer(4);
  people.SetPlayerId(4, 5002);
  people.UpdateCount();
  stranger.OrganId = 10;
  stranger.EmblemIndex = 0;
  notices.Shown.clear();
  ASSERT_TRUE(Receive(Body(39, 30).U8(7).Emblem(0xCC).Take()));
  EXPECT_EQ(store().Emblems[1].Version, 7);
  EXPECT_EQ(store().Emblems[1].Emblem, Filled(0xCC));
  EXPECT_EQ(people.LocalPlayer().EmblemIndex, 1);
  EXPECT_EQ(other->EmblemIndex, 1);
  EXPECT_EQ(stranger.EmblemIndex, 0);
  EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("本組織徽更新"), 3000}}));
  EXPECT_FALSE(roots.Files().Exists("user\\Server120\\AllOrgEnsign.dat"));
  // An organisation the store does not hold yet gets a record.
  people.LocalPlayer().OrganId = 55;
  ASSERT_TRUE(Receive(Body(39, 30).U8(1).Emblem(0x11).Take()));
  ASSERT_EQ(store().Emblems.size(), 3u);
  EXPECT_EQ(people.LocalPlayer().EmblemIndex, 2);
}

// Logging out writes every record as the store holds it (an own emblem
// from 39/30 included, which wrote no file), frees the records but keeps the
// queue, and drops the organisation; the next login's version list takes
// both emblems from that file. An empty store leaves the file alone. The
// character's feather work goes with it.
TEST_F(OrganEmblemsTest, LoggingOutWritesTheCacheAndTheNextLoginReadsIt) {
  ASSERT_TRUE(Receive(Body(39, 31).U32(10).U8(1).U32(40).U8(1).Take()));
  people.LocalPlayer().OrganId = 40;
  ASSERT_TRUE(Receive(Body(39, 30).U8(7).Emblem(0xCC).Take()));
  const char* file = "user\\Server120\\AllOrgEnsign.dat";
  ASSERT_FALSE(roots.Files().Exists(file));
  manager.OrgName = "x";
  manager.OrgMemberCount = 1;
  guild::Feather() = {300, 2};
  manager.LogoutReset();
  std::vector<uint8_t> expected;
  for (const auto& [id, fill, version] : {std::tuple<uint32_t, uint8_t, uint8_t>{10, 0xFF, 1}, {40, 0xCC, 7}}) {
    testkit::PutLe32(expected, id);
    expected.insert(expected.end(), media::kEnsignBytes, fill);
    expected.insert(expected.end(), {version, 0, 0, 0});
  }
  EXPECT_EQ(roots.Files().ReadAll(file), expected);
  EXPECT_TRUE(store().Emblems.empty());
  EXPECT_EQ(Queue(), (std::vector<uint32_t>{10, 40}));
  EXPECT_TRUE(manager.OrgName.empty());
  EXPECT_EQ(manager.OrgMemberCount, 0u);
  EXPECT_EQ(guild::Feather().Exp, 0u) << "the feather work was the character's own";
  manager.LogoutReset();
  EXPECT_EQ(roots.Files().ReadAll(file), expected);

  ASSERT_TRUE(Receive(Body(39, 31).U32(40).U8(7).U32(10).U8(2).Take()));
  ASSERT_EQ(store().Emblems.size(), 2u);
  EXPECT_EQ(store().Emblems[0].Emblem, Filled(0xCC));
  EXPECT_EQ(store().Emblems[1].Emblem, Filled(0xFF)) << "a newer version is asked for";
  EXPECT_EQ(Queue(), (std::vector<uint32_t>{10}));
  EXPECT_EQ(people.LocalPlayer().EmblemIndex, 0);
}

// 39/34 names a stock file by its number (sample07, sample12); it replaces
// the emblem of an organisation the store holds, with the notice.
TEST_F(OrganEmblemsTest, AForcedStockEmblemReplacesAHeldOne) {
  roots.Write("user\\sample07.ens", std::vector<uint8_t>(media::kEnsignBytes, 0xCC));
  roots.Write("user\\sample12.ens", std::vector<uint8_t>(media::kEnsignBytes, 0x12));
  roots.Write("user\\sample08.ens", std::vector<uint8_t>(media::kEnsignBytes - 1, 0x88));
  ASSERT_TRUE(Receive(Body(39, 31).U32(10).U8(1).U32(20).U8(1).Take()));
  struct Case {
    const char* Name;
    uint32_t Org;
    uint8_t Number;
    media::TEnsign Ten, Twenty;
    bool Notice;
  };
  const Case cases[] = {
      {"sample 7 on organisation 10", 10, 7, Filled(0xCC), Filled(0xFF), true},
      {"sample 12 on organisation 20", 20, 12, Filled(0xCC), Filled(0x12), true},
      {"an organisation the store lacks", 99, 7, Filled(0xCC), Filled(0x12), false},
      {"a stock file that is not there", 10, 3, Filled(0xCC), Filled(0x12), false},
      {"a stock file one byte short", 10, 8, Filled(0xCC), Filled(0x12), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    notices.Shown.clear();
    ASSERT_TRUE(Receive(Body(39, 34).U32(c.Org).U8(c.Number).Take()));
    EXPECT_EQ(store().Emblems[0].Emblem, c.Ten);
    EXPECT_EQ(store().Emblems[1].Emblem, c.Twenty);
    EXPECT_EQ(notices.Shown.size(), c.Notice ? 1u : 0u);
  }
  EXPECT_EQ(store().Emblems.size(), 2u);
}

// 39/9: the organisation of each player named; the local player's name
// also becomes the manager's; a player not in view is passed over. An id
// below 0 never matches a record, even one listed under it.
TEST_F(OrganEmblemsTest, EachPlayersOrganisationAndEmblemIndex) {
  ASSERT_TRUE(Receive(Body(39, 31).U32(10).U8(1).U32(20).U8(1).U32(0xFFFFFFFF).U8(1).Take()));
  const std::string dragon = base::Big5Text("青龍會");
  ASSERT_TRUE(Receive(Body(39, 9)
                          .U32(7000)
                          .U32(20)
                          .U8(static_cast<uint8_t>(dragon.size()))
                          .Text(dragon)
                          .U32(4242)
                          .U32(10)
                          .U8(1)
                          .Text("x")
                          .U32(5001)
                          .U32(10)
                          .U8(2)
                          .Text("ab")
                          .Take()));
  EXPECT_EQ(people.LocalPlayer().OrganId, 20u);
  EXPECT_EQ(people.LocalPlayer().OrganName, dragon);
  EXPECT_EQ(people.LocalPlayer().EmblemIndex, 1);
  EXPECT_EQ(manager.OrgName, dragon);
  EXPECT_EQ(other->OrganId, 10u);
  EXPECT_EQ(other->OrganName, "ab");
  EXPECT_EQ(other->EmblemIndex, 0);
  // An organisation without an emblem record: no index.
  ASSERT_TRUE(Receive(Body(39, 9).U32(5001).U32(77).U8(0).Take()));
  EXPECT_EQ(other->EmblemIndex, -1);
  ASSERT_TRUE(Receive(Body(39, 9).U32(5001).U32(0xFFFFFFFF).U8(0).Take()));
  EXPECT_EQ(other->EmblemIndex, -1);
  EXPECT_EQ(manager.IndexOfOrg(-1), -1);
  // A lone last byte is no record: the list is taken whole.
  ASSERT_TRUE(Receive(Body(39, 9).U32(5001).U32(10).U8(1).Text("y").U8(0).Take()));
  EXPECT_EQ(other->OrganName, "y");
  EXPECT_EQ(other->EmblemIndex, 0);
  // A record cut inside its ids faults after the whole ones before it.
  EXPECT_FALSE(Receive(Body(39, 9).U32(5001).U32(20).U8(1).Text("z").U32(7000).U8(1).Take()));
  EXPECT_EQ(other->OrganId, 20u);
  EXPECT_EQ(other->OrganName, "z");
}

}  // namespace
}  // namespace guild
