/*
 * Reports each notice to the test's receiver before the real box shows it, and swaps the program's
 * boxes while the fixture lives.
 */
#include "testkit/notice_boxes.h"

#include <utility>

namespace testkit {

void NoticeBoxes::Box::ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent) {
  // Empty for the second box when the receiver lacks ShowSecondText.
  if (shown_) shown_(Text, TimeMs);
  widgets::TWy_TalkMsgFormPlus_1::ShowText(Text, TimeMs, AModal, Indent);
}

NoticeBoxes::NoticeBoxes(Shown first, Shown second)
    : first_(std::move(first)),
      second_(std::move(second)),
      boxes_([this] { return &first_; }, [this] { return &second_; }),
      previous_(widgets::SetNoticeBoxes(&boxes_)) {}

// Nested fixtures must end in reverse order.
NoticeBoxes::~NoticeBoxes() { widgets::SetNoticeBoxes(previous_); }

}  // namespace testkit
