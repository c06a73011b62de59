// The friend tab's own profile: the text friends see, the birthday with its
// sun sign, and the fate heart that beats faster near a fated player.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "community/window/emotion_form.h"
#include "community/window/profile_rules.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/messages/road/role_messages.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace community {
namespace {

// One limit for two places: the editor's maximum length and the cut made before the text is stored
// and sent. Change it here only, so both stay equal.
constexpr size_t kOwnTextBytes = 14;
constexpr uint8_t kNoFate = 255;
constexpr TPoint kHeartAt{706, 544};
// While the pointer is inside this rectangle, edges included, the heart is not drawn.
constexpr TRect kHeartShy{715, 550, 745, 595};
// Subtracted from the clock's day count to get days since 1970-01-01, so clock day 25569 becomes
// day 0.
constexpr int32_t kDaysToUnix = 25569;
constexpr const char* kHeartPicture = "icon_Jumpheart_1";

// Empty or unreadable text counts as 0, so callers can treat both as "not given".
int32_t Number(const std::string& text) { return base::StrToIntDef(text, 0); }

// A zero byte means "not set" and shows as an empty field, which UpdateFateHeart then takes as an
// incomplete birthday.
std::string ByteText(uint8_t value) { return value == 0 ? std::string() : std::to_string(value); }

// Today from the clock's date-time; 0, 0, 0 when it cannot be read.
TDate Today() {
  const double now = platform::GetClock().Now();
  // The range test must come before the cast below, since converting NaN or a huge double to an
  // integer is undefined.
  if (!std::isfinite(now) || now < 1 || now > 2958465) return {};
  using namespace std::chrono;
  // The floor drops the time of day: 25570.5 becomes 25570, less 25569 is day 1, which is
  // 1970-01-02.
  const year_month_day ymd{sys_days{days{static_cast<int64_t>(std::floor(now)) - kDaysToUnix}}};
  return {static_cast<int32_t>(ymd.year()), static_cast<int32_t>(static_cast<unsigned>(ymd.month())),
          static_cast<int32_t>(static_cast<unsigned>(ymd.day()))};
}

TBackspaceEditor* DigitEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t w, int32_t maxLength) {
  auto* editor = new TBackspaceEditor(parent);
  editor->SetPicture("", x, 77, w, 15, 0, 0, 0, 0, 0);
  editor->Color = 0xFFFFFF;
  editor->SetInputKind(1);
  editor->SetMaxLength(maxLength);
  return editor;
}

// The other players' table, slots 1..highest used, with their fate numbers.
std::vector<TFatedPerson> PeopleInView() {
  std::vector<TFatedPerson> people;
  const actors::THumManage* manage = actors::HumManage();
  if (!manage) return people;
  // Slots count from 1 and the highest is included; a slot without a player gives null and is
  // skipped.
  for (int32_t slot = 1; slot <= manage->HighSlot(); ++slot)
    if (const actors::THuman* other = manage->Player(slot))
      people.push_back({other->FateNumber, other->BodyKind, other->MapX, other->MapY});
  return people;
}

}  // namespace

// Must run before the other profile methods, which use the editors without a null check.
void TQo_EmotiomForm::CreateProfile() {
  OwnText = new TBackspaceEditor(this);
  OwnText->SetPicture("Panel26", 66, 98, 104, 16, 0, 0, 0, 0, 0);
  OwnText->Color = 0xFFFFFF;
  OwnText->SetMaxLength(static_cast<int32_t>(kOwnTextBytes));
  YearEditor = DigitEditor(this, 100, 45, 4);
  MonthEditor = DigitEditor(this, 161, 24, 2);
  DayEditor = DigitEditor(this, 203, 24, 2);
  // Only the three birthday fields report through this hook; the own text is compared with its
  // saved copy when applied.
  for (TBackspaceEditor* e : {YearEditor, MonthEditor, DayEditor}) e->OnBackspace = [this] { BirthdayChanged(); };
  ProfileOk = widgets::PictureButton(this, "Btn_OK_2", 184, 96, 67, 25);
  ProfileOk->OnClick = [this] { ApplyProfile(); };
  ProfileCancel = widgets::PictureButton(this, "Btn_Cancel_s", 251, 96, 67, 25);
  ProfileCancel->OnClick = [this] { RevertProfile(); };
  ProfileOk->Visible = ProfileCancel->Visible = 0;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    // The picture is loaded only if the database lacks it, and the index is asked for again
    // because loading may have failed. A negative HeartPic keeps the heart from being drawn.
    if (db->GetPicIndex(kHeartPicture) < 0) media::LoadPictureFile(*db, "Menu\\Skins\\default\\", kHeartPicture, 0, 1);
    HeartPic = db->GetPicIndex(kHeartPicture);
    if (HeartPic >= 0) {
      HeartWidth = db->GetPicWidth(HeartPic);
      // The two frames stand one above the other, so a picture 80 high gives frames of 40.
      HeartHalfHeight = db->GetPicHeight(HeartPic) / 2;
    }
  }
}

