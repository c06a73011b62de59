/*
 * Builds grids of test buttons that act on the fight in progress or play sounds. The panels share
 * the fighter slot, which the action panel sets and the pose, movement and effect clicks read, and
 * a record of the last skill test. Buttons capture a fixed number or file name when their panel is
 * built, and the click hands it on. Clicks that reach the fight pass PanelsReachField first, while
 * choosing a slot or playing a sound asks only for the game master's permission.
 */
#include "tools/dev/battle_panels.h"

#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/fight_calls.h"
#include "media/sound/sound_system.h"
#include "seams/shell.h"
#include "tools/gm/console_text.h"
#include "tools/tool_widgets.h"
#include "tools/tools_seams.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"

namespace tools {

namespace {

// The panels reach the field only for a game master allowed to.
bool PanelsReachField() {
  // Asked on each click and not when a panel is built, so an open panel follows fights that start
  // or end and permission that changes.
  const TGameMasterTools* tools = GameMasterTools();
  return tools && tools->Allowed(0) && fight::FightFieldExists();
}

// Links a button's tag to a skill number. Tags follow no order of the skills, so the number can't
// be worked out from the tag.
struct TTagSkill {
  int32_t Tag;
  uint16_t Skill;
};
// Two tags may share a skill, as 2 and 21 do with 10001. A tag may stand here only once: the
// search stops at its first match, and a second entry would never be reached.
constexpr TTagSkill kTagSkills[] = {
    {2, 10001},  {27, 10002}, {19, 10003}, {23, 10004}, {13, 10005}, {59, 10006}, {39, 10011}, {7, 10008},  {3, 10010},
    {60, 10009}, {42, 10007}, {52, 10012}, {15, 10013}, {61, 10015}, {62, 10014}, {36, 11001}, {17, 11002}, {8, 11003},
    {20, 11004}, {34, 11005}, {44, 11006}, {43, 11007}, {35, 11008}, {63, 11009}, {64, 11010}, {33, 11011}, {65, 11012},
    {66, 11013}, {1, 11014},  {67, 11015}, {53, 12001}, {54, 12002}, {40, 12003}, {18, 12004}, {55, 12005}, {28, 12006},
    {29, 12007}, {31, 12008}, {5, 12009},  {11, 12010}, {37, 12011}, {4, 12012},  {38, 12013}, {68, 12014}, {58, 12015},
    {30, 13001}, {16, 13002}, {57, 13003}, {56, 13004}, {9, 11080},  {69, 13006}, {70, 13007}, {71, 13008}, {26, 13009},
    {22, 13010}, {6, 13011},  {12, 13012}, {24, 13013}, {72, 13005}, {73, 14001}, {74, 14002}, {45, 14006}, {41, 14008},
    {75, 14007}, {76, 14012}, {77, 14013}, {78, 14015}, {79, 14014}, {80, 14020}, {81, 14021}, {82, 14022}, {83, 10016},
    {84, 10017}, {85, 10018}, {86, 11016}, {87, 11017}, {88, 11018}, {46, 50001}, {47, 50002}, {48, 50003}, {49, 50004},
    {50, 50005}, {21, 10001}, {10, 16001}, {25, 15002}, {32, 15001}, {95, 20015}, {96, 20014}, {89, 12016}, {90, 12017},
    {91, 12018}, {92, 13015}, {93, 13016}, {94, 13017},
};

}  // namespace

// Returned by reference, so SetSlot assigns through it; the static keeps the value while panels
// come and go.
int32_t& TestFighterSlot() {
  static int32_t slot = 0;
  return slot;
}

// Tag 46 gives 50001; tag 14 has no entry and gives 0, which SkillListClick takes as a sign to
// keep the former skill.
uint16_t SkillOfTag(int32_t tag) {
  for (const TTagSkill& entry : kTagSkills)
    if (entry.Tag == tag) return entry.Skill;
  return 0;
}

TNB_PoseListMenu::TNB_PoseListMenu() {
  Name = "TNB_PoseListMenu";
  SetPicture("form_module", 360, 450, 220, 138, 1, 0, 0, 200, 180);
  // Panels start hidden; building one does not put it on the screen.
  Visible = 0;
  CloseButton(this, W - 26, 6);
  // A button's caption, place and width inside the panel, then the action number its click passes
  // on. The height is 30 for all of them.
  struct TPose {
    const char* Caption;
    int32_t X, Y, Width;
    uint8_t Action;
  };
  static constexpr TPose kPoses[] = {
      {"走", 10, 30, 30, 0},    {"站", 50, 30, 30, 8},    {"備", 90, 30, 30, 16},    {"騎", 130, 30, 30, 18},
      {"躺", 170, 30, 30, 26},  {"擋", 10, 65, 30, 28},   {"挨", 50, 65, 30, 30},    {"躍", 90, 65, 30, 36},
      {"短", 130, 65, 30, 34},  {"長", 170, 65, 30, 32},  {"特短", 10, 100, 50, 38}, {"特長", 70, 100, 50, 40},
      {"魔", 130, 100, 30, 42}, {"箭", 170, 100, 30, 44},
  };
  // Each handler holds its own copy of the action, as it runs long after the loop has ended.
  for (const TPose& pose : kPoses)
    TextButton(this, pose.Caption, pose.X, pose.Y, pose.Width, 30)->OnClick = [this, a = pose.Action] { PoseClick(a); };
}

// The slot is read at the click, so a pose goes to the fighter chosen last, even if the panel was
// opened before that choice.
void TNB_PoseListMenu::PoseClick(uint8_t action) {
  if (PanelsReachField()) fight::TestFighterPose(TestFighterSlot(), action);
}

TNB_ActionListMenu::TNB_ActionListMenu() {
  Name = "TNB_ActionListMenu";
  SetPicture("form_module", 580, 450, 220, 172, 1, 0, 0, 200, 180);
  Visible = 0;
  CloseButton(this, W - 26, 6);
  const char* const styles[] = {"無", "移", "跳", "瞬"};
  // The position in the list is the style number itself, so the order of the captions matters: the
  // third button sends 2.
  for (uint8_t i = 0; i < 4; ++i)
    TextButton(this, styles[i], 10 + 30 * i, 30, 30, 30)->OnClick = [this, i] { MoveStyleClick(i); };
  // Shortcuts for slots 0 to 2; other slots are typed into the editor beside them.
  for (int32_t i = 0; i < 3; ++i)
    TextButton(this, std::to_string(i).c_str(), 10 + 30 * i, 65, 30, 30)->OnClick = [this, i] { SetSlot(i); };
  SlotEdit = TextEditor(this, 100, 65, 30, 30, "0", 1, 3);
  // The slot changes on Enter, not while typing. A text that WholeNumber can't read, or a number
  // above 999, leaves the former slot in place.
  SlotEdit->OnEnter = [this] {
    if (const std::optional<int64_t> slot = WholeNumber(SlotEdit->Text); slot && *slot <= 999)
      SetSlot(static_cast<int32_t>(*slot));
  };
  const char* const effects[] = {"無", "轉", "震", "殘", "魂", "分", "躲", "飛"};
  // Five buttons in the first row and three in the second: kind 6 gets column 1 of the second row
  // and stands at (40, 135). As with the styles, the list position is the number sent.
  for (uint8_t kind = 0; kind < 8; ++kind) {
    const int32_t x = 10 + 30 * (kind < 5 ? kind : kind - 5), y = kind < 5 ? 100 : 135;
    TextButton(this, effects[kind], x, y, 30, 30)->OnClick = [this, kind] { EffectClick(kind); };
  }
}

void TNB_ActionListMenu::MoveStyleClick(uint8_t style) {
  if (PanelsReachField()) fight::TestFighterMovementStyle(TestFighterSlot(), style);
}

// Needs permission but no fight, so a slot can be chosen before one begins. The notice confirms
// the new slot for a second.
void TNB_ActionListMenu::SetSlot(int32_t slot) {
  const TGameMasterTools* tools = GameMasterTools();
  if (!tools || !tools->Allowed(0)) return;
  TestFighterSlot() = slot;
  widgets::NoticeBoxes().ShowText(base::Big5Text("控制FightHum:") + std::to_string(slot), 1000);
}

void TNB_ActionListMenu::EffectClick(uint8_t kind) {
  if (PanelsReachField()) fight::TestFighterEffect(TestFighterSlot(), kind);
}

TNB_SkillListMenu::TNB_SkillListMenu() {
  Name = "TNB_SkillListMenu";
  SetPicture("form_module", 140, 480, 260, 397, 1, 0, 0, 200, 180);
  Visible = 0;
  CloseButton(this, W - 26, 6);
  // The tag, not the skill number, goes with the button; the skill is looked up at the click.
  struct TSkillButton {
    const char* Caption;
    int32_t Tag, X, Y, Width;
  };
  // A button added here needs a matching entry in kTagSkills, or its click repeats the skill
  // tested before. Columns lie 40 pixels apart and rows 20.
  static constexpr TSkillButton kButtons[] = {
      {"落石", 2, 10, 30, 40},    {"擂木", 27, 10, 50, 40},   {"陷阱", 19, 10, 70, 40},   {"樹精", 23, 10, 90, 40},
      {"投石", 13, 10, 110, 40},  {"地爪", 59, 10, 130, 40},  {"滾石", 39, 10, 150, 40},  {"飛沙", 7, 10, 170, 40},
      {"結界", 3, 10, 190, 40},   {"解界", 60, 10, 210, 40},  {"泰山", 42, 10, 230, 40},  {"天崩", 52, 10, 250, 40},
      {"萬馬", 15, 10, 270, 40},  {"鏡", 61, 10, 290, 40},    {"解鏡", 62, 10, 310, 40},  {"淹水", 36, 50, 30, 40},
      {"冰牆", 17, 50, 50, 40},   {"冰劍", 8, 50, 70, 40},    {"清流", 20, 50, 90, 40},   {"湧泉", 34, 50, 110, 40},
      {"回魔", 44, 50, 130, 40},  {"治療", 43, 50, 150, 40},  {"洪水", 35, 50, 170, 40},  {"全魔", 63, 50, 190, 40},
      {"全療", 64, 50, 210, 40},  {"冰雹", 33, 50, 230, 40},  {"態除", 65, 50, 250, 40},  {"復活", 66, 50, 270, 40},
      {"冰封", 1, 50, 290, 40},   {"融冰", 67, 50, 310, 40},  {"縱火", 53, 90, 30, 40},   {"烈火", 54, 90, 50, 40},
      {"火箭", 40, 90, 70, 40},   {"火球", 18, 90, 90, 40},   {"火輪", 55, 90, 110, 40},  {"會心", 28, 90, 130, 40},
      {"炎舞", 29, 90, 150, 40},  {"風火", 31, 90, 170, 40},  {"飛焰", 5, 90, 190, 40},   {"烈燄", 11, 90, 210, 40},
      {"八火", 37, 90, 230, 40},  {"狂炎", 4, 90, 250, 40},   {"三昧", 38, 90, 270, 40},  {"烽火", 68, 90, 290, 40},
      {"貫日", 58, 90, 310, 40},  {"御風", 30, 130, 30, 40},  {"旋風", 16, 130, 50, 40},  {"閃躲", 57, 130, 70, 40},
      {"狂風", 56, 130, 90, 40},  {"隱身", 9, 130, 110, 40},  {"暴風", 69, 130, 130, 40}, {"暈擊", 70, 130, 150, 40},
      {"分身", 71, 130, 170, 40}, {"種蒜", 26, 130, 190, 40}, {"連擊", 22, 130, 210, 40}, {"縮小", 6, 130, 230, 40},
      {"放大", 12, 130, 250, 40}, {"亂擊", 24, 130, 270, 40}, {"元氣", 72, 130, 290, 40}, {"偵查", 73, 170, 30, 40},
      {"遁逃", 74, 170, 50, 40},  {"大喝", 45, 170, 70, 40},  {"昏睡", 41, 170, 90, 40},  {"解昏", 75, 170, 110, 40},
      {"同心", 76, 170, 130, 40}, {"鼓舞", 77, 170, 150, 40}, {"施毒", 78, 170, 170, 40}, {"解毒", 79, 170, 190, 40},
      {"內鬨", 80, 170, 210, 40}, {"混亂", 81, 170, 230, 40}, {"解混", 82, 170, 250, 40}, {"小岩", 83, 170, 270, 40},
      {"中岩", 84, 170, 290, 40}, {"大岩", 85, 170, 310, 40}, {"小水", 86, 170, 330, 40}, {"中水", 87, 170, 350, 40},
      {"大水", 88, 170, 370, 40}, {"空", 46, 210, 30, 20},    {"身", 47, 210, 50, 20},    {"地", 48, 210, 70, 20},
      {"移", 49, 230, 30, 20},    {"摶", 50, 230, 50, 20},    {"肉搏", 21, 210, 90, 40},  {"箭樓", 10, 210, 110, 40},
      {"捕網", 25, 210, 150, 40}, {"捕抓", 32, 210, 170, 40}, {"四狀", 95, 210, 190, 40}, {"四混", 96, 210, 210, 40},
      {"小鳳", 89, 210, 270, 40}, {"中鳳", 90, 210, 290, 40}, {"大鳳", 91, 210, 310, 40}, {"小龍", 92, 210, 330, 40},
      {"中龍", 93, 210, 350, 40}, {"大龍", 94, 210, 370, 40},
  };
  // The table gives no height because every skill button is 20 high, which is the row distance.
  // The handler needs the tag alone and does not refer to the panel.
  for (const TSkillButton& b : kButtons)
    TextButton(this, b.Caption, b.X, b.Y, b.Width, 20)->OnClick = [tag = b.Tag] { SkillListClick(tag); };
  TextButton(this, "換", 230, 70, 20, 20)->OnClick = [this] { SwapFlag ^= 1; };
  TextButton(this, "地震", 210, 130, 40, 20)->OnClick = [this] { QuakeClick(); };
}

// One record for the whole program. SkillListClick is a free function and keeps its memory here,
// so it can run without the panel.
TSkillTest& SkillTest() {
  static TSkillTest test;
  return test;
}

void SkillListClick(int32_t tag) {
  if (!PanelsReachField()) return;
  TSkillTest& test = SkillTest();
  test.LastTag = tag;
  // LastTag changes on every permitted click, LastSkill only for a known tag: after tag 46, tag 14
  // performs 50001 again. Before any known tag the skill is 0, and that is what is passed on.
  if (const uint16_t skill = SkillOfTag(tag)) test.LastSkill = skill;
  fight::TestSkill(test.LastSkill);
}

void TNB_SkillListMenu::QuakeClick() {
  if (PanelsReachField()) fight::ToggleFieldShaking();
}

TNB_SoundListMenu::TNB_SoundListMenu() {
  Name = "TNB_SoundListMenu";
  SetPicture("form_module", 580, 0, 220, 260, 1, 0, 0, 200, 180);
  Visible = 0;
  // A caption and a bare file name; the folder and the extension are added in the loop below.
  struct TSound {
    const char* Caption;
    const char* File;
  };
  static constexpr TSound kSounds[] = {
      {"劍氣", "WB0020"}, {"揮短", "WB0019"}, {"揮重", "WB0018"}, {"揮長", "WB0017"}, {"擋普", "WB0016"},
      {"擋強", "WB0015"}, {"擋重", "WB0014"}, {"拳短", "WB0013"}, {"拳輕", "WB0012"}, {"拳普", "WB0011"},
      {"拳重", "WB0010"}, {"拳久", "WB0009"}, {"射短", "WB0008"}, {"射長", "WB0007"}, {"刺輕", "WB0006"},
      {"刺重", "WB0005"}, {"砍輕", "WB0004"}, {"砍重", "WB0002"}, {"砍強", "WB0003"}, {"拉弩", "WB0001"},
  };
  // Four buttons to a row: index 6 falls in column 2 of row 1, counted from 0, and stands at (110,
  // 60).
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kSounds)); ++i) {
    // The relative path is built once and copied into the handler, since this string ends with the
    // loop pass. The program directory is put before it at the click.
    const std::string file = std::string("sound\\") + kSounds[i].File + ".wav";
    TextButton(this, kSounds[i].Caption, 10 + 50 * (i % 4), 30 + 30 * (i / 4), 50, 30)->OnClick = [file] {
      const TGameMasterTools* tools = GameMasterTools();
      if (tools && tools->Allowed(0)) media::PlaySoundEffect(base::Service<seams::MainForm>().ProgramDir() + file);
    };
  }
}

