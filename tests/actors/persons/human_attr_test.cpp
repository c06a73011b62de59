// Person attributes by code: clamps, recomputed maxima with the total level
// from before a change, derived values, the lives notice and the skill notices
// with their sound and voice, and the range faults that change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/game_tables.h"
#include "seams/fight.h"
#include "seams/hud.h"
#include "seams/items.h"
#include "seams/player_partners.h"
#include "seams/player_scene.h"
#include "seams/player_skills.h"
#include "seams/shell.h"
#include "seams/tools.h"
#include "seams/widgets.h"
#include "sprite_support.h"
#include "testkit/heard_sounds.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace actors {
namespace {

using testkit::TableRow;

// These ids tie the data together: the skills are written to Skill.Dat under keys 7 and 8, and the
// partner id appears in Npc.Dat, in the active partner's place and on the partner under test.
constexpr uint16_t kFireBall = 11001, kIceArrow = 11002, kPartnerNpc = 12345;

// Everything the attributes tell their neighbours, in the order told.
class Neighbours final : public seams::Fight,
                         public seams::Hud,
                         public seams::Items,
                         public seams::Tools,
                         public seams::MainForm,
                         public seams::PlayerSkills,
                         public seams::PlayerScene,
                         public seams::PlayerPartners {
 public:
  void ShowText(const std::string& big5, int32_t ms) { log.push_back("notice " + big5 + " " + std::to_string(ms)); }
  void RefreshSkillWindows() override { log.push_back("skill window"); }
  void MarkStatusRefresh() override { log.push_back("status refresh"); }
  void SetStatusButtonFlash(bool on) override { log.push_back(on ? "flash on" : "flash off"); }
  void ClearRoleLevelCache() override { log.push_back("role cache"); }
  void RefreshAttrRegression() override { log.push_back("regression"); }
  void ClearRecoveryPending() override { log.push_back("recovery cleared"); }
  // Reading through operator[] creates an entry at level 0, so a check that learned is empty also
  // proves that no level was asked for.
  uint8_t LearnedSkillLevel(int position) override { return learned[position].first; }
  void SetLearnedSkillLevel(int position, uint8_t level) override { learned[position].first = level; }
  void SetLearnedSkillValue(int position, uint32_t value) override { learned[position].second = value; }
  // The same row that Partner and PartnerName answer for, which makes the partner with kPartnerNpc
  // the active one.
  uint8_t ActivePartnerNo() override { return 3; }
  std::optional<PartnerPlace> Partner(int row) override {
    if (row != 3) return std::nullopt;
    PartnerPlace p;
    p.NpcId = kPartnerNpc;
    return p;
  }
  std::string PartnerName(int row) override { return row == 3 ? base::Big5Text("小白") : ""; }

  std::vector<std::string> log;
  // Indexed by the skill's key from Skill.Dat, not by its id; holds the level and then the value.
  std::map<int, std::pair<uint8_t, uint32_t>> learned;
};

class HumanAttr : public ::testing::Test {
 protected:
  // Writes small tables to a temporary root and loads them before the world points at them, so
  // expected numbers depend on these rows alone.
  void SetUp() override {
    namespace SkillOff = gamedb::SkillOffset;
    namespace NpcOff = gamedb::NpcOffset;
    auto skill = [](uint16_t id, uint16_t key, const char* name) {
      return TableRow(gamedb::kSkillFormat, {{SkillOff::Id, id}, {SkillOff::Key, key}})
          .Text(SkillOff::Name, base::Big5Text(name));
    };
    Write("Data/Skill.Dat",
          testkit::TableFile(gamedb::kSkillFormat, {skill(kFireBall, 7, "火球"), skill(kIceArrow, 8, "冰箭")}));
    // The partner's one skill sits in the slot that the partner test reads back as Skills[2].
    Write("Data/Npc.Dat",
          testkit::TableFile(gamedb::kNpcFormat, {TableRow(gamedb::kNpcFormat, {{NpcOff::Id, kPartnerNpc},
                                                                                {NpcOff::Skills + 2, kFireBall},
                                                                                {NpcOff::Byte110, 7}})}));
    // Maximum HP 2 x total level + 100 + base + bonus; SP total level + 50 + base + bonus.
    // Derived group 1: half the value plus the total level plus the bonus; group 2 minus the total level.
    Write("Data/Formula.Dat",
          testkit::FormulaFile({{{249, 2.0}, {281, 1.0}, {1, 0.5}, {9, 1.0}, {17, 1.0}, {41, -1.0}}, 0, 100, 50}));
    tables_.Skill.LoadFromFile(roots_.Files());
    tables_.Npc.LoadFromFile(roots_.Files());
    tables_.Formula.LoadFromFile(roots_.Files());
    world_.GameTables = &tables_;
    // Makes local_ the person that the code under test takes for the local player.
    world_.Local = &local_;
    local_.Kind = 1;
    local_.Name = base::Big5Text("阿明");
  }
  // Creates the missing folders first and writes in binary mode, so that no byte of a table is
  // altered as a line ending.
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const auto path = roots_.Files().DataRoot() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
  test::FakeWorld world_;
  // Number 0 is also the owner given to followers that belong to the local player, as in
  // TFollowNpc(-1, 0).
  THuman local_{0};
  // One object stands behind all the seams below, so the log gives a single order across them. It
  // is declared first and therefore outlives their registrations.
  Neighbours n_;
  testkit::NoticeBoxes s1_{n_};
  base::ScopedService<seams::Fight> s3_{n_};
  base::ScopedService<seams::Hud> s4_{n_};
  base::ScopedService<seams::Items> s5_{n_};
  base::ScopedService<seams::Tools> s6_{n_};
  base::ScopedService<seams::MainForm> s7_{n_};
  base::ScopedService<seams::PlayerSkills> s8Skills_{n_};
  base::ScopedService<seams::PlayerScene> s8Scene_{n_};
  base::ScopedService<seams::PlayerPartners> s8Partners_{n_};
};

TEST_F(HumanAttr, HitAndSkillPointsAreClampedInThePartsOrder) {
  struct Case {
    uint8_t code;
    int32_t value, stored;
  };
  // The 65535 cap is tested before the maximum of 500 (HP) or 300 (SP).
  const Case cases[] = {{25, 70000, 65535}, {25, 600, 500}, {25, 499, 499}, {25, -5, 0},
                        {26, 65536, 65535}, {26, 301, 300}, {26, -1, 0}};
  for (const Case& c : cases) {
    local_.MaxHp = 500, local_.MaxSp = 300;
    local_.SetAttr(c.code, c.value);
    EXPECT_EQ(local_.GetAttr(c.code), c.stored) << int(c.code) << " " << c.value;
  }
  // Seven cases and seven entries: each set clears the pending recovery exactly once, whether or
  // not the value was clamped.
  EXPECT_EQ(n_.log.size(), std::size(cases));  // each one clears the pending recovery
  EXPECT_EQ(n_.log[0], "recovery cleared");

  // A lower maximum lowers the value; a higher one leaves it.
  local_.Hp = 400, local_.Sp = 200;
  // Code 205 sets the maximum HP and 206 the maximum SP: 400 HP falls to 350, while 200 SP is
  // already under 250 and stays.
  local_.SetAttr(205, 350);
  local_.SetAttr(206, 250);
  EXPECT_EQ(local_.Hp, 350);
  EXPECT_EQ(local_.Sp, 200);

  // Another player's points clear nothing; a partner of the local player's does.
  n_.log.clear();
  // Three sets follow but only one entry is expected: person 5 and the partner owned by 5 are not
  // the local player's.
  THuman other(5);
  other.Kind = 2;
  other.SetAttr(25, 10);
  TFollowNpc partner(-1, 0);
  partner.SetAttr(26, 10);
  TFollowNpc othersPartner(-1, 5);
  othersPartner.SetAttr(26, 10);
  EXPECT_EQ(n_.log, std::vector<std::string>{"recovery cleared"});
}

TEST_F(HumanAttr, TotalLevelAndDerivedValues) {
  // Each rebirth counts as 100 levels: 60 + 2 x 100 = 260.
  local_.Level = 60, local_.Rebirths = 2;
  EXPECT_EQ(local_.GetAttr(40), 260);
  local_.Stat28 = 3;  // 260 + 1.5 rounds half up
  EXPECT_EQ(local_.GetAttr(41), 262);
  // 261.5 - 300 is below zero. Code 42 subtracts the total level from an empty stat, so it reads 0
  // too.
  local_.Equip210 = -300;  // negative reads 0
  EXPECT_EQ(local_.GetAttr(41), 0);
  EXPECT_EQ(local_.GetAttr(42), 0);
  // Code 43 lands in the third entry of Sent, but reading it back still computes the value from
  // the person's own fields, hence 0.
  local_.Sent = {1, 2, 3, 4, 5};  // the server's values are stored only
  local_.SetAttr(43, 999);
  EXPECT_EQ(local_.Sent[2], 999);
  EXPECT_EQ(local_.GetAttr(43), 0);
  // Codes outside the readable list answer 0, 64 among them; 33 reads what it stores.
  local_.Stat33 = 7;
  EXPECT_EQ(local_.GetAttr(33), 7);
  for (uint8_t code : {0, 32, 34, 48, 64, 110, 207, 255}) EXPECT_EQ(local_.GetAttr(code), 0) << int(code);
}

// The order is the point: the level is already 61 afterwards, yet the maxima are worked out with
// 260, giving 620 HP and 310 SP.
TEST_F(HumanAttr, ALevelChangeRecomputesWithTheTotalLevelFromBefore) {
  local_.Level = 60, local_.Rebirths = 2;
  local_.SetAttr(35, 61);
  EXPECT_EQ(local_.Level, 61);
  EXPECT_EQ(local_.MaxHp, 2 * 260 + 100);
  EXPECT_EQ(local_.MaxSp, 260 + 50);
  EXPECT_EQ(n_.log, (std::vector<std::string>{"status refresh", "role cache"}));
  // Bases and bonuses recompute their own maximum with the current total level.
  local_.SetAttr(207, 30);
  EXPECT_EQ(local_.MaxHp, 2 * 261 + 100 + 30);
  local_.SetAttr(48, -20);
  EXPECT_EQ(local_.MaxHp, 2 * 261 + 100 + 10);
  // Base 5 and bonus 1 add up to the 6 in the expected SP of 317, which the change of code 33
  // below must leave alone.
  local_.SetAttr(208, 5);
  local_.SetAttr(49, 1);
  EXPECT_EQ(local_.MaxSp, 261 + 50 + 6);
  local_.SetAttr(33, 9);
  EXPECT_EQ(local_.Stat33, 9);
  EXPECT_EQ(local_.GetAttr(33), 9);  // the role and status windows read wisdom by its code
  EXPECT_EQ(local_.MaxSp, 261 + 50 + 6);
}

// Code 38 keeps the lower second value although it makes no call for it. 66 is capped at 200, 69
// is raised to 0, 215 stores its extra argument beside the value, and 36 keeps its sign. The whole
// series makes just two calls to the neighbours.
TEST_F(HumanAttr, StoredCodesAndTheirWindows) {
  local_.SetAttr(27, 11);
  local_.SetAttr(38, 5);
  local_.SetAttr(38, 3);  // not larger: no flash call
  local_.SetAttr(66, 250);
  local_.SetAttr(69, -4);
  local_.SetAttr(215, -7, 200);
  local_.SetAttr(36, -123456);
  local_.SetAttr(99, 42);  // unknown: ignored
  EXPECT_EQ(local_.Stat27, 11);
  EXPECT_EQ(local_.Attr38, 3);
  EXPECT_EQ(local_.Attr66, 200);
  EXPECT_EQ(local_.Attr69, 0);
  EXPECT_EQ(local_.Equip215, -7);
  EXPECT_EQ(local_.Equip215b, 200);
  EXPECT_EQ(local_.GetAttr(36), -123456);
  EXPECT_EQ(n_.log, (std::vector<std::string>{"regression", "flash off"}));

  TFollowNpc partner(-1, 0);
  partner.SetAttr(64, 9);
  local_.SetAttr(64, 9);  // only followers keep it
  EXPECT_EQ(partner.Attr64, 9);
}

// Lives stay within 0 to 5, and the notice shows the change in the stored value, not in the one
// asked for: 3 set to 7 stores 5 and reports 2. An unchanged value counts as a rise of 0.
TEST_F(HumanAttr, LivesAreClampedAndNoticedOutsideFights) {
  struct Case {
    uint8_t before;
    int32_t value;
    uint8_t fight, stored;
    std::string notice;
  };
  const Case cases[] = {
      {3, 3, 0, 3, base::Big5Text("阿明 生命數 上升 0")},
      {3, 7, 0, 5, base::Big5Text("阿明 生命數 上升 2")},
      {4, 1, 0, 1, base::Big5Text("阿明 生命數 下降 3")},
      {2, -3, 0, 0, base::Big5Text("阿明 生命數 下降 2")},
      {2, 4, 1, 4, ""},  // in a fight: stored, not shown
  };
  for (const Case& c : cases) {
    n_.log.clear();
    local_.Lives = c.before;
    local_.FightState = c.fight;
    local_.SetAttr(65, c.value);
    EXPECT_EQ(local_.Lives, c.stored) << c.value;
    EXPECT_EQ(n_.log,
              c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{"notice " + c.notice + " 2000"});
  }
  // The name and the phrase are cut to 30 bytes together, never inside a character.
  local_.FightState = 0;
  local_.Name = base::Big5Text("一二三四五六七八九十");  // 20 bytes + 13 bytes of phrase
  local_.Lives = 1;
  n_.log.clear();
  local_.SetAttr(65, 2);
  // The 33 bytes lose their last 3, a two-byte character and a space. The number is added after
  // the cut, so it survives.
  EXPECT_EQ(n_.log[0], "notice " + base::Big5Text("一二三四五六七八九十 生命數 上") + "1 2000");
}

// Going from level 0 to 1 gives the "learned" text and from 1 to 3 the "raised" one. Heard()
// returns only what was played since the last call, which is why the same pair is expected twice.
TEST_F(HumanAttr, TheLocalPlayersSkillRiseIsShownHeardAndVoiced) {
  local_.BodyKind = 4;  // sex 2
  testkit::HeardSounds sounds({"sound\\wav0150.wav"}, {"1002_bt91.ogg"});
  const std::vector<std::string> rise = {"sound\\wav0150.wav", "1002_bt91.ogg"};
  local_.SetAttr(110, 1, kFireBall);
  EXPECT_EQ(sounds.Heard(), rise);
  local_.SetAttr(110, 3, kFireBall);
  EXPECT_EQ(sounds.Heard(), rise);
  local_.SetAttr(110, 2, kFireBall);  // lower: stored, nothing shown
  local_.SetAttr(111, 77, kFireBall);
  EXPECT_TRUE(sounds.Heard().empty());
  // Position 7 is the key of the fire ball. It holds the lowered level and the value set by code
  // 111.
  EXPECT_EQ(n_.learned[7], std::make_pair(uint8_t{2}, uint32_t{77}));
  const std::vector<std::string> want = {"notice " + base::Big5Text("學會技能: 火球") + " 3000", "skill window",
                                         "notice " + base::Big5Text("技能[ 火球 ]等級上昇為: 3") + " 3000",
                                         "skill window", "skill window"};
  EXPECT_EQ(n_.log, want);

  // Silent or NoVoice keep the voice back; a missing clip plays nothing.
  local_.Silent = 1;
  local_.SetAttr(110, 1, kIceArrow);
  local_.Silent = 0;
  local_.BodyKind = 3;
  local_.SetAttr(110, 2, kIceArrow);
  // This bars the voice clip only; it makes no claim about the other sound.
  for (const std::string& heard : sounds.Heard()) EXPECT_EQ(heard.find("_bt91"), std::string::npos) << heard;
}

// A partner's level and value go into its own skill slots, not into the local player's learned
// list, and no skill window is refreshed. Its name comes from row 3, found by the matching id, and
// it speaks because that row is the active one.
TEST_F(HumanAttr, APartnersSkillRiseNamesThePartnerAndTheActivePartnerSpeaks) {
  TFollowNpc partner(-1, 0);
  partner.Id = kPartnerNpc;
  testkit::HeardSounds sounds({"sound\\wav0150.wav"}, {"2007_bt91.ogg"});
  const std::vector<std::string> rise = {"sound\\wav0150.wav", "2007_bt91.ogg"};
  partner.SetAttr(110, 1, kFireBall);
  EXPECT_EQ(sounds.Heard(), rise);
  partner.SetAttr(110, 4, kFireBall);
  EXPECT_EQ(sounds.Heard(), rise);
  partner.SetAttr(111, 55, kFireBall);
  EXPECT_TRUE(sounds.Heard().empty());
  EXPECT_EQ(partner.Skills[2].Level, 4);
  EXPECT_EQ(partner.Skills[2].Value, 55u);
  const std::vector<std::string> want = {"notice " + base::Big5Text("小白的學會技能: 火球") + " 3000",
                                         "notice " + base::Big5Text("小白的技能[ 火球 ]等級上昇為: 4") + " 3000"};
  EXPECT_EQ(n_.log, want);
}

// Most cases lie just outside the width of a field: 256 for a byte, 65536 or -1 for an unsigned
// 16-bit value, 40000 for a signed one. The rest name a skill that isn't in the table. These codes
// throw, where the HP and SP codes clamp.
TEST_F(HumanAttr, ValuesOutsideTheirFieldAndUnknownSkillsChangeNothing) {
  struct Case {
    uint8_t code;
    int32_t value;
    uint32_t extra;
  };
  const Case cases[] = {
      {24, 256, 0},  {27, 65536, 0},        {27, -1, 0},   {35, 300, 0},    {48, 40000, 0},           {205, 70000, 0},
      {215, 1, 256}, {110, 256, kFireBall}, {110, 1, 999}, {111, 1, 70000}, {110, 1, kFireBall + 100}};
  // Nonzero starting values, so that a partly applied change would show; the fault has to come
  // before anything is stored or any neighbour is told.
  local_.Level = 60;
  local_.MaxHp = 500;
  for (const Case& c : cases) {
    EXPECT_THROW(local_.SetAttr(c.code, c.value, c.extra), RangeFault) << int(c.code) << " " << c.value;
  }
  EXPECT_EQ(local_.Attr24, 0);
  EXPECT_EQ(local_.Stat27, 0);
  EXPECT_EQ(local_.Level, 60);
  EXPECT_EQ(local_.MaxHp, 500);
  EXPECT_TRUE(n_.learned.empty());
  EXPECT_TRUE(n_.log.empty());
}

}  // namespace
}  // namespace actors