// The order is blood, year, month, day, without the fate number that leads the outgoing message.
// The editors change only when LoadProfile runs.
void TQo_EmotiomForm::StoreProfileBytes(const std::array<uint8_t, 4>& bytes) {
  Profile.Blood = bytes[0];
  Profile.Year = bytes[1];
  Profile.Month = bytes[2];
  Profile.Day = bytes[3];
}

// The editors are filled first, because the sun sign is read from their text and RememberProfile
// copies them as the state to revert to.
void TQo_EmotiomForm::LoadProfile() {
  const player::TPlayer* me = player::LocalPlayer();
  // The year is stored as an offset from 1900: byte 85 shows as "1985".
  YearEditor->SetText(Profile.Year == 0 ? "1900" : std::to_string(Profile.Year + 1900));
  MonthEditor->SetText(ByteText(Profile.Month));
  DayEditor->SetText(ByteText(Profile.Day));
  if (me) OwnText->SetText(me->ProfileText);
  // Keeps the choice within 0..4, so a byte of 7 becomes 2. Profile.Blood itself stays as received
  // until an apply.
  BloodType = Profile.Blood % 5;
  ComputeSunSign();
  RememberProfile();
}

// SunSign stays 0 unless year, month and day are all non-zero numbers, though only month and day
// choose the sign.
void TQo_EmotiomForm::ComputeSunSign() {
  SunSign = 0;
  for (const TBackspaceEditor* e : {YearEditor, MonthEditor, DayEditor})
    if (e->Text.empty() || Number(e->Text) == 0) return;
  SunSign = SunSignOf(Number(MonthEditor->Text), Number(DayEditor->Text));
}

void TQo_EmotiomForm::ClampBirthday() {
  const TBirthdayText kept{YearEditor->Text, MonthEditor->Text, DayEditor->Text};
  // The qualifier is needed: inside this method the plain name would find the member, not the free
  // function that holds the rule.
  const TBirthdayText clamped = community::ClampBirthday(kept, Today());
  if (clamped.Year != kept.Year) YearEditor->SetText(clamped.Year);
  if (clamped.Month != kept.Month) MonthEditor->SetText(clamped.Month);
  if (clamped.Day != kept.Day) DayEditor->SetText(clamped.Day);
}

void TQo_EmotiomForm::BirthdayChanged() {
  ClampBirthday();
  ProfileEdited = 1;
}

void TQo_EmotiomForm::RememberProfile() {
  SavedOwnText = OwnText->Text;
  SavedYear = YearEditor->Text;
  SavedMonth = MonthEditor->Text;
  SavedDay = DayEditor->Text;
  SavedBlood = BloodType;
}

