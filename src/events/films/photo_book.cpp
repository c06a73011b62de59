/*
 * Runs the photo book: it pages through the photos whose marks the player holds and plays the film
 * of the one clicked. The free functions at the top work out pages, slots and names from plain
 * values; the form feeds them from Source, which it asks again for each count, fill and click.
 * UsePhotoBook opens the book at page one, PhotoClick hides it and starts a film, and
 * PhotoBookReplay then plays a pending second film or reopens the book on the same page. The
 * player's PhotoBookOpen flag stays set through the films and is cleared in Hide, which also
 * brings back the scene's music.
 */
#include "events/films/photo_book.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/service.h"
#include "events/event_manage.h"
#include "events/scene/scene_music.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/music.h"
#include "net/control_fields.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace events {

// The highest held photo sets the count, so pages without a held photo before it still count.
// Holding photo kPhotosPerPage gives one page, kPhotosPerPage + 1 gives 1 + 1 = 2, and holding
// none gives 1.
int32_t CountPhotoPages(int32_t photoCount, const TPhotoHeld& held) {
  int32_t pages = 0;
  for (int32_t n = 1; n <= photoCount; ++n) {
    if (held(n)) pages = n / kPhotosPerPage + (n % kPhotosPerPage != 0 ? 1 : 0);
  }
  return pages == 0 ? 1 : pages;
}

// Slots are numbered from 1 and entry 0 stays unused; a value of 0 marks a slot with nothing to
// show.
std::array<int32_t, kPhotosPerPage + 1> PhotoPageSlots(int32_t page, int32_t photoCount, const TPhotoHeld& held) {
  std::array<int32_t, kPhotosPerPage + 1> slots{};
  const int32_t first = (page - 1) * kPhotosPerPage + 1;
  for (int32_t n = first; n < first + kPhotosPerPage && n <= photoCount; ++n) {
    if (n < 1 || !held(n)) continue;
    // The last photo of a page leaves remainder 0 and belongs in the last slot, not in entry 0.
    const int32_t slot = n % kPhotosPerPage == 0 ? kPhotosPerPage : n % kPhotosPerPage;
    slots[static_cast<size_t>(slot)] = n;
  }
  return slots;
}

std::string PhotoPageText(int32_t page, int32_t pages) { return std::to_string(page) + "/" + std::to_string(pages); }

// Centres the text on x 418 at 8 pixels a character, the same step as kDigitW in Paint: "1/3" is
// 24 wide and starts at 418 - 12 = 406.
int32_t PhotoPageTextX(const std::string& text) { return 418 - static_cast<int32_t>(text.size()) * 8 / 2; }

// Photo 7 gives "M10007" for body kind 3 and "W10007" for any other kind; the alternative puts an
// "A" in front.
std::string PhotoFilmName(int32_t photo, uint8_t bodyKind, bool alternative) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.4d", photo);
  return std::string(alternative ? "A" : "") + (bodyKind == 3 ? "M1" : "W1") + digits;
}

// An empty result tells Hide to stop the music instead of starting a file.
std::string PhotoBookClosingMusic(uint16_t scene, bool swimming, const std::string& sceneMusic) {
  if (scene == 60016 && !swimming) return "BGM0031.wav";
  return sceneMusic.empty() ? std::string() : sceneMusic + ".wav";
}

}  // namespace events

// ---- the window

