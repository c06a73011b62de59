/*
 * Lets the player set the password of a test account, and doubles as the entry window for a second
 * password. AccountMade opens it, SendPassword checks the two entries and sends the password, and
 * PasswordSet then hands the account to the login window and the local player and chooses the
 * first role slot. Refusals and a confirmed cancellation return to the login window through
 * Abandon. Both modes share the buttons and EditorIndex, but each has its own pair of editors.
 */
#include "shell/login/account_password_form.h"

#include "base/big5_text.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/road/login_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "shell/login/login_form.h"
#include "shell/login/login_hosts.h"
#include "shell/road/login_windows.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace shell {

namespace {

THJ_CBAccChangePass* gCBAccChangePass = nullptr;

constexpr int32_t kFormW = 600, kFormH = 480;
constexpr int32_t kPictureX = 202, kPictureY = 133;
constexpr int32_t kEditorX = 330, kEditorY = 250, kEditorGap = 32, kEditorW = 120, kEditorH = 20;
constexpr int32_t kNoticeMs = 2000, kCharNoticeMs = 3000;
constexpr uint8_t kCancelAccount = 102;
constexpr uint8_t kFirstSlot = 1;
constexpr TColor kTextColour = 0xFFFFFF;

// The refusal texts of one kind of password.
struct TPairTexts {
  const char* BadChar;
  const char* Differ;
  const char* Short;
  const char* Long;
};
constexpr TPairTexts kPasswordTexts{"密碼字元不正確", "兩組密碼不相同", "密碼長度不足六個字", "密碼長度超過十個字"};
constexpr TPairTexts kSecondTexts{"暗碼字元不正確", "兩組暗碼不相同", "暗碼長度不足六個字", "暗碼長度超過十個字"};

using widgets::Notice;

// Letters and digits, both entries the same, within the bounds; the first
// failing check shows its notice.
bool CheckPair(const std::string& first, const std::string& second, const TPairTexts& texts) {
  // Testing the first entry is enough, because the comparison below refuses a second one that is
  // not identical.
  if (gamedb::HasNonAlnum(first)) {
    Notice(texts.BadChar, kCharNoticeMs);
    return false;
  }
  if (first != second) {
    Notice(texts.Differ, kNoticeMs);
    return false;
  }
  if (first.size() < kAccountPasswordMin) {
    Notice(texts.Short, kNoticeMs);
    return false;
  }
  if (first.size() > kAccountPasswordMax) {
    Notice(texts.Long, kNoticeMs);
    return false;
  }
  return true;
}

void AccountPasswordFormText(int32_t x, int32_t y, const std::string& big5) {
  media::TextWriter.TextOut(x, y, 0, kTextColour, 0, media::LineWidth16(big5), 16, big5, nullptr, 1, 0);
}

// Row 0 lands at y 250 and row 1 at y 282. Both modes place their editors on these same two rows,
// so only one pair may be visible at a time.
widgets::TQo_Editor* MaskedEditor(widgets::TQo_GrBasic* parent, int32_t row) {
  auto* editor = new widgets::TQo_Editor(parent);
  editor->SetPicture("Panel26", kEditorX, kEditorY + row * kEditorGap, kEditorW, kEditorH, 0, 0, 0, 0, 0);
  editor->Password = 1;
  // The limit of 12 is above the 10 that CheckPair accepts, so an overlong password can be typed
  // and gets its notice.
  editor->SetMaxLength(static_cast<int32_t>(kAccountPasswordEditorLength));
  return editor;
}

}  // namespace

THJ_CBAccChangePass::THJ_CBAccChangePass() {
  Name = "THJ_CBAccChangePass";
  // At the screen's corner and smaller than the screen: kept on screen
  // without moving.
  SetPos(0, 0);
  SetSize(kFormW, kFormH);
  Draggable = 0;
  TuckAllowed = 0;
  EscClosable = 0;
  for (int32_t i = 0; i < 2; ++i) {
    PasswordEditors[i] = MaskedEditor(this, i);
    SecondEditors[i] = MaskedEditor(this, i);
    for (widgets::TQo_Editor* editor : {PasswordEditors[i], SecondEditors[i]}) {
      // i counts from 0 but EditorIndex from 1; the click updates the index so that the next Tab
      // continues from the clicked editor.
      editor->OnMouseDown = [this, i] { PickEditor(i + 1); };
      editor->OnTab = [this] { NextEditor(); };
      editor->OnEnter = [this] { NextEditor(); };
    }
  }
  OkButton = widgets::PictureButton(this, "Btn_ok_1", 300, 340, 80, 30);
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_1", 420, 340, 80, 30);
  SetPasswordMode();
}

widgets::TQo_Editor* const* THJ_CBAccChangePass::ModeEditors() const {
  return Mode == TMode::Password ? PasswordEditors : SecondEditors;
}

void THJ_CBAccChangePass::FocusOn(widgets::TQo_GrBasic* widget) {
  if (Handler && Handler->Device) Handler->Device->SetFocus(widget);
}

void THJ_CBAccChangePass::Paint() {
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    const int32_t index = db->GetPicIndex(Mode == TMode::Password ? "Form_CBChgPass" : "Form_CBChgDark");
    if (index != -1) db->Draw(index, X + kPictureX, Y + kPictureY, 1, 0);
  }
  AccountPasswordFormText(X + 250, Y + 190, base::Big5Text("您的CB遊戲測試帳號是：") + AccountName);
  AccountPasswordFormText(X + 250, Y + 210, base::Big5Text(Mode == TMode::Password ? "請設定密碼" : "請設定暗碼"));
  AccountPasswordFormText(X + 240, Y + 405, base::Big5Text("請注意:帳號內容,角色,資料將於CB結束後刪除"));
}

