// A fighter's buff list and its icons beside the portrait; the status
// effects of the round's status messages, which start and stop its entries;
// items flying from their cells to a fighter, queued by 53/4 and released
// newest first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../media/pictures/picture_db_support.h"
#include "fight/fighters/fight_hum.h"
#include "media/effects/light.h"
#include "media/pictures/archives/picture_archive.h"
#include "media/pictures/database/picture_loading.h"
#include "net/messages/fight/fight_action_messages.h"
#include "round_fixture.h"
#include "testkit/effect_pictures.h"
#include "testkit/picture_archive_writer.h"

namespace fight_tests {
namespace {

namespace SkillOff = gamedb::SkillOffset;

using media_pictures_test::Canvas;
using testkit::CellPixel;

// The colour each canvas is filled with before drawing. A pixel that still reads kBlank was not
// drawn on, and the edge checks around the icons rest on that.
constexpr uint16_t kBlank = 0x1234;
// kPotion's record names picture 4321, which its test loads. kNoPicture's record names 999, which
// is never loaded, so its light must fall back to picture "1000".
constexpr uint16_t kPotion = 30001, kPotionPicture = 4321, kNoPicture = 30002;

// A fight whose field draws with a picture database over a 200 x 200 canvas;
// pictures are written into one archive, strip k in colour family k.
class FighterExtras : public RoundFixture {
 protected:
  // The base runs first so that the FieldContext set here is the one that stands. The lambda hands
  // out a pointer to the fixture's own database, so a field made from it must not outlive the
  // fixture.
  void TFightContextOverride(fight::TFightContext& c) override {
    RoundFixture::TFightContextOverride(c);
    c.FieldContext = [this] {
      fight::TFieldContext field;
      field.Pictures = &pictures;
      return field;
    };
  }
  void SetUp() override {
    RoundFixture::SetUp();
    pictures.SetBackBuffer(canvas.Pixels());
    pictures.SetDXDraw(canvas.Target());
  }
  // Writes, registers and loads one archive, in that order, since a picture can only be loaded
  // from an archive the database knows. The position in names decides the colour: names[0] gets
  // family 0, so "Icon_sk1s" is recognised by CellPixel(0, 0). The path is fixed, so a second call
  // in one test would write the same file again.
  void Pictures(const std::vector<std::string>& names, int32_t width, int32_t height) {
    std::vector<testkit::ArchiveMember> members;
    for (size_t k = 0; k < names.size(); ++k)
      members.emplace_back(names[k] + ".bmp", testkit::StripBmp(static_cast<int32_t>(k), width, height, 1));
    pictureRoots.Write("pic\\extras.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(pictures.Archives, pictureRoots.Files(), "pic\\extras.Bmg");
    for (const std::string& name : names) media::LoadPicture(pictures, name, 0, 0, 1);
  }

  // Takes pairs of skill id and icon number. Word100 holds the icon number, which picks the
  // picture "Icon_sk<number>s". The table file is written whole, so it holds just the rows given
  // here.
  void SkillIcons(const std::vector<std::pair<uint16_t, uint16_t>>& skillIcons) {
    std::vector<testkit::TableRow> rows;
    for (auto [skill, icon] : skillIcons)
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, skill}, {SkillOff::Word100, icon}}));
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
  }

  // Must stay declared before pictures, whose initialiser calls pictureRoots.Files(). Members are
  // built in the order of declaration.
  testkit::TempRoots pictureRoots;
  media::TQo_CachePicDB pictures{pictureRoots.Files()};
  Canvas canvas{200, 200, kBlank};
};

using Buffs = FighterExtras;

