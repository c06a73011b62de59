// The world-player cache: person records in, looks out to the persons of the
// table, and the records a malformed or cut body leaves behind.
#include "actors/messages/player_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/dress/look_pattern.h"
#include "actors/dress/worn_equip.h"
#include "actors/hum_manage.h"
#include "base/fault.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/messages/road/road_records.h"
#include "platform/system/log.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "testkit/bmp_writer.h"
#include "testkit/test_roots.h"
#include "tests/actors/sprite_support.h"

namespace actors {
namespace {

using test::PutLong;
using test::PutWord;

// Feeds packed person records straight to a TWHumManage, reads the entries they make, and copies
// entries out to persons with CopyLook or ShowCachedPlayer. A test starts from the defaults of
// PlayerCacheRecord, changes the fields it cares about and lets Bytes() pack them. Item kinds,
// pictures and look codes come from a fake world, so what an entry wears follows from the item ids
// in its record. No dispatcher stands in between, so a bad record shows as a thrown RangeFault.
// Entry slots count from 1, and 0 means not found.
constexpr int32_t kId = 5001;
constexpr uint16_t kPlayerCacheCoat = 3304, kSword = 1201, kBadge = 77, kOddItem = 4001;
constexpr uint8_t kBody = 3;

// A person record with explicit fields; offsets follow the wire.
struct PlayerCacheRecord {
  int32_t Id = kId;
  uint8_t BodyKind = kBody, Attr24 = 6, Level = 21;
  uint16_t Scene = 1001, X = 480, Y = 340;
  uint8_t ExtraLook = 2, SecondLook = 5, Look = 7;
  uint32_t Code1 = 123456789, Code5 = 444444444;
  std::vector<uint16_t> Main;
  std::vector<std::pair<uint16_t, uint8_t>> Extra;
  // Travels as the 16-bit value 65533 and has to come back as -3.
  int16_t PkScore = -3;
  uint8_t PkRank = 2, State = 9, Wins = 4, Rebirths = 1, RecordByte = 8;
  std::string Name = "abc";
  std::string Profile = "hi";
  uint32_t Pet = 111222333, Ride = 444555666;

  // Up to and including the main item count the record takes 25 bytes: 4 for the id, 3 single
  // bytes, 3 words, 3 single bytes, two codes of 4 and the count. The cut record case adds up
  // these sizes, so a change here must be carried over there.
  std::string Bytes() const {
    net::BodyWriter b;
    b.U32(static_cast<uint32_t>(Id)).U8(BodyKind).U8(Attr24).U8(Level).U16(Scene).U16(X).U16(Y);
    b.U8(ExtraLook).U8(SecondLook).U8(Look).U32(Code1).U32(Code5);
    b.U8(static_cast<uint32_t>(Main.size()));
    for (uint16_t item : Main) b.U16(item);
    b.U8(static_cast<uint32_t>(Extra.size()));
    for (const auto& [item, slot] : Extra) b.U16(item).U8(slot);
    b.U16(static_cast<uint16_t>(PkScore)).U8(PkRank).U8(State).U8(Wins).U8(Rebirths).U8(RecordByte);
    // The length bytes come from the whole texts, so a test can send more than an entry holds and
    // watch the reader cut it.
    b.U8(static_cast<uint32_t>(Name.size())).Bytes(Name).U8(static_cast<uint32_t>(Profile.size())).Bytes(Profile);
    b.U32(Pet).U32(Ride).U8(0);
    return b.Take();
  }
};

class PlayerCacheTest : public ::testing::Test {
 protected:
  PlayerCacheTest() {
    // Main items go to the slot of their kind, 1 to 6, so kind 9 serves as the bad one. The badge
    // travels in the extra list, where the record names the slot itself.
    Item(kPlayerCacheCoat, 2, 600, 0);
    Item(kSword, 6, 700, 0);
    Item(kBadge, 13, 800, 0);
    Item(kOddItem, 9, 900, 0);
    // The coat's look codes for body kind 3, parts 1..4.
    for (uint8_t part = 1; part <= 4; ++part)
      PutLong(world.Item(kPlayerCacheCoat), 44 + 16 * (part - 1) + 4 * kBody, 100 * part + 11);
    PutLong(world.Item(kSword), 44 + 4 * kBody, 987654321);
    // Pictures are looked up by name, so each one-pixel image is stored under its item's picture
    // number as text. The odd item's 900 has no image.
    for (uint16_t number : {600, 700, 800}) {
      testkit::BmpImage image;
      image.Width = image.Height = 1;
      image.Pixels = {{1, 2, 3}};
      EXPECT_TRUE(pictures.AddFromStream(testkit::WriteBmp(image), std::to_string(number), "", 0, 1));
    }
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { log.push_back(line); });
  }
  // The sink writes to this fixture's log, so it must not stay installed after the fixture is
  // gone.
  ~PlayerCacheTest() override { platform::SetLogSink(nullptr); }

