#include "community/letters/mail_forms.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/service.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "community/friends/icq_list.h"
#include "community/letters/mailbox_forms.h"
#include "community/window/emotion_form.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/road/road_records.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"

namespace community {
namespace {

std::array<TQo_ReadMailForm*, 2> theReaders{};
TQo_SendMailForm* theWriter = nullptr;

constexpr const char* kMailSound = "sound\\wav0155.wav";

bool IsOrgMember(uint32_t id) { return id != 0 && base::Service<seams::Guild>().MemberSlotOf(id) >= 1; }

// The friend entry 0..FriendCount that holds the id: entry 0 for the
// game-master centre; nullptr when none.
RecFriend* FriendEntry(uint32_t id) {
  TQD_ICQList* list = IcqList();
  if (!list) return nullptr;
  TFriendTable& table = list->Table;
  if (IsGmCentre(id) || IsGmCentre(player::LocalPlayerId())) return &table.Entries[0];
  for (int32_t i = 0; i <= table.FriendCount && i <= kMaxFriends; ++i)
    if (table.Entries[static_cast<size_t>(i)].Id == id) return &table.Entries[static_cast<size_t>(i)];
  return nullptr;
}

// Whose unread letters come back at the login: friends (the game-master
// centre's row is none) and members; the others' wait in the file unseen.
bool IsCorrespondent(uint8_t kind, uint32_t id) { return kind == 1 ? IsOrgMember(id) : IsFriend(id); }

// The organisation's own letters come from id 101, held (and so answered)
// as from 100: either stands as the organisation's badge, never a member.
bool IsOrganisationSender(uint32_t id) { return HeldSenderId(id) == 100; }

// The ticked friends, their marks cleared, the community window's count
// down by each and its five row ticks cleared.
std::vector<uint32_t> TakeTickedFriends() {
  std::vector<uint32_t> ids;
  if (TQD_ICQList* list = IcqList())
    for (int32_t i = 1; i <= list->Table.FriendCount && i <= kMaxFriends; ++i) {
      RecFriend& entry = list->Table.Entries[static_cast<size_t>(i)];
      if (!entry.MailPick) continue;
      entry.MailPick = 0;
      ids.push_back(uint32_t{entry.Id});
    }
  if (TQo_EmotiomForm* window = EmotiomForm()) {
    window->CheckedFriends = std::max<int32_t>(0, window->CheckedFriends - static_cast<int32_t>(ids.size()));
    window->ClearRowTicks();
  }
  return ids;
}

void MailFormsText(int32_t x, int32_t y, uint8_t effect, const std::string& big5) {
  media::TextWriter.TextOut(x, y, effect, kWhite, 0, 200, 16, big5, nullptr, 0, 0);
}

// The last friend entry 1..FriendCount with the id; nullptr when none.
const RecFriend* LastFriendEntry(uint32_t id) {
  const TQD_ICQList* list = IcqList();
  if (!list || id == 0) return nullptr;
  const RecFriend* found = nullptr;
  for (int32_t i = 1; i <= list->Table.FriendCount && i <= kMaxFriends; ++i)
    if (list->Table.Entries[static_cast<size_t>(i)].Id == id) found = &list->Table.Entries[static_cast<size_t>(i)];
  return found;
}

// The first member record 1..count with the id; an empty row when none.
seams::Guild::OrgMemberRow MemberRecord(uint32_t id) {
  seams::Guild& guild = base::Service<seams::Guild>();
  const int32_t count = guild.Roster().MemberCount;
  for (int32_t i = 1; i <= count && i <= 100; ++i)
    if (seams::Guild::OrgMemberRow row = guild.MemberRow(i); id != 0 && row.Id == id) return row;
  return {};
}

// Where a letter window draws its correspondent: the figure and the name;
// the game-master centre's row and the others' differ.
struct TPersonPlace {
  TPoint Figure, Name, CentreFigure, CentreName, OnlineName;
};

// The shown person of a letter window of kind 0 (a friend) or 1 (a member):
// his name and his figure's look, from the world-player table while he is
// in it, else from his friend entry or member record. The game-master centre
// stands as entry 0's name and its NPC figure. A person who is neither
// online nor listed shows nothing (no record holds his name or look).
void DrawCorrespondent(uint8_t kind, uint32_t id, TLetterFigure& figure, TPoint at, const TPersonPlace& place,
                       uint8_t effect) {
  if (id == 0) return;
  if (kind == 0 && IsGameMasterId(id)) {
    if (const RecFriend* centre = FriendEntry(kGmCentreId)) {
      MailFormsText(at.X + place.CentreName.X, at.Y + place.CentreName.Y, effect, centre->Name.Get());
      figure.TakeNpc(centre->Id);
      figure.Draw(at.X + place.CentreFigure.X, at.Y + place.CentreFigure.Y);
    }
    return;
  }
  std::string name;
  TPoint namePlace = place.Name;
  if (figure.TakeWorldLook(id)) {
    name = NameOfWorldPlayerById(id);
    namePlace = place.OnlineName;
  } else if (kind == 0) {
    const RecFriend* entry = LastFriendEntry(id);
    if (!entry) return;
    name = entry->Name.Get();
    figure.TakeKeptLook(entry->BodyKind, entry->Look, entry->LookCode1, entry->LookCode2);
  } else {
    const seams::Guild::OrgMemberRow member = MemberRecord(id);
    if (member.Id == 0) return;
    name = member.Name;
    figure.TakeKeptLook(member.BodyKind, member.Look, member.LookCode1, member.LookCode5);
  }
  MailFormsText(at.X + namePlace.X, at.Y + namePlace.Y, effect, name);
  figure.Draw(at.X + place.Figure.X, at.Y + place.Figure.Y);
}

}  // namespace

TQo_ReadMailForm* ReadMailForm(uint8_t kind) { return kind < 2 ? theReaders[kind] : nullptr; }
TQo_SendMailForm* SendMailForm() { return theWriter; }

int32_t HeldMailCount() {
  int32_t count = 0;
  for (const TQo_ReadMailForm* reader : theReaders)
    if (reader) count += reader->HeldCount();
  return count;
}

void StopMailBlinkWhenAllRead() {
  if (HeldMailCount() + MailboxHeldCount() > 0) return;
  chat::StopMailBlink();
}

bool OpenUnreadMail(uint8_t kind) {
  TQo_ReadMailForm* reader = ReadMailForm(kind);
  return reader && reader->OpenOldestSender();
}

// ---- the reader

TQo_ReadMailForm::TQo_ReadMailForm(uint8_t kind) : Kind(kind < 2 ? kind : 0) {
  Name = "TQo_ReadMailForm";
  ReplyButton->OnClick = [this] { ReplyClick(); };
  if (!theReaders[Kind]) theReaders[Kind] = this;
}

TQo_ReadMailForm::~TQo_ReadMailForm() {
  if (theReaders[Kind] == this) theReaders[Kind] = nullptr;
}

void TQo_ReadMailForm::SetUnreadMark(uint32_t id, bool on) {
  // A member's mark is his held letters: the organisation's pages ask the
  // reader for them.
  if (Kind != 0) return;
  if (RecFriend* entry = FriendEntry(id)) entry->HasUnread = on ? 1 : 0;
}

void TQo_ReadMailForm::AddLetter(uint32_t senderId, const std::string& big5, double time) {
  RecLetter letter;
  letter.SenderId = senderId;
  letter.Text.Set(base::CutForWire(big5, kLetterTextBytes));
  letter.Time = time;
  if (!HoldLetter(letter)) return;
  SetUnreadMark(HeldSenderId(senderId), true);
  if (HasUnread()) NextButton->Visible = 1;
}

int32_t TQo_ReadMailForm::UnreadCount() const {
  const uint32_t id = HeldSenderId(CorrespondentId);
  return static_cast<int32_t>(
      std::count_if(Held.begin(), Held.end(), [id](const RecLetter& l) { return id != 0 && l.SenderId == id; }));
}

bool TQo_ReadMailForm::HeldFrom(uint32_t id) const {
  const uint32_t held = HeldSenderId(id);
  return std::any_of(Held.begin(), Held.end(), [held](const RecLetter& l) { return held != 0 && l.SenderId == held; });
}

int32_t TQo_ReadMailForm::NextUnreadIndex() const {
  const uint32_t id = HeldSenderId(CorrespondentId);
  for (size_t i = 0; i < Held.size(); ++i)
    if (id != 0 && Held[i].SenderId == id) return static_cast<int32_t>(i);
  return -1;
}

std::string TQo_ReadMailForm::LogPath() const {
  if (CorrespondentId == 0) return {};
  return LetterLogPath(LocalLetterFolder(kFolders[Kind]), HeldSenderId(CorrespondentId));
}

void TQo_ReadMailForm::AllTaken() { SetUnreadMark(HeldSenderId(CorrespondentId), false); }

void TQo_ReadMailForm::OpenFor(uint32_t correspondentId) {
  if (Visible && correspondentId != CorrespondentId) Hide();
  CorrespondentId = HeldSenderId(correspondentId);
  Show();
  if (HasUnread()) {
    NextLetter();
  } else {
    PrevLetter();
  }
}

bool TQo_ReadMailForm::OpenOldestSender() {
  if (Held.empty()) return false;
  OpenFor(Held.front().SenderId);
  return true;
}

void TQo_ReadMailForm::ReplyClick() {
  TQo_SendMailForm* writer = SendMailForm();
  if (!writer) return;
  writer->X = X;
  writer->Y = Y;
  writer->OpenFor(Kind, CorrespondentId, {});
  Hide();
}

void TQo_ReadMailForm::SaveUnread() { TLetterReader::SaveUnread(UnreadPath(LocalLetterFolder(kFolders[Kind]))); }

void TQo_ReadMailForm::LoadUnread() {
  int32_t added = 0;
  const auto shown = [this](const RecLetter& letter) { return IsCorrespondent(Kind, letter.SenderId); };
  for (const RecLetter& letter : LoadUnreadRecords(UnreadPath(LocalLetterFolder(kFolders[Kind])), shown)) {
    if (!shown(letter)) continue;
    AddLetter(letter.SenderId, letter.Text.Get(), letter.Time);
    ++added;
  }
  if (added > 0) StartMailBlinkInUse();
}

void TQo_ReadMailForm::DeleteAllLogs(uint32_t roleId) {
  Clear();
  DeleteLetterFolder(kFolders[Kind], roleId);
}

void TQo_ReadMailForm::Clear() {
  ClearLetters();
  CorrespondentId = 0;
}

void TQo_ReadMailForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  const bool friendKind = Kind == 0;
  MailFormsText(at.X + (friendKind ? 27 : 29), at.Y + (friendKind ? 46 : 48), TextEffect, DateText);
  if (Kind == 1 && IsOrganisationSender(CorrespondentId)) {
    DrawPicture("icon_bado02", at.X + 193, at.Y + 248);
  } else if (friendKind) {
    DrawCorrespondent(0, CorrespondentId, Figure, at, {{199, 241}, {80, 63}, {189, 241}, {76, 67}, {80, 63}},
                      TextEffect);
  } else {
    DrawCorrespondent(1, CorrespondentId, Figure, at, {{197, 241}, {76, 67}, {197, 241}, {76, 67}, {76, 65}},
                      TextEffect);
  }
  PaintButtonsAndCard(at);
}

