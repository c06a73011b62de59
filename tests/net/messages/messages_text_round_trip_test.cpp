// Every record that reads a text after a length byte and writes it back with
// BodyWriter::LenText: what is read is written back byte for byte, whatever
// the text ends in. A shorter form for the screen is cut at the drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/messages/missions/siege_messages.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/tools/game_master_messages.h"

namespace net {
namespace {

// A body holding the text, the text its record read back, and that record
// written again.
struct Trip {
  std::string Body, Read, Again;
};

// Encodes the record, decodes that body into a second record and encodes the second one; field
// picks the text under test out of the decoded record. Comparing Again with Body covers the whole
// record, so a loss in a neighbouring value shows up even when Read is right. Body is stored in
// the result before it is read, so the reader works on a string that lives until the function
// ends.
template <class Record, class Field>
Trip Through(Record record, Field field) {
  Trip trip;
  trip.Body = record.Encode();
  const Record read = Record::Decode(BodyReader(trip.Body));
  trip.Read = field(read);
  trip.Again = read.Encode();
  return trip;
}

// One row of the table below. The record types differ and so do the lambdas' types, so
// std::function hides them behind one signature: text in, Trip out. The name goes into the trace
// of a failure.
struct Codec {
  const char* name;
  std::function<Trip(const std::string&)> trip;
};

// Builds one row per text field. A row puts the given text in that field and fixed, valid values
// in the rest, with counts and codes that make the record really write the text. A new record with
// such a text is covered by adding a row here.
std::vector<Codec> Codecs() {
  // The dungeon lambdas capture this row by copy: they run after Codecs has returned, when a
  // reference to it would dangle.
  const DungeonRow row{10001, "creator", "message", 3};
  return {
      {"dungeon list creator",
       [=](const std::string& t) {
         DungeonListPage page{2, 1, {row}, false};
         page.Entries[0].Creator = t;
         // at() throws if decoding dropped the entry, so a lost row is reported as a test failure
         // instead of reading past the vector.
         return Through(page, [](const DungeonListPage& p) { return p.Entries.at(0).Creator; });
       }},
      {"dungeon list message",
       [=](const std::string& t) {
         // Two rows, with the text in the first: a message read too long or too short would shift
         // the start of the second row, and the re-encoded body would differ.
         DungeonListPage page{2, 1, {row, row}, false};
         page.Entries[0].Message = t;
         return Through(page, [](const DungeonListPage& p) { return p.Entries.at(0).Message; });
       }},
      {"dungeon added row",
       [=](const std::string& t) {
         DungeonListAdd add{4, row};
         add.Row.Creator = t;
         return Through(add, [](const DungeonListAdd& a) { return a.Row.Creator; });
       }},
      {"dungeon member",
       [](const std::string& t) {
         return Through(DungeonDetails{10001, {{t, 5001}, {"x", 5002}}, false},
                        [](const DungeonDetails& d) { return d.Members.at(0).Name; });
       }},
      {"dungeon state",
       [](const std::string& t) {
         // Kind 1 is the form that carries the message; kinds 2, 3, 4 and 9 are written as three
         // bare bytes and would drop the text.
         return Through(DungeonState{1, 2, 10001, 3, t, 5001}, [](const DungeonState& s) { return s.Message; });
       }},
      {"dungeon kills, kind 1",
       [](const std::string& t) {
         return Through(DungeonKills{1, 2, 3, t, 0}, [](const DungeonKills& k) { return k.Names; });
       }},
      {"dungeon kills, kind 2",
       [](const std::string& t) {
         // Kind 2 has no index on the wire, so the index stays 0 here; kind 1 above writes its
         // index 2 ahead of the count.
         return Through(DungeonKills{2, 0, 3, t, 0}, [](const DungeonKills& k) { return k.Names; });
       }},
      {"siege notice 8",
       [](const std::string& t) {
         return Through(SiegeNotice{8, 1, t, 77, 0, {}, true}, [](const SiegeNotice& n) { return n.Name; });
       }},
      {"siege notice 15",
       [](const std::string& t) {
         return Through(SiegeNotice{15, 0, t, 0, 0, {}, true}, [](const SiegeNotice& n) { return n.Name; });
       }},
      {"siege notice 23",
       [](const std::string& t) {
         return Through(SiegeNotice{23, 0, t, 77, 0, {}, true}, [](const SiegeNotice& n) { return n.Name; });
       }},
      {"siege notice 21",
       [](const std::string& t) {
         // Code 21 carries a list of names, so Name stays empty and the text is the first of two,
         // with "b" following it.
         return Through(SiegeNotice{21, 0, {}, 0, 0, {t, "b"}, true},
                        [](const SiegeNotice& n) { return n.Names.at(0); });
       }},
      {"device labels 3",
       [](const std::string& t) {
         return Through(DeviceLabels{3, 2, {{1, t}, {2, "y"}}, false},
                        [](const DeviceLabels& l) { return l.Labels.at(0).Text; });
       }},
      {"device labels 4",
       [](const std::string& t) {
         // Sub 4 is tried with the text in the last label, where it ends the body and no byte
         // follows a lone lead byte; sub 3 above has it in the first label, with another entry
         // behind it.
         return Through(DeviceLabels{4, 2, {{1, "y"}, {2, t}}, false},
                        [](const DeviceLabels& l) { return l.Labels.at(1).Text; });
       }},
      {"alliance player name",
       [](const std::string& t) {
         return Through(AllianceList{{{1, 2, 5001, t, "org", 7}}, false},
                        [](const AllianceList& l) { return l.Entries.at(0).PlayerName; });
       }},
      {"player text",
       [](const std::string& t) {
         return Through(PlayerTextChange{5001, t}, [](const PlayerTextChange& c) { return c.Text; });
       }},
      {"chat speaker",
       [](const std::string& t) {
         return Through(ChatNamedLine{5001, t, true, "line"}, [](const ChatNamedLine& l) { return l.Name; });
       }},
      {"lottery winner",
       [](const std::string& t) {
         return Through(LotteryLine{1, 2, 3, t}, [](const LotteryLine& l) { return l.Winner; });
       }},
      {"mailbox sender",
       [](const std::string& t) {
         return Through(MailboxMessage{2, 0, 5001, t, 46000.5, "text"},
                        [](const MailboxMessage& m) { return m.SenderName; });
       }},
      {"black list name",
       [](const std::string& t) {
         return Through(BlackListRequest{1, 5001, t}, [](const BlackListRequest& r) { return r.Name; });
       }},
      {"house letter recipient",
       [](const std::string& t) {
         return Through(HouseLetter{6, 5001, t, "letter"}, [](const HouseLetter& l) { return l.Recipient; });
       }},
      {"hunt winner",
       [](const std::string& t) {
         return Through(HuntWinner{1, 5001, t}, [](const HuntWinner& w) { return w.Name; });
       }},
      {"game-master server text",
       [](const std::string& t) { return Through(GmServerIdText{t}, [](const GmServerIdText& g) { return g.Text; }); }},
      {"login text",
       [](const std::string& t) {
         return Through(LoginText{100, t}, [](const LoginText& l) { return l.Text; });
       }},
      {"password change",
       [](const std::string& t) {
         return Through(PasswordChange{"old", t, "", "second"}, [](const PasswordChange& c) { return c.NewPassword; });
       }},
      {"role deletion",
       [](const std::string& t) {
         return Through(RoleDeletion{1, t, "second"}, [](const RoleDeletion& d) { return d.Password; });
       }},
  };
}

// Runs each codec with each text. The texts aim at the end of a Big5 string, where a codec that
// trims half characters would drop a byte, and at the limit of one length byte, 255.
TEST(TextRoundTrip, EveryLengthTextIsWrittenBackAsItWasRead) {
  // The second byte is written as an escape because the letter a is itself a hex digit: "\xA4a"
  // would be taken as one escape that is too large for a char.
  const std::string pair = "\xA4\x61";  // one Big5 character
  const struct {
    const char* what;
    std::string text;
  } texts[] = {
      {"a lone lead byte at the end", "ab\xA4"},
      {"only a lone lead byte", "\xA4"},
      {"0xFF at the end", "ab\xFF"},
      {"0xFF before a character", "\xFF" + pair},
      {"a whole character at the end", "ab" + pair},
      {"empty", ""},
      {"the longest, ending in a lone lead byte", std::string(254, 'k') + "\xFE"},
      {"the longest, whole characters", "k" +
                                            [&] {
                                              std::string s;
                                              // 127 pairs make 254 bytes; with the leading k the
                                              // text is 255 bytes and ends exactly on a character.
                                              for (int i = 0; i < 127; ++i) s += pair;
                                              return s;
                                            }()},
  };
  for (const Codec& codec : Codecs()) {
    for (const auto& t : texts) {
      SCOPED_TRACE(std::string(codec.name) + ": " + t.what);
      const Trip trip = codec.trip(t.text);
      EXPECT_EQ(trip.Read, t.text) << "read as written";
      EXPECT_EQ(trip.Again, trip.Body) << "written back byte for byte";
      // Adding a char to a string joins them, so "ab\xA4" is looked for as 03 61 62 A4. This ties
      // the two earlier checks to the wire form, which they alone would not show. For the empty
      // text the search is for a single zero byte.
      EXPECT_NE(trip.Body.find(static_cast<char>(t.text.size()) + t.text), std::string::npos)
          << "the text and its length byte on the wire";
    }
  }
}

// Only what the length byte cannot announce is cut, at a character boundary;
// the cut text then travels unchanged too.
TEST(TextRoundTrip, ALongerTextIsCutOnceForItsLengthByte) {
  // 254 + 2 + 4 = 260 bytes. Byte 255 is the lead byte A4 and byte 256 its trail, so a plain cut
  // at 255 would split the character; the cut has to fall back to 254.
  const std::string big5 = std::string(254, 'k') + "\xA4\x61" + "tail";
  BodyWriter writer(21, 1);
  writer.LenText(big5);
  // The group and sub-code fill positions 0 and 1, so the length byte is at 2.
  const std::string read = BodyReader(writer.Body()).LenText(2);
  EXPECT_EQ(read, std::string(254, 'k'));
  BodyWriter again(21, 1);
  again.LenText(read);
  EXPECT_EQ(again.Body(), writer.Body());
}

}  // namespace
}  // namespace net