void TQo_EmotiomForm::ApplyProfile() {
  for (TBackspaceEditor* e : {YearEditor, MonthEditor, DayEditor})
    if (e->Text.empty()) e->SetText("0");
  // An empty text skips the check, so it can be cleared. A refused text returns before anything is
  // saved or sent.
  if (!OwnText->Text.empty() && !base::Service<seams::MainForm>().NameAcceptable(OwnText->Text)) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("請勿使用不合法的字眼"), 2000);
    return;
  }
  player::TPlayer* me = player::LocalPlayer();
  // An unchanged text is not sent again. With a local player, the cut copy is what goes out.
  if (OwnText->Text != SavedOwnText) {
    if (me) me->ProfileText = base::CutForWire(OwnText->Text, static_cast<int>(kOwnTextBytes));
    SavedOwnText = OwnText->Text;
    net::SendProfileText(me ? me->ProfileText : OwnText->Text);
  }
  SavedYear = YearEditor->Text;
  SavedMonth = MonthEditor->Text;
  SavedDay = DayEditor->Text;
  SavedBlood = BloodType;
  // The fate number comes from the bytes as they were before this apply.
  UpdateFateHeart();
  // UpdateFateHeart has just set this flag and, when a local player exists, the fate number stored
  // here.
  if (ProfileComplete) {
    Profile.Fate = FateNumber;
    Profile.Blood = BloodType;
    // A number that does not fit a byte leaves the old value in place.
    if (const int32_t month = Number(MonthEditor->Text); month < 256) Profile.Month = static_cast<uint8_t>(month);
    if (const int32_t day = Number(DayEditor->Text); day < 256) Profile.Day = static_cast<uint8_t>(day);
    const int32_t year = Number(YearEditor->Text);
    // Only 1900 to 2155 fits the byte, 1985 being stored as 85; outside that range no settings are
    // sent.
    if (year >= 1900 && year - 1900 < 256) {
      Profile.Year = static_cast<uint8_t>(year - 1900);
      net::SendProfileSettings({Profile.Fate, Profile.Blood, Profile.Year, Profile.Month, Profile.Day});
    }
  }
  ProfileEdited = 0;
}

// Puts back the last loaded or applied values. Profile is not touched and nothing is sent.
void TQo_EmotiomForm::RevertProfile() {
  const auto back = [](TBackspaceEditor* e, const std::string& saved) {
    if (e->Text != saved) e->SetText(saved);
  };
  back(OwnText, SavedOwnText);
  back(YearEditor, SavedYear);
  back(MonthEditor, SavedMonth);
  back(DayEditor, SavedDay);
  if (BloodType != SavedBlood) BloodType = SavedBlood;
  ProfileEdited = 0;
}

void TQo_EmotiomForm::UpdateFateHeart() {
  ClampBirthday();
  ProfileComplete = 1;
  // Only empty text makes the profile incomplete; a "0" put in by ApplyProfile passes this test.
  if (YearEditor->Text.empty() || MonthEditor->Text.empty() || DayEditor->Text.empty()) {
    HeartSwitch = 0;
    ProfileComplete = 0;
    return;
  }
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  if (Number(YearEditor->Text) < 1900) {
    FateNumber = kNoFate;
  } else {
    FateNumber = FateNumberOf(Profile.Year, Profile.Month, Profile.Day, SunSign, Profile.Blood,
                              static_cast<uint32_t>(me->Id), me->Name.size());
  }
  const int32_t best = NearestFated(FateNumber, me->BodyKind, me->MapX, me->MapY, PeopleInView());
  // With nobody fated near, the frame and last beat time stay as they were and nothing is drawn.
  if (best == kNoneFated) return;
  // BeatHeart works on this copy, so both fields must be written back or the rhythm would not
  // advance.
  THeartBeat beat{HeartFrame, LastBeat};
  BeatHeart(beat, platform::GetClock().TickCount(), best);
  HeartFrame = beat.Frame;
  LastBeat = beat.LastBeat;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const widgets::TQo_HInputDevice* device = Handler ? Handler->Device : nullptr;
  const bool pointerOver = device && device->MouseX >= kHeartShy.Left && device->MouseX <= kHeartShy.Right &&
                           device->MouseY >= kHeartShy.Top && device->MouseY <= kHeartShy.Bottom;
  // The beat has already moved on by now, so hiding the heart does not stop its rhythm.
  if (!db || HeartPic < 0 || pointerOver || base::Service<seams::MiniGames>().MiniGameRunning()) return;
  // Frame 1 with a half height of 40 takes rows 40 to 80 of the picture.
  const int32_t top = HeartFrame * HeartHalfHeight;
  db->DrawClipped(HeartPic, kHeartAt.X, kHeartAt.Y, TRect{0, top, HeartWidth, top + HeartHalfHeight}, 1, 0);
}

}  // namespace community