// ---- the writer

TQo_SendMailForm::TQo_SendMailForm() {
  Name = "TQo_SendMailForm";
  widgets::SetUpForm(*this, {.Picture = "Form_MailSend_1", .W = 249, .H = 376, .WholeRectangle = true}, {10, 50});
  // The small close only hides: the text waits for the next opening.
  widgets::PictureButton(this, "Btn_Close_s_1", 229, 22, 17, 17)->OnClick = [this] { Hide(); };
  TextBox = new widgets::TQo_Memo(this);
  TextBox->SetBounds(29, 84, 188, 198);
  TextBox->Color = 0xFFFF;
  TextBox->MaxLength = kWriterTextBytes;
  widgets::PictureButton(this, "Btn_sendMail_2", 167, 312, 67, 25)->OnClick = [this] { SendClick(); };
  widgets::PictureButton(this, "btn_PastMail_1", 27, 312, 67, 25)->OnClick = [this] { PastMailClick(); };
  widgets::PictureButton(this, "btn_Clear_1", 97, 312, 67, 25)->OnClick = [this] { TextBox->Clear(false); };
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "Btn_Close_1", 84, 347, 88, 25);
  close->SetHint("[ESC]");
  close->OnClick = [this] { CloseClick(); };
  if (!theWriter) theWriter = this;
}

