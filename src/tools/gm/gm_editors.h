#pragma once
// The developers' two editor windows: the mark editor (TMissionForm) adds or
// deletes a mark on the own character (24/1, 24/2), the money editor
// (TGoldForm) adds to or takes from its money (26/1, 26/2). The debug menu
// toggles them; their fields keep their texts while hidden.
#include <cstdint>
#include <optional>
#include <string_view>

#include "net/messages/player/mark_messages.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace tools {

class TMissionForm : public widgets::TQo_Form {
 public:
  TMissionForm();
  // 24/sub of the typed mark and count, cut to their 16 and 8 bits as the
  // server reads them; nothing for an empty field or a text that is no whole
  // number of 32 bits.
  void Send(uint8_t sub);
  // The request the two fields make, none when they do not make one.
  static std::optional<net::MarkChange> Change(uint8_t sub, std::string_view markText, std::string_view countText);

  widgets::TQo_Editor *MarkEdit = nullptr, *CountEdit = nullptr;
  widgets::TQo_Button *DeleteButton = nullptr, *AddButton = nullptr;
};

class TGoldForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kMaxAmount = 9999999;
  TGoldForm();
  // The text as a whole decimal number in 1..9999999, else 0.
  static int32_t ParseAmount(std::string_view text);
  // "減少金錢" 26/2 and "增加金錢" 26/1 of the amount, when it is above 0.
  void Send(uint8_t sub);

  int32_t Amount = 0;  // the last accepted amount, 0 after a refused text
  widgets::TQo_Editor *AmountEdit = nullptr;
  widgets::TQo_Button *ReduceButton = nullptr, *AddButton = nullptr;
};

}  // namespace tools
