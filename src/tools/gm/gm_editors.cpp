/*
 * Two small windows with the same path: a button calls Send with its sub, Send checks the right, a
 * static parser turns the fields into a request, and only a valid one goes out. The parsers touch
 * no window, so they can be called without one. A refused mark is logged, while a refused amount
 * just sends nothing.
 */
#include "tools/gm/gm_editors.h"

#include <limits>

#include "net/messages/trade/money_messages.h"
#include "platform/system/log.h"
#include "tools/gm/console_text.h"
#include "tools/tool_widgets.h"
#include "tools/tools_seams.h"

namespace tools {

TMissionForm::TMissionForm() {
  Name = "TMissionForm";
  SetPicture("form_module", 606, 90, 200, 134, 1, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Visible = 0;
  MarkEdit = TextEditor(this, 10, 35, 80, 20, "", 1, 10);
  CountEdit = TextEditor(this, 10, 60, 40, 20, "", 1, 10);
  DeleteButton = TextButton(this, "刪除標記", 100, 30, 80, 30, "btn_module_1", kYellow);
  DeleteButton->OnClick = [this] { Send(2); };
  AddButton = TextButton(this, "新增標記", 100, 60, 80, 30, "btn_module_1", kYellow);
  AddButton->OnClick = [this] { Send(1); };
}

// The 32-bit limit is checked before the cut to 16 and 8 bits, so larger numbers inside it are
// wrapped, not refused: mark "70000" goes out as 70000 - 65536 = 4464 and count "300" as 44, while
// "2147483648" gives no request.
std::optional<net::MarkChange> TMissionForm::Change(uint8_t sub, std::string_view markText,
                                                    std::string_view countText) {
  const std::optional<int64_t> mark = WholeNumber(markText), count = WholeNumber(countText);
  constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
  if (!mark || !count || *mark > kMost || *count > kMost) return std::nullopt;
  return net::MarkChange{sub, static_cast<uint16_t>(*mark), static_cast<uint8_t>(*count)};
}

void TMissionForm::Send(uint8_t sub) {
  const TGameMasterTools* tools = GameMasterTools();
  if (!tools || !tools->Allowed(105)) return;
  const std::optional<net::MarkChange> change = Change(sub, MarkEdit->Text, CountEdit->Text);
  if (!change) {
    platform::LogWarning("mark editor: the mark and the count are whole numbers up to 2147483647; nothing sent");
    return;
  }
  net::SendMarkChange(*change);
}

TGoldForm::TGoldForm() {
  Name = "TGoldForm";
  SetPicture("panel15", 300, 80, 200, 100, 1, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  Visible = 0;
  AmountEdit = TextEditor(this, 10, 35, 80, 20, "", 1, 10);
  ReduceButton = TextButton(this, "減少金錢", 100, 30, 71, 20, "btn_module_2", kYellow, 71, 20);
  ReduceButton->OnClick = [this] { Send(2); };
  AddButton = TextButton(this, "增加金錢", 100, 60, 71, 20, "btn_module_2", kYellow, 71, 21);
  AddButton->OnClick = [this] { Send(1); };
}

// 0 can stand for a refusal because it is no valid amount. "0050" gives 50; an empty text, "0" and
// "10000000" give 0.
int32_t TGoldForm::ParseAmount(std::string_view text) {
  const std::optional<int64_t> amount = WholeNumber(text);
  return amount && *amount >= 1 && *amount <= kMaxAmount ? static_cast<int32_t>(*amount) : 0;
}

void TGoldForm::Send(uint8_t sub) {
  const TGameMasterTools* tools = GameMasterTools();
  if (!tools || !tools->Allowed(73)) return;
  // Stored after the right check, so a click without the right leaves the last amount in place,
  // while a refused text sets it to 0.
  Amount = ParseAmount(AmountEdit->Text);
  if (Amount > 0) net::SendMoneyAmount({26, sub, Amount});
}

}  // namespace tools