TQo_SendMailForm::~TQo_SendMailForm() {
  if (theWriter == this) theWriter = nullptr;
}

void TQo_SendMailForm::OpenFor(uint8_t kind, uint32_t addresseeId, const std::string& authorName) {
  Kind = kind <= 4 ? kind : 0;
  if (Kind == 4) ReplyIcon = ItemIcon(kReplyItemId);
  AddresseeId = addresseeId;
  AuthorName = authorName;
  Show();
}

void TQo_SendMailForm::Show() {
  if (Visible) return;
  widgets::TQo_Form::Show();
  if (Handler && Handler->Device) Handler->Device->SetFocus(TextBox);
}

// Every check runs before the sound and the hide: a letter that does not go
// out keeps its text in the box.
bool TQo_SendMailForm::SendClick() {
  // The box's whole text goes out; the readers keep 152 bytes of it.
  const std::string text = base::CutForWire(TextBox->Text, kWriterTextBytes);
  if (text.empty()) return false;
  // Any letter closes the writer; one that cannot go out keeps its text in
  // the box for the next opening, except to a tick list nobody is on.
  media::PlaySoundEffect(kMailSound);
  Hide();
  if (!base::Service<seams::MainForm>().RoleEntered()) {
    platform::LogWarning("letter not sent: not connected");
    return false;
  }
  if (MailMuted) {
    LetterNotice("被禁言無法說話", 2000);
    return false;
  }
  std::vector<uint32_t> ids;
  if (Kind == 2) ids = TakeTickedFriends();
  if (Kind == 3)
    if (TQo_EmotiomForm* window = EmotiomForm()) ids = window->TakeTickedMembers();
  if (Kind == 0 || Kind == 1 || Kind == 4) {
    if (AddresseeId == 0) return false;
    ids.push_back(AddresseeId);
  }
  if (ids.empty()) {
    TextBox->Clear(false);
    return false;
  }
  if (Kind == 4) {
    net::SendNoticeAuthorLetter({player::LocalPlayerId(), AuthorName, text});
  } else if (Kind == 0 || Kind == 2) {
    net::SendMail({ids, text});
  } else {
    net::SendOrganMail({ids, text});
  }
  TextBox->Clear(false);
  return true;
}

