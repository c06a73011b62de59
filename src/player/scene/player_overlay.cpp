// TPlayer.DrawInfo: over the local player, after what every player shows,
// the progress of its village job, organisation work or feather making, and
// the fishing skill while it fishes; and the two requests that end the work
// when the player walks away.
#include <array>
#include <cstdio>
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "player/scene/job_bar.h"

namespace player {
namespace {

constexpr int32_t kOutlined = 2;
// Lines are 16 pixels high but stand 15 apart by kLineStep, so neighbouring rows share one pixel
// row.
constexpr int32_t kLineHeight = 16;
constexpr int32_t kColumnShift = 15, kLineStep = 15;
constexpr int32_t kBarStepWidth = 3, kPlayerOverlayBarHeight = 11;
// The bar's frame and fill, the role window's pictures.
constexpr const char* kBarFrame = "Bar_Job_1";
constexpr const char* kBarFill = "Bar_Job_2";
constexpr uint8_t kQuitVillageJob = 50, kQuitWorkJob = 51;  // 39/50, 39/51
// The ids stand in ascending order because DrawFishingSkill reads them from the back and stops at
// the first one learned.
constexpr std::array<uint16_t, 3> kFishingSkills{15993, 15994, 15995};
constexpr uint16_t kSkillMaxLevel = gamedb::SkillOffset::Byte105;

// The text box is 8 pixels wide for each byte, so a two-byte Big5 character takes 16 and a label
// of 5 bytes gets 40.
void Line(int32_t x, int32_t y, const std::string& big5) {
  media::TextWriter.TextOut(x, y, kOutlined, kWhite, 0, 8 * static_cast<int32_t>(big5.size()), kLineHeight, big5,
                            nullptr, 0, 0);
}
// Half of a byte's 8 pixels is 4, so a text of 12 bytes starts 48 pixels left of x and is 96 wide.
void CentredLine(int32_t x, int32_t y, const std::string& big5) {
  Line(x - 4 * static_cast<int32_t>(big5.size()), y, big5);
}

// The kind indexes the array unchecked, so the caller must keep it within 0 to 5; DrawVillageJob
// lets only 1 to 5 through. The texts are converted once, at the first call.
std::string VillageJobLabel(uint8_t kind) {
  static const std::array<std::string, 6> labels{"",
                                                 base::Big5Text("開墾 "),
                                                 base::Big5Text("伐木 "),
                                                 base::Big5Text("畜牧 "),
                                                 base::Big5Text("種田 "),
                                                 base::Big5Text("修築 ")};
  return labels[kind];
}
// The index is unchecked here too; DrawWorkJob admits only the kinds 1 and 2.
std::string WorkJobLabel(uint8_t kind) {
  static const std::array<std::string, 3> labels{"", base::Big5Text("徵才"), base::Big5Text("製造")};
  return labels[kind];
}

// The level counted up from the stored one while the experience reaches the
// next level's total, stored back.
void RefreshLevel(TPlayer::TJobRecord& job) {
  job.JobLevel = static_cast<uint8_t>(gamedb::TCalculator::WorkLevelFromExp(job.JobExp, job.JobLevel));
}

uint32_t PlayerOverlayNow() { return platform::GetClock().TickCount(); }

}  // namespace

void TPlayer::DrawInfo(int32_t dx, int32_t dy, uint8_t side) {
  TBasePlayer::DrawInfo(dx, dy, side);
  DrawVillageJob();
  DrawWorkJob();
  DrawFeatherMaking();
  DrawFishingSkill();
}

// The kind is cleared along with the request, so further calls while the player walks on send
// nothing until a job is set again.
void TPlayer::QuitVillageJob() {
  if (VillageJobKind == 0) return;
  VillageJobKind = 0;
  net::FConnect().SendMsg(net::MsgOrganization, kQuitVillageJob, 0);
}

void TPlayer::QuitWorkJob() {
  if (WorkJobKind == 0) return;
  WorkJobKind = 0;
  net::FConnect().SendMsg(net::MsgOrganization, kQuitWorkJob, 0);
}

// A step of 0 draws the bare frame. Above that the fill is cut from its left edge, 3 pixels a
// step: step 4 shows 12 pixels of it.
void TPlayer::DrawJobBar(int32_t step) {
  media::TQo_CachePicDB* pictures = Pictures();
  if (!pictures) return;
  const int32_t x = ScreenX - kColumnShift, y = ScreenY + kLineStep;
  pictures->Draw(pictures->GetPicIndex(kBarFrame), x, y, 1, 0);
  if (step > 0)
    pictures->DrawClipped(pictures->GetPicIndex(kBarFill), x, y, {0, 0, kBarStepWidth * step, kPlayerOverlayBarHeight},
                          1, 0);
}

// These two lines and the bar form one block with rows at ScreenY - 15, ScreenY and ScreenY + 15.
void TPlayer::DrawJobLines(const std::string& label, const TJobRecord& job) {
  Line(ScreenX - kColumnShift, ScreenY - kLineStep, label + std::to_string(job.JobLevel));
  Line(ScreenX - kColumnShift, ScreenY, JobExpLine(job.JobExp, job.JobLevel));
}

void TPlayer::DrawVillageJob() {
  // The range check guards the index into both VillageJobs and the labels. An open item stall
  // hides the job but does not end it.
  if (VillageJobKind < 1 || VillageJobKind > 5 || ItemStallOpen) return;
  TJobRecord& job = VillageJobs[VillageJobKind];
  RefreshLevel(job);
  DrawJobLines(VillageJobLabel(VillageJobKind), job);
  const uint32_t now = PlayerOverlayNow();
  // The unsigned difference stays right when the tick counter wraps: a start of 0xFFFFFFF0 and a
  // present tick of 0x10 give 32.
  const int32_t step = CycleStep(now - JobStartTick, JobDuration);
  DrawJobBar(step);
  // A job at level 0 starts a new cycle each time its bar is full.
  if (step == kJobBarSteps && job.JobLevel == 0) JobStartTick = now;
}

void TPlayer::DrawWorkJob() {
  if (WorkJobKind < 1 || WorkJobKind > 2 || ItemStallOpen) return;
  TJobRecord& job = WorkJobs[WorkJobKind];
  RefreshLevel(job);
  DrawJobLines(WorkJobLabel(WorkJobKind), job);
  // The bar also depends on the units in JobUnits, and the start tick is left alone here, whereas
  // a village job at level 0 restarts its own.
  DrawJobBar(CreditedStep(JobUnits, PlayerOverlayNow() - JobStartTick, JobDuration));
}

// Feather making reads the same JobUnits, JobStartTick and JobDuration as the organisation work
// and has no level, so one text line takes the place of the experience line.
void TPlayer::DrawFeatherMaking() {
  if (!MakingFeather || ItemStallOpen) return;
  static const std::string text = base::Big5Text("製造羽毛");
  Line(ScreenX - kColumnShift, ScreenY, text);
  DrawJobBar(CreditedStep(JobUnits, PlayerOverlayNow() - JobStartTick, JobDuration));
}

// Shows one skill at most, the learned one with the highest id; with none learned nothing is
// drawn.
void TPlayer::DrawFishingSkill() {
  if (!Fishing) return;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables) return;
  const gamedb::TFSkill& skills = tables->Skill;
  for (auto it = kFishingSkills.rbegin(); it != kFishingSkills.rend(); ++it) {
    const uint16_t index = skills.IndexOf(*it);
    const uint16_t key = skills.Word97Of(*it);
    // A missing row, a key beyond the player's skill array or a level of 0 passes on to the next
    // lower id. The key must be checked before it indexes Skills.
    if (index == 0 || key > kSkillEntries || Skills[key].Level == 0) continue;
    DrawSkillLines(skills.NameOf(*it), Skills[key], skills.Rows().U8(index, kSkillMaxLevel));
    return;
  }
}