TEST_F(Buffs, FiveEntriesAtMostEachOnceAndTwoSpecials) {
  fight::TFightHum& m = Monster();
  // 11 and 12 go in, the second 12 is skipped, and 13, 14 and 15 bring the count to five, so 16
  // finds no room.
  for (uint16_t skill : {11, 12, 12, 13, 14, 15, 16, 0}) m.AddBuff(skill, 0);
  EXPECT_EQ(m.Buffs.Count, 5);
  // Entries are counted from 1. Element 0 stays 0, which is why an array of six holds five buffs.
  EXPECT_EQ(m.Buffs.Entries, (std::array<uint16_t, 6>{0, 11, 12, 13, 14, 15}))
      << "the sixth and the repeat are not added";
  // Set to a nonzero value so that the reset to 0 made by adding the specials can be seen.
  m.ClickState = 3;
  m.AddBuff(21, 1);
  m.AddBuff(22, 2);
  m.AddBuff(23, 3);
  // The second argument of AddBuff picks the place: 1 and 2 go to Specials[1] and Specials[2], 0
  // to the entries. 23 came with 3, which has no place, and left the other two as they were.
  EXPECT_EQ(m.Buffs.Specials, (std::array<uint16_t, 3>{0, 21, 22}));
  EXPECT_EQ(m.ClickState, 0);
  fight::TFightHum& spare = *Field().Fighter(0);
  spare.AddBuff(11, 0);
  EXPECT_EQ(spare.Buffs.Count, 0) << "slot 0 keeps no buffs";
}

TEST_F(Buffs, RemovingTheMiddleClosesUpAndTheBodyEffectPassesOn) {
  // Byte106 is the body effect a skill gives. 12 has none, so that the search for a successor has
  // to pass over an entry that comes earlier in the list.
  std::vector<testkit::TableRow> rows = {
      testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, 11}, {SkillOff::Byte106, 4}}),
      testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, 12}, {SkillOff::Byte106, 0}}),
      testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, 13}, {SkillOff::Byte106, 6}})};
  roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
  world.tables.Skill.LoadFromFile(roots.Files());
  fight::TFightHum& m = Monster();
  for (uint16_t skill : {12, 11, 13}) m.AddBuff(skill, 0);
  m.AddBuff(21, 1);
  // Makes 11 the skill that gives the current body effect, so removing it forces a new choice. The
  // entries left are 12 with effect 0 and 13 with effect 6, so 13 takes over.
  m.BodyEffect = 4, m.BodyEffectSkill = 11;
  m.RemoveBuff(11);
  EXPECT_EQ(m.Buffs.Entries, (std::array<uint16_t, 6>{0, 12, 13, 0, 0, 0}));
  EXPECT_EQ(m.Buffs.Count, 2);
  EXPECT_EQ(m.BodyEffect, 6) << "the first kept entry with a body effect gives it";
  EXPECT_EQ(m.BodyEffectSkill, 13);
  EXPECT_EQ(m.Buffs.Specials[1], 21) << "the specials stay";
}

TEST_F(Buffs, OnlyTheOwnCampsUnownedFightersAreCleared) {
  struct Case {
    const char* what;
    bool own;
    uint32_t owner;
    bool cleared;
  };
  for (const Case& c : {Case{"own side, no owner", true, 0, true}, Case{"own side, owned", true, 9, false},
                        Case{"the other side", false, 0, false}}) {
    SCOPED_TRACE(c.what);
    fight::TFightHum& f = c.own ? Own() : Monster();
    f.OwnerId = c.owner;
    f.AddBuff(11, 0);
    f.AddBuff(21, 2);
    f.ClearBuffs();
    EXPECT_EQ(f.Buffs.Count == 0 && f.Buffs.Specials[2] == 0, c.cleared);
    // The first two cases use the same fighter, and an owned one keeps its buffs, so they are
    // emptied by hand before the next case.
    f.Buffs = {};
  }
}

