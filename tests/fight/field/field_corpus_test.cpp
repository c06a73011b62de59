// The saved inputs of the fight_round fuzz target for the field's own
// messages (86/1..5, 11/4, 11/5, 11/12..15, 11/248, 53/12, 53/13, 22/4) are
// made here from the records' Encode: whole, cut in the middle and with
// counts above what the body holds. Run with GAME_REWRITE_CORPUS=1 to write
// them after a change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_field_messages.h"
#include "net/messages/fight/fight_messages.h"

namespace fight_tests {
namespace {

namespace fs = std::filesystem;

// Builds one list of encoded messages, derives a halved copy of each, adds a few byte strings
// written by hand, and frames each list as a single input that must equal the file of the same
// name on disk. A change in an encoder, in a value here or in the order of the list therefore
// shows up as a mismatch. In rewrite mode the file is written just before it is compared.
std::vector<std::string> FieldBodies() {
  net::JudgeConditions plain;
  plain.Form = net::JudgeConditions::kPlain;
  net::JudgeConditions::Record win, lose;
  win.Kind = 2, win.SubKind = 3, win.Value = 77, win.GroupKey = 5;
  lose.Kind = 3, lose.SubKind = 2, lose.Value1 = 2, lose.Second = 4321;
  plain.Records = {win, lose};
  plain.Count = 2;
  // A copy, so the zone form keeps both records and the count, and adds a zone to the first.
  net::JudgeConditions zone = plain;
  zone.Form = net::JudgeConditions::kZone;
  zone.Records[0].ZoneX = 10, zone.Records[0].ZoneY = 20, zone.Records[0].ZoneRows = 3, zone.Records[0].ZoneCols = 3;
  // npcZone is copied after the zone's coordinates were set and so carries them; side comes from
  // plain and has none.
  net::JudgeConditions side = plain, npcZone = zone;
  side.Form = net::JudgeConditions::kSide;
  npcZone.Form = net::JudgeConditions::kNpcZone;
  net::JudgeConditions notices;
  notices.Form = net::JudgeConditions::kNotices;
  notices.NoticesOn = 1;
  net::FightEvent knock;
  knock.Sub = 12, knock.Cell = {9, 30}, knock.Cells = {{11, 30}};
  net::FightEvent turn;
  turn.Sub = 13, turn.Value = 2;
  net::NpcFacings facings;
  facings.Count = 2, facings.Records = {{10, 36, 3}, {11, 30, 9}};
  net::PartnerUpdate extra;
  extra.Kind = 1, extra.OwnerId = 5001, extra.PartnerId = 7002, extra.Count = 2, extra.Entries = {{503, 2}, {504, 13}};
  net::PartnerUpdate look;
  look.Kind = 9, look.OwnerId = 5001, look.PartnerId = 12002, look.Name = "pal", look.Look = 123456;
  net::PartnerUpdate clone;
  clone.Kind = 7, clone.Column = 10, clone.Row = 36, clone.Slot = 2;
  net::FieldItems items;
  // The same item twice on one cell, so the input also covers duplicates.
  items.Kind = 1, items.Added = {{0xF5, 1, 20, 30, 0, 0}, {0xF5, 1, 20, 30, 0, 0}};
  net::FieldItems take;
  take.Kind = 2, take.TakeA = 20, take.TakeB = 30;
  net::FightStates states;
  states.Records = {{2, 6100, 0, 1}};
  net::SupportFighters support;
  support.Setup = 1;
  net::FighterRecord r;
  r.Kind = 6, r.Id = 7100, r.Column = 20, r.Row = 40;
  support.Fighters = {r};
  net::NpcFightStates npcs;
  npcs.Records = {{3, 2, 0, 400, 300, 1, 5000, 7}};
  return {plain.Encode(),
          zone.Encode(),
          side.Encode(),
          npcZone.Encode(),
          notices.Encode(),
          net::FightTalk{1, 2, 7001, 5, 0, 0}.Encode(),
          net::FightTalkReader{5001}.Encode(),
          std::string{char(net::MsgBattleOrgan), 5},
          facings.Encode(),
          knock.Encode(),
          turn.Encode(),
          extra.Encode(),
          look.Encode(),
          clone.Encode(),
          items.Encode(),
          take.Encode(),
          states.Encode(),
          support.Encode(),
          npcs.Encode(),
          net::FightByte{12, 2}.Encode(),
          net::FightByte{248, 1}.Encode(),
          net::FightByte{15, 1}.Encode(),
          net::FightByte{249, 1}.Encode()};
}

// Bodies as the target reads them: a length byte and the body.
std::string Input(const std::vector<std::string>& bodies) {
  std::string out;
  for (const std::string& body : bodies) {
    // One byte can state at most 255, so a longer body is shortened first and the length always
    // agrees with what follows: 300 bytes would become 0xFF and the first 255.
    const std::string cut = body.substr(0, 255);
    out += static_cast<char>(cut.size());
    out += cut;
  }
  return out;
}

struct Saved {
  const char* Name;
  std::vector<std::string> Bodies;
};

// The names double as file names in the corpus directory, so renaming one needs the file renamed
// or rewritten.
std::vector<Saved> Streams() {
  const std::vector<std::string> whole = FieldBodies();
  std::vector<std::string> cut, oversize;
  // Half, rounded up: a body of 5 bytes keeps 3, and one of a single byte keeps it, so no
  // non-empty body becomes empty.
  for (const std::string& body : whole) cut.push_back(body.substr(0, (body.size() + 1) / 2));
  // Counts above what the bodies hold.
  oversize = {std::string{char(86), 3, 1, char(200), 2, 3, 0},
              std::string{char(86), 4, char(255), 1, 2},
              std::string{char(11), 14, 1, char(200), 1, 0, 0, 0, 2, 0, 3, 0, 1},
              std::string{char(11), 14, 9, 1, 0, 0, 0, 2, 0, char(250), 'a'},
              std::string{char(11), 13, 1, char(200), 1, 0, 2, 3},
              std::string{char(22), 4, 1, 0, 2}};
  return {{"field_messages", whole}, {"field_messages_cut", cut}, {"field_messages_oversize_counts", oversize}};
}

fs::path CorpusDir() { return fs::path(GAME_SOURCE_DIR) / "fuzz/corpus/fight_round"; }

// A file that cannot be opened reads as an empty string, so a missing input fails the comparison
// instead of passing. Binary mode keeps the bytes unchanged on every platform.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FightRoundCorpus, FieldMessageInputsAreTheBodiesMadeHere) {
  // Only the presence of the variable counts, so setting it to 0 also rewrites the files.
  const bool rewrite = std::getenv("GAME_REWRITE_CORPUS") != nullptr;
  for (const Saved& saved : Streams()) {
    SCOPED_TRACE(saved.Name);
    const fs::path path = CorpusDir() / saved.Name;
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before it is read back below. It does not create the directory.
    if (rewrite) std::ofstream(path, std::ios::binary) << Input(saved.Bodies);
    EXPECT_EQ(ReadFile(path), Input(saved.Bodies)) << "rerun with GAME_REWRITE_CORPUS=1 to write " << path;
  }
}

}  // namespace
}  // namespace fight_tests