TNB_FightPlayerMenu::TNB_FightPlayerMenu() {
  Name = "TNB_FightPlayerMenu";
  SetPicture("Panel3", 580, 450, 75, 75, 1, 0, 0, 50, 50);
  Visible = 0;
  const char* const captions[] = {"裝", "防", "逃", "關"};
  // Two buttons to a row, 30 pixels apart: the last one, index 3, stands at (35, 35).
  for (int32_t i = 0; i < 4; ++i)
    TextButton(this, captions[i], 5 + 30 * (i % 2), 5 + 30 * (i / 2), 30, 30)->OnClick = [this] { Hide(); };
}

void TNB_FightPlayerMenu::FramePass(widgets::TQo_HInputDevice& Device) {
  // A hidden menu neither follows the pointer nor runs the base pass.
  if (!Visible) return;
  // Centred on the pointer by its first button's far corner: (5 + 30) / 2.
  SetPos(Device.MouseX - 35 / 2, Device.MouseY - 35 / 2);
  // Runs after the move, so the base pass sees this frame's position. In whole numbers 35 / 2 is
  // 17: a pointer at (400, 300) puts the menu at (383, 283).
  TQo_Form::FramePass(Device);
}

TNB_FightEnemyMenu::TNB_FightEnemyMenu() {
  Name = "TNB_FightEnemyMenu";
  SetPicture("Panel3", 100, 100, 75, 130, 1, 0, 0, 50, 50);
  Visible = 0;
  const char* const captions[] = {"攻", "特1", "特2", "特3", "特4", "關"};
  // Six buttons in three rows of two; the last one, index 5, stands at (35, 65).
  for (int32_t i = 0; i < 6; ++i)
    TextButton(this, captions[i], 5 + 30 * (i % 2), 5 + 30 * (i / 2), 30, 30)->OnClick = [this] { Hide(); };
}

}  // namespace tools
