/*
 * Runs the house mailbox as two windows, a reader and a writer, that take turns at one place on
 * the screen. They find each other through two file-level pointers, which the getters also hand
 * out. Showing one copies the other's mailbox mark and position and then hides it; the mark has to
 * be copied first because Hide zeroes it. Server lines arrive at the writer's RevMailbox, which
 * passes letters on to the reader, while outgoing letters leave through SendClick.
 */
#include "community/letters/mailbox_forms.h"

#include <algorithm>
#include <cctype>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "community/letters/mail_forms.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/road/road_records.h"
#include "platform/files/files.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"

namespace community {

// In SendClick a value other than 0 also lets a letter go without a mailbox mark or the server's
// permission.
uint8_t MailboxReplyMode = 0;

namespace {

// Both pointers are set by the first instance constructed and cleared only by that instance's
// destructor; a further instance does not replace it. They do not own the windows.
TReadFurMailBoxForm* theReader = nullptr;
TFurMailBoxForm* theMailboxFormsWriter = nullptr;

constexpr const char* kFolder = "MsgMailBoxLog";
constexpr const char* kMailboxFormsMailSound = "sound\\wav0155.wav";
// Big5 uses two bytes for a Chinese character, so ten bytes hold five of them.
constexpr int32_t kRecipientBytes = 10;
// The whole box goes out; the receiving reader keeps 152 bytes of it.
constexpr int32_t kMailboxTextBytes = 159;

// Strips plain spaces only, not tabs or full-width blanks. For "  GM " the first kept index is 2
// and the last is 3, so two characters are copied. Empty or all-space text returns early, before
// npos could enter the length.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The one screen place: `to` stands where `from` stood and `from` hides.
void TakePlace(widgets::TQo_GrBasic& to, widgets::TQo_GrBasic& from) {
  to.X = from.X;
  to.Y = from.Y;
  // Hiding zeroes the mailbox mark of `from`, so callers copy the mark before they call this.
  from.Hide();
}

}  // namespace

TReadFurMailBoxForm* ReadFurMailBoxForm() { return theReader; }
TFurMailBoxForm* FurMailBoxForm() { return theMailboxFormsWriter; }
int32_t MailboxHeldCount() { return theReader ? theReader->HeldCount() : 0; }

// ---- the reader

TReadFurMailBoxForm::TReadFurMailBoxForm() {
  Name = "TReadFurMailBoxForm";
  // The mailbox's text box is wider and lower than the friend reader's.
  TextView->SetBounds(29, 84, 198, 188);
  ReplyButton->OnClick = [this] { ReplyClick(); };
  if (!theReader) theReader = this;
}

TReadFurMailBoxForm::~TReadFurMailBoxForm() {
  if (theReader == this) theReader = nullptr;
}

void TReadFurMailBoxForm::AddLetter(uint32_t senderId, const std::string& senderName, double time,
                                    const std::string& text) {
  RecMailboxLetter letter;
  letter.SenderId = senderId;
  letter.SenderName.Set(senderName);
  letter.Text.Set(text);
  letter.Time = time;
  // HoldLetter's answer is not passed on, so RevMailbox sounds and blinks whether or not the
  // letter was taken.
  HoldLetter(letter);
}

std::string TReadFurMailBoxForm::LogPath() const {
  return LetterLogPath(LocalLetterFolder(kFolder), static_cast<uint32_t>(LogNumber));
}

void TReadFurMailBoxForm::Show() {
  // Read before the base Show changes it. On a window already open, Show then stops short of
  // looking up the icon or taking the writer's place.
  const bool wasVisible = Visible != 0;
  TLetterReader::Show();
  if (wasVisible) return;
  MailboxIcon = ItemIcon(kMailboxItemId);
  if (theMailboxFormsWriter && theMailboxFormsWriter->Visible) {
    // Only a set mark is copied, so a writer without one does not wipe the mark Open has just put
    // on this reader.
    if (theMailboxFormsWriter->AtMailbox != 0) AtMailbox = theMailboxFormsWriter->AtMailbox;
    TakePlace(*this, *theMailboxFormsWriter);
  }
}

void TReadFurMailBoxForm::Hide() {
  TLetterReader::Hide();
  AtMailbox = 0;
}

void TReadFurMailBoxForm::ReplyClick() {
  if (!theMailboxFormsWriter) return;
  MailboxReplyMode = 1;
  theMailboxFormsWriter->Recipient->SetText(Shown.SenderName.Get());
  theMailboxFormsWriter->X = X;
  theMailboxFormsWriter->Y = Y;
  // Shown while this window still is, the writer takes its mailbox mark (and
  // hides it); a writer shown already leaves this window to hide itself.
  theMailboxFormsWriter->Show();
  Hide();
}

void TReadFurMailBoxForm::Clear() {
  ClearLetters();
  LogNumber = 0;
  AtMailbox = 0;
}

// The qualified name is needed: this method hides the base's SaveUnread that takes a path.
void TReadFurMailBoxForm::SaveUnread() { TLetterReader::SaveUnread(UnreadPath(LocalLetterFolder(kFolder))); }

void TReadFurMailBoxForm::LoadUnread() {
  int32_t added = 0;
  for (const RecMailboxLetter& letter : LoadUnreadRecords(UnreadPath(LocalLetterFolder(kFolder)))) {
    // Letters HoldLetter turns down do not count. With three records and one turned down, added is
    // 2 and the icon blinks; with all three turned down it stays as it was.
    if (!HoldLetter(letter)) continue;
    ++added;
  }
  if (added > 0) StartMailBlinkInUse();
}

void TReadFurMailBoxForm::DeleteAllLogs(uint32_t roleId) {
  // Held letters go whichever role is named; roleId only selects the folder to delete.
  Clear();
  DeleteLetterFolder(kFolder, roleId);
}

void TReadFurMailBoxForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  DrawText(at.X + 27, at.Y + 46, DateText);
  DrawText(at.X + 80, at.Y + 63, Shown.SenderName.Get());
  DrawPictureIndex(MailboxIcon, at.X + 165, at.Y + 208);
  // Set before the buttons are drawn, so a letter arriving while the window is open brings up the
  // button in the same frame. Painting only switches it on.
  if (HeldCount() > 0) NextButton->Visible = 1;
  PaintButtonsAndCard(at);
}