// Icons of skills 40001.. ("Icon_sk<k>s", colour family k - 1), 15 px
// square from x = 10 + 94 on, y 121..135; a later icon covers an earlier.
TEST_F(Buffs, IconsAreSpacedByTheirNumber) {
  // Skill 40099 has an icon number but no picture, as only icons 1 to 7 are written below. It
  // stands for a buff whose icon cannot be drawn.
  std::vector<std::pair<uint16_t, uint16_t>> icons = {{40099, 99}};
  std::vector<std::string> names;
  for (uint16_t k = 1; k <= 7; ++k) {
    icons.push_back({static_cast<uint16_t>(40000 + k), k});
    names.push_back("Icon_sk" + std::to_string(k) + "s");
  }
  SkillIcons(icons);
  Pictures(names, 26, 26);
  struct Case {
    std::vector<uint16_t> specials, entries;  // icon numbers; 99 has no picture
    int32_t spacing;
  };
  // The spacing follows the number of entries alone: 15 px for one or two, 9 for three, 5 for
  // four, 3 for five. Specials take places but do not tighten it, so special 6 with four entries
  // makes five icons still 5 px apart. An entry without a picture counts too.
  for (const Case& c : {Case{{}, {1}, 15}, Case{{}, {1, 2}, 15}, Case{{}, {1, 2, 3}, 9}, Case{{}, {1, 2, 3, 4}, 5},
                        Case{{6}, {1, 2, 3, 4}, 5}, Case{{6}, {1, 2, 3, 4, 5}, 3}, Case{{6, 7}, {1, 2, 3, 4, 5}, 3},
                        Case{{}, {1, 99, 3}, 9}}) {
    SCOPED_TRACE(c.entries.size() + c.specials.size());
    canvas = Canvas(200, 200, kBlank);
    // The canvas has just been replaced, so the database is given its pixels and target again.
    // Otherwise it could go on drawing to where the old ones were.
    pictures.SetBackBuffer(canvas.Pixels());
    pictures.SetDXDraw(canvas.Target());
    fight::TFightHum& own = Own();
    own.Buffs = {};
    // Specials go straight into their places, counted from 1, while the entries below pass through
    // AddBuff so that the count is kept.
    for (size_t k = 0; k < c.specials.size(); ++k) own.Buffs.Specials[k + 1] = 40000 + c.specials[k];
    for (uint16_t icon : c.entries) own.AddBuff(icon == 99 ? 40099 : 40000 + icon, 0);
    own.DrawBuffIcons(pictures, 10, 0);
    std::vector<uint16_t> order = c.specials;
    order.insert(order.end(), c.entries.begin(), c.entries.end());
    int32_t shown = 0;  // the icon showing at a position: a missing one leaves its place to the one before
    for (size_t j = 0; j < order.size(); ++j) {
      const int32_t x = 10 + 94 + static_cast<int32_t>(j) * c.spacing;
      // With entries 1, 99, 3 the places are x = 104, 113 and 122. Nothing is drawn at 113, but
      // icon 1 covers 104 to 118, so its colour is still expected there.
      if (order[j] != 99) shown = order[j];
      EXPECT_EQ(canvas.At(x, 121), CellPixel(shown - 1, 0)) << "position " << j + 1;
      EXPECT_EQ(canvas.At(x, 135), CellPixel(shown - 1, 0)) << "position " << j + 1;
    }
    // The last icon is covered by no other, so its full 15 px width can be measured. With three
    // entries it starts at 104 + 2 * 9 = 122, its last column is 136, and 137 must be blank.
    const int32_t last = 10 + 94 + static_cast<int32_t>(order.size() - 1) * c.spacing;
    EXPECT_EQ(canvas.At(last + 14, 128), CellPixel(shown - 1, 0));
    EXPECT_EQ(canvas.At(last + 15, 128), kBlank);
    EXPECT_EQ(canvas.At(103, 128), kBlank);
    EXPECT_EQ(canvas.At(104, 120), kBlank);
    EXPECT_EQ(canvas.At(104, 136), kBlank);
    EXPECT_TRUE(canvas.Intact());
  }
}

TEST_F(Buffs, NoIconsForTheOtherCampNorWhileWatching) {
  SkillIcons({{40001, 1}});
  Pictures({"Icon_sk1s"}, 26, 26);
  Monster().AddBuff(40001, 0);
  Monster().DrawBuffIcons(pictures, 10, 0);
  Own().AddBuff(40001, 0);
  // The same fighter and buff as in the last call below, but with 4 as the third argument, which
  // stands for watching and must suppress the icons.
  Own().DrawBuffIcons(pictures, 10, 4);
  EXPECT_EQ(canvas.At(104, 121), kBlank);
  // Proves that the picture, the skill record and the buff were all in place, so the blank pixel
  // before it came from the camp and the watching and not from a missing icon.
  Own().DrawBuffIcons(pictures, 10, 0);
  EXPECT_NE(canvas.At(104, 121), kBlank);
}

