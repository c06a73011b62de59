/*
 * Answers the rest of the program's chat requests by passing them to whichever bar, board or post
 * window exists at the time, and does nothing or returns nullptr when there is none.
 */
#include "chat/side_seams.h"

#include "chat/hj_input_bar.h"
#include "chat/notice_board.h"
#include "chat/org_notice_board.h"
#include "chat/side_window.h"
#include "seams/chat_side.h"

namespace chat {
namespace {

class TChatSideSeams final : public seams::ChatSide {
 public:
  void SetNewerWhisperTarget(uint32_t id) override {
    if (THJ_InputBar* bar = NewerInputBar()) bar->SetWhisperTarget(id);
  }
  widgets::TQo_GrBasic* NewerInputEditor() override {
    THJ_InputBar* bar = NewerInputBar();
    const TForm6* side = SideForm();
    // Hiding the side window leaves the bar's own flag unchanged, so both have to be tested.
    return bar && bar->Visible && side && side->Visible() ? bar->TextEditor : nullptr;
  }
  widgets::TQo_GrBasic* NoticeMemo() override { return NoticeWindowMemo(); }
  void ResetOrganisationNotice() override {
    if (TOrgNoticeForm* board = OrgNoticeForm()) board->ResetPaging();
  }
};

}  // namespace

void InstallSideSeams(base::ServiceSet& seams) { seams.Own<seams::ChatSide>(std::make_unique<TChatSideSeams>()); }

}  // namespace chat
