/*
 * Lets a developer type a mark id, a step count and a completion number, and applies them to the
 * local player with one of two buttons. Both buttons run Change, which checks the texts through
 * NumberBelow before it narrows them to the player's types. Show asks DeveloperOn at every call,
 * so the window stays shut for others.
 */
#include "events/books/task_editor.h"

#include <charconv>
#include <optional>
#include <string>

#include "base/big5_text.h"
#include "events/books/task_view.h"
#include "media/text/text_writer.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace events {
namespace {

constexpr int32_t kW = 220, kH = 150;
// Editors and labels share the row arithmetic: rows 0, 1 and 2 start at y 20, 50 and 80, above the
// buttons at 115.
constexpr int32_t kEditorX = 100, kLabelX = 20, kFirstRow = 20, kRowStep = 30;
constexpr int32_t kButtonY = 115, kButtonW = 56, kButtonH = 20;
constexpr const char* kLabels[] = {"任務ID", "新增步驟", "完成標記"};

widgets::TQo_Editor* MakeEditor(widgets::TQo_GrBasic* parent, int32_t row, const char* text) {
  auto* editor = new widgets::TQo_Editor(parent);
  editor->SetPicture("editorBG", kEditorX, kFirstRow + row * kRowStep, 60, 20, 1, 0, 0, 60, 20);
  editor->SetText(text);
  return editor;
}

widgets::TQo_Button* MakeButton(widgets::TQo_GrBasic* parent, const char* caption, int32_t x) {
  auto* button = new widgets::TQo_Button(parent);
  button->SetPicture("btn_module_1", x, kButtonY, kButtonW, kButtonH, 1, 0, 0, 70, 25);
  button->SetCaption(base::Big5Text(caption));
  return button;
}

// A whole decimal number below the limit; none otherwise.
std::optional<int32_t> NumberBelow(const std::string& text, int32_t limit) {
  // The end check refuses trailing text such as "12a", and from_chars itself refuses a leading
  // blank or plus sign and a number too large for int32_t. "-1" does parse, so the sign needs its
  // own test.
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value >= limit)
    return std::nullopt;
  return value;
}

}  // namespace

Txw_GetTask::Txw_GetTask() {
  Name = "Txw_GetTask";
  SetPicture("form_module", 221, 130, kW, kH, 1, 0, 0, 200, 180);
  Visible = 0;
  MarkEditor = MakeEditor(this, 0, "10001");
  StepEditor = MakeEditor(this, 1, "0");
  FlagEditor = MakeEditor(this, 2, "0");
  AddButton = MakeButton(this, "增加", 20);
  TakeButton = MakeButton(this, "減少", 145);
  // Centred: 110 - 28 puts it at x 82 to 138, between the buttons that end at 76 and begin at 145.
  CloseButton = MakeButton(this, "關閉", kW / 2 - kButtonW / 2);
  AddButton->OnClick = [this] { Change(true); };
  TakeButton->OnClick = [this] { Change(false); };
  CloseButton->OnClick = [this] { Hide(); };
}

void Txw_GetTask::Show() {
  if (DeveloperOn()) widgets::TQo_Form::Show();
}

void Txw_GetTask::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  for (int32_t row = 0; row < 3; ++row)
    media::TextWriter.TextOut(at.X + kLabelX, at.Y + kFirstRow + row * kRowStep + 2, 0, 0xFFFFFF, 0, 256, 18,
                              base::Big5Text(kLabels[row]), nullptr, 0, 0);
}

void Txw_GetTask::Change(bool add) {
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  // The limits match the casts below: 65535 still fits uint16_t and 255 fits uint8_t, so no
  // accepted number is cut.
  const std::optional<int32_t> id = NumberBelow(MarkEditor->Text, 65536);
  if (!id) return;
  const std::optional<int32_t> steps = NumberBelow(StepEditor->Text, 256);
  if (!steps) return;
  if (add)
    me->AddMark(static_cast<uint16_t>(*id), static_cast<uint8_t>(*steps));
  else
    me->RemoveMark(static_cast<uint16_t>(*id), static_cast<uint8_t>(*steps));
  // Read only after the mark has been changed, so a bad flag text does not undo that step. The
  // starting text "0" leaves the completion flags alone.
  const std::optional<int32_t> flag = NumberBelow(FlagEditor->Text, 65536);
  if (flag && *flag > 0) me->ChangeMark(static_cast<uint16_t>(*flag), add ? 1 : 0);
}

}  // namespace events