void TQo_SendMailForm::PastMailClick() {
  // Ticked friends have no one correspondent: nothing to show.
  if (Kind == 2) return;
  TQo_ReadMailForm* reader = ReadMailForm(Kind == 0 ? 0 : 1);
  if (!reader) return;
  reader->X = X;
  reader->Y = Y;
  reader->OpenFor(AddresseeId);
  if (!reader->Visible) {
    LetterNotice("無舊信件", 5000);
    return;
  }
  Hide();
}

void TQo_SendMailForm::CloseClick() {
  TextBox->Clear(false);
  Hide();
}

void TQo_SendMailForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  if (Kind == 0) {
    DrawCorrespondent(0, AddresseeId, Figure, at, {{198, 241}, {51, 63}, {189, 239}, {51, 63}, {51, 63}}, 0);
  } else if (Kind == 1 && IsOrganisationSender(AddresseeId)) {
    DrawPicture("icon_bado02", at.X + 193, at.Y + 248);
  } else if (Kind == 1) {
    DrawCorrespondent(1, AddresseeId, Figure, at, {{197, 239}, {51, 63}, {197, 239}, {51, 63}, {51, 63}}, 0);
  } else if (Kind == 4 && ReplyIcon >= 0) {
    DrawPictureIndex(ReplyIcon, at.X + 160, at.Y + 210);
  }
}

}  // namespace community