// ---- the writer

TFurMailBoxForm::TFurMailBoxForm() {
  Name = "TFurMailBoxForm";
  widgets::SetUpForm(*this, {.Picture = "Form_MailBox", .W = 257, .H = 350, .WholeRectangle = true}, {230, 30});
  SetBorders(75, 90, 80, 53);
  widgets::PictureButton(this, "Btn_Close_s_1", 235, 23, 17, 17)->OnClick = [this] { Hide(); };
  Recipient = new widgets::TQo_Editor(this);
  Recipient->SetPicture("", 56, 67, 90, 14, 0, 0, 0, 0, 0);
  Recipient->SetMaxLength(kRecipientBytes);
  Recipient->Color = 0xFFFFFF;
  TextBox = new widgets::TQo_Memo(this);
  TextBox->SetBounds(33, 90, 198, 188);
  TextBox->Color = 0xFFFFFF;
  TextBox->MaxLength = kMailboxTextBytes;
  widgets::PictureButton(this, "Btn_sendMail_2", 167, 288, 67, 25)->OnClick = [this] { SendClick(); };
  widgets::PictureButton(this, "btn_PastMail_1", 27, 288, 67, 25)->OnClick = [this] { PastMailClick(); };
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "Btn_Close_1", 87, 321, 88, 25);
  close->SetHint("[ESC]");
  close->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "btn_Clear_1", 97, 288, 67, 25)->OnClick = [this] { TextBox->Clear(false); };
  if (!theMailboxFormsWriter) theMailboxFormsWriter = this;
}

TFurMailBoxForm::~TFurMailBoxForm() {
  if (theMailboxFormsWriter == this) theMailboxFormsWriter = nullptr;
}

void TFurMailBoxForm::Open(uint8_t atMailbox) {
  // Without held letters the writer opens, otherwise the reader opens on the next one. An
  // atMailbox of 0 leaves an existing mark alone. The mark is set before Show, so it is there when
  // the windows change places.
  if (!theReader || theReader->HeldCount() == 0) {
    if (atMailbox != 0) AtMailbox = atMailbox;
    Show();
  } else {
    if (atMailbox != 0) theReader->AtMailbox = atMailbox;
    theReader->Show();
    theReader->NextLetter();
  }
  StopMailBlinkWhenAllRead();
}

void TFurMailBoxForm::Reset() {
  AtMailbox = 0;
  TextBox->Clear(false);
  Recipient->Clear();
  SendAllowed = false;
}