void THJ_CBAccChangePass::Hide() {
  TQo_Form::Hide();
  for (int32_t i = 0; i < 2; ++i) {
    PasswordEditors[i]->Clear();
    SecondEditors[i]->Clear();
  }
  CancelSent = false;
}

void THJ_CBAccChangePass::SetPasswordMode() {
  Mode = TMode::Password;
  for (int32_t i = 0; i < 2; ++i) {
    PasswordEditors[i]->SetVisible(1);
    SecondEditors[i]->SetVisible(0);
  }
  OkButton->OnClick = [this] { SendPassword(); };
  CancelButton->OnClick = [this] { Cancel(); };
  EditorIndex = 1;
}

void THJ_CBAccChangePass::SetSecondMode() {
  Mode = TMode::Second;
  for (int32_t i = 0; i < 2; ++i) {
    PasswordEditors[i]->SetVisible(0);
    SecondEditors[i]->SetVisible(1);
  }
  // Drops the password mode's handlers, so OK cannot send an account password in this mode.
  // Callers must bind their own after this call, as earlier bindings are lost.
  OkButton->OnClick = nullptr;
  CancelButton->OnClick = nullptr;
  EditorIndex = 1;
}

void THJ_CBAccChangePass::NextEditor() {
  // EditorIndex runs 1, 2, 0: from 1 the focus moves to the second editor, from 2 the index wraps
  // to 0 and the focus stays, and the next call focuses the first editor.
  if (++EditorIndex > 2) {
    EditorIndex = 0;
    return;
  }
  FocusOn(ModeEditors()[EditorIndex - 1]);
}

void THJ_CBAccChangePass::PickEditor(int32_t index) {
  if (index == 1 || index == 2) EditorIndex = index;
}

void THJ_CBAccChangePass::AccountMade(const std::string& accountName) {
  if (accountName.empty()) return;
  AccountName = accountName;
  // The window may have been left in second mode, so its own editors and handlers are restored
  // before it is shown.
  SetPasswordMode();
  Show();
  FocusOn(PasswordEditors[0]);
  // The offer answers the pending login; left pending, it would time out and send the player back
  // to the server list.
  if (TQo_IDPassored* login = IDPassored()) login->ClearLoginSendTime();
}

void THJ_CBAccChangePass::SendPassword() {
  const std::string& first = PasswordEditors[0]->Text;
  if (!CheckPair(first, PasswordEditors[1]->Text, kPasswordTexts)) return;
  // first refers to the editor's own text, which Hide clears, so the password is copied before
  // that for PasswordSet to use.
  KeptPassword = first;
  net::SendTestAccountPassword(KeptPassword);
  Hide();
}

void THJ_CBAccChangePass::Cancel() {
  // Allows one request per showing: the window stays open after sending, and Hide resets the flag.
  if (CancelSent) return;
  net::FConnect().SendMsg(net::MsgLogin, kCancelAccount, 0);
  CancelSent = true;
}

void THJ_CBAccChangePass::PasswordSet(int32_t accountNo) {
  if (TQo_IDPassored* login = IDPassored()) {
    login->AccountBox->SetText(AccountName);
    login->AddHistory(AccountName);
    login->ClearLoginSendTime();
  }
  if (player::TPlayer* me = player::LocalPlayer()) {
    me->AccountNo = accountNo;
    me->AccountPassword = KeptPassword;
  }
  net::SendChooseRole(kFirstSlot);
  base::Service<TLoginHost>().SetChosenSlot(kFirstSlot);
  base::Service<shell::LoginWindows>().ClearRoleSlots();
  Hide();
}

// Common end of a refused or cancelled application: the player's id and account number go back to
// 0 and the login window is shown again, which also ends its pending login.
void THJ_CBAccChangePass::Abandon(const char* utf8Notice) {
  if (player::TPlayer* me = player::LocalPlayer()) me->Id = me->AccountNo = 0;
  Hide();
  if (TQo_IDPassored* login = IDPassored()) login->Show();
  Notice(utf8Notice, kNoticeMs);
}

void THJ_CBAccChangePass::Cancelled() { Abandon("取消帳號申請"); }
void THJ_CBAccChangePass::RefusedByAddress() { Abandon("同一IP一天只能申請20個CB帳號"); }
void THJ_CBAccChangePass::RefusedBusy() { Abandon("伺服器忙碌中"); }

void THJ_CBAccChangePass::Disconnected() {
  // SendPassword has already hidden the window, so a socket lost while waiting for PasswordSet is
  // ignored here. Unlike Abandon, this path does not reopen the login window.
  if (!Visible) return;
  if (player::TPlayer* me = player::LocalPlayer()) me->Id = me->AccountNo = 0;
  Hide();
  Notice("取消帳號申請", kNoticeMs);
}

bool THJ_CBAccChangePass::CheckSecond() {
  const std::string& first = SecondEditors[0]->Text;
  if (!CheckPair(first, SecondEditors[1]->Text, kSecondTexts)) return false;
  // Without a local player there is nothing to compare with, and the check passes.
  if (const player::TPlayer* me = player::LocalPlayer(); me && first == me->AccountPassword) {
    Notice("暗碼與密碼不得相同", kNoticeMs);
    return false;
  }
  return true;
}

THJ_CBAccChangePass* CBAccChangePass() { return gCBAccChangePass; }
void SetCBAccChangePass(THJ_CBAccChangePass* form) { gCBAccChangePass = form; }

widgets::TQo_GrBasic* MakeCBAccChangePass(const TWindowEntry& /*entry*/) {
  gCBAccChangePass = new THJ_CBAccChangePass();
  return gCBAccChangePass;
}

}  // namespace shell