// The status effects the round's status messages start and stop, on the own
// role so that their icons show: skill k of 4000k has icon k (colour family
// k - 1) and a status kind; 17013 has icon 5.
constexpr uint16_t kPoison = 40001, kGuard = 40002, kLift = 40003, kBind = 40004, kReplacing = 17013, kAura = 40006,
                   kNoRecord = 40999;

// Drives the status effects with encoded messages passed to Receive, then compares both the buff
// list and the pixel drawn for it. The own role is used because the other camp's icons are not
// drawn.
class StatusEffects : public FighterExtras {
 protected:
  void SetUp() override {
    FighterExtras::SetUp();
    struct Skill {
      uint16_t id, icon;
      uint8_t kind;
    };
    std::vector<testkit::TableRow> rows;
    std::vector<std::string> names;
    // The last number is the status kind kept in Byte52. 172 and 55 cancel each other. 17013 has
    // the same kind 9 as kPoison. kNoRecord deliberately gets no row.
    for (const Skill& s : {Skill{kPoison, 1, 9}, Skill{kGuard, 2, 112}, Skill{kLift, 3, 172}, Skill{kBind, 4, 55},
                           Skill{kReplacing, 5, 9}, Skill{kAura, 6, 0}}) {
      rows.push_back(testkit::TableRow(
          gamedb::kSkillFormat, {{SkillOff::Id, s.id}, {SkillOff::Word100, s.icon}, {SkillOff::Byte52, s.kind}}));
      names.push_back("Icon_sk" + std::to_string(s.icon) + "s");
    }
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
    Pictures(names, 26, 26);
  }
  // 53/1 on the own role's cell.
  void Status(uint8_t slot, uint16_t skill, std::optional<uint8_t> sub = std::nullopt) {
    // Skill 0 clears the slot. The sub-slot matters for slot 5, which holds several statuses; the
    // other slots are sent without one.
    net::FightEvent e;
    e.Sub = 1;
    e.Cell = {kOwnCol, kOwnRow};
    e.Kind = slot;
    e.Value = skill;
    e.SubSlot = sub;
    Receive(e.Encode());
  }
  // Returns the encoded 50/10 instead of sending it, so that a test can cut the body short before
  // it is received.
  std::string Slot2Body(uint8_t kind, uint16_t skill) {
    net::RoundValue v;
    v.Sub = 10;
    v.Cell = {kOwnCol, kOwnRow};
    v.Kind = kind;
    v.SkillId = skill;
    return v.Encode();
  }
  // The skills the own role shows: the specials 1 and 2, then its entries.
  std::vector<uint16_t> Shown() {
    const fight::TFightHum::TBuffs& b = Own().Buffs;
    // The two specials are listed even when empty, so {0, 0} means that nothing shows and any
    // entry starts at index 2.
    std::vector<uint16_t> shown = {b.Specials[1], b.Specials[2]};
    for (size_t i = 1; i <= b.Count; ++i) shown.push_back(b.Entries[i]);
    return shown;
  }
  // The first icon place beside the portrait (panel offset 10), drawn afresh.
  uint16_t FirstIcon() {
    // A fresh canvas is needed for each look: drawing only adds pixels, so the icon of a stopped
    // effect would otherwise remain visible. With no icon the result is kBlank.
    canvas = Canvas(200, 200, kBlank);
    pictures.SetBackBuffer(canvas.Pixels());
    pictures.SetDXDraw(canvas.Target());
    Own().DrawBuffIcons(pictures, 10, 0);
    EXPECT_TRUE(canvas.Intact());
    return canvas.At(104, 121);
  }
  static uint16_t Icon(int32_t k) { return CellPixel(k - 1, 0); }
};

