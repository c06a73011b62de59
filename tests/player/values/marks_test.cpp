// The local player's marks through the dispatcher: the counts and their
// limits, the flag bits, the notices of the automatic matching modes, the
// flag numbers outside the flag table, and the one mark the client reports
// itself, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/marks.h"
#include "seams/widgets.h"
#include "testkit/bytes.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace player {
namespace {

// Mark ids and the flag numbers their records hold.
constexpr uint16_t kSingle = 50013, kParty = 50017, kFreeMode = 50015, kSwitch = 10753, kPartnerMark = 21083;
// Every number here must match a record the fixture writes. Flags count from 1, eight to a byte,
// so 9 to 12 are bits 0 to 3 of byte 2 and 20 is bit 3 of byte 3.
constexpr uint16_t kSingleFlag = 9, kPartyFlag = 10, kFreeFlag = 11, kSwitchFlag = 12, kPartnerFlag = 20;

// Lends the game tables to code that reaches them through the global sprite world; the fixture
// fills the marks table before installing it.
class MarksTablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

// Text and duration are joined in one string, so a single comparison checks both: a notice for
// 1000 ms ends in "/1000".
struct MarksNoticeLog final {
  void ShowText(const std::string& big5, int32_t ms) { Lines.push_back(big5 + "/" + std::to_string(ms)); }
  std::vector<std::string> Lines;
};

struct MarksQueue final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

using testkit::Bytes;

// Drives the real handlers through a dispatcher of its own. The constructor points global state at
// members of the fixture, and the destructor must undo that before those members go.
class MarksTest : public ::testing::Test {
 protected:
  MarksTest() {
    using testkit::TableRow;
    namespace MarkOff = gamedb::MarkOffset;
    // Only the id and the flag number are filled in, the two columns these tests depend on.
    const auto mark = [](uint16_t id, uint16_t flag) {
      return TableRow(gamedb::kMarkFormat, {{MarkOff::Id, id}, {MarkOff::Key, flag}});
    };
    // The records go through a real table file, so the loader runs too; the file must be written
    // before LoadFromFile reads it.
    roots_.Write("Data/Mark.Dat",
                 testkit::TableFile(gamedb::kMarkFormat,
                                    {mark(kSingle, kSingleFlag), mark(kParty, kPartyFlag), mark(kFreeMode, kFreeFlag),
                                     mark(kSwitch, kSwitchFlag), mark(kPartnerMark, kPartnerFlag)}));
    world_.tables.Mark.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(&world_);
    // The people seams go in first, because the player seams are built on the manager that
    // HumManage returns.
    actors::InstallPeopleSeams(seams_, scene_, [] { return nullptr; });
    InstallPlayerSeams(seams_, *actors::HumManage());
    RegisterMarkHandlers(connect_);
    connect_.SetOutgoingSink(&queue_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
  }
  // The body of a destructor runs before the members are destroyed, so no global still points at
  // the connection or the tables when they go.
  ~MarksTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  // Sends 24/5, the flag number in two bytes and the value in one, and returns what the dispatcher
  // answers, which is true even for a number that is ignored.
  bool Flag(uint16_t flag, uint8_t value) {
    return connect_.DispatchMsg(net::BodyWriter(net::MsgMark, 5).U16(flag).U8(value).Take());
  }

  // Order matters below: the scene is built on the surface and the notice scope on the log, so
  // each must be declared after what it refers to.
  testkit::TempRoots roots_;
  MarksTablesWorld world_;
  platform::Surface surface_{16, 16};
  world::TWorld scene_{surface_};
  base::ServiceSet seams_;
  net::TFConnect connect_;
  MarksQueue queue_;
  MarksNoticeLog notices_;
  testkit::NoticeBoxes noticeScope_{notices_};
};

// The rows form one story on one player: each starts from the marks the row before left, so they
// can't be reordered or run alone.
TEST_F(MarksTest, CountsStayWithinTheirLimitsAndARefusalChangesNothing) {
  struct Case {
    const char* what;
    uint8_t sub;
    uint16_t mark;
    // The sentinel keeps the count byte out of the body, since 24/4 carries the mark number alone.
    int count;  // -1 for 24/4
    uint16_t entry;
    uint8_t after;
    uint16_t used;
  };
  // Mark 700 goes to 250, then 255, the most a byte holds, and one more is refused instead of
  // wrapping to 0. Entry 2 is given up by mark 701 and taken by 702, so the used count runs 2, 1,
  // 2.
  const Case cases[] = {
      {"a new mark takes the first free entry", 1, 700, 250, 1, 250, 1},
      {"250 + 5 is accepted", 1, 700, 5, 1, 255, 1},
      {"255 + 1 is refused", 1, 700, 1, 1, 255, 1},
      {"a second mark takes entry 2", 1, 701, 3, 2, 3, 2},
      {"removing more than held is refused", 2, 701, 4, 2, 3, 2},
      {"removing the exact count frees the entry", 2, 701, 3, 0, 0, 1},
      {"a freed entry is taken again", 1, 702, 1, 2, 1, 2},
      {"24/4 deletes the mark whatever its count", 4, 700, -1, 0, 0, 1},
      {"deleting an absent mark changes nothing", 4, 700, -1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net::BodyWriter body(net::MsgMark, c.sub);
    body.U16(c.mark);
    if (c.count >= 0) body.U8(static_cast<uint32_t>(c.count));
    // A refused change is still a handled message; the refusal shows only in the unchanged entry,
    // count and number of used entries.
    ASSERT_TRUE(connect_.DispatchMsg(body.Take()));
    EXPECT_EQ(Me().FindMark(c.mark), c.entry);
    EXPECT_EQ(Me().MarkCount(c.mark), c.after);
    EXPECT_EQ(Me().MarkUsed, c.used);
  }
  EXPECT_TRUE(Me().MarksChanged);
  // 250 + 6 in one message is refused outright.
  Me().AddMark(800, 250);
  // The sum would be 256. The whole addition is dropped and 0 returned, rather than the count
  // being filled up to 255.
  EXPECT_EQ(Me().AddMark(800, 6), 0);
  EXPECT_EQ(Me().MarkCount(800), 250);
  EXPECT_TRUE(notices_.Lines.empty()) << "a refused change shows nothing";
}

// A cut 24/4 reads mark 0, which no entry holds but the free ones: nothing
// is deleted, nor counted as deleted. Nor is a mark 0 added or taken.
TEST_F(MarksTest, MarkZeroIsNeverChanged) {
  // One real mark is held, so a wrong deletion would show as a used count of 0.
  Me().AddMark(700, 3);
  Me().MarksChanged = false;
  // The first body has no mark bytes at all, the second only half of the two-byte number.
  for (const std::string& cut : {Bytes({net::MsgMark, 4}), Bytes({net::MsgMark, 4, 0x10})}) {
    connect_.DispatchMsg(cut);
    EXPECT_EQ(Me().MarkUsed, 1);
    EXPECT_FALSE(Me().MarksChanged);
  }
  EXPECT_EQ(Me().AddMark(0, 1), 0);
  // Taking 0 from a count of 0 would pass a check on the count alone, so the mark number itself
  // has to be what refuses it.
  EXPECT_EQ(Me().RemoveMark(0, 0), 0);
  EXPECT_EQ(Me().MarkUsed, 1);
  EXPECT_EQ(Me().MarkCount(0), 0);
  EXPECT_FALSE(Me().MarksChanged);
}

TEST_F(MarksTest, TheTwoHundredFirstMarkIsRefused) {
  // Entries are numbered from 1, which leaves 0 free to mean "none" in the answers of AddMark,
  // FindMark and FreeMarkEntry.
  for (uint16_t id = 1; id <= kMarkEntries; ++id) ASSERT_NE(Me().AddMark(id, 1), 0) << id;
  EXPECT_EQ(Me().FreeMarkEntry(), 0);
  EXPECT_EQ(Me().AddMark(999, 1), 0);
  EXPECT_EQ(Me().FindMark(999), 0);
  EXPECT_EQ(Me().MarkUsed, kMarkEntries);
}

TEST_F(MarksTest, FlagNumbersAreBitsOfTheirBytesAndOddNumbersAreIgnored) {
  ASSERT_TRUE(Flag(9, 1));
  // The byte is (flag - 1) / 8 + 1 and the bit (flag - 1) % 8; flag 4000 gives byte 500, bit 7.
  EXPECT_EQ(Me().MarkFlags[2], 0x01) << "flag 9 is bit 0 of byte 2";
  ASSERT_TRUE(Flag(8, 1));
  EXPECT_EQ(Me().MarkFlags[1], 0x80) << "flag 8 is bit 7 of byte 1";
  ASSERT_TRUE(Flag(4000, 1));
  EXPECT_EQ(Me().MarkFlags[500], 0x80);
  EXPECT_EQ(Me().GetMarkDigit(9), 1);
  EXPECT_EQ(Me().GetMarkDigit(0), 0);
  ASSERT_TRUE(Flag(9, 2));
  EXPECT_EQ(Me().MarkFlags[2], 0) << "a value above 1 counts as 0";
  ASSERT_TRUE(Flag(9, 1));

  const auto flags = Me().MarkFlags;
  // Cleared after the valid changes, so the check below the loop catches even a write that leaves
  // the bytes equal.
  Me().MarkFlagsChanged = false;
  for (uint16_t bad : {0, 4001, 65535}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(Flag(bad, 1));
    EXPECT_EQ(Me().MarkFlags, flags) << "nothing written, not even byte 0";
  }
  EXPECT_FALSE(Me().MarkFlagsChanged);
  EXPECT_FALSE(connect_.DispatchMsg(Bytes({net::MsgMark, 5, 9, 0}))) << "no value byte: the handler faults";
}

TEST_F(MarksTest, TheMatchingModesShowTheirNotices) {
  const std::string on = base::Big5Text("單P自動配對撮合中.....") + "/0";
  const std::string cancelled = base::Big5Text("取消撮合") + "/0";
  struct Case {
    const char* what;
    uint8_t fightState;
    std::vector<std::pair<uint16_t, uint8_t>> changes;
    // An empty list demands silence from that last change; what earlier changes showed is not
    // checked.
    std::vector<std::string> notices;  // after the last change
  };
  // "Cancelled" needs the last matching mode to go off: with flags 9 and 10 set, clearing 9 leaves
  // 10 and shows nothing. The duration is 0 outside a fight and 1000 ms in one.
  const Case cases[] = {
      {"turning single matching on", 0, {{kSingleFlag, 1}}, {on}},
      {"the same value again shows nothing", 0, {{kSingleFlag, 1}, {kSingleFlag, 1}}, {}},
      {"off while party matching stays on", 0, {{kPartyFlag, 1}, {kSingleFlag, 1}, {kSingleFlag, 0}}, {}},
      {"off with no mode left", 0, {{kSingleFlag, 1}, {kSingleFlag, 0}}, {cancelled}},
      {"off in a fight", 1, {{kSingleFlag, 1}, {kSingleFlag, 0}}, {base::Big5Text("取消撮合") + "/1000"}},
      {"a switch of the group without a notice", 0, {{kSwitchFlag, 1}, {kSwitchFlag, 0}}, {}},
      {"the free mode turned off while single matching is on",
       0,
       {{kSingleFlag, 1}, {kFreeFlag, 1}, {kFreeFlag, 0}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared directly rather than by messages, so the reset passes through no handler and can't
    // show a notice.
    Me().MarkFlags.fill(0);
    Me().FightState = c.fightState;
    for (const auto& [flag, value] : c.changes) {
      notices_.Lines.clear();
      ASSERT_TRUE(Flag(flag, value));
    }
    EXPECT_EQ(notices_.Lines, c.notices);
  }
}

TEST_F(MarksTest, TheMainPartnersMarkIsQueuedRawOnce) {
  Me().MainPartnerId = 12002;
  EXPECT_TRUE(Me().ReportPartnerMark());
  // 21083 is 0x525B and travels low byte first, as 0x5B 0x52, between the 24/6 head and the value
  // 1.
  EXPECT_EQ(queue_.Bodies, (std::vector<std::string>{Bytes({24, 6, 0x5B, 0x52, 1})}));

  queue_.Bodies.clear();
  // The flag is set by its number 20, which the report finds through the record of mark 21083.
  Me().ChangeMark(kPartnerFlag, 1);
  EXPECT_FALSE(Me().ReportPartnerMark()) << "its flag is set already";
  Me().MainPartnerId = 12003;
  EXPECT_FALSE(Me().ReportPartnerMark()) << "a partner without a mark of its own";
  Me().MainPartnerId = 12004;
  EXPECT_FALSE(Me().ReportPartnerMark()) << "mark 21085 has no record, so no flag number";
  EXPECT_TRUE(queue_.Bodies.empty());
}

}  // namespace
}  // namespace player
