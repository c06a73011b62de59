/*
 * Shows a partner's state in a small window by the mouse. Fill turns a raw byte record into text
 * lines, adding the name, element and skills from the tables, and PaintAt places the window and
 * draws those lines. Fill has to run first, since the number of lines decides the height.
 */
#include "trade/partner_info_popup.h"

#include <algorithm>
#include <array>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "seams/shell.h"

namespace trade {
namespace {

constexpr TColor kShadeColour = 0xD4703E;
constexpr TColor kTextColour = 0x00FFFF;
constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr std::size_t kNameBytes = 10;
constexpr int32_t kSkillWords = 3;

// Reads two bytes, low byte first: E8 03 gives 1000. Bytes past the end of the record count as 0,
// so a short record shows zeros and is not read out of bounds.
uint16_t U16(std::string_view r, std::size_t at) {
  const auto byte = [&](std::size_t i) { return i < r.size() ? static_cast<uint8_t>(r[i]) : uint8_t{0}; };
  return static_cast<uint16_t>(byte(at) | byte(at + 1) << 8);
}

uint8_t U8(std::string_view r, std::size_t at) { return at < r.size() ? static_cast<uint8_t>(r[at]) : 0; }

std::string Line(const char* label, int32_t value) { return base::Big5Text(label) + std::to_string(value); }

std::string ElementWord(uint8_t element) {
  static constexpr std::array<const char*, 6> kWords{"無", "地", "水", "火", "風", "心"};
  // A value above 5 gives an empty word instead of reading past the table.
  return element < kWords.size() ? base::Big5Text(kWords[element]) : std::string();
}

}  // namespace

TNB_PopFNpcInfoForm::TNB_PopFNpcInfoForm() {
  Name = "TNB_PopFNpcInfoForm";
  widgets::SetUpForm(*this, {.Picture = "panel4", .W = 200, .H = 150, .SrcW = 50, .SrcH = 50, .WholeRectangle = true},
                     {0, 0});
  SetBorders(15, 15, 15, 15);
  SetHint(base::Big5Text("角色訊息"));
}

void TNB_PopFNpcInfoForm::Fill(std::string_view record, const gamedb::TFNpc* npcs, const gamedb::TFSkill* skills) {
  const uint16_t id = U16(record, 0);
  // Index 0 means the table has no such id; the name then stays empty and the element reads as 0.
  const bool known = npcs && npcs->IndexOf(id) != 0;
  const std::string name = known ? npcs->NameOf(id) : std::string();
  Lines = {"[" + base::CutForDisplay(name, kNameBytes) + "]",
           Line("LV: ", U8(record, 27)),
           Line("HP: ", U16(record, 13)),
           Line("SP: ", U16(record, 15)),
           Line("最大HP: ", Partner ? Partner->MaxHp : 0),
           Line("最大SP: ", Partner ? Partner->MaxSp : 0),
           Line("友好度", U8(record, 35)),
           Line("力量: ", U16(record, 17)),
           Line("體質: ", U16(record, 19)),
           Line("智力: ", U16(record, 21)),
           Line("智慧: ", U16(record, 23)),
           Line("敏捷力: ", U16(record, 25)),
           base::Big5Text("屬性: ") + ElementWord(known ? npcs->Byte57Of(id) : 0)};
  // An unknown id ends with 13 lines; a known one gets a fourteenth for its skills.
  if (!known) return;
  std::string skillLine = base::Big5Text("特技: ");
  const gamedb::TTableFile& rows = npcs->Rows();
  const uint16_t row = npcs->IndexOf(id);
  for (int32_t k = 0; k < kSkillWords; ++k) {
    // The skill ids stand in a row of two-byte fields, at offsets 0, 2 and 4 from the first. An id
    // of 0 is an empty place and adds nothing.
    const uint16_t skill = rows.U16(row, static_cast<uint16_t>(gamedb::NpcOffset::Skills + 2 * k));
    if (skill != 0) skillLine += (skills ? skills->NameOf(skill) : std::string()) + " ";
  }
  Lines.push_back(std::move(skillLine));
}

void TNB_PopFNpcInfoForm::PlaceAt(int32_t mouseX, int32_t mouseY) {
  // The 30 extra leave 10 above the first line, where PaintAt starts, and 20 below the last.
  const int32_t height = kLinePitch * static_cast<int32_t>(Lines.size()) + 30;
  // A window that would pass the right or bottom edge is pushed back until it ends exactly there.
  X = mouseX + kWidth > kScreenW ? kScreenW - kWidth : mouseX;
  Y = mouseY + height > kScreenH ? kScreenH - height : mouseY;
  SetSize(kWidth, height);
}

void TNB_PopFNpcInfoForm::PaintAt(int32_t mouseX, int32_t mouseY) {
  PlaceAt(mouseX, mouseY);
  seams::MainForm& shell = base::Service<seams::MainForm>();
  const media::TDrawTarget t = shell.MainSurface();
  const TPoint at = GetScreenPos();
  if (t.Usable()) {
    // Held at 0 before the narrowing: a level of 30 would give -20, which as a byte is 236 and
    // nearly opaque.
    const uint8_t level = static_cast<uint8_t>(std::max(shell.TranslucencyLevel() - 50, 0));
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, W, H,
                           media::ColorToARGB(level, kShadeColour), false);
  }
  // Shade, frame and text are drawn in this order, so the text ends up on top. An unusable surface
  // skips only the shade.
  TQo_Form::Paint();
  for (std::size_t i = 0; i < Lines.size(); ++i)
    media::TextWriter.TextOut(at.X + 10, at.Y + 10 + kLinePitch * static_cast<int32_t>(i), 2, kTextColour, 0, 130,
                              kLinePitch, Lines[i], nullptr, 0, 0);
}

}  // namespace trade