bool TFurMailBoxForm::SendClick() {
  const auto refuse = [](const char* utf8, int32_t ms = 1200) {
    LetterNotice(utf8, ms);
    return false;
  };
  // One of three grounds is enough: the mailbox mark, the server's permission or reply mode. This
  // must be tested before Hide below, which clears the mark.
  if (AtMailbox == 0 && !SendAllowed && MailboxReplyMode == 0) return refuse("需要郵筒才可以寄信");
  if (Recipient->Text.empty()) return refuse("未輸入對象玩家");
  if (TextBox->Text.empty()) return refuse("未輸入信件內容");
  // The box holds Big5, so the literal is converted before comparing. Trimming makes the name
  // match with spaces around it as well; the recipient is still sent as typed.
  if (Trimmed(Recipient->Text) == base::Big5Text("GM中心")) return refuse("該功能無法寄給GM");
  // Past the checks the window closes and the text is kept for a resend
  // whether or not the letter could go out.
  media::PlaySoundEffect(kMailboxFormsMailSound);
  Hide();
  bool sent = false;
  if (base::Service<seams::MainForm>().InWorld()) {
    const TQo_SendMailForm* mail = SendMailForm();
    if (mail && mail->MailMuted) {
      LetterNotice("被禁言無法說話", 2000);
    } else {
      const std::string text = base::CutForWire(TextBox->Text, kMailboxTextBytes);
      net::SendHouseLetter(
          {static_cast<uint8_t>(MailboxReplyMode == 0 ? 6 : 7), player::LocalPlayerId(), Recipient->Text, text});
      sent = true;
    }
  }
  // Taken from the whole box before it is cleared; RevMailbox puts it back when the server knows
  // no such player.
  SavedText = TextBox->Text;
  TextBox->Clear(false);
  return sent;
}

void TFurMailBoxForm::PastMailClick() {
  if (!theReader) return;
  theReader->Show();
  if (theReader->HeldCount() > 0) {
    theReader->NextLetter();
  } else {
    theReader->PrevLetter();
  }
  // Reader's Show hides this window only when the reader was closed before, so both branches hide
  // it themselves. A reader no longer visible after the step means there was no letter to show.
  if (theReader->Visible) {
    Hide();
  } else {
    Hide();
    LetterNotice("郵筒中無信件", 5000);
  }
}

void TFurMailBoxForm::RevMailbox(const net::BodyReader& body) {
  const net::MailboxMessage message = net::MailboxMessage::Decode(body);
  switch (message.SubSub) {
    case 1:
      if (message.Result == 1) {
        LetterNotice("沒有此玩家", 1200);
        // The returned letter goes behind anything typed since: "ab" in the box and "cd" saved
        // give "abcd".
        TextBox->WrapText(TextBox->Text + SavedText, 0);
      } else if (message.Result == 2) {
        LetterNotice("需要郵筒才可以寄信", 1200);
        // Both the mark and the permission are withdrawn, so the next SendClick is refused here
        // unless reply mode is on.
        AtMailbox = 0;
        SendAllowed = false;
      } else if (message.Result == 3 || message.Result == 4) {
        SendAllowed = message.Result == 3;
      }
      return;
    case 2:
      // Without a reader the letter is dropped with neither sound nor blink.
      if (!theReader) return;
      theReader->AddLetter(message.SenderId, message.SenderName, message.Time, message.Text);
      media::PlaySoundEffect(kMailboxFormsMailSound);
      StartMailBlinkInUse();
      return;
    case 3:
      AtMailbox = 1;
      Open(1);
      return;
    default:
      return;
  }
}

void TFurMailBoxForm::Show() {
  if (Visible) return;
  widgets::TQo_Form::Show();
  MailboxIcon = ItemIcon(kMailboxItemId);
  // A form without a handler or device has nowhere to set the focus, so it opens without it.
  if (Handler && Handler->Device) Handler->Device->SetFocus(TextBox);
  if (theReader && theReader->Visible) {
    if (theReader->AtMailbox != 0) AtMailbox = theReader->AtMailbox;
    TakePlace(*this, *theReader);
  }
}

void TFurMailBoxForm::Hide() {
  widgets::TQo_Form::Hide();
  // The mark lasts for one opening, while SendAllowed outlives it until the server or Reset
  // withdraws it.
  AtMailbox = 0;
}

void TFurMailBoxForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  DrawPictureIndex(MailboxIcon, at.X + 163, at.Y + 207);
}

}  // namespace community
