// The arcade machines' records: the reel results read as far as the body
// goes, the prizes' 32-bit ids, the finds and the card faces, each written
// and read back; a body cut before a byte it must hold faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "net/messages/minigames/arcade_messages.h"
#include "testkit/bytes.h"

namespace net {
namespace {

using testkit::Bytes;

// Decodes a reel body in one expression, so a temporary from Bytes lives until the record has been
// read.
ReelResult Reel(const std::string& body) { return ReelResult::Decode(BodyReader(std::string_view(body))); }

// After the group and game come the kind, the prize, three symbols and, for kind 4, a flag. The
// kind must be there; whatever is missing behind it takes a default.
TEST(ArcadeRecords, AReelResultReadsAsFarAsItsBodyGoes) {
  struct Case {
    const char* Name;
    std::string Body;
    uint8_t Prize;
    // A symbol the body does not reach is nullopt, which keeps it apart from a real symbol 0. A
    // missing prize or flag is plain 0.
    std::array<std::optional<uint8_t>, 3> Symbols;
    uint8_t Flag;
  };
  const std::vector<Case> cases = {
      {"whole", Bytes({71, 11, 3, 2, 4, 5, 6}), 2, {4, 5, 6}, 0},
      {"with the blink flag", Bytes({71, 12, 4, 0, 1, 2, 3, 1}), 0, {1, 2, 3}, 1},
      {"the flag cut", Bytes({71, 12, 4, 7, 1, 2, 3}), 7, {1, 2, 3}, 0},
      {"two symbols", Bytes({71, 14, 3, 9, 8, 7}), 9, {8, 7, std::nullopt}, 0},
      {"no prize", Bytes({71, 11, 3}), 0, {}, 0},
      {"a kind 3 ignores a byte past the symbols", Bytes({71, 11, 3, 1, 1, 1, 1, 1}), 1, {1, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    const ReelResult r = Reel(c.Body);
    EXPECT_EQ(r.Prize, c.Prize) << c.Name;
    EXPECT_EQ(r.Symbols, c.Symbols) << c.Name;
    EXPECT_EQ(r.Flag, c.Flag) << c.Name;
  }
  EXPECT_THROW(Reel(Bytes({71, 11})), RangeFault);
  // Kind 4, so the flag is written as the last byte.
  const ReelResult written{14, 4, 3, {0, 8, 2}, 1};
  EXPECT_EQ(written.Encode(), Bytes({71, 14, 4, 3, 0, 8, 2, 1}));
}

// Bytes 4, 5 and 6 of a spin are the targets of reels 1, 2 and 3.
TEST(ArcadeRecords, ASpinsBytesDriveTheReelsInOrder) {
  // Three different targets, so reels read in the wrong order would show.
  const std::string body = Bytes({71, 19, 1, 2, 4, 9, 14});
  const SlotSpin spin = SlotSpin::Decode(BodyReader(std::string_view(body)));
  EXPECT_EQ(spin.Game, 19);
  EXPECT_EQ(spin.Prize, 2);
  EXPECT_EQ(spin.Reels, (std::array<uint8_t, 3>{4, 9, 14}));
  // Kind 2 ends the body here, and the reels rest at 1 rather than 0.
  const std::string refused = Bytes({71, 8, 2});
  EXPECT_EQ(SlotSpin::Decode(BodyReader(std::string_view(refused))).Reels, (std::array<uint8_t, 3>{1, 1, 1}));
}

TEST(ArcadeRecords, PrizesFindsAndCardsRoundTripAndCutBodiesFault) {
  const ArcadePrize prize{9, 4, 0x12345};
  // The id needs more than 16 bits: low byte first it is 45 23 01 00, and a two-byte write would
  // lose the 01.
  EXPECT_EQ(prize.Encode(), Bytes({71, 9, 4, 0x45, 0x23, 0x01, 0x00}));
  const std::string cutPrize = Bytes({71, 9, 3, 0x10});
  EXPECT_EQ(ArcadePrize::Decode(BodyReader(std::string_view(cutPrize))).ItemId, 0u) << "a cut id reads 0";
  const DigFind find{3, 32162, 2};
  const std::string found = find.Encode();
  const DigFind back = DigFind::Decode(BodyReader(std::string_view(found)));
  EXPECT_EQ(back.ItemId, 32162u);
  EXPECT_EQ(back.Count, 2);
  // The count is the last byte and has no default, unlike the prize's id above.
  const std::string noCount = found.substr(0, found.size() - 1);
  EXPECT_THROW(DigFind::Decode(BodyReader(std::string_view(noCount))), RangeFault);
  // Kind is left at its default, which is written as the 3 in front of the card.
  CardFlip face;
  face.Card = 4;
  face.Face = 12;
  face.Flip = 3;
  EXPECT_EQ(face.Encode(), Bytes({57, 9, 3, 4, 12, 3}));
  CardFlip reveal;
  reveal.Kind = CardFlip::kReveal;
  reveal.Faces = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::string all = reveal.Encode();
  EXPECT_EQ(CardFlip::Decode(BodyReader(std::string_view(all))).Faces, reveal.Faces);
  // A reveal needs all eight faces; seven fault instead of giving a short list.
  const std::string seven = all.substr(0, all.size() - 1);
  EXPECT_THROW(CardFlip::Decode(BodyReader(std::string_view(seven))), RangeFault);
  const std::string other = Bytes({57, 9, 7});
  EXPECT_EQ(CardFlip::Decode(BodyReader(std::string_view(other))).Kind, 7) << "another kind reads nothing more";
}

}  // namespace
}  // namespace net
