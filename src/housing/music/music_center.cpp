/*
 * Lists the wave files of the sound folder as numbered tracks and lets the player choose which one
 * the house plays. A command changes CurrentTrack and goes through PlaySelected, which records the
 * number on the house, sends it and writes the player's file, but starts no sound. The sound
 * changes in RevMusicCentre, when the server's kind 1 message arrives; that also clears Waiting,
 * so that TakeCommand accepts commands again. The message code finds the form through g_centre and
 * copes without one. The scene music gets the same track table, so a track number must mean the
 * same entry in both.
 */
#include "housing/music/music_center.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "events/event_entry.h"
#include "gamedb/rules/rule_predicates.h"
#include "housing/housing_owner.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/sound/music.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/messages/housing/utensil_messages.h"
#include "platform/files/file_listing.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

constexpr int32_t kMusicCenterFormW = 242, kMusicCenterFormH = 379;
constexpr int32_t kListX = 41, kListW = 157, kRowH = 19, kTextX = 43, kTextY = 78, kHoverY = 75;
constexpr int32_t kCharW = 8;
constexpr int kLongestShown = 19;
constexpr uint32_t kShownColour = 0x008000, kTextColour = 0;
constexpr uint32_t kHoverBar = 80u << 24 | 0x00FFFF;
constexpr uint32_t kCommandGapMs = 1500, kScanGapMs = 2000, kChangeGapMs = 1000, kSettleMs = 50;
constexpr char kDefaultTrack[] = "BGM0011";
constexpr char kSoundFolder[] = "sound";
// The track file holds one short decimal line.
constexpr uint64_t kMostTrackFileBytes = 64;

TMusicCenter* g_centre = nullptr;

platform::FileSystem* Files() { return base::Service<seams::RoadShell>().Files(); }

// Folds ASCII letters only. A Big5 trail byte can lie in 0x61..0x7A, so folding byte by byte would
// turn A4 61 into A4 41, another character, and different names could compare equal.
std::string Upper(std::string name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<uint8_t>(name[i]);
    if (c >= 0x81 && c <= 0xFE) {
      ++i;  // a Big5 trail byte is no letter
    } else if (c >= 'a' && c <= 'z') {
      name[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return name;
}

// Effects and the default music are no tracks.
bool IsTrackFile(const std::string& name) {
  // The name is folded first, so "wav9904.wav" is dropped by its head just as "WAV9904.wav" is.
  // "BGM0011.WAV" is dropped because ScanSoundFolder has already put it in as track 1, and it
  // would otherwise be listed twice.
  const std::string upper = Upper(name);
  const std::string head = upper.substr(0, 3);
  return head != "SEB" && head != "WAV" && upper != "BGM0011.WAV" && upper != "9911.WAV";
}

std::string SoundFile(const std::string& name) { return std::string(kSoundFolder) + "\\" + name + ".wav"; }

void PlayTrack(const TMusicCenter* centre, const std::string& name) {
  if (centre && centre->Music)
    centre->Music(SoundFile(name));
  else
    media::PlayMusic(SoundFile(name), false);
}

}  // namespace

TMusicCenter* MusicCenter() { return g_centre; }

void SetMusicCentreTrack(THousing& house, int32_t track) {
  // The house's number and the scene music's are changed together here; setting MusicCentreTrack
  // alone would leave the scene music on the old entry.
  house.MusicCentreTrack = track;
  // The scene music's playlist is the track table, so its entry is the track.
  events::SetMusicCentreTrack(track);
}

std::string TrackFilePath(uint32_t playerId) { return "User\\" + std::to_string(playerId) + "MC.Txt"; }

int32_t ReadTrackFile(const platform::FileSystem& files, uint32_t playerId) {
  const auto bytes = files.ReadUserFile(TrackFilePath(playerId), kMostTrackFileBytes);
  if (!bytes) return 1;
  std::string line(bytes->begin(), bytes->end());
  // Without a line end, find_first_of gives npos and the whole text is kept.
  line = line.substr(0, line.find_first_of("\r\n"));
  int32_t track = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), track);
  // The number must fill the whole line: "7" gives 7, while "7x", an empty line or a number too
  // big for 32 bits gives 1. A stored 0 is returned as it is and means stopped.
  if (error != std::errc() || end != line.data() + line.size() || line.empty()) return 1;
  return track;
}

bool WriteTrackFile(platform::FileSystem& files, uint32_t playerId, int32_t track) {
  const std::string line = std::to_string(track) + "\r\n";
  return files.WriteAll(TrackFilePath(playerId), {reinterpret_cast<const uint8_t*>(line.data()), line.size()});
}