namespace events {
namespace {

// Set by the constructor and cleared by the destructor, so it is null while no form exists and
// callers must test it.
TPotoBookForm* g_photoBook = nullptr;

constexpr uint8_t kHudShown = 1;
// The strip stacks cells of 8 by 10 pixels: digit d starts at y 10 * d and the slash, cell 11, at
// y 110.
constexpr int32_t kDigitW = 8, kDigitH = 10, kSlashCell = 11, kPageTextY = 528;

const gamedb::TFMark* Marks() {
  const TEventManage* m = EventManage();
  return m && m->Context().Marks ? m->Context().Marks() : nullptr;
}

// The player holds a mark: the flag its record's second number names is set.
bool HoldsMark(const gamedb::TFMark& marks, const player::TPlayer& me, uint16_t markId) {
  const uint16_t record = marks.IndexOf(markId);
  if (record == 0) return false;
  return me.GetMarkDigit(marks.Rows().U16(record, gamedb::MarkOffset::Key)) != 0;
}

// The two callbacks keep raw pointers to the mark table and the player, so a source is meant to be
// used at once and fetched anew, not stored. Without a table or a player the callbacks are not set
// here, which is why callers test them before use.
TPhotoSource ProgramSource() {
  TPhotoSource source;
  const gamedb::TFMark* marks = Marks();
  const player::TPlayer* me = player::LocalPlayer();
  if (!marks || !me) return source;
  // The cap keeps the photo numbers within the slot table that Held indexes.
  source.PhotoCount = std::min<int32_t>(marks->PhotoMarkCount(), gamedb::TFMark::kPhotoSlots);
  source.Held = [marks, me](int32_t n) {
    if (n < 1 || n > gamedb::TFMark::kPhotoSlots) return false;
    const uint16_t id = marks->PhotoSlots()[static_cast<size_t>(n)];
    return id != 0 && HoldsMark(*marks, *me, id);
  };
  source.HoldsMark = [marks, me](uint16_t id) { return HoldsMark(*marks, *me, id); };
  source.BodyKind = me->BodyKind;
  return source;
}

net::ControlFields* PhotoBookControl() { return base::Service<seams::MainForm>().Control(); }

void Pause(uint32_t ms) { platform::GetClock().Sleep(ms); }

std::string SceneMusicOf(const player::TPlayer& me) {
  const TEventManage* m = EventManage();
  const gamedb::TFSceneData* scenes = m && m->Context().Scenes ? m->Context().Scenes() : nullptr;
  const uint16_t row = scenes ? scenes->IndexOf(me.SceneNo) : 0;
  return row == 0 ? std::string() : SafeMusicName(scenes->Rows().Text(row, gamedb::SceneOffset::ShortText));
}

}  // namespace

TPotoBookForm* PhotoBookForm() { return g_photoBook; }

// Five slots to a row, counted from 1: slot 7 is column 1, row 1, so it lands at 92 + 130 = 222,
// 106 + 101 = 207.
TPoint TPotoBookForm::SlotAt(int32_t slot) { return {92 + 130 * ((slot - 1) % 5), 106 + 101 * ((slot - 1) / 5)}; }

TPotoBookForm::TPotoBookForm() {
  Name = "TPotoBookForm";
  X = Y = 0;
  W = 800;
  H = 600;
  Visible = 0;
  Draggable = 0;
  PixelHitTest = 0;
  // Drawn under a dialogue box as well; only its exit button closes it.
  MessageWindow = 1;
  EscClosable = 0;
  // Must be set before CountPages runs below, as the first page count already asks it.
  Source = ProgramSource;
  ExitButton = widgets::PictureButton(this, "Hunting_Exit_Btn", 720, 537, 57, 26);
  ExitButton->CanBeDefault = 0;
  ExitButton->SoundOnRelease = 1;
  ExitButton->OnClick = [this] { Hide(); };
  PrevButton = widgets::PictureButton(this, "Arrow_L3", 363, 523, 21, 21);
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton = widgets::PictureButton(this, "Arrow_R3", 453, 523, 21, 21);
  NextButton->OnClick = [this] { NextPage(); };
  for (int32_t k = 1; k <= kPhotosPerPage; ++k) {
    auto* slot = new widgets::TQo_panel(this);
    const TPoint at = SlotAt(k);
    slot->X = at.X;
    slot->Y = at.Y;
    slot->W = slot->H = 128;
    slot->UseSrc = 1;
    slot->SrcW = slot->SrcH = 128;
    slot->SetBorders(6, 6, 6, 6);
    slot->HoverHighlight = 0;
    slot->Visible = 0;
    // The tag carries the slot number, from which PhotoClick works out the photo.
    slot->Tag = k;
    slot->OnClickTag = [this](int32_t tag) { PhotoClick(tag); };
    PhotoSlots[static_cast<size_t>(k)] = slot;
  }
  if (media::TQo_CachePicDB* pictures = widgets::PictureDatabase()) DigitStrip = pictures->GetPicIndex("Num_MainInfo");
  CountPages();
  g_photoBook = this;
}

// The pointer is cleared only if it still names this form, so a form built later stays registered.
TPotoBookForm::~TPotoBookForm() {
  if (g_photoBook == this) g_photoBook = nullptr;
}

int32_t TPotoBookForm::CountedPages(const TPhotoSource& source) const {
  if (!source.Held) return 1;
  return CountPhotoPages(source.PhotoCount, source.Held);
}

// Goes back to page one as well. Open recounts without this reset, which is how a replay returns
// to the page the player left.
void TPotoBookForm::CountPages() {
  PageCount = CountedPages(Source ? Source() : TPhotoSource{});
  Page = 1;
}

void TPotoBookForm::Open() {
  // The buttons' pictures may lie in the archives, loaded on first use.
  if (media::TQo_CachePicDB* pictures = widgets::PictureDatabase()) {
    const std::pair<widgets::TQo_FixedButton*, const char*> buttons[] = {
        {ExitButton, "Hunting_Exit_Btn"}, {PrevButton, "Arrow_L3"}, {NextButton, "Arrow_R3"}};
    for (const auto& [button, name] : buttons) {
      // A button that has its picture is passed over, so later openings do not load it again.
      if (button->PicIndex >= 0) continue;
      media::LoadPicture(*pictures, name, 0, 0, 1);
      button->PicIndex = pictures->GetPicIndex(name);
    }
    if (DigitStrip < 0) DigitStrip = pictures->GetPicIndex("Num_MainInfo");
  }
  Show();
  // Marks may have been gained since the last count, so it is taken again; Page is left alone.
  PageCount = CountedPages(Source ? Source() : TPhotoSource{});
  if (player::TPlayer* me = player::LocalPlayer()) me->PhotoBookOpen = true;
  ClearSlots();
  FillPage(Page);
  Pause(50);
  // MusicOn stays 1 while a film hides the book, so reopening does not start the track again; Hide
  // resets it.
  if (MusicOn == 0) {
    media::PlayMusic("Sound\\BGM0017.wav", false);
    MusicOn = 1;
  }
}

void TPotoBookForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  player::TPlayer* me = player::LocalPlayer();
  // Without the open flag there is nothing to restore, so a second Hide leaves the HUD and the
  // music as they are.
  if (!me || !me->PhotoBookOpen) return;
  base::Service<seams::Hud>().ShowMainHud(kHudShown);
  Pause(50);
  const std::string music = PhotoBookClosingMusic(me->SceneNo, me->IsSwimming(), SceneMusicOf(*me));
  // A scene without music of its own names no file: the book's music ends.
  if (music.empty()) {
    media::StopMusic();
  } else {
    media::PlayMusic("Sound\\" + music, false);
  }
  MusicOn = 0;
  me->PhotoBookOpen = false;
}

