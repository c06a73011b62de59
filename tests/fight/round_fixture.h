/*
 * Starts a fight with three fighters on known cells and lets a test play round messages into it.
 * SetUp makes the fixture's world the current sprite world and then starts the fight. A test
 * usually writes its skills with LoadSkills, builds records with Action and passes them to
 * Results, which encodes them and sends the body through the registered handlers. The outcome is
 * then read from the fighters, which are found by cell rather than by id. WithFieldPictures can be
 * laid over such a fixture to give its field a picture database.
 */
#pragma once
// A running fight for the round playback: the own role on side 1 and two
// monsters on side 2, with skill and NPC tables the round reads, and bodies
// of the round's messages made by the net records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "fight_fixture.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "net/messages/fight/fight_action_messages.h"
#include "tables_world.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace fight_tests {

inline constexpr uint32_t kMonster = 7001, kOther = 7002;
// The look-ups below find fighters by these cells, so they must stay distinct, and an Entry meant
// for a fighter must carry the same column and row.
inline constexpr uint8_t kOwnCol = 5, kOwnRow = 40, kMonCol = 9, kMonRow = 30, kOtherCol = 10, kOtherRow = 36;

// One target entry: cell, result, reaction, then (code, value, sign) entries.
struct Entry {
  uint8_t Col = 0, Row = 0, Result = 1, Reaction = 0;
  // Only the value is written with both its bytes; the code and the sign are cut to one byte each,
  // so they must stay below 256.
  std::vector<std::array<uint16_t, 3>> Effects;
};

// Each entry becomes 5 bytes followed by 4 for each effect, so an entry with two effects takes 13.
// The order of the appends is the message layout and must not change.
inline net::ActionResults::Record Action(uint8_t col, uint8_t row, uint16_t skill, std::vector<Entry> entries) {
  net::ActionResults::Record r;
  r.Actor = {col, row};
  r.SkillId = skill;
  // The count is held in one byte, so a list of 256 entries would be sent as 0; the effect count
  // of an entry has the same limit.
  r.B = static_cast<uint8_t>(entries.size());
  for (const Entry& e : entries) {
    r.Result += static_cast<char>(e.Col);
    r.Result += static_cast<char>(e.Row);
    r.Result += static_cast<char>(e.Result);
    r.Result += static_cast<char>(e.Reaction);
    r.Result += static_cast<char>(e.Effects.size());
    for (const auto& [code, value, sign] : e.Effects) {
      r.Result += static_cast<char>(code);
      // The low byte goes first: a value of 300 is written as 44 and then 1.
      r.Result += static_cast<char>(value & 0xFF);
      r.Result += static_cast<char>(value >> 8);
      r.Result += static_cast<char>(sign);
    }
  }
  return r;
}

inline constexpr uint16_t kStatusFamilyByte = 95;

// A skill row with the bytes the round reads.
struct SkillRow {
  uint16_t Id = 0;
  uint8_t Byte21 = 0, Class = 0, Byte52 = 0, Byte106 = 0;
  // Motion is stored at Word120 and Energy at Word122 of the skill row; likewise Class goes to
  // Category and Area to TargetKind.
  uint16_t FixedCost = 0, Motion = 0, Energy = 0;
  uint8_t Family = 0;     // the status family, byte 95
  uint8_t Area = 0;       // the area kind, byte 99
  uint8_t RangeKind = 0;  // byte 114
};

class RoundFixture : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    actors::SetSpriteWorld(&world);
    Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1), Record(6, kMonster, kMonCol, kMonRow, 2),
                     Record(6, kOther, kOtherCol, kOtherRow, 2)}));
  }
  // The sprite world points at a member of this fixture, so it is cleared before that member is
  // destroyed.
  void TearDown() override { actors::SetSpriteWorld(nullptr); }

  // The rows go through a real table file and the normal loader. A test calls this before it sends
  // results that use these skills.
  void LoadSkills(const std::vector<SkillRow>& skills) {
    std::vector<testkit::TableRow> rows;
    for (const SkillRow& s : skills) {
      namespace SkillOff = gamedb::SkillOffset;
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, s.Id},
                                                              {SkillOff::Byte21, s.Byte21},
                                                              {SkillOff::Category, s.Class},
                                                              {SkillOff::Byte52, s.Byte52},
                                                              {SkillOff::Byte106, s.Byte106},
                                                              {SkillOff::FixedCost, s.FixedCost},
                                                              {SkillOff::Word120, s.Motion},
                                                              {SkillOff::Word122, s.Energy},
                                                              {SkillOff::TargetKind, s.Area},
                                                              {SkillOff::Byte114, s.RangeKind}}));
      const uint8_t family[] = {s.Family};
      // The family is written straight to its byte position, after the row has been built from the
      // named offsets.
      rows.back().Plain(kStatusFamilyByte, family);
    }
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
  }

  uint8_t SlotOf(uint8_t col, uint8_t row) { return Field().Grid.OccupantSlotAt(col, row); }
  // The cell must be occupied, as the fighter is dereferenced at once. Own() and Monster() mean
  // whoever stands on the starting cell now.
  fight::TFightHum& At(uint8_t col, uint8_t row) { return *Field().Fighter(SlotOf(col, row)); }
  fight::TFightHum& Own() { return At(kOwnCol, kOwnRow); }
  fight::TFightHum& Monster() { return At(kMonCol, kMonRow); }

  void Results(const std::vector<net::ActionResults::Record>& records) {
    net::ActionResults results;
    results.Records = records;
    Receive(results.Encode());
  }
  // A body through the registered handlers, as the dispatcher hands it on.
  void Receive(const std::string& body) { EXPECT_TRUE(testkit::Receive(Connect(), body)); }
  // The connection is made on first use and then kept, so the handlers are registered only once;
  // the manager must exist by then.
  net::TFConnect& Connect() {
    if (!connect_) {
      connect_ = std::make_unique<net::TFConnect>();
      fight::RegisterFightMessages(*connect_, *manager);
    }
    return *connect_;
  }

  testkit::TempRoots roots;
  TablesWorld world;
  std::unique_ptr<net::TFConnect> connect_;
};

// A round fixture whose field has pictures of its own, for the fighters' lights.
template <class Base>
class WithFieldPictures : public Base {
 protected:
  void TFightContextOverride(fight::TFightContext& c) override {
    // The base fills in the context first, so the field context set here replaces any it supplied.
    Base::TFightContextOverride(c);
    c.FieldContext = [this] {
      fight::TFieldContext field;
      field.Pictures = &pictures;
      return field;
    };
  }
  // This must be declared before the database, which is built from its files.
  testkit::TempRoots pictureRoots;
  media::TQo_CachePicDB pictures{pictureRoots.Files()};
};

}  // namespace fight_tests