TMusicCenter::TMusicCenter() {
  Name = "TMusicCenter";
  widgets::SetUpForm(*this,
                     {.Picture = "form_MusicCenter",
                      .W = kMusicCenterFormW,
                      .H = kMusicCenterFormH,
                      .SrcW = kMusicCenterFormW,
                      .SrcH = kMusicCenterFormH},
                     {230, 260});
  SetBorders(75, 90, 80, 53);
  widgets::PictureButton(this, "Btn_Close_s_1", W - 50, 25, 17, 17)->OnClick = [this] { Hide(); };
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "btn_Close_1", 93, 344, 56, 20);
  close->Color = 0xFFFFFF;
  close->SetHint(base::Big5Text("關閉"));
  close->OnClick = [this] { Hide(); };
  // The icon and the play button share one place. The icon carries no command; its Visible flag
  // tells whether a track is playing.
  PlayingIcon = widgets::PictureButton(this, "icon_m_Play", 60, 306, 25, 25);
  PlayingIcon->SetHint(base::Big5Text("播放"));
  PlayButton = widgets::PictureButton(this, "btn_m_Play", 60, 306, 25, 25);
  PlayButton->SetHint(base::Big5Text("播放"));
  PlayButton->OnMouseDown = [this] { Play(); };
  const struct {
    const char* Picture;
    int32_t X;
    const char* Hint;
    void (TMusicCenter::*Command)();
  } media[] = {{"btn_m_Stop", 90, "暫停", &TMusicCenter::Stop},
               {"btn_m_Prev", 120, "上一首", &TMusicCenter::Previous},
               {"btn_m_Next", 150, "下一首", &TMusicCenter::Next}};
  for (const auto& m : media) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, m.Picture, m.X, 306, 25, 25);
    b->SetHint(base::Big5Text(m.Hint));
    // The command is copied into the closure because the table is local to the constructor and is
    // gone by the time a button is clicked.
    b->OnClick = [this, command = m.Command] { (this->*command)(); };
  }
  widgets::TQo_FixedButton* up = widgets::PictureButton(this, "Btn_ArrowUP_1", 112, 51, 17, 17);
  up->SetHint(base::Big5Text("上一頁"));
  up->OnClick = [this] { PageUp(); };
  widgets::TQo_FixedButton* down = widgets::PictureButton(this, "Btn_ArrowDn_1", 112, 273, 17, 17);
  down->SetHint(base::Big5Text("下一頁"));
  down->OnClick = [this] { PageDown(); };
  // The table is filled before the form is published below, so a caller of MusicCenter() gets a
  // form that already has track 1.
  ScanSoundFolder();
  // The first form made is the one registered; the destructor of a later one leaves the pointer
  // alone.
  if (!g_centre) g_centre = this;
}

TMusicCenter::~TMusicCenter() {
  if (g_centre == this) g_centre = nullptr;
}

THousing* TMusicCenter::Target() const { return House ? House : Housing(); }

void TMusicCenter::ScanSoundFolder() {
  FileList.clear();
  // Entry 0 is a filler that makes a track's number its index. The numbers hold only for the
  // latest scan: a changed folder can shift them, which is why a name is the surer key between two
  // machines.
  TrackNames.assign({std::string(), kDefaultTrack});
  if (platform::FileSystem* files = Files()) {
    FileList = platform::ListFilesEndingIn(*files, kSoundFolder, ".wav");
    for (const std::string& name : FileList)
      if (IsTrackFile(name) && files->Exists(std::string("Sound\\") + name))
        TrackNames.push_back(name.substr(0, name.size() - 4));
  }
  // The count leaves out entry 0 and is capped to fit 16 bits; the resize then cuts the names to
  // match. Three track files give five entries, a TrackCount of 4 and a resize to 5.
  TrackCount = static_cast<uint16_t>(std::min<size_t>(TrackNames.size() - 1, UINT16_MAX));
  TrackNames.resize(size_t{TrackCount} + 1);
  // The scene music plays the chosen track from the same table.
  events::SetMusicCentrePlaylist(TrackNames);
}

int32_t TMusicCenter::IndexOfTrack(const std::string& name) const {
  const std::string wanted = Upper(name);
  // Starts at 1 so that the filler entry is not searched and 0 can mean not found.
  for (int32_t t = 1; t <= TrackCount; ++t)
    if (Upper(TrackNames[static_cast<size_t>(t)]) == wanted) return t;
  return 0;
}