TEST_F(StatusEffects, EachStatusMessageStartsItsLayerAndItsClearingStopsIt) {
  struct Case {
    const char* what;
    uint8_t slot;  // 0: 50/10, cleared by 53/1 on slot 2
    std::optional<uint8_t> sub;
    uint8_t layer;
  };
  // Slot 6 feeds layer 1 and slot 7 layer 2, which are the two specials. The other sources here
  // feed layer 0, the entries.
  for (const Case& c :
       {Case{"50/10", 0, std::nullopt, 0}, Case{"slot 1", 1, std::nullopt, 0}, Case{"slot 2", 2, std::nullopt, 0},
        Case{"slot 3", 3, std::nullopt, 0}, Case{"slot 4", 4, std::nullopt, 0}, Case{"slot 8", 8, std::nullopt, 0},
        Case{"sub-slot 4 of slot 5", 5, uint8_t{4}, 0}, Case{"slot 6", 6, std::nullopt, 1},
        Case{"slot 7", 7, std::nullopt, 2}}) {
    SCOPED_TRACE(c.what);
    // An assertion, because each case relies on the clearing at the end of the one before. A
    // leftover effect would make the later comparisons meaningless.
    ASSERT_EQ(Shown(), (std::vector<uint16_t>{0, 0}));
    if (c.slot == 0)
      Receive(Slot2Body(9, kPoison));
    else
      Status(c.slot, kPoison, c.sub);
    std::vector<uint16_t> want = {0, 0};
    if (c.layer == 0)
      want.push_back(kPoison);
    else
      want[c.layer - 1] = kPoison;
    EXPECT_EQ(Shown(), want);
    EXPECT_EQ(FirstIcon(), Icon(1)) << "its icon shows beside the portrait";
    // 50/10 fills status slot 2, so a 53/1 with skill 0 on slot 2 clears it as well.
    Status(c.slot == 0 ? 2 : c.slot, 0, c.sub);
    EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0}));
    EXPECT_EQ(FirstIcon(), kBlank);
  }
  // 50/10 keeps its slot as well: kind, skill, the animation not started;
  // skill 0 empties it and its effect stops.
  Receive(Slot2Body(9, kPoison));
  EXPECT_EQ(Own().Statuses[2].Kind, 9);
  EXPECT_EQ(Own().Statuses[2].Skill, kPoison);
  EXPECT_EQ(Own().Statuses[2].Done, 0);
  testkit::LogCapture log;
  Receive(Slot2Body(0, 0));
  EXPECT_EQ(Own().Statuses[2].Skill, 0);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0}));
  EXPECT_EQ(FirstIcon(), kBlank);
  EXPECT_TRUE(log.Lines().empty()) << "an empty slot is no fault";
}

TEST_F(StatusEffects, WhatIsCancelledOrReplacedStopsItsEffect) {
  // A 55 in a sub-slot of slot 5 and a 172 in slot 3 cancel each other across slots. The newcomer
  // is used up by the cancelling, so the 172 has to be sent twice before it shows.
  Status(5, kBind, 7);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0, kBind}));
  Status(3, kLift);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0})) << "172 takes the 55 and its effect away and starts none";
  Status(3, kLift);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0, kLift}));
  Status(5, kBind, 2);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0})) << "55 takes the 172 away and stores nothing";

  Status(1, kPoison);
  // The slot now holds only kGuard, but the buff list keeps kPoison too. So 17013, sent next,
  // stops kGuard, the one the slot holds, and kPoison stays listed.
  Status(1, kGuard);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0, kPoison, kGuard})) << "a plain skill leaves the one before";
  Status(1, kReplacing);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0, kPoison, kReplacing})) << "17013 stops the one held first";
  Status(6, kAura);
  // The same skill now shows both as special 1 and as an entry. Clearing slot 6 must stop it in
  // layer 1 alone and leave the entry in place.
  Status(6, kReplacing);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{kReplacing, 0, kPoison, kReplacing}));
  Status(6, 0);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0, kPoison, kReplacing})) << "layer 1 stops what it holds";
  Status(7, 0);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{0, 0, kPoison, kReplacing})) << "an empty layer 2 stops nothing";
  // With both specials empty, the first entry, kPoison, takes the first icon place.
  EXPECT_EQ(FirstIcon(), Icon(1));
}

