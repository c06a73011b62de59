// The skill tree table, the learning window (states of its slots, pages,
// clicks and their 23/139), the tree view (tabs, pages, levels, element
// pictures), the study windows (placement, the walk back along the
// prerequisites, clicks and their 23/146 and 23/149), the server's bodies
// that open them, and the pop-ups their icons ask for.
#include <gtest/gtest.h>

#include "fight/fight_screen.h"
#include "fight/skill_trees/skill_tree_table.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_info_popup.h"
#include "gamedb/characters/formula_table.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "skill_tree_fixture.h"

namespace fight_tests {
namespace {

using fight::SkillTreeTable;
using fight::TSkillTreeRecord;

// Rows stand in record order, and the row's place is the record number: 13105 is record 3, 13708
// is 19, 12103 is 20 and 12710 is 38. Later tests name records by these numbers as icon tags, so a
// record inserted in the middle shifts their expectations too.
TEST(SkillTreeTable, EveryRecordCellByCell) {
  // skill, row, col, page, element, prerequisite, view row, view col, view page, view tab, range
  constexpr uint16_t kExpected[38][11] = {
      {13103, 1, 1, 1, 3, 0, 1, 1, 1, 2, 105},      {13104, 1, 3, 1, 3, 13103, 1, 3, 1, 2, 105},
      {13105, 1, 5, 1, 3, 13104, 1, 5, 1, 2, 105},  {13400, 3, 1, 1, 3, 0, 3, 1, 1, 2, 102},
      {13401, 3, 3, 1, 3, 13400, 3, 3, 1, 2, 102},  {13402, 3, 5, 1, 3, 13401, 3, 5, 1, 2, 102},
      {13500, 5, 1, 1, 3, 0, 1, 1, 1, 3, 101},      {13501, 5, 3, 1, 3, 13500, 1, 3, 1, 3, 101},
      {13502, 5, 5, 1, 3, 13501, 1, 5, 1, 3, 101},  {13506, 7, 1, 1, 3, 0, 3, 1, 1, 3, 107},
      {13507, 7, 3, 1, 3, 13506, 3, 3, 1, 3, 107},  {13508, 7, 5, 1, 3, 13507, 3, 5, 1, 3, 107},
      {13600, 9, 1, 1, 3, 0, 1, 1, 1, 4, 104},      {13601, 9, 3, 1, 3, 13600, 1, 3, 1, 4, 104},
      {13602, 9, 5, 1, 3, 13601, 1, 5, 1, 4, 104},  {13509, 11, 1, 1, 3, 0, 3, 1, 1, 4, 106},
      {13510, 11, 3, 1, 3, 13509, 3, 3, 1, 4, 106}, {13511, 11, 5, 1, 3, 13510, 3, 5, 1, 4, 106},
      {13708, 1, 1, 2, 3, 0, 1, 1, 2, 5, 0},        {12103, 1, 1, 1, 2, 0, 1, 1, 1, 2, 105},
      {12104, 1, 3, 1, 2, 12103, 1, 3, 1, 2, 105},  {12105, 1, 5, 1, 2, 12104, 1, 5, 1, 2, 105},
      {12400, 3, 1, 1, 2, 0, 3, 1, 1, 2, 102},      {12401, 3, 3, 1, 2, 12400, 3, 3, 1, 2, 102},
      {12402, 3, 5, 1, 2, 12401, 3, 5, 1, 2, 102},  {12500, 5, 1, 1, 2, 0, 1, 1, 1, 3, 100},
      {12501, 5, 3, 1, 2, 12500, 1, 3, 1, 3, 100},  {12502, 5, 5, 1, 2, 12501, 1, 5, 1, 3, 100},
      {12506, 7, 1, 1, 2, 0, 3, 1, 1, 3, 107},      {12507, 7, 3, 1, 2, 12506, 3, 3, 1, 3, 107},
      {12508, 7, 5, 1, 2, 12507, 3, 5, 1, 3, 107},  {12600, 9, 1, 1, 2, 0, 1, 1, 1, 4, 104},
      {12601, 9, 3, 1, 2, 12600, 1, 3, 1, 4, 104},  {12602, 9, 5, 1, 2, 12601, 1, 5, 1, 4, 104},
      {12509, 11, 1, 1, 2, 0, 3, 1, 1, 4, 106},     {12510, 11, 3, 1, 2, 12509, 3, 3, 1, 4, 106},
      {12511, 11, 5, 1, 2, 12510, 3, 5, 1, 4, 106}, {12710, 1, 1, 2, 2, 0, 1, 1, 2, 5, 0},
  };
  // Record 0 stays all zero, which lets index 0 mean "no record" in lookups and lets tag 0 mean an
  // empty slot.
  EXPECT_EQ(SkillTreeTable[0], TSkillTreeRecord{});
  for (size_t k = 1; k <= 38; ++k) {
    const TSkillTreeRecord& r = SkillTreeTable[k];
    // The expected array has no row for record 0, hence k - 1.
    const uint16_t(&e)[11] = kExpected[k - 1];
    const uint16_t got[14] = {r.Reserved0, r.SkillId, r.Row,     r.Col,     r.Page,     r.Element, r.Reserved6,
                              r.Prereq1,   r.Prereq2, r.ViewRow, r.ViewCol, r.ViewPage, r.ViewTab, r.RangePic};
    // The literal zeros are Reserved0, Reserved6 and Prereq2: no record has a second prerequisite.
    // Record 2, for example, must read 0, 13104, 1, 3, 1, 3, 0, 13103, 0, 1, 3, 1, 2, 105.
    const uint16_t want[14] = {0, e[0], e[1], e[2], e[3], e[4], 0, e[5], 0, e[6], e[7], e[8], e[9], e[10]};
    for (size_t w = 0; w < 14; ++w) EXPECT_EQ(got[w], want[w]) << "record " << k << " word " << w;
  }
  EXPECT_EQ(fight::TreeIndexOf(13105), 3);
  EXPECT_EQ(fight::TreeIndexOf(12710), 38);
  EXPECT_EQ(fight::TreeIndexOf(0), 0) << "record 0 is no skill's";
  EXPECT_EQ(fight::TreeIndexOf(20000), 0);
  EXPECT_EQ(fight::RangePicOf(12500), 100);
  // A result of 0 has two causes: 13708 has a record whose range picture is 0, while 20000 has no
  // record.
  EXPECT_EQ(fight::RangePicOf(13708), 0);
  EXPECT_EQ(fight::RangePicOf(20000), 0);
}

class SkillTree : public SkillTreeFixture {
 protected:
  // Clears every skill's level before setting the listed ones, so each call describes the whole
  // state and nothing leaks in from an earlier case. The keys are skill families, not skill ids,
  // and the stored proficiency is left alone.
  void SetLevels(std::initializer_list<std::pair<uint16_t, uint8_t>> levels) {
    for (auto& s : player->Skills) s.Level = 0;
    for (const auto& [family, level] : levels) player->Skills[family].Level = level;
  }
  // Grey, ring, glow, then the coloured icon's level ("-" hidden).
  std::string SlotState(size_t j) {
    // "GR-1" reads as grey and ring visible, no glow, coloured icon at level 1. "---0" is a
    // coloured icon standing alone at level 0, which differs from "----", where it is hidden.
    std::string s;
    s += tree->Grey[j]->Visible ? "G" : "-";
    s += tree->Rings[j]->Visible ? "R" : "-";
    s += tree->Glows[j]->Visible ? "W" : "-";
    s += tree->Coloured[j]->Visible ? std::to_string(tree->Coloured[j]->Level) : "-";
    return s;
  }
  // Counts slots holding a record, judged by a tag other than 0 and not by visibility, so skills
  // that are placed but still locked count as well. Slots are numbered from 1.
  int32_t Placed(bool coloured) {
    int32_t n = 0;
    for (size_t j = 1; j <= fight::TSkillTreeForm::kSlots; ++j)
      n += (coloured ? tree->Coloured[j] : tree->Grey[j])->Tag != 0 ? 1 : 0;
    return n;
  }
  // Keeps only the texts of size 12, written as text@x,y, and empties the harness's list so a
  // later call doesn't see them again. Callers also clear the list before the frame they measure,
  // because earlier frames have already added their own texts.
  std::vector<std::string> PageTexts() {
    std::vector<std::string> out;
    for (const media::TTextOutCall& t : h.Texts)
      if (t.Size == 12) out.push_back(t.Text + "@" + std::to_string(t.X) + "," + std::to_string(t.Y));
    h.Texts.clear();
    return out;
  }
};

TEST_F(SkillTree, SlotsFollowTheLevelsOfTheSkillAndItsPrerequisite) {
  for (const char* name : {"BtnSk13103", "BtnSk13104", "BtnSk13105", "con_sk4100_g", "con_sk4200_g"}) Pic(name);
  struct Case {
    const char* What;
    std::initializer_list<std::pair<uint16_t, uint8_t>> Levels;
    std::string First, Second, Third;
  };
  // Slot 2 needs 13103 at its maximum, not merely learned: at level 1 the slot stays "----", and
  // at 5 it opens as "GR--". A maxed skill swaps grey and ring for the glow, giving "--W5".
  const Case cases[] = {
      {"nothing learned", {}, "GR--", "----", "----"},
      {"the first at level 1", {{kFamFireA, 1}}, "GR-1", "----", "----"},
      {"the first maxed", {{kFamFireA, kTreeMax}}, "--W5", "GR--", "----"},
      {"the first maxed, the second at 2", {{kFamFireA, kTreeMax}, {kFamFireB, 2}}, "--W5", "GR-2", "----"},
      // Learned with a prerequisite only learned: the coloured icon stands,
      // without a level, until the prerequisite is maxed.
      {"both at level 1", {{kFamFireA, 1}, {kFamFireB, 1}}, "GR-1", "---0", "----"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetLevels(c.Levels);
    tree->ShowTree();
    h.Frame();
    EXPECT_EQ(SlotState(1), c.First);
    EXPECT_EQ(SlotState(2), c.Second);
    EXPECT_EQ(SlotState(3), c.Third);
    EXPECT_EQ(SlotState(4), "GR--") << "13400 needs nothing";
    // The ring must animate exactly while it is visible, so a hidden ring has to be stopped too.
    EXPECT_EQ(tree->Rings[1]->Animating, tree->Rings[1]->Visible);
  }
  // The server raises both to their maximum: the next paint follows.
  player->Skills[kFamFireA].Level = player->Skills[kFamFireB].Level = kTreeMax;
  // ShowTree is not called again here, so the frame alone has to pick up the new levels. Slot 2
  // goes to "--W5", and that in turn opens slot 3.
  h.Frame();
  EXPECT_EQ(SlotState(2), "--W5");
  EXPECT_EQ(SlotState(3), "GR--");
  // Placed at the layout's places, with the record as the tag.
  EXPECT_EQ(tree->Grey[2]->X, 116);
  EXPECT_EQ(tree->Grey[2]->Y, 73);
  EXPECT_EQ(tree->Grey[2]->Tag, 2);
  EXPECT_EQ(tree->Grey[1]->PicIndex, Pic("con_sk4100_g"));
  EXPECT_EQ(tree->Coloured[2]->PicIndex, Pic("BtnSk13104"));
  // Slot 4 holds 13400 on row 3. Row 1 lies at 73, so two rows down adds 68 pixels and gives 141.
  EXPECT_EQ(tree->Grey[4]->Y, 141);
}

TEST_F(SkillTree, EachElementSeesItsOwnTreeAndPictures) {
  struct Case {
    uint8_t Element;
    uint8_t Kind;
    const char* Page1;  // the window picture; empty: left as it was
    const char* Page2;
    int32_t Placed1, Placed2;
    uint16_t First;  // the skill of slot 1 on page 1
  };
  // Element 3 places the 13xxx records and element 2 the 12xxx ones, 18 on page 1 and a single one
  // on page 2. Elements 1 and 4 have no records but still get the fire pictures. With Kind 2 the
  // window opens, yet its picture is left alone and no slot is filled.
  const Case cases[] = {
      {3, 1, "Form_SKillFireS1", "Form_SKillFireS2", 18, 1, kFireA},
      {2, 1, "Form_SKillWaterS1", "Form_SKillWaterS2", 18, 1, kWaterA},
      {1, 1, "Form_SKillFireS1", "Form_SKillFireS2", 0, 0, 0},
      {4, 1, "Form_SKillFireS1", "Form_SKillFireS2", 0, 0, 0},
      {3, 2, "", "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The trace number joins both inputs: 31 is element 3 with Kind 1, 32 is element 3 with Kind
    // 2.
    SCOPED_TRACE(int(c.Element) * 10 + c.Kind);
    player->Attr24 = c.Element;
    player->Kind = c.Kind;
    // -7 is a marker value: if it is still there afterwards, the window did not set its picture.
    tree->PicIndex = -7;
    // The case before may have left the window on page 2, so ShowTree must also go back to page 1
    // and clear the tags of the previous element.
    tree->ShowTree();
    EXPECT_TRUE(tree->Visible);
    EXPECT_EQ(tree->PicIndex, *c.Page1 ? Pic(c.Page1) : -7);
    EXPECT_EQ(Placed(false), c.Placed1);
    const fight::TSkillTreeRecord* first = fight::SkillTreeRecord(tree->Grey[1]->Tag);
    // An empty slot gives 0 whether the lookup returns null or the all-zero record 0.
    EXPECT_EQ(first ? first->SkillId : 0, c.First);
    tree->PageDown();
    EXPECT_EQ(tree->PicIndex, *c.Page2 ? Pic(c.Page2) : -7);
    // Page 1 was counted through the grey icons and page 2 is counted through the coloured ones,
    // so both sets have to carry the tags.
    EXPECT_EQ(Placed(true), c.Placed2);
  }
}

// PageUp on page 1 and a second PageDown on page 2 must change nothing; the pages do not wrap
// round.
TEST_F(SkillTree, PagesStopAtTheirEndsAndShowTheirNumber) {
  tree->ShowTree();
  tree->PageUp();
  EXPECT_EQ(tree->Page, 1);
  EXPECT_EQ(tree->PicIndex, Pic("Form_SKillFireS1"));
  tree->PageDown();
  tree->PageDown();
  EXPECT_EQ(tree->Page, 2);
  EXPECT_EQ(tree->PicIndex, Pic("Form_SKillFireS2"));
  const fight::TSkillTreeRecord* only = fight::SkillTreeRecord(tree->Grey[1]->Tag);
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(only->SkillId, kFireHeart);
  h.Texts.clear();
  h.Frame();
  EXPECT_EQ(PageTexts(), (std::vector<std::string>{"2/2@645,299"}));
}

TEST_F(SkillTree, AClickAsksForTheRecordUnlessRefused) {
  struct Case {
    const char* What;
    std::function<void()> Setup;
    int32_t Record;
    std::string Sent, Notice;
  };
  // In the sent body the number before the last 0 is the record, not the skill id: 2 stands for
  // 13104. Refusals for a maxed skill or a fight show a notice, while a foreign character or a tag
  // past record 38 is dropped silently.
  const Case cases[] = {
      {"the second, its prerequisite maxed",
       [this] {
         SetLevels({{kFamFireA, kTreeMax}});
       },
       2, "23 139 1 2 0 | ", ""},
      {"the first, maxed",
       [this] {
         SetLevels({{kFamFireA, kTreeMax}});
       },
       1, "", "技能等級已達上限 1200"},
      {"in a fight", [this] { player->FightState = 1; }, 1, "", "戰鬥中無法使用 1200"},
      {"not the player's character", [this] { player->Kind = 2; }, 1, "", ""},
      {"a tag of no record", [] {}, 39, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The cases share one player, so levels, fight state and kind go back to their defaults before
    // Setup changes what the case is about.
    SetLevels({});
    player->FightState = 0;
    player->Kind = 1;
    notices.Shown.clear();
    c.Setup();
    tree->SkillClick(c.Record);
    EXPECT_EQ(TakeBodies(), c.Sent);
    EXPECT_EQ(notices.Shown, c.Notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Notice});
  }
  // The mouse: a click on the grey icon of the first skill.
  Pic("con_sk4100_g");
  SetLevels({});
  tree->ShowTree();
  h.Frame();
  const TRect r = tree->Grey[1]->GetScreenRect();
  // The click lands 14 pixels inside the icon's corner and goes through the real mouse path, so it
  // also proves that the icon passes its own tag, 1, on to the request.
  h.ClickAt(r.Left + 14, r.Top + 14);
  EXPECT_EQ(TakeBodies(), "23 139 1 1 0 | ");
}

// The pop-up beside a tree button: name, level, then the next level's need
// (a level step per level, or the skill-experience curve with 20 more for an
// unlearned skill of study class 0) or the maximum.
TEST_F(SkillTree, ThePopupLinesTellTheNextLevelsNeed) {
  // The cases write a table row for kFireA but ask for the lines of record 1, so the two must be
  // the same skill or the rest of the test means nothing.
  ASSERT_EQ(fight::SkillTreeTable[1].SkillId, kFireA);
  struct Case {
    const char* What;
    int64_t Step;
    uint8_t StudyClass, Level;
    int32_t Proficiency, RaisedTo;
    std::vector<std::string> Lines;
  };
  // The curve is read at the next level: a skill at level 2 needs TotalSkillExp(3) less its
  // proficiency, and an unlearned one starts from TotalSkillExp(1).
  const int32_t curve1 = gamedb::TCalculator::TotalSkillExp(1), curve3 = gamedb::TCalculator::TotalSkillExp(3);
  // With a step of 50, level 2 implies at least 2 * 50 = 100 proficiency and level 3 asks for 150.
  // A stored 30 is therefore raised to 100, leaving 50 to gain, while a stored 120 is kept and
  // leaves 30.
  const std::vector<Case> cases = {
      {"a step raises the stored proficiency", 50, 1, 2, 30, 100, {"等級:2", "下一階等級:3", "所需熟練度:50"}},
      {"a step above it keeps it", 50, 1, 2, 120, 120, {"等級:2", "下一階等級:3", "所需熟練度:30"}},
      {"the curve", 0, 1, 2, 7, 7, {"等級:2", "下一階等級:3", "所需熟練度:" + std::to_string(curve3 - 7)}},
      {"the curve, unlearned of class 0",
       0,
       0,
       0,
       0,
       0,
       {"等級:0", "下一階等級:1", "所需熟練度:" + std::to_string(curve1 + 20)}},
      {"the maximum", 0, 1, kTreeMax, 0, 0, {"等級:5", "技能等級已達上限"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    testkit::TreeSkillSpec spec;
    spec.Skill = {.Id = kFireA, .NameUtf8 = "火球術", .Kind = 2, .Family = kFamFireA, .MaxLevel = kTreeMax};
    spec.StudyClass = c.StudyClass;
    roots.Write(gamedb::kSkillFormat.Path,
                testkit::TableFile(gamedb::kSkillFormat,
                                   {testkit::TreeSkillRow(spec).Set(gamedb::SkillOffset::Int128, c.Step)}));
    // Step and study class come from the skill table, so the table is written and loaded again for
    // each case before the lines are asked for.
    world.tables.Skill.LoadFromFile(roots.Files());
    player->Skills[kFamFireA] = {c.Level, c.Proficiency};
    std::vector<std::string> lines;
    // The lines are built in Big5 and turned into UTF-8 here to compare with the literals of this
    // source.
    for (const std::string& line : fight::TreeSkillInfoLines(*player, 1)) lines.push_back(platform::Big5ToUtf8(line));
    std::vector<std::string> want{"[ 火球術 ]"};
    want.insert(want.end(), c.Lines.begin(), c.Lines.end());
    EXPECT_EQ(lines, want);
    // Asking for the lines is not a pure read: it writes the raised proficiency back to the
    // player, and this check pins that side effect.
    EXPECT_EQ(player->Skills[kFamFireA].Proficiency, c.RaisedTo);
  }
  // 0 and 39 lie just outside the valid records 1 to 38 and must give no lines at all.
  EXPECT_TRUE(fight::TreeSkillInfoLines(*player, 0).empty());
  EXPECT_TRUE(fight::TreeSkillInfoLines(*player, 39).empty());
}

class SkillTreeView : public SkillTree {
 protected:
  // Lists the tags of visible icons in slot order, which means the learned skills. TaggedIcons
  // below counts the placed ones, learned or not.
  std::vector<int32_t> ShownTags() {
    std::vector<int32_t> tags;
    for (size_t j = 1; j <= fight::TSkillTreeViewForm::kIcons; ++j)
      if (view->Icons[j]->Visible) tags.push_back(view->Icons[j]->Tag);
    return tags;
  }
  int32_t TaggedIcons() {
    int32_t n = 0;
    for (size_t j = 1; j <= fight::TSkillTreeViewForm::kIcons; ++j) n += view->Icons[j]->Tag != 0 ? 1 : 0;
    return n;
  }
};

TEST_F(SkillTreeView, LearnedSkillsShowWithTheirLevelsTabByTab) {
  // 13708 is learned as well but lies on page 2, so it must be absent from the first list and
  // appear only after PageDown on tab 1.
  SetLevels({{kFamFireA, kTreeMax}, {kFamFireB, 2}, {kFamShield, 1}, {kFamHeart, 1}});
  view->ShowView();
  h.Frame();
  EXPECT_EQ(view->PicIndex, Pic("Form_SKillFire11"));
  EXPECT_EQ(ShownTags(), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(view->Icons[2]->Level, 2);
  EXPECT_EQ(view->Icons[3]->Level, 0) << "13105 is not learned";
  // Tab 3 regroups records 7..12 on page 1 at their view places.
  view->SelectTab(3);
  EXPECT_EQ(view->PicIndex, Pic("Form_SKillFire31"));
  // Record 7 is 13500, on row 5 of the tree window but on view row 1, so tab 3 shows it at the
  // top. The view must use the view columns of the table, not the tree ones.
  EXPECT_EQ(view->Icons[1]->Tag, 7);
  EXPECT_EQ(view->Icons[1]->Y, 73) << "13500 stands on row 1 of tab 3";
  // None of tab 3's skills is learned, yet all six are placed: the tag marks the place and the
  // level decides visibility.
  EXPECT_EQ(TaggedIcons(), 6);
  // Tab 5's only records lie on page 2, which tabs 2..5 never reach.
  view->SelectTab(5);
  view->PageDown();
  EXPECT_EQ(view->Page, 1);
  EXPECT_EQ(TaggedIcons(), 0);
  // Tab 1, page 2 holds 13708; going to tab 3 from there shows page 1 of 1.
  view->SelectTab(1);
  view->PageDown();
  h.Frame();
  EXPECT_EQ(ShownTags(), (std::vector<int32_t>{19}));
  view->SelectTab(3);
  EXPECT_EQ(view->Page, 1);
  EXPECT_TRUE(view->TabButtons[3]->HeldDown);
  EXPECT_FALSE(view->TabButtons[1]->HeldDown);
  EXPECT_TRUE(view->TabHighlights[3]->Visible);
  h.Texts.clear();
  h.Frame();
  // The page count depends on the tab: tab 1 has two pages, tab 3 has one.
  EXPECT_EQ(PageTexts(), (std::vector<std::string>{"1/1@645,299"}));
}

TEST_F(SkillTreeView, TheElementPicksPicturesAndRecords) {
  // Both elements have a learned skill, so a wrong element filter would show up as an extra tag.
  // Element 1 must show none, though it borrows the fire pictures.
  SetLevels({{kFamWaterA, 3}, {kFamFireA, 3}});
  struct Case {
    uint8_t Element;
    const char* Tab1;
    const char* Tab3;
    std::vector<int32_t> Shown;
  };
  const Case cases[] = {
      {2, "Form_SKillWater11", "Form_SKillWater31", {20}},
      {3, "Form_SKillFire11", "Form_SKillFire31", {1}},
      {1, "Form_SKillFire11", "Form_SKillFire31", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Element));
    player->Attr24 = c.Element;
    // The previous case ended on tab 3, so ShowView has to return to tab 1 for its picture to
    // match.
    view->ShowView();
    h.Frame();
    EXPECT_EQ(view->PicIndex, Pic(c.Tab1));
    EXPECT_EQ(ShownTags(), c.Shown);
    view->SelectTab(3);
    EXPECT_EQ(view->PicIndex, Pic(c.Tab3));
  }
}

TEST_F(SkillTreeView, TheSkillWindowOpensItAndTheWorldEntryResetsTheSkillWindow) {
  auto* skills = new fight::TWy_SkillForm;
  h.UI.Register(skills);
  // Leaves the view on tab 4 first, so that finding tab 1 after the button proves a reset and not
  // just the starting value.
  view->SelectTab(4);
  skills->SkillTreeButton->OnClick();
  EXPECT_TRUE(view->Visible);
  EXPECT_EQ(view->Tab, 1);
  skills->ShownCharacter = 2;
  skills->TopRow = 9;
  fight::ResetSkillWindow();
  EXPECT_EQ(skills->ShownCharacter, 0);
  EXPECT_EQ(skills->TopRow, 0);
}

class SkillStudy : public SkillTree {
 protected:
  // Sends an offer through the message dispatcher, as a server body would arrive: sub 251 fills
  // the player's study window, 252 the partner's. count replaces the announced number of skills
  // and stray adds one trailing byte. A failed ASSERT leaves only this helper, and the calling
  // test runs on.
  void Offer(uint8_t sub, std::vector<uint16_t> skills, std::optional<uint8_t> count = {},
             std::optional<uint8_t> stray = {}) {
    ASSERT_TRUE(connect.DispatchMsg(testkit::OfferedSkillsBody(sub, skills, count, stray)));
  }
  // Drops element 0, since the slots are numbered from 1.
  std::vector<uint16_t> Shown(const std::array<uint16_t, 6>& shown) { return {shown.begin() + 1, shown.end()}; }
};

TEST_F(SkillStudy, IconsAreCentredBySpacingNinetyAndCountingEighty) {
  struct Case {
    std::vector<uint16_t> Skills;
    std::vector<int32_t> X;
  };
  // For n icons the first x is 154 - 40 * n and each next one lies 90 further right: one gives
  // 114, three give 34, 124, 214. Five start at -46, so a negative x is expected here and must not
  // be clamped.
  const Case cases[] = {
      {{kFireA}, {114}},
      {{kFireA, kShield, kFireHeart}, {34, 124, 214}},
      {{kFireA, kShield, kFireHeart, kWaterA, kWaterB}, {-46, 44, 134, 224, 314}},
  };
  for (const Case& c : cases) {
    Offer(251, c.Skills);
    for (size_t s = 1; s <= c.X.size(); ++s) {
      EXPECT_EQ(study->Coloured[s]->X, c.X[s - 1]) << c.Skills.size() << " slot " << s;
      EXPECT_EQ(study->Grey[s]->X, c.X[s - 1]);
      EXPECT_EQ(study->Coloured[s]->Y, 95);
    }
  }
  EXPECT_TRUE(study->Visible);
}

TEST_F(SkillStudy, TheOfferStepsBackToWhatThePlayerCanStudyNow) {
  for (const char* name : {"BtnSk13103", "BtnSk13104", "BtnSk13105"}) Pic(name);
  Offer(251, {kFireC});
  h.Frame();
  EXPECT_EQ(study->OfferedSkill[1], kFireC);
  EXPECT_EQ(study->ShownSkill[1], kFireA) << "13104 and 13103 are not maxed";
  EXPECT_EQ(study->Coloured[1]->Tag, 1);
  EXPECT_EQ(study->Grey[1]->Tag, 1);
  EXPECT_TRUE(study->Coloured[1]->Visible);
  EXPECT_EQ(study->Coloured[1]->PicIndex, Pic("BtnSk13103"));
  struct Step {
    std::initializer_list<std::pair<uint16_t, uint8_t>> Levels;
    uint16_t Shown;
    int32_t Tag;
    uint8_t Level;
  };
  // No new offer is sent between the steps, so each frame must walk back again from the offered
  // 13105. Once 13103 is maxed the walk stops at 13104. Unlike in the tree window, the coloured
  // icon is visible even at level 0.
  const Step steps[] = {
      {{{kFamFireA, 2}}, kFireA, 1, 2},
      {{{kFamFireA, kTreeMax}}, kFireB, 2, 0},
      {{{kFamFireA, kTreeMax}, {kFamFireB, kTreeMax}}, kFireC, 3, 0},
      {{{kFamFireA, kTreeMax}, {kFamFireB, kTreeMax}, {kFamFireC, 4}}, kFireC, 3, 4},
  };
  for (const Step& s : steps) {
    SetLevels(s.Levels);
    h.Frame();
    EXPECT_EQ(study->ShownSkill[1], s.Shown);
    EXPECT_EQ(study->Coloured[1]->Tag, s.Tag);
    EXPECT_EQ(study->Coloured[1]->Level, s.Level);
    EXPECT_TRUE(study->Coloured[1]->Visible);
  }
  // The grey icon carries the skill's study icon ("Icon_sk" + number + "s_g").
  Pic("Icon_sk43s_g");
  // The levels of the last step still hold, so the slot shows 13105 itself. No frame follows this
  // offer, which means the grey picture has to be set while the offer is handled.
  Offer(251, {kFireC});
  EXPECT_EQ(study->Grey[1]->PicIndex, Pic("Icon_sk43s_g"));
}

TEST_F(SkillStudy, AClickAsksForTheLastSlotShowingTheSkillUnlessRefused) {
  struct Case {
    const char* What;
    std::function<void()> Setup;
    std::vector<uint16_t> Offer;
    int32_t Tag;
    std::string Sent, Notice;
  };
  // The body carries the slot and then the skill id, low byte first: 47 + 51 * 256 = 13103. With
  // 13105 and 13104 offered and nothing learned, slots 1 and 2 both step back to 13103, and the
  // later slot, 2, is sent.
  const Case cases[] = {
      {"the first skill", [] {}, {kFireA}, 1, "23 146 1 1 0 47 51 | ", ""},
      {"two slots show 13103", [] {}, {kFireC, kFireB, kShield}, 1, "23 146 1 2 0 47 51 | ", ""},
      {"a full bag", [this] { FillBag(); }, {kFireA}, 1, "", "請預留一格以上的空間 1200"},
      {"in a fight", [this] { player->FightState = 2; }, {kFireA}, 1, "", "戰鬥中無法使用 1200"},
      {"maxed",
       [this] {
         SetLevels({{kFamFireA, kTreeMax}});
       },
       {kFireA},
       1,
       "",
       "技能等級已達上限 1200"},
      {"not the player's character", [this] { player->Kind = 2; }, {kFireA}, 1, "", ""},
      {"a skill of no tree", [] {}, {kPetOther}, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetLevels({});
    player->FightState = 0;
    player->Kind = 1;
    // FillBag changes the shared bag, so the cells are emptied again or every later case would be
    // refused for lack of space.
    for (auto& cell : items->BagGrid.Cells) cell.ItemId = 0;
    notices.Shown.clear();
    c.Setup();
    Offer(251, c.Offer);
    h.Frame();
    EXPECT_EQ(study->Coloured[1]->Tag, c.Tag);
    // The player's window is clicked with a tree record number, taken from the icon's tag. A skill
    // in no tree has tag 0, and its click sends nothing.
    study->SkillClick(study->Coloured[1]->Tag);
    EXPECT_EQ(TakeBodies(), c.Sent);
    EXPECT_EQ(notices.Shown, c.Notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Notice});
  }
}

TEST_F(SkillStudy, APartnerStudiesAlongItsChainWhileTheClassLetsIt) {
  for (const char* name : {"BtnSk20301", "BtnSk20302", "BtnSk20303", "BtnSk20310", "BtnSk20311"}) Pic(name);
  // A reference, so the level changes below reach the very partner the window reads.
  actors::TFollowNpc& wolf = *player->Followers[1];
  Offer(252, {kPetStep3, kPetOther});
  h.Frame();
  EXPECT_TRUE(npcStudy->Visible);
  EXPECT_EQ(Shown(npcStudy->ShownSkill), (std::vector<uint16_t>{kPetStep1, kPetOther, 0, 0, 0}));
  EXPECT_EQ(npcStudy->Coloured[1]->Tag, 1);
  // In the partner window a tag is the slot number, not a tree record: these skills have no record
  // in the tree table.
  EXPECT_EQ(npcStudy->Coloured[2]->Tag, 2);
  wolf.Skills[1].Level = 3;  // the first step maxed
  h.Frame();
  EXPECT_EQ(npcStudy->ShownSkill[1], kPetStep2);
  wolf.Skills[2].Level = 1;  // the second learned: it stays
  h.Frame();
  EXPECT_EQ(npcStudy->ShownSkill[1], kPetStep2);
  EXPECT_EQ(npcStudy->Coloured[1]->Level, 1);
  EXPECT_TRUE(npcStudy->Coloured[1]->Visible);
  // A prerequisite whose class ends chains is not stepped back to.
  Offer(252, {kPetTop});
  h.Frame();
  EXPECT_EQ(npcStudy->ShownSkill[1], kPetTop);
  // Even an empty offer opens the window.
  npcStudy->Hide();
  // This differs from the player's window, which stays closed when its offer yields no skill.
  Offer(252, {});
  EXPECT_TRUE(npcStudy->Visible);
}

TEST_F(SkillStudy, APartnerClickAsksWithTheSlotAndNamesNoPartner) {
  struct Case {
    const char* What;
    std::function<void()> Setup;
    uint16_t Offered;
    std::string Sent, Notice;
  };
  // The layout matches the player's request: slot 1, then 77 + 79 * 256 = 20301. Nothing in it
  // tells which partner is to learn. A skill that no partner has in its list is refused with a
  // notice of its own.
  const Case cases[] = {
      {"the wolf's first step", [] {}, kPetStep1, "23 149 2 1 0 77 79 | ", ""},
      {"no partner lists it", [] {}, kFireA, "", "無伙伴可學習 2000"},
      {"maxed for the wolf", [this] { player->Followers[1]->Skills[1].Level = 3; }, kPetStep1, "",
       "技能等級已達上限 1200"},
      {"a full bag", [this] { FillBag(); }, kPetStep1, "", "請預留一格以上的空間 1200"},
      {"in a fight", [this] { player->FightState = 1; }, kPetStep1, "", "戰鬥中無法使用 1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    player->FightState = 0;
    player->Followers[1]->Skills[1].Level = 0;
    for (auto& cell : items->BagGrid.Cells) cell.ItemId = 0;
    notices.Shown.clear();
    c.Setup();
    Offer(252, {c.Offered});
    // The argument is slot 1, and no frame runs in between, so the offer alone must prepare what a
    // click needs.
    npcStudy->SkillClick(1);
    EXPECT_EQ(TakeBodies(), c.Sent);
    EXPECT_EQ(notices.Shown, c.Notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Notice});
  }
  npcStudy->SkillClick(0);
  EXPECT_EQ(TakeBodies(), "");
}

TEST_F(SkillStudy, OfferBodiesKeepFiveSlotsTheBodyHolds) {
  struct Case {
    const char* What;
    std::string Body;
    std::vector<uint16_t> Offered;
    bool Shown;
  };
  const std::vector<uint16_t> seven = {kFireA, kFireB, kFireC, kShield, kFireHeart, kWaterA, kWaterB};
  // Slots are filled up to the smallest of three limits: five, the announced count and the whole
  // two-byte ids present. A count of 4 with two ids gives two slots, and a lone byte after a count
  // of 1 gives none, leaving the window closed.
  const Case cases[] = {
      {"one", testkit::OfferedSkillsBody(251, {kFireC}), {kFireC, 0, 0, 0, 0}, true},
      {"seven", testkit::OfferedSkillsBody(251, seven), {kFireA, kFireB, kFireC, kShield, kFireHeart}, true},
      {"a count beyond the body",
       testkit::OfferedSkillsBody(251, {kFireA, kShield}, 4),
       {kFireA, kShield, 0, 0, 0},
       true},
      {"an odd trailing byte", testkit::OfferedSkillsBody(251, {kShield}, 1, 0x33), {kShield, 0, 0, 0, 0}, true},
      {"half a skill", testkit::OfferedSkillsBody(251, {}, 1, 0x2F), {0, 0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Hides the window first, so its visibility afterwards comes from this body alone.
    study->Hide();
    EXPECT_TRUE(connect.DispatchMsg(c.Body));
    // Compares the offered ids, not the shown ones: 13105 stays 13105 here although the window
    // would step back to 13103.
    EXPECT_EQ(Shown(study->OfferedSkill), c.Offered);
    EXPECT_EQ(study->Visible != 0, c.Shown);
  }
  ASSERT_TRUE(connect.DispatchMsg(testkit::SkillTreeOpenBody()));
  EXPECT_TRUE(tree->Visible);
  EXPECT_EQ(tree->Page, 1);
}

// Implements both pop-up interfaces in one object and records each request as a word and the
// widget's tag, so one list keeps the order across all four windows.
class PopupRecorder final : public seams::Hud, public seams::HudHotKeys {
 public:
  void ShowSkillTreeButton(widgets::TQo_GrBasic& w) override { Calls.push_back("tree " + std::to_string(w.Tag)); }
  void ShowSkillTreeView(widgets::TQo_GrBasic& w) override { Calls.push_back("view " + std::to_string(w.Tag)); }
  void ShowSkillStudy(widgets::TQo_GrBasic& w) override { Calls.push_back("study " + std::to_string(w.Tag)); }
  void ShowNpcSkillStudy(widgets::TQo_GrBasic& w) override { Calls.push_back("partner " + std::to_string(w.Tag)); }
  std::vector<std::string> Calls;
};

TEST_F(SkillStudy, HoveredIconsAskForTheirPopups) {
  // Declared before the two scopes, so it is destroyed after them and stays alive as long as it is
  // registered.
  PopupRecorder hud;
  base::ScopedService<seams::Hud> hudScope{hud};
  base::ScopedService<seams::HudHotKeys> popupScope{hud};
  for (const char* name : {"BtnSk13103", "con_sk4100_g", "BtnSk20301"}) Pic(name);
  // Coloured icons of the tree and the view are hidden while a skill is unlearned, and a hidden
  // icon could not be hovered.
  SetLevels({{kFamFireA, 1}});
  // The first frame runs with the pointer parked in the far corner, which settles the icon's state
  // before its place is read. The second lets the hover be noticed. Moving away and hiding the
  // window keeps it from catching the pointer in the next round.
  auto hover = [this](widgets::TQo_FixedForm& window, widgets::TQo_GrBasic& icon) {
    window.Show();
    h.Move(799, 599);
    h.Frame();
    const TRect r = icon.GetScreenRect();
    h.Move(r.Left + 5, r.Top + 5);
    h.Frame();
    h.Move(799, 599);
    window.Hide();
  };
  tree->ShowTree();
  hover(*tree, *tree->Coloured[1]);
  view->ShowView();
  hover(*view, *view->Icons[1]);
  Offer(251, {kFireA});
  hover(*study, *study->Coloured[1]);
  Offer(252, {kPetStep1});
  hover(*npcStudy, *npcStudy->Coloured[1]);
  // The list must match exactly, so each hover may ask for its pop-up once and no more.
  EXPECT_EQ(hud.Calls, (std::vector<std::string>{"tree 1", "view 1", "study 1", "partner 1"}));
}

}  // namespace
}  // namespace fight_tests