std::string TMusicCenter::TrackName(int32_t track) const {
  return track >= 1 && track <= TrackCount ? TrackNames[static_cast<size_t>(track)] : std::string();
}

// Tracks 1 to 10 lie on page 0 and track 11 on page 1. The callers make sure CurrentTrack is at
// least 1.
void TMusicCenter::ShowPage() { Page = (CurrentTrack - 1) / kRows; }

void TMusicCenter::Show() {
  if (CurrentTrack >= 1 && CurrentTrack <= TrackCount) {
    ShowPage();
  } else {
    // Only the selection moves to track 1; nothing is sent. After a stop the house still holds 0,
    // so Play sees a difference and sends track 1.
    CurrentTrack = 1;
    Page = 0;
  }
  widgets::TQo_Form::Show();
  PlayingIcon->Visible = 1;
}

bool TMusicCenter::TakeCommand() {
  const uint32_t now = platform::GetClock().TickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x500 it
  // gives 1536 ms, and the command is taken.
  if (Waiting == 1 || now - LastCommandTime < kCommandGapMs) return false;
  // An accepted call starts the gap even if the caller then does nothing, so call this once per
  // command.
  LastCommandTime = now;
  return true;
}

void TMusicCenter::Play() {
  if (!TakeCommand()) return;
  PlayingIcon->Visible = 1;
  PlaySelected();
}

void TMusicCenter::Stop() {
  if (!TakeCommand()) return;
  // Zero must be set before PlaySelected, which then sends track 0 with an empty name as the stop
  // request.
  CurrentTrack = 0;
  PlayingIcon->Visible = 0;
  PlaySelected();
}

void TMusicCenter::Next() {
  // There is no wrap at the last track. From the stopped state, 0, this goes on to track 1,
  // whereas Previous does nothing there.
  if (!TakeCommand() || CurrentTrack >= TrackCount) return;
  ++CurrentTrack;
  ShowPage();
  PlaySelected();
}

void TMusicCenter::Previous() {
  if (!TakeCommand() || CurrentTrack <= 1) return;
  --CurrentTrack;
  ShowPage();
  PlaySelected();
}

void TMusicCenter::DblClick() {
  widgets::TQo_Form::DblClick();
  // The row is not looked up here; what plays is the CurrentTrack that MouseUp set.
  if (TakeCommand()) PlaySelected();
}

void TMusicCenter::PageUp() {
  if (Page >= 1) --Page;
}

void TMusicCenter::PageDown() {
  // The last page comes from the last track's index: 20 tracks end on page 1, 21 on page 2.
  if (Page < (TrackCount - 1) / kRows) ++Page;
}

void TMusicCenter::PlaySelected() {
  THousing* house = Target();
  player::TPlayer* me = house ? house->Player() : nullptr;
  // Choosing the track the house already has sends nothing. A click on a blank row of the last
  // page can put CurrentTrack past the table, and that is refused here too.
  if (!me || house->MusicCentreTrack == CurrentTrack || !gamedb::IsPlayerModeFree(me->RoomByte) ||
      CurrentTrack > TrackCount)
    return;
  // Set only after the tests above: a refused request gets no answer, and Waiting would go on
  // blocking the commands.
  Waiting = 1;
  SetMusicCentreTrack(*house, CurrentTrack);
  net::SendMusicTrack({static_cast<uint32_t>(CurrentTrack), TrackName(CurrentTrack)});
  platform::FileSystem* files = Files();
  if (!files || !WriteTrackFile(*files, static_cast<uint32_t>(me->Id), CurrentTrack))
    platform::LogInfo("music centre: the track file was not written");
}

void TMusicCenter::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_Form::MouseUp(shift, x, y);
  // HoverRow is the row found by the latest Paint. Page 2 and row 3 give track 23.
  if (HoverRow >= 1 && HoverRow <= kRows) CurrentTrack = Page * kRows + HoverRow;
}

void TMusicCenter::MouseMove(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_Form::MouseMove(shift, x, y);
  const uint32_t now = platform::GetClock().TickCount();
  // Each scan lists the folder and tests its files, so mouse movement triggers one at most every 2
  // s.
  if (now - LastScanTime < kScanGapMs) return;
  LastScanTime = now;
  ScanSoundFolder();
}