  // Writes the kind to byte 46 and the two picture numbers to the words at 18 and 427. Look codes
  // are left alone, so a test that needs them writes them separately.
  void Item(uint16_t id, uint8_t kind, uint16_t picture, uint16_t altPicture) {
    std::vector<uint8_t>& r = world.Item(id);
    r[46] = kind;
    PutWord(r, 18, picture);
    PutWord(r, 427, altPicture);
  }

  test::FakeWorld world;
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  // The cache asks for the pictures through a callback. The database is declared first and so
  // outlives the cache.
  TWHumManage cache{[this] { return &pictures; }};
  THuman local{0};
  std::vector<std::string> log;
};

TEST_F(PlayerCacheTest, ARecordFillsItsEntryAndDressesThePerson) {
  PlayerCacheRecord rec;
  rec.Main = {kPlayerCacheCoat, kSword};
  rec.Extra = {{kBadge, 3}};
  cache.AddFromRecord(rec.Bytes());
  ASSERT_EQ(cache.Count(), 1);
  const TWorldPlayer& e = *cache.FindPlayer(kId);
  EXPECT_EQ(e.Scene, 1001);
  EXPECT_EQ(e.Level, 21);
  EXPECT_EQ(e.LookNo, 7);
  EXPECT_EQ(e.MainEquip[2].ItemId, kPlayerCacheCoat);
  EXPECT_EQ(e.MainEquip[2].Kind, 2);
  EXPECT_EQ(e.MainEquip[2].PicIndex, pictures.GetPicIndex("600"));
  EXPECT_EQ(e.MainEquip[6].PicIndex, pictures.GetPicIndex("700"));
  EXPECT_EQ(e.ExtraEquip[3].ItemId, kBadge);
  EXPECT_EQ(e.ExtraEquip[3].PicIndex, pictures.GetPicIndex("800"));
  // Nothing is worn in slot 1, and -1 marks a slot without a picture.
  EXPECT_EQ(e.MainEquip[1].PicIndex, -1);
  EXPECT_EQ(e.TeamPkScore, -3);
  EXPECT_EQ(e.ChallengeWins, 4);
  EXPECT_EQ(e.StateByte, 9);
  EXPECT_EQ(e.RecordByte, 8);
  EXPECT_EQ(e.Name, "abc");
  EXPECT_EQ(e.ProfileText, "hi");
  EXPECT_EQ(e.PetPattern, 111222333u);
  EXPECT_EQ(e.RidePattern, 444555666u);

  THuman person{4};
  // The local player is passed along because his body kind decides whether a hand item is split as
  // a costume.
  cache.CopyLook(kId, person, local);
  EXPECT_EQ(person.Present, 1);
  EXPECT_EQ(person.BodyKind, kBody);
  EXPECT_EQ(person.Name, "abc");
  EXPECT_EQ(person.ChallengeWins, 4);
  for (int s = 1; s <= 6; ++s) {
    EXPECT_EQ(person.MainEquip[s].ItemId, e.MainEquip[s].ItemId) << s;
    EXPECT_EQ(person.MainEquip[s].PicIndex, e.MainEquip[s].PicIndex) << s;
  }
  EXPECT_EQ(person.ExtraEquip[3].ItemId, kBadge);
  EXPECT_EQ(person.LookPattern, e.LookPattern);
  // Part 1 from the first code (123 456 789); the coat (kind 2) writes its
  // triples 12..17 from its part-2 code 211 and 18..20 from its part 3, 311.
  const TLookPattern& p = person.LookPattern;
  EXPECT_EQ(std::vector<uint8_t>(p.begin(), p.begin() + 9), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A code is read as nine digits in three triples: 211 is 000 000 211, which gives the 0 0 0 2 1
  // 1 at bytes 12 to 17. From 311, or 000 000 311, one of the zero triples is taken.
  EXPECT_EQ(std::vector<uint8_t>(p.begin() + 12, p.begin() + 21), (std::vector<uint8_t>{0, 0, 0, 2, 1, 1, 0, 0, 0}));
}

TEST_F(PlayerCacheTest, ASecondRecordReplacesTheEntryAndAnEmptyOneClearsEverySlot) {
  PlayerCacheRecord rec;
  rec.Main = {kPlayerCacheCoat, kSword};
  // 12 is the highest extra slot, so the clearing is tested at its far end.
  rec.Extra = {{kBadge, 12}};
  cache.AddFromRecord(rec.Bytes());
  // A second player goes in between the two records of the first. The replacement must then find
  // its entry by id; writing to the newest entry, or adding a third, would fail the checks on slot
  // and count.
  PlayerCacheRecord other = rec;
  other.Id = kId + 1;
  cache.AddFromRecord(other.Bytes());
  rec.Main.clear();
  rec.Extra.clear();
  rec.Name = "renamed";
  cache.AddFromRecord(rec.Bytes());
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_EQ(cache.FindSlot(kId), 1);
  const TWorldPlayer& e = *cache.FindPlayer(kId);
  EXPECT_EQ(e.Name, "renamed");
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(e.MainEquip[s].ItemId, 0) << s;
  for (int s = 1; s <= 12; ++s) EXPECT_EQ(e.ExtraEquip[s].ItemId, 0) << s;
}

// A main item of kind 9, an extra slot 13, and a body cut inside its name:
// each stops the record with a fault and keeps what came before.
TEST_F(PlayerCacheTest, AMalformedOrCutRecordStopsThereAndKeepsTheEarlierFields) {
  struct Case {
    const char* what;
    PlayerCacheRecord rec;
    std::size_t cut;  // 0: whole
    uint16_t keptMain;
  };
  PlayerCacheRecord badKind;
  // The coat before the bad item stays, and reading stops before it gets to the sword.
  badKind.Main = {kPlayerCacheCoat, kOddItem, kSword};
  PlayerCacheRecord badSlot;
  badSlot.Main = {kSword};
  badSlot.Extra = {{kBadge, 2}, {kBadge, 13}};
  PlayerCacheRecord cutName;
  cutName.Main = {kPlayerCacheCoat};
  cutName.Name = "abcdefgh";
  const Case cases[] = {
      {"main kind above 6", badKind, 0, kPlayerCacheCoat},
      {"extra slot above 12", badSlot, 0, kSword},
      {"cut inside the name", cutName, 25 + 2 + 1 + 7 + 1 + 3, kPlayerCacheCoat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the entry of the previous case would still be there, and the checks could pass
    // on old fields.
    cache.ClearAll();
    std::string bytes = c.rec.Bytes();
    // The cut is at 25 + 2 + 1 + 7 + 1 + 3 = 39 bytes: the head with the main count, one item, an
    // empty extra list, the score to the record byte, the name's length and three letters. The
    // length still says 8, so the name comes out as "abc".
    if (c.cut) bytes.resize(c.cut);
    EXPECT_THROW(cache.AddFromRecord(bytes), RangeFault);
    // The throw does not take the entry back: it stays findable and counted with the fields read
    // so far.
    const TWorldPlayer* e = cache.FindPlayer(kId);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(e->Level, 21);
    EXPECT_EQ(e->MainEquip[c.keptMain == kPlayerCacheCoat ? 2 : 6].ItemId, c.keptMain);
    // The cut name runs to the end of the body; its profile length faults.
    EXPECT_EQ(e->Name, c.cut ? "abc" : "");
  }
  EXPECT_EQ(cache.FindPlayer(kId)->ProfileText, "");
}

TEST_F(PlayerCacheTest, NamesAreCutToTheirFieldsWithoutADanglingLeadByte) {
  PlayerCacheRecord rec;
  // That makes 18 bytes for a field of 17. A plain cut would keep the first byte of the last
  // character without its second, so the character goes as a whole and 16 bytes remain.
  rec.Name = std::string(16, 'n') + "\xA4\x40";  // a double-byte character over byte 17
  rec.Profile = std::string(13, 'p') + "\xA4\x40";
  cache.AddFromRecord(rec.Bytes());
  const TWorldPlayer& e = *cache.FindPlayer(kId);
  EXPECT_EQ(e.Name, std::string(16, 'n'));
  EXPECT_EQ(e.ProfileText, std::string(13, 'p'));
  rec.Name = std::string(15, 'n') + "\xA4\x40";  // 17 bytes fit the cache, not the person
  rec.Profile = std::string(12, 'p') + "\xA4\x40";
  cache.AddFromRecord(rec.Bytes());
  EXPECT_EQ(cache.FindPlayer(kId)->Name.size(), 17u);
  THuman person{2};
  cache.CopyLook(kId, person, local);
  // A person's text fields are shorter than the entry's, so the cut happens a second time on the
  // way out and must keep to character borders there too.
  EXPECT_EQ(person.Name, std::string(15, 'n'));
  EXPECT_EQ(person.ProfileText, std::string(12, 'p'));
}

TEST_F(PlayerCacheTest, LookUpsByIdAndWholeNameAndTheFullCache) {
  for (int32_t i = 0; i < kCachedPlayers; ++i) {
    PlayerCacheRecord rec;
    // Ids and slots run together here: slot 13 holds id 13 and the name "p12". The checks below
    // depend on that.
    rec.Id = 1 + i;
    rec.Name = "p" + std::to_string(i);
    cache.AddFromRecord(rec.Bytes());
  }
  EXPECT_EQ(cache.Count(), kCachedPlayers);
  PlayerCacheRecord late;
  late.Id = 99999;
  // A full cache is not a fault: the call returns normally and the record is dropped.
  cache.AddFromRecord(late.Bytes());
  EXPECT_EQ(cache.FindSlot(99999), 0) << "a full cache drops a new record";
  EXPECT_EQ(cache.FindSlotByName("p12"), 13);
  // "p1" is also the start of "p10" and "p12", and "p" of every name, so a search by prefix would
  // give itself away in these lines.
  EXPECT_EQ(cache.FindSlotByName("p1"), 2);
  EXPECT_EQ(cache.FindSlotByName("p"), 0);
  EXPECT_EQ(cache.FindPlayerByName("p1200x"), nullptr);
  cache.Remove(13);
  // Removing an entry that is already free must not lower the count a second time.
  cache.Remove(13);
  EXPECT_EQ(cache.Count(), kCachedPlayers - 1);
  cache.AddFromRecord(late.Bytes());
  EXPECT_EQ(cache.FindSlot(99999), 13) << "the first free entry";
  cache.SetScene(99999, 2002);
  EXPECT_EQ(cache.FindPlayer(99999)->Scene, 2002);
  cache.ClearAll();
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(cache.FindPlayer(99999), nullptr);
}

// The hand item is split into the entry again as the local player would wear
// it: as its own kind, or with type 2 when it is the local player's costume.
TEST_F(PlayerCacheTest, TheHandItemIsSplitAgainWhenCopied) {
  PutLong(world.Item(kSword), 44 + 16 + 4 * kBody, 222333444);  // part 2
  // The word at 22 + 2 * 2 = 26. It makes the sword a costume when the local player has body kind
  // 3, and the split then uses select 2 in place of the sword's own kind 6.
  PutWord(world.Item(kSword), 22 + 2 * (kBody - 1), 3331);      // the costume figure of body kind 3
  PlayerCacheRecord rec;
  rec.Main = {kSword};
  // The record's own codes are made neutral, so they put nothing into the pattern that could be
  // taken for the sword's work.
  rec.Code1 = rec.Code5 = 444444444;
  for (uint8_t localBody : {uint8_t{0}, kBody}) {
    SCOPED_TRACE(int{localBody});
    // CopyLook writes into the entry as well as the person, so each pass puts the record in anew.
    cache.AddFromRecord(rec.Bytes());
    TWorldPlayer& e = *cache.FindPlayer(kId);
    e.LookPattern.fill(4);  // as the equipment handlers may leave it
    local.BodyKind = localBody;
    THuman person{2};
    cache.CopyLook(kId, person, local);
    EXPECT_EQ(person.LookPattern, e.LookPattern);
    // Select 6 writes nothing of part 2; select 2 its thousands and units.
    const std::vector<uint8_t> bytes(person.LookPattern.begin() + 12, person.LookPattern.begin() + 18);
    // Of the code 222333444 select 2 takes 333 and 444. The 4s of the second triple look like the
    // fill, so the three 3s are what prove the write.
    EXPECT_EQ(bytes, localBody == kBody ? (std::vector<uint8_t>{3, 3, 3, 4, 4, 4}) : std::vector<uint8_t>(6, 4));
  }
  // Unknown ids change nothing.
  THuman untouched{3};
  cache.CopyLook(kId + 7, untouched, local);
  EXPECT_EQ(untouched.Present, 0);
}

TEST_F(PlayerCacheTest, PetLookNumbersOnlyWithType255) {
  TLookPattern pattern;
  pattern.fill(4);
  // The third argument is the type: with 7 even a code full of other digits leaves the pattern
  // untouched.
  SeparatePetPatt(pattern, 123456789, 7, 1);
  TLookPattern fours;
  fours.fill(4);
  EXPECT_EQ(pattern, fours);
  SeparatePetPatt(pattern, 444444444, 255, 0);
  EXPECT_EQ(pattern, fours);
  // The triples are not stored side by side: 123 goes to bytes 39 to 41, while 456 and 789 go to 3
  // to 8.
  SeparatePetPatt(pattern, 123456789, 255, 0);
  EXPECT_EQ((std::vector<uint8_t>(pattern.begin() + 39, pattern.begin() + 42)), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ((std::vector<uint8_t>(pattern.begin() + 3, pattern.begin() + 9)), (std::vector<uint8_t>{4, 5, 6, 7, 8, 9}));
  log.clear();
  // A negative code has no digits to split. It is logged and the call returns, unlike the record
  // faults above; the log is cleared first so that this call's line is counted alone.
  SeparatePetPatt(pattern, -5, 255, 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("In THumManage.SeparatePetPatt Procedure "), std::string::npos);
}

TEST_F(PlayerCacheTest, ACachedPlayerComesBackIntoTheTable) {
  THumManage people;
  PlayerCacheRecord rec;
  rec.Main = {kPlayerCacheCoat};
  cache.AddFromRecord(rec.Bytes());
  ShowCachedPlayer(people, cache, kId + 1);
  EXPECT_EQ(people.PresentCount(), 0) << "not cached: nothing";
  // The person gets the first slot of an empty table, and HighSlot must grow with it. Showing the
  // same id again below has to find that slot instead of taking another.
  ShowCachedPlayer(people, cache, kId);
  const int32_t slot = people.FindPlayerSlot(kId);
  ASSERT_EQ(slot, 1);
  EXPECT_EQ(people.HighSlot(), 1);
  EXPECT_EQ(people.Player(slot)->Name, "abc");
  EXPECT_EQ(people.Player(slot)->LookNo, 7);
  ShowCachedPlayer(people, cache, kId);
  EXPECT_EQ(people.PresentCount(), 1) << "the same slot again";
}

// One item of each kind writes the same look bytes on the cache entry of a
// person record as on a player in view dressed by 5/0: the item's look part
// p goes in as part p with the item's kind as select on both roads.
TEST_F(PlayerCacheTest, AnItemGivesTheSameLookOnTheEntryAndOnTheShownPlayer) {
  // Kind 6 is left out because the hand item is split again on copying, by its own rule; the hand
  // item test covers it.
  for (uint8_t kind = 1; kind <= 5; ++kind) {
    const auto item = static_cast<uint16_t>(2000 + kind);
    Item(item, kind, 600, 0);
    // The code names its origin: part 2 of kind 3 is 203123456, or 203 123 456. A part written to
    // the wrong place, or under another kind, therefore changes the bytes.
    for (uint8_t part = 1; part <= 4; ++part)
      PutLong(world.Item(item), 44 + 16 * (part - 1) + 4 * kBody, 100000000u * part + 1000000u * kind + 123456u);
    PlayerCacheRecord rec;
    rec.Code1 = rec.Code5 = 444444444;  // the record's own look codes leave the 4s as they are
    rec.Main = {item};
    cache.AddFromRecord(rec.Bytes());
    THuman shown(1);
    // The shown player has to start from the same 4s as the entry, or bytes that no part writes
    // would differ.
    shown.LookPattern.fill(4);
    PutLookCodes(shown.LookPattern, item, kBody, kind);
    EXPECT_EQ(cache.FindPlayer(kId)->LookPattern, shown.LookPattern) << "kind " << int(kind);
    TLookPattern fours;
    fours.fill(4);
    // Guards the comparison above, which would also hold if neither road wrote anything.
    EXPECT_NE(shown.LookPattern, fours) << "kind " << int(kind) << " writes its parts";
  }
}

// Attribute 35 (the level) reaches the organisation records only while the
// login's server belongs to a shared group.
TEST(PlayerCacheLevel, TheOrganisationTakesTheLevelOnlyOnASharedServer) {
  struct Guild final : seams::Guild {
    std::vector<std::pair<uint32_t, uint8_t>> Levels;
    void SetMemberLevel(uint32_t id, uint8_t level) override { Levels.emplace_back(id, level); }
  } guild;
  // The gate is built from Shared at every call, so the test can change the server between two
  // updates without a new seam.
  struct Road final : seams::RoadShell {
    uint8_t Shared = 0;
    net::LoginGate KeptLoginGate() override { return {20, Shared, ""}; }
  } road;
  base::ScopedService<seams::Guild> guildScope{guild};
  base::ScopedService<seams::RoadShell> roadScope{road};
  TWorldPlayer entry;
  entry.Id = 77;
  // The entry stands outside any cache: its Id and the published seams are enough for the report.
  // The level itself is stored either way; the shared mark governs just the organisation's copy.
  entry.SetAttr(35, 30);
  EXPECT_TRUE(guild.Levels.empty());
  EXPECT_EQ(entry.Level, 30);
  road.Shared = 1;
  entry.SetAttr(35, 31);
  EXPECT_EQ(guild.Levels, (std::vector<std::pair<uint32_t, uint8_t>>{{77, 31}}));
}

}  // namespace
}  // namespace actors