TEST_F(StatusEffects, BadInputShowsNothingAndIsLogged) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<uint16_t> shown;
    std::string line;
  };
  const std::string noRecord =
      "fight: skill " + std::to_string(kNoRecord) + " has no record, so no status effect shows";
  // The actions are stored as lambdas so that each runs inside the loop, after the state is reset
  // and while the log is being captured.
  for (const Case& c : {
           Case{"50/10 of a skill without a record", [this] { Receive(Slot2Body(9, kNoRecord)); }, {0, 0}, noRecord},
           Case{"53/1 slot 6 of a skill without a record", [this] { Status(6, kNoRecord); }, {0, 0}, noRecord},
           Case{"50/10 cut before its skill id",
                [this] { Receive(Slot2Body(9, kPoison).substr(0, 6)); },
                {0, 0},
                "fight: a status for slot 2 is cut short"},
           Case{"layer 3",
                [this] { Own().StartStatusEffect(kPoison, 3); },
                {0, 0},
                "fight: status effect layer 3 is not 0..2"},
           Case{"stopping in layer 255",
                [this] {
                  // This start is valid, so kPoison has to survive the stop that follows: a layer
                  // outside 0..2 is logged and changes nothing.
                  Own().StartStatusEffect(kPoison, 0);
                  Own().StopStatusEffect(kPoison, 255);
                },
                {0, 0, kPoison},
                "fight: status effect layer 255 is not 0..2"},
       }) {
    SCOPED_TRACE(c.what);
    testkit::LogCapture log;
    // Buffs and status slots are emptied together, so that no slot still holds a skill whose
    // effect has gone from the list.
    Own().Buffs = {};
    Own().Statuses.fill({});
    c.act();
    EXPECT_EQ(Shown(), c.shown);
    // More than two values means there is an entry behind the specials, and the only one expected
    // here is kPoison with icon 1.
    EXPECT_EQ(FirstIcon(), c.shown.size() > 2 ? Icon(1) : kBlank);
    EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(), c.line), log.Lines().end());
  }
  EXPECT_EQ(Own().Statuses[2].Kind, 0) << "a cut 50/10 keeps no status";
  // A missing skill record stops only the effect from showing. The status slot itself keeps the id
  // it was sent.
  Receive(Slot2Body(9, kNoRecord));
  EXPECT_EQ(Own().Statuses[2].Skill, kNoRecord) << "the slot still takes what the server says";
}

using FlyingItems = FighterExtras;

TEST_F(FlyingItems, QueuedItemsFlyNewestFirstFromTheirCellsAllAtOnce) {
  // Picture "1000" is the stand-by for items without a usable picture of their own, so it is
  // loaded next to the potion's.
  Pictures({std::to_string(kPotionPicture), "1000"}, 20, 20);
  namespace ItemOff = gamedb::ItemOffset;
  const std::vector<testkit::TableRow> items = {
      testkit::TableRow(gamedb::kItemFormat, {{ItemOff::Id, kPotion}, {ItemOff::Picture, kPotionPicture}}),
      testkit::TableRow(gamedb::kItemFormat, {{ItemOff::Id, kNoPicture}, {ItemOff::Picture, 999}})};
  roots.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, items));
  world.tables.Item.LoadFromFile(roots.Files());
  fight::TFightHum& own = Own();
  own.FlushItemLights();
  EXPECT_TRUE(Field().ItemLights.empty()) << "an empty queue starts nothing";
  // Three items are queued: one with a picture, one whose picture is missing, and 777, which has
  // no row in the table. Released newest first, they appear as 777, kNoPicture, kPotion.
  own.QueueItemLight(kMonCol, kMonRow, kPotion);
  own.QueueItemLight(kOwnCol, kOwnRow, kNoPicture);
  own.QueueItemLight(kOtherCol, kOtherRow, 777);
  own.FlushItemLights();
  EXPECT_TRUE(own.ItemLightQueue.empty());
  ASSERT_EQ(Field().ItemLights.size(), 3u);
  struct Expect {
    const char* picture;
    TPoint from;
  };
  const TPoint to = Field().CellScreenPoint(kOwnCol, kOwnRow);
  // The second item is queued from the fighter's own cell, so start and target would coincide. It
  // starts 100 px above the cell instead, which gives it a path to fly.
  const Expect expected[] = {{"1000", Field().CellScreenPoint(kOtherCol, kOtherRow)},
                             {"1000", {to.X, to.Y - 100}},
                             {"4321", Field().CellScreenPoint(kMonCol, kMonRow)}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const media::TLight& light = *Field().ItemLights[i];
    EXPECT_EQ(light.PicName, expected[i].picture);
    EXPECT_EQ((TPoint{light.X, light.Y}), expected[i].from);
    EXPECT_EQ((TPoint{light.TargetX, light.TargetY}), to);
    EXPECT_EQ(light.Speed, 0.36);
  }
  // They fly at 0.36 px per ms and are gone once they have arrived.
  for (int frame = 0; frame < 200 && !Field().ItemLights.empty(); ++frame) {
    clock.Advance(30);
    Field().TickItemLights();
  }
  EXPECT_TRUE(Field().ItemLights.empty());
}

