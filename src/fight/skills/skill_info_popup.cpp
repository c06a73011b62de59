#include "fight/skills/skill_info_popup.h"

#include <string>

#include "base/big5_text.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_tree_table.h"
#include "fight/skills/skill_windows.h"
#include "gamedb/formula_table.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_format.h"
#include "media/pictures/picture_database.h"
#include "player/player.h"
#include "seams/widgets.h"
#include "widgets/text_tips.h"
#include "widgets/widget_base.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

namespace Off = gamedb::SkillOffset;

constexpr int32_t kBoxWidth = 164, kLineHeight = 20, kScreenW = 800, kScreenH = 600;
constexpr uint8_t kCharsPerLine = 18;
constexpr TColor kText = 0xFFFFFF, kShade = 0xF98B3D, kFrame = 0xFF0000;

}  // namespace

std::vector<std::string> TreeSkillInfoLines(player::TPlayer& p, int32_t tag) {
  const gamedb::TGameTables* t = Tables();
  if (!t || tag < 1 || tag > kSkillTreeRecords) return {};
  const uint16_t skill = SkillTreeTable[static_cast<size_t>(tag)].SkillId;
  const uint16_t row = skill != 0 ? t->Skill.IndexOf(skill) : 0;
  if (row == 0) return {};
  const uint16_t key = t->Skill.Rows().U16(row, Off::Key);
  player::TSkillRecord* entry = key >= 1 && key < p.Skills.size() ? &p.Skills[key] : nullptr;
  const uint8_t level = entry ? entry->Level : 0;
  int64_t have = entry ? entry->Proficiency : 0;
  const int32_t step = t->Skill.Rows().I32(row, Off::Int128);
  int64_t need = 0;
  if (step != 0) {
    if (entry && have < int64_t{step} * level) entry->Proficiency = static_cast<int32_t>(have = int64_t{step} * level);
    need = static_cast<int32_t>(static_cast<uint32_t>(int64_t{step} * (level + 1))) - have;
  } else {
    need = gamedb::TCalculator::TotalSkillExp(static_cast<uint8_t>(level + 1)) - have;
    if (t->Skill.Rows().U8(row, Off::Byte48) == 0 && level == 0) need += 20;
  }
  std::vector<std::string> lines{"[ " + t->Skill.NameOf(skill) + " ]", base::Big5Text("等級:") + std::to_string(level)};
  if (level < t->Skill.Rows().U8(row, Off::Byte105)) {
    lines.push_back(base::Big5Text("下一階等級:") + std::to_string(level + 1));
    lines.push_back(base::Big5Text("所需熟練度:") + std::to_string(need));
  } else {
    lines.push_back(base::Big5Text("技能等級已達上限"));
  }
  return lines;
}

void ShowTreeSkillInfo(widgets::TQo_GrBasic& icon, bool view) {
  player::TPlayer* p = SkillPlayer();
  const gamedb::TGameTables* t = Tables();
  if (!p || !t) return;
  const std::vector<std::string> lines = TreeSkillInfoLines(*p, icon.Tag);
  if (lines.empty()) return;
  const uint16_t skill = SkillTreeTable[static_cast<size_t>(icon.Tag)].SkillId;
  const std::string description = t->Skill.Rows().Text(t->Skill.IndexOf(skill), Off::SecondText);
  const int32_t n = static_cast<int32_t>(lines.size());
  const int32_t height =
      kLineHeight * n + 20 + kLineHeight * (8 * static_cast<int32_t>(description.size()) / 144) + (view ? 60 : 20);
  const TRect r = icon.GetScreenRect();
  int32_t x = r.Right + 10;
  if (x + kBoxWidth > kScreenW) x = r.Left - kBoxWidth - 2;
  int32_t y = r.Top;
  if (y + height > kScreenH) y = kScreenH - height;
  for (int32_t i = 0; i < n; ++i)
    widgets::DrawTextBox(x, y + kLineHeight * i, lines[static_cast<size_t>(i)], kCharsPerLine, kLineHeight, kText,
                         kShade, kFrame);
  widgets::DrawTextBox(x, y + kLineHeight * n, description, kCharsPerLine, kLineHeight, kText, kShade, kFrame);
  if (!view) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const std::string code = std::to_string(RangePicOf(skill));
  const int32_t below = y + kLineHeight * n + 35;
  for (const auto& [suffix, dx] : {std::pair{"-1", 5}, std::pair{"-2", 90}}) {
    const int32_t pic = db->GetPicIndex("SkRange" + code + suffix);
    if (pic >= 0) db->DrawClipped(pic, x + dx, below, TRect{0, 0, 64, 32}, 1, 0);
  }
}

}  // namespace fight
