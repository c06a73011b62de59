/*
 * Draws the local player's work skills as rows of icon, level, progress text and bar. Paint
 * fetches the values through Skills on each call and passes each level and experience to DutyRow,
 * which works out the text and the bar width without drawing. Row numbers tie the skills to the
 * icons loaded in the constructor, so both orders must change together.
 */
#include "guild/army/army_duty.h"

#include <algorithm>

#include "gamedb/characters/formula_table.h"
#include "guild/form_drawing.h"
#include "guild/organ_work.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/widget_state.h"

namespace guild {
namespace {

TQo_ArmyDuty* g_armyDutyForm = nullptr;

constexpr int32_t kFirstRowY = 48, kRowPitch = 42;
constexpr int32_t kTextRight = 60 + 145, kTextWrap = 158;

}  // namespace

// Measures progress from the level's own total. With totals 100 and 300, experience 150 gives
// "50/200" and a bar of 50 * 80 / 200 = 20 pixels. Experience 60 gives "-40/200", and the clamp
// raises the bar from -16 to 0. The 64-bit signed values let the difference go below zero.
TDutyRow DutyRow(uint16_t level, uint32_t experience) {
  const int64_t next = gamedb::TCalculator::TotalWorkExp(static_cast<uint16_t>(level + 1));
  const int64_t base = gamedb::TCalculator::TotalWorkExp(level);
  const int64_t gained = int64_t{experience} - base;
  TDutyRow row{std::to_string(gained) + "/" + std::to_string(next - base)};
  // Equal totals would divide by zero; the width then stays -1.
  if (next != base)
    row.BarWidth = static_cast<int32_t>(std::clamp<int64_t>(gained * kDutyBarWidth / (next - base), 0, kDutyBarWidth));
  return row;
}

TQo_ArmyDuty::TQo_ArmyDuty() {
  Name = "TQo_ArmyDuty";
  SetUpModuleWindow(*this,
                    {.Title = "icon_livelihood", .X = kLeft, .Y = kTop, .W = kWidth, .H = kHeight, .CloseY = 391});
  for (std::size_t r = 0; r < kRows; ++r) RowIcons[r] = widgets::LoadedPicture("icon_task" + std::to_string(r + 1));
  g_armyDutyForm = this;
}

TQo_ArmyDuty::~TQo_ArmyDuty() {
  if (g_armyDutyForm == this) g_armyDutyForm = nullptr;
}

TQo_ArmyDuty* ArmyDuty() { return g_armyDutyForm; }

std::array<TQo_ArmyDuty::TSkill, TQo_ArmyDuty::kRows> TQo_ArmyDuty::Skills() {
  const player::TPlayer* me = player::LocalPlayer();
  // Without a local player the rows have level and experience 0.
  if (!me) return {};
  const auto job = [](const player::TPlayer::TJobRecord& r) { return TSkill{r.JobLevel, r.JobExp}; };
  // The first row's experience is the army rank's, which 38/1 keeps.
  return {TSkill{MainWork().Level, static_cast<uint32_t>(me->ArmyExp)},
          job(me->VillageJobs[1]),
          job(me->VillageJobs[2]),
          job(me->VillageJobs[3]),
          job(me->VillageJobs[4]),
          job(me->WorkJobs[1]),
          job(me->WorkJobs[2]),
          job(me->VillageJobs[5])};
}

void TQo_ArmyDuty::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  const uint8_t effect = TextEffectOf(Color);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  media::TDrawNumber* numbers = media::EffectObjects().Numbers;
  const std::array<TSkill, kRows> skills = Skills();
  for (std::size_t r = 0; r < kRows; ++r) {
    const int32_t y0 = at.Y + kFirstRowY + kRowPitch * static_cast<int32_t>(r);
    const TDutyRow row = DutyRow(skills[r].Level, skills[r].Experience);
    if (db && RowIcons[r] >= 0) db->Draw(RowIcons[r], at.X + 20, y0, 1, 0);
    // Right-aligns the text by counting 8 pixels a character: "50/200" has six, so it starts at
    // 205 - 48 = 157.
    const int32_t textX = kTextRight - 8 * static_cast<int32_t>(row.Text.size());
    WindowText(at.X + textX, y0, effect, Color, row.Text, kTextWrap);
    DrawNamed("icon_LV", at.X + 20, y0 + 20);
    if (numbers) numbers->DrawNumber(at.X + 40, y0 + 20, skills[r].Level, 6, 9, false, false);
    DrawNamedPart("icon_HP_SP_EXP", at.X + 90, y0 + 20, 0, 34, 26, 12);
    DrawNamed("icon_rail1", at.X + 120, y0 + 20);
    // Skips both the empty bar (0) and the missing one (-1); the rail beneath is drawn either way.
    if (row.BarWidth > 0) DrawNamedPart("icon_exp1", at.X + 123, y0 + 23, 0, 0, row.BarWidth, 8);
  }
}

}  // namespace guild