TEST_F(FlyingItems, A53Slash4QueuesOnlyCellsOnTheGridForAFighterOnTheReceivingCell) {
  struct Case {
    const char* what;
    uint8_t col, row;
    std::vector<net::FightGridCell> from;
    bool odd;
    size_t queued;
  };
  // Each off-grid sender has one coordinate too large, column 51 or row 101, so both limits are
  // checked. In the last two cases the sender is valid and the receiving cell is at fault.
  for (const Case& c : {Case{"two senders", kOwnCol, kOwnRow, {{kMonCol, kMonRow}, {1, 1}}, false, 2},
                        Case{"an odd trailing byte is dropped", kOwnCol, kOwnRow, {{kMonCol, kMonRow}}, true, 1},
                        Case{"off-grid senders do nothing", kOwnCol, kOwnRow, {{51, 3}, {2, 101}}, false, 0},
                        Case{"an empty receiving cell", 20, 50, {{kMonCol, kMonRow}}, false, 0},
                        Case{"a receiving cell off the grid", 60, 50, {{kMonCol, kMonRow}}, false, 0}}) {
    SCOPED_TRACE(c.what);
    // 53/4 only queues, so items from the case before are still waiting and would be counted
    // again.
    for (int32_t slot = 0; slot <= 100; ++slot) Field().Fighter(slot)->ItemLightQueue.clear();
    net::FightEvent e;
    e.Sub = 4;
    e.Value = kPotion;
    e.Cell = {c.col, c.row};
    e.Cells = c.from;
    std::string body = e.Encode();
    // Cells are pairs of bytes, so a single extra byte is half a cell. It must be ignored without
    // losing the complete cell before it.
    if (c.odd) body += '\x07';
    Receive(body);
    size_t queued = 0;
    // Sums over all slots rather than the receiver's alone, so an item queued for the wrong
    // fighter is noticed too.
    for (int32_t slot = 0; slot <= 100; ++slot) queued += Field().Fighter(slot)->ItemLightQueue.size();
    EXPECT_EQ(queued, c.queued);
    // front() may only be called on a queue that has an element. New items go to the back, so the
    // front one comes from the first sender in the message.
    if (c.queued) {
      const fight::TFightHum::TItemLightEntry& first = Own().ItemLightQueue.front();
      EXPECT_EQ(first.FromX, kMonCol);
      EXPECT_EQ(first.FromY, kMonRow);
      EXPECT_EQ(first.ItemId, kPotion);
    }
  }
}

TEST_F(FlyingItems, TheCommandPhaseReleasesWaitingItems) {
  Own().QueueItemLight(kMonCol, kMonRow, kPotion);
  // No flush is called by hand: receiving this count starts the command phase, which must release
  // the queue itself. An empty queue together with one light shows that the item was started and
  // not just dropped.
  Receive(net::FightCount{3}.Encode());
  EXPECT_TRUE(Own().ItemLightQueue.empty());
  EXPECT_EQ(Field().ItemLights.size(), 1u);
}

}  // namespace
}  // namespace fight_tests
