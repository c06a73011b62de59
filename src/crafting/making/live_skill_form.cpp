/*
 * Shows the life skills page by page, with the level of the row under the pointer on the bottom
 * line. FramePass lays out the row areas and sets HoveredRow, and Paint then draws the titles, the
 * skill names and LevelLine from Page and HoveredRow. A skill id is not stored anywhere: SkillOf
 * works it out from page and row. The skill table and the player are fetched through Skills and
 * Player at each use, and either may be absent, which leaves the names or the level blank.
 */
#include "crafting/making/live_skill_form.h"

#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/skills/skill_table.h"
#include "media/text/text_writer.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/input_device.h"

namespace crafting {
namespace {

constexpr int32_t kLiveSkillFormW = 223, kLiveSkillFormH = 327;
// Seven rows, the longest page, end at 72 + 7 x 25 = 247, above the level line at 262.
constexpr int32_t kRowX = 20, kRowY = 72, kRowW = 180, kRowH = 25;
constexpr TColor kLiveSkillFormBlue = 0xFF0000, kBlack = 0;
// The first skill id of each page; the rows follow on from it without gaps. The pages cover
// 15983-15985, 15986-15992, 15993-15995 and 15997-15999, so 15996 belongs to none. A change here
// has to agree with RowCount.
constexpr uint16_t kFirstSkill[] = {15983, 15986, 15993, 15997};
constexpr const char* kTitles[] = {"採集", "製作", "釣魚", "合成"};

TWy_LiveSkillForm* g_liveSkillForm = nullptr;

void LiveSkillFormText(int32_t x, int32_t y, int32_t effect, TColor colour, const std::string& big5) {
  media::TextWriter.TextOut(x, y, effect, colour, 0, 400, 16, big5, nullptr, 0, 0);
}

// Counts bytes, not characters: a Chinese character in Big5 takes two. Text that is already long
// enough is returned whole, never cut.
std::string Padded(std::string s, size_t bytes) {
  if (s.size() < bytes) s.append(bytes - s.size(), ' ');
  return s;
}

}  // namespace

TWy_LiveSkillForm* LiveSkillForm() { return g_liveSkillForm; }

TWy_LiveSkillForm::TWy_LiveSkillForm() {
  Name = "TWy_LiveSkillForm";
  // Placed against the right edge of the screen. Where no width is known yet, 800 is assumed,
  // giving x = 800 - 223 = 577.
  const int32_t screenW = base::Service<seams::MainForm>().ScreenWidth();
  widgets::SetUpForm(*this,
                     {.Picture = "Form_Module_1",
                      .W = kLiveSkillFormW,
                      .H = kLiveSkillFormH,
                      .SrcW = 223,
                      .SrcH = 223,
                      .WholeRectangle = true},
                     {(screenW > 0 ? screenW : 800) - kLiveSkillFormW, 100});
  SetBorders(75, 90, 80, 53);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 83, 292, 56, 20);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 173, 26, 18, 18);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  PrevButton = widgets::PictureButton(this, "Btn_ArrowL_5", 74, 50, 17, 17);
  PrevButton->OnClick = [this] { PageStep(-1); };
  NextButton = widgets::PictureButton(this, "Btn_ArrowR_5", 131, 50, 17, 17);
  NextButton->OnClick = [this] { PageStep(1); };
  // Looked up at every call instead of once here, so tables that are loaded after the window is
  // built are still found.
  Skills = [] {
    const gamedb::TGameTables* t = actors::Tables();
    return t ? &t->Skill : nullptr;
  };
  Player = []() -> const player::TPlayer* { return player::LocalPlayer(); };
  if (!g_liveSkillForm) g_liveSkillForm = this;
}

TWy_LiveSkillForm::~TWy_LiveSkillForm() {
  if (g_liveSkillForm == this) g_liveSkillForm = nullptr;
}