void TMusicCenter::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  widgets::TQo_HInputDevice* device = Handler ? Handler->Device : nullptr;
  // Worked out afresh on each paint, because MouseUp takes the clicked row from it; off the list
  // it stays 0 and a click selects nothing.
  HoverRow = 0;
  if (device) {
    const TPoint m = device->GetMousePos();
    for (int32_t i = 1; i <= kRows && HoverRow == 0; ++i) {
      // Row 2 covers 94 to 112 below the form's top. The lower bound is open, so neighbouring rows
      // never both match.
      const int32_t top = at.Y + kHoverY + kRowH * (i - 1);
      if (m.X >= at.X + kListX && m.X < at.X + kListX + kListW && m.Y >= top && m.Y < top + kRowH)
        HoverRow = static_cast<uint8_t>(i);
    }
  }
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (HoverRow != 0 && db && db->DXDraw.Usable()) {
    const media::TDrawTarget& t = db->DXDraw;
    // For row 1, 56 + 19 gives 75, the same top as the hit test; the bar is two pixels higher than
    // a row.
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X + kListX, at.Y + 56 + kRowH * HoverRow, kListW,
                           21, kHoverBar, false);
  }
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t track = Page * kRows + i;
    if (track > TrackCount) break;
    std::string text = track == 1 ? base::Big5Text("預設音樂") : TrackName(track);
    // Centres the text at 8 pixels a byte, a Big5 character counting as two. Nineteen bytes take
    // 152 of the 157 pixels and start at 2; twenty give a negative offset, so the text is cut and
    // starts at the left.
    int32_t offset = (kListW - kCharW * static_cast<int32_t>(text.size())) / 2;
    if (offset < 0) {
      offset = 0;
      text = base::CutForDisplay(text, kLongestShown);
    }
    media::TextWriter.TextOut(at.X + kTextX + offset, at.Y + kTextY + kRowH * (i - 1), 0,
                              track == CurrentTrack ? kShownColour : kTextColour, 0, 800, 16, text, nullptr, 0, 0);
  }
  if (PlayButton->ButtonState == 1 || CurrentTrack == 0) PlayingIcon->Visible = 0;
}

void RevMusicCentre(THousing& house, const net::BodyReader& body) {
  player::TPlayer* me = house.Player();
  const uint8_t kind = body.U8(2);
  if (!me) return;
  TMusicCenter* centre = MusicCenter();
  if (kind == 1) {
    if (!gamedb::IsHomeScene(house.Scene()) || !house.OnHouseFloor()) return;
    const uint32_t track = body.U32(3);
    SetMusicCentreTrack(house, static_cast<int32_t>(track));
    // The name follows the two message bytes, the kind and the four-byte number; a body that ends
    // there means the default track.
    const std::string name = body.Size() > 7 ? body.Text(7) : std::string(kDefaultTrack);
    platform::Clock& clock = platform::GetClock();
    const uint32_t now = clock.TickCount();
    // A reference into the house, so the time stored below is still there for the next message.
    uint32_t& last = house.Utensils.MusicTime;
    if (now - last < kChangeGapMs) return;
    last = now;
    clock.Sleep(kSettleMs);
    media::StopMusic();
    if (track == 0) {
      // Track 0 is a stop: the stream has just been stopped and nothing new is started.
      if (centre) centre->Waiting = 0, centre->CurrentTrack = 0;
      return;
    }
    // The server names a track; only the table's own names reach the folder.
    const int32_t index = centre ? centre->IndexOfTrack(name) : 0;
    platform::FileSystem* files = Files();
    // A nonzero index implies a form, since without one the lookup gives 0; centre therefore needs
    // no test in this branch.
    if (index != 0) {
      centre->CurrentTrack = index;
      // The server's number gives way to this table's own number for that name, as the sound
      // folders of two players can differ.
      SetMusicCentreTrack(house, index);
      const std::string file = SoundFile(centre->TrackName(index));
      if (files && files->Exists(file)) PlayTrack(centre, centre->TrackName(index));
    } else {
      // An unknown name, or no form at all, falls back to the default music as track 1; PlayTrack
      // accepts a null form.
      PlayTrack(centre, kDefaultTrack);
      if (centre) centre->CurrentTrack = 1;
      SetMusicCentreTrack(house, 1);
    }
    if (centre) {
      centre->PlayingIcon->Visible = 1;
      centre->Waiting = 0;
    }
    return;
  }
  if (kind == 2) {
    platform::FileSystem* files = Files();
    SetMusicCentreTrack(house, files ? ReadTrackFile(*files, static_cast<uint32_t>(me->Id)) : 1);
    // The name stays empty without a form or when the stored number is outside the table. This
    // branch only answers the server and starts no sound.
    const std::string name = centre ? centre->TrackName(house.MusicCentreTrack) : std::string();
    net::SendMusicTrack({static_cast<uint32_t>(house.MusicCentreTrack), name});
  }
}

}  // namespace housing