void TPlayer::DrawSkillLines(const std::string& name, const TSkillRecord& skill, uint8_t maxLevel) {
  char level[16];
  std::snprintf(level, sizeof level, "%2d", skill.Level);
  CentredLine(ScreenX, ScreenY + kLineStep, name + "Lv" + level);
  std::string exp = "Exp: ";
  // At the top level there is no next total to measure against, so a fixed text replaces the
  // percentage.
  if (skill.Level == maxLevel) {
    exp += base::Big5Text("達上限");
  } else {
    try {
      // The percentage runs between two totals, and level 1 starts from 0 without a table read.
      // With totals of 100 and 300, a proficiency of 150 gives 100 * 50 / 200, shown as 25.00%.
      const double low = skill.Level == 1 ? 0 : gamedb::TCalculator::TotalSkillExp(skill.Level);
      const double span = gamedb::TCalculator::TotalSkillExp(static_cast<uint8_t>(skill.Level + 1)) - low;
      // An empty or negative span counts as full, which also avoids a division by zero.
      double percent = span > 0 ? 100 * (skill.Proficiency - low) / span : 100;
      if (percent > 100) percent = 100;
      char text[32];
      std::snprintf(text, sizeof text, "%*.*f%%", 3, 2, percent);
      exp += text;
    } catch (const RangeFault&) {
      // The name and level are already on the screen by now; only the second line is left out.
      return;  // a level past the table's reach shows no percentage
    }
  }
  CentredLine(ScreenX, ScreenY + 2 * kLineStep, exp);
}

}  // namespace player