void TPotoBookForm::ClearSlots() {
  for (int32_t k = 1; k <= kPhotosPerPage; ++k) {
    PhotoSlots[static_cast<size_t>(k)]->Visible = 0;
    PhotoSlots[static_cast<size_t>(k)]->PicIndex = -1;
  }
}

// Touches only the slots of held photos, so ClearSlots must run first or pictures of the previous
// page would remain.
void TPotoBookForm::FillPage(int32_t page) {
  const TPhotoSource source = Source ? Source() : TPhotoSource{};
  if (!source.Held) return;
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  const std::array<int32_t, kPhotosPerPage + 1> slots = PhotoPageSlots(page, source.PhotoCount, source.Held);
  for (int32_t k = 1; k <= kPhotosPerPage; ++k) {
    const int32_t n = slots[static_cast<size_t>(k)];
    if (n == 0) continue;
    char name[16];
    std::snprintf(name, sizeof name, "P1%.4d", n);
    int32_t index = pictures ? pictures->GetPicIndex(name) : -1;
    // The picture is loaded on first need and looked up again, since the first lookup gave no
    // index. Photo 12 is named "P10012".
    if (pictures && index < 0) {
      media::LoadPicture(*pictures, name, 0, 0, 0);
      index = pictures->GetPicIndex(name);
    }
    PhotoSlots[static_cast<size_t>(k)]->PicIndex = index;
    PhotoSlots[static_cast<size_t>(k)]->Visible = 1;
  }
}

