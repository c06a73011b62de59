/*
 * Ties the letter windows to the server's lines, to the session and to the rest of the program.
 * Incoming lines go through receivers set up by RegisterMailMessages, other code goes through the
 * CommunityMail seam, and logout, scene entry, list loading and role deletion call the free
 * functions. No window pointer is kept here: each step asks the window's getter and skips its
 * window work on nullptr. Logout depends on order, since held letters must be saved before they
 * are cleared.
 */
#include "community/letters/mail_session.h"

#include "base/fault.h"
#include "base/service.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "community/letters/mailbox_forms.h"
#include "community/marriage/marriage_forms.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/community_mail.h"

namespace community {
namespace {

constexpr const char* kMailSessionMailSound = "sound\\wav0155.wav";

class TCommunityMailSeams final : public seams::CommunityMail {
 public:
  // The mute mark sits on the letter writer, but TFurMailBoxForm::SendClick reads it too, so one
  // mute stops both kinds of letter.
  void ClearMailMute() override {
    if (TQo_SendMailForm* writer = SendMailForm()) writer->MailMuted = 0;
  }
  void SetMailMute() override {
    if (TQo_SendMailForm* writer = SendMailForm()) writer->MailMuted = 1;
  }
  widgets::TQo_GrBasic* MailMemo() override {
    // With both writers visible the letter writer wins; a hidden window's text box is not handed
    // out.
    if (TQo_SendMailForm* writer = SendMailForm(); writer && writer->Visible) return writer->TextBox;
    if (TFurMailBoxForm* mailbox = FurMailBoxForm(); mailbox && mailbox->Visible) return mailbox->TextBox;
    return nullptr;
  }
  void OpenSendMail(uint8_t mode, uint32_t id, const std::string& big5Name) override {
    if (TQo_SendMailForm* writer = SendMailForm()) writer->OpenFor(mode, id, big5Name);
  }
  void HideSendMail() override {
    if (TQo_SendMailForm* writer = SendMailForm()) writer->Hide();
  }
  // The mark can be set on a hidden writer: RevMailbox marks it before Open decides to show the
  // reader instead.
  bool FurMailBoxFlag() override {
    const TFurMailBoxForm* mailbox = FurMailBoxForm();
    return mailbox && mailbox->AtMailbox != 0;
  }
  bool ReadFurMailBoxFlag() override {
    const TReadFurMailBoxForm* reader = ReadFurMailBoxForm();
    return reader && reader->AtMailbox != 0;
  }
  bool OpenUnreadFriendMail() override { return OpenUnreadMail(0); }
  bool OpenUnreadMemberMail() override { return OpenUnreadMail(1); }
  int32_t UnreadMailCount() override { return HeldMailCount(); }
  bool OpenHouseMailLetters() override {
    TReadFurMailBoxForm* reader = ReadFurMailBoxForm();
    if (!reader || reader->HeldCount() == 0) return false;
    // Show comes first because it takes over the mailbox writer's place and mark; NextLetter then
    // fills the open window.
    reader->Show();
    reader->NextLetter();
    return true;
  }
  int32_t UnreadHouseMailCount() override { return MailboxHeldCount(); }
  void ShowReadyHouseMailbox() override {
    // SendAllowed follows the server's 14/16 answers: result 3 sets it, results 2 and 4 clear it.
    if (TFurMailBoxForm* mailbox = FurMailBoxForm(); mailbox && mailbox->SendAllowed) mailbox->Show();
  }
};

// 14/1: a friend letter.
void RevLetter(const net::BodyReader& body) {
  net::MailLetter letter;
  try {
    // A short body throws before the reader is touched, so no half-filled letter is held and no
    // sound plays.
    letter = net::MailLetter::Decode(body);
  } catch (const RangeFault&) {
    platform::LogWarning("a letter cut short (" + std::to_string(body.Size()) + " bytes) was refused");
    return;
  }
  if (TQo_ReadMailForm* reader = ReadMailForm(0)) reader->AddLetter(letter.SenderId, letter.Text, letter.Time);
  media::PlaySoundEffect(kMailSessionMailSound);
  StartMailBlinkInUse();
  if (TQD_ICQFuncJoin* join = IcqFuncJoin()) join->NoteMailTime();
}

// Get is a template argument, so the window is looked up for each message and not at registration.
// Receivers can thus be registered before the windows exist. The action is a plain function
// pointer, so a lambda passed here must not capture.
template <class Window, Window* (*Get)()>
void OnWindow(net::TFConnect& connect, uint8_t group, uint8_t sub, void (*action)(Window&, const net::BodyReader&)) {
  connect.RegisterReceiver(group, sub, [action](const net::BodyReader& body) {
    if (Window* window = Get()) return action(*window, body);
    platform::LogWarning("letter or marriage line dropped: its window is not made");
  });
}

}  // namespace

void ResetMailSession() {
  for (uint8_t kind : {0, 1})
    if (TQo_ReadMailForm* reader = ReadMailForm(kind)) {
      // Saving must precede Clear, which would leave nothing to write.
      reader->SaveUnread();
      reader->Clear();
      reader->ResetSession();
    }
  if (TQo_SendMailForm* writer = SendMailForm()) {
    writer->CloseClick();
    // The last role's ban is not the next one's.
    writer->MailMuted = 0;
  }
  if (TFurMailBoxForm* mailbox = FurMailBoxForm()) mailbox->Reset();
  if (TReadFurMailBoxForm* reader = ReadFurMailBoxForm()) {
    reader->SaveUnread();
    reader->Clear();
    reader->ResetSession();
  }
  if (TGX_partnerInfoForm* partner = PartnerInfoForm()) partner->ResetSession();
  // The next role starts unmarried until its own 45/3.
  if (player::TPlayer* me = player::LocalPlayer()) me->MarriageInfo = {};
}

void EnterSceneMail() {
  // A new scene drops the mailbox mark, the send permission and any half-written letter.
  if (TFurMailBoxForm* mailbox = FurMailBoxForm()) mailbox->Reset();
  if (TReadFurMailBoxForm* reader = ReadFurMailBoxForm()) reader->LoadUnread();
}

void LoadFriendUnread() {
  if (TQo_ReadMailForm* reader = ReadMailForm(0)) reader->LoadUnread();
}

void LoadOrganUnread() {
  if (TQo_ReadMailForm* reader = ReadMailForm(1)) reader->LoadUnread();
}

void AddOrganLetter(uint32_t senderId, double time, const std::string& big5) {
  if (TQo_ReadMailForm* reader = ReadMailForm(1)) reader->AddLetter(senderId, big5, time);
  // Sound and blink come even without a reader window. Unlike RevLetter, nothing is noted in the
  // friends window.
  media::PlaySoundEffect(kMailSessionMailSound);
  StartMailBlinkInUse();
}

void DeleteMailLogs(uint32_t roleId) {
  // Deletion runs through the readers, so a reader that is not made leaves its files in place.
  for (uint8_t kind : {0, 1})
    if (TQo_ReadMailForm* reader = ReadMailForm(kind)) reader->DeleteAllLogs(roleId);
  if (TReadFurMailBoxForm* reader = ReadFurMailBoxForm()) reader->DeleteAllLogs(roleId);
}

void RegisterMailMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgFriend, 1, RevLetter);
  OnWindow<TFurMailBoxForm, FurMailBoxForm>(connect, net::MsgFriend, 16,
                                            [](TFurMailBoxForm& w, const net::BodyReader& b) { w.RevMailbox(b); });
  RegisterMarriageMessages(connect);
}

std::unique_ptr<seams::CommunityMail> MakeMailSeams() { return std::make_unique<TCommunityMailSeams>(); }

}  // namespace community