// Stops at the first and last page instead of wrapping round. Page is unsigned, so a step down
// from 0 without the check would give 255.
void TWy_LiveSkillForm::PageStep(int32_t step) {
  if (step < 0 && Page > 0) --Page;
  if (step > 0 && Page < kLastPage) ++Page;
}

int32_t TWy_LiveSkillForm::RowCount(uint8_t page) { return page > kLastPage ? 0 : page == 1 ? 7 : 3; }

// Row 7 of page 1 gives 15986 + 7 - 1 = 15992. The page is checked first because it indexes
// kFirstSkill.
uint16_t TWy_LiveSkillForm::SkillOf(uint8_t page, int32_t row) {
  if (page > kLastPage || row < 1 || row > RowCount(page)) return 0;
  return static_cast<uint16_t>(kFirstSkill[page] + row - 1);
}

void TWy_LiveSkillForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible) {
    // Rebuilt on each pass because the number of rows depends on the page: areas left from a
    // seven-row page must not remain on a three-row one.
    RowAreas.fill({});
    for (int32_t i = 1; i <= RowCount(Page); ++i) {
      const int32_t top = kRowY + kRowH * (i - 1);
      RowAreas[static_cast<size_t>(i)] = {kRowX, top, kRowX + kRowW, top + kRowH};
    }
    HoveredRow = 0;
    const TPoint at = GetScreenPos(), mouse = device.GetMousePos();
    const int32_t x = mouse.X - at.X, y = mouse.Y - at.Y;
    for (int32_t i = 1; i <= RowCount(Page) && HoveredRow == 0; ++i) {
      const TRect& r = RowAreas[static_cast<size_t>(i)];
      // Right and bottom edges are outside, so a pointer on the border of two rows hits only the
      // lower one.
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) HoveredRow = static_cast<uint8_t>(i);
    }
  }
  widgets::TQo_Form::FramePass(device);
}

std::string TWy_LiveSkillForm::LevelLine() const {
  std::string level;
  // HoveredRow may still belong to the previous page until the next FramePass. Row 7 carried over
  // to a three-row page gives skill 0 here, and the level stays blank.
  const uint16_t skill = SkillOf(Page, HoveredRow);
  const gamedb::TFSkill* skills = Skills ? Skills() : nullptr;
  const player::TPlayer* p = Player ? Player() : nullptr;
  if (HoveredRow != 0 && skill != 0 && skills && p && skills->IndexOf(skill) != 0)
    level = std::to_string(p->LearnedSkillLevel(skills->Word97Of(skill)));
  // The player's state keeps the level only: the proficiency shows it again.
  return Padded(base::Big5Text("等級: ") + level, 10) + Padded(base::Big5Text("熟練度: ") + level, 8);
}

void TWy_LiveSkillForm::Paint() {
  widgets::TQo_Form::Paint();
  // Reckons 8 pixels for each byte, so 16 for a Chinese character. The main title has 8 bytes, 64
  // pixels, and starts (223 - 64) / 2 = 79 pixels into the window.
  const auto centred = [this](const std::string& big5) { return X + (W - 8 * static_cast<int32_t>(big5.size())) / 2; };
  const std::string title = base::Big5Text("生活技能");
  LiveSkillFormText(centred(title), Y + 25, 1, kLiveSkillFormBlue, title);
  if (Page <= kLastPage) {
    const std::string pageTitle = base::Big5Text(kTitles[Page]);
    LiveSkillFormText(centred(pageTitle), Y + 52, 0, kBlack, pageTitle);
  }
  const gamedb::TFSkill* skills = Skills ? Skills() : nullptr;
  for (int32_t i = 1; i <= RowCount(Page); ++i)
    if (skills) LiveSkillFormText(X + kRowX, Y + 75 + kRowH * (i - 1), 0, kBlack, skills->NameOf(SkillOf(Page, i)));
  LiveSkillFormText(X + 20, Y + 262, 0, kLiveSkillFormBlue, LevelLine());
}

}  // namespace crafting