void TPotoBookForm::PrevPage() {
  if (Page < 2) return;
  --Page;
  ClearSlots();
  FillPage(Page);
}

void TPotoBookForm::NextPage() {
  if (Page >= PageCount) return;
  ++Page;
  ClearSlots();
  FillPage(Page);
}

void TPotoBookForm::PhotoClick(int32_t tag) {
  // UsePhotoBook sets this flag, so the first photo click after the book is used is swallowed.
  if (SkipNextClick != 0) {
    SkipNextClick = 0;
    return;
  }
  const TPhotoSource source = Source ? Source() : TPhotoSource{};
  const int32_t n = (Page - 1) * kPhotosPerPage + tag;
  const std::string film = PhotoFilmName(n, source.BodyKind, false);
  // The normal film plays first; the alternative waits in PendingFilm until PhotoBookReplay takes
  // it.
  if (n == kAlternativePhoto && source.HoldsMark && source.HoldsMark(kAlternativeMark))
    PendingFilm = PhotoFilmName(n, source.BodyKind, true);
  if (net::ControlFields* control = PhotoBookControl()) control->SceneState = 1;
  if (TEventManage* m = EventManage()) {
    m->FreeFilm();
    m->PlayFilm("\\sty\\" + film + ".sty");
  }
  // Hides the window without going through Hide, which would clear PhotoBookOpen, and
  // PhotoBookReplaySet relies on that flag.
  SetVisible(0);
}

void TPotoBookForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  if (!pictures) return;
  Background = pictures->IndexOfJpg("PhotoBook");
  // The skin folder is tried first and the picture loader second; the index is looked up again
  // after each, and while it stays negative the next paint tries once more.
  if (Background < 0) {
    pictures->LoadJpgGrid("Menu\\Skins\\White\\", "PhotoBook");
    if (pictures->IndexOfJpg("PhotoBook") < 0) media::LoadPicture(*pictures, "PhotoBook", 1, 0, 0);
    Background = pictures->IndexOfJpg("PhotoBook");
  }
  if (Background >= 0) pictures->DrawJpgGrid(Background, 0, 0, 0);
  const std::string text = PhotoPageText(Page, PageCount);
  const int32_t x0 = PhotoPageTextX(text);
  for (size_t i = 0; i < text.size(); ++i) {
    // A '3' gives cell 3, cut from y 30 to 40 of the strip.
    const int32_t cell = text[i] == '/' ? kSlashCell : text[i] - '0';
    pictures->DrawClipped(DigitStrip, x0 + static_cast<int32_t>(i) * kDigitW, kPageTextY,
                          {0, kDigitH * cell, kDigitW, kDigitH * cell + kDigitH}, 1, 0);
  }
}

void UsePhotoBook() {
  TPotoBookForm* book = PhotoBookForm();
  if (!book) return;
  book->SkipNextClick = 1;
  book->CountPages();
  book->Open();
}

bool PhotoBookReplaySet() {
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->PhotoBookOpen;
}

void PhotoBookReplay() {
  TEventManage* m = EventManage();
  if (m) m->FreeFilm();
  TPotoBookForm* book = PhotoBookForm();
  if (!book) return;
  if (!book->PendingFilm.empty()) {
    if (net::ControlFields* control = PhotoBookControl()) control->SceneState = 1;
    const std::string next = book->PendingFilm;
    // Cleared before the film starts, so the next replay call opens the book instead of playing
    // the same film again.
    book->PendingFilm.clear();
    if (m) m->PlayFilm("\\sty\\" + next + ".sty");
    return;
  }
  book->Open();
}

}  // namespace events
