/*
 * Runs a window of order rows, one per troop kind, where a click on a row's button opens a column
 * of four choices and a choice stores the order and leads to its sending. Row numbers start at 1
 * and index the kind, order, mark and button arrays alike; CurrentRow carries the clicked row to
 * the later choice. Which rows show in a fight depends on the marks taken in Show, while page
 * count, button places and pictures are worked out again in each Paint.
 */
#include "city/windows/town_tactic_form.h"

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "city/city_manage.h"
#include "city/structures/struct_manage.h"
#include "city/windows/city_windows.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "player/local_player_seam.h"
#include "seams/fight.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

TTownTacticForm* theTownTacticForm = nullptr;

constexpr std::array<uint16_t, 6> kTroopKinds{0, 137, 141, 142, 143, 145};
// The picture of order t is entry t - 1, so the sequence must follow kForward, kHold, kFallBack,
// kRetreat.
constexpr const char* kTacticPictures[] = {"Btn_TacForward", "Btn_TacStand", "Btn_TacBack", "Btn_TacRetreat"};
constexpr int32_t kButtonW = 88, kButtonH = 25;
// Where each row's kind icon stands against the row's top.
constexpr std::array<TPoint, 6> kTownTacticIconOffsets{TPoint{0, 0},     TPoint{0, -21}, TPoint{0, -21},
                                                       TPoint{-55, -45}, TPoint{0, -21}, TPoint{0, -21}};
constexpr int32_t kTownTacticFirstRowTop = 48;

// The troop kind's fighter NPC stands on the fight's field as a soldier
// unit of the player's city.
bool TownTacticKindOnField(uint16_t kind) {
  const gamedb::TGameTables* tables = actors::Tables();
  const uint16_t row = tables ? tables->Building.IndexOf(kind) : 0;
  if (row == 0) return false;
  const uint16_t npc = tables->Building.Rows().U16(row, gamedb::BuildingOffset::Word73);
  return npc != 0 && base::Service<seams::Fight>().OwnTroopOnField(npc);
}

}  // namespace

TTownTacticForm* TownTacticForm() { return theTownTacticForm; }

TTownTacticForm::TTownTacticForm() {
  Name = "TTownTacticForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_TownTactic", .W = 234, .H = 405, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Close_s_1", 212, 23, 17, 17)->OnClick = [this] { CloseClick(); };
  widgets::PictureButton(this, "Btn_Close_2", 86, 376, 67, 25)->OnClick = [this] { CloseClick(); };
  for (int32_t row = 1; row <= kRows; ++row) {
    RowButtons[static_cast<size_t>(row)] =
        widgets::PictureButton(this, kTacticPictures[0], kRowX, 0, kButtonW, kButtonH);
    RowButtons[static_cast<size_t>(row)]->OnClick = [this, row] { RowClick(row); };
  }
  for (uint8_t t = 1; t <= 4; ++t) {
    ChoiceButtons[t] = widgets::PictureButton(this, kTacticPictures[t - 1], 0, 0, kButtonW, kButtonH);
    ChoiceButtons[t]->OnClick = [this, t] { ChooseTactic(t); };
    ChoiceButtons[t]->Visible = 0;
  }
  NextButton = widgets::PictureButton(this, "Btn_ArrowR_1", 172, 397, 17, 27);
  NextButton->OnClick = [this] { NextPage(); };
  PrevButton = widgets::PictureButton(this, "Btn_ArrowL_1", 111, 397, 17, 27);
  PrevButton->OnClick = [this] { PrevPage(); };
  KindOnField = TownTacticKindOnField;
  Reset();
  if (!theTownTacticForm) theTownTacticForm = this;
}

TTownTacticForm::~TTownTacticForm() {
  if (theTownTacticForm == this) theTownTacticForm = nullptr;
}

void TTownTacticForm::Reset() {
  SendText.clear();
  CurrentRow = ChoiceX = ChoiceY = 0;
  CloseChoices();
  Tactics.fill(kForward);
  SavedTactics.fill(kForward);
  RowKinds = kTroopKinds;
  PresentKinds.fill(0);
  RowsPerPage = 4;
  Page = PageCount = 1;
}

void TTownTacticForm::Show() {
  widgets::TQo_Form::Show();
  // The marks are taken here and not in Paint, so the kinds listed in a fight stay the same until
  // MarkFightKinds runs again.
  MarkFightKinds();
  PlaceRowButtons();
}

void TTownTacticForm::MarkFightKinds() {
  PresentKinds.fill(0);
  if (player::LocalPlayerFightState() == 0 || !KindOnField) return;
  for (int32_t row = 1; row <= kRows; ++row)
    if (RowKinds[static_cast<size_t>(row)] != 0 && KindOnField(RowKinds[static_cast<size_t>(row)]))
      PresentKinds[static_cast<size_t>(row)] = 1;
}

bool TTownTacticForm::RowVisible(int32_t row) const {
  return player::LocalPlayerFightState() == 0 || PresentKinds[static_cast<size_t>(row)] == 1;
}

void TTownTacticForm::CountPages() {
  int32_t n = 0;
  for (int32_t row = 1; row <= kRows; ++row) n += RowVisible(row) ? 1 : 0;
  // Rounds up: five visible rows at four a page give 5 / 4 = 1 and a rest of 1, so two pages.
  PageCount = n / RowsPerPage + (n % RowsPerPage != 0 ? 1 : 0);
  // With no visible row Page first drops to 0 with PageCount, then both return to 1. A list that
  // has shrunk pulls Page back to its last page.
  if (Page > PageCount) Page = PageCount;
  if (PageCount == 0) PageCount = 1;
  if (Page == 0) Page = 1;
  NextButton->Visible = PrevButton->Visible = PageCount != 1 ? 1 : 0;
}

void TTownTacticForm::PlaceRowButtons() {
  for (int32_t row = 1; row <= kRows; ++row) RowButtons[static_cast<size_t>(row)]->Visible = 0;
  CountPages();
  // i counts visible rows over all pages, c is the place on the page. On page 2 the fifth visible
  // row has i = 5, is past the four to skip, and gets c = 1 and Y = 78; the fourth, on page 1,
  // gets c = 4 and Y = 3 * 83 + 78 = 327.
  int32_t i = 0;
  for (int32_t row = 1; row <= kRows && i < Page * RowsPerPage; ++row) {
    if (!RowVisible(row)) continue;
    ++i;
    if (i <= (Page - 1) * RowsPerPage) continue;
    const int32_t c = i % RowsPerPage == 0 ? RowsPerPage : i % RowsPerPage;
    widgets::TQo_FixedButton* b = RowButtons[static_cast<size_t>(row)];
    b->Y = (c - 1) * kRowStep + kRowTop;
    b->Visible = 1;
  }
}

void TTownTacticForm::Paint() {
  // Places come first because SetPicture below hands each button its own X and Y back; the base
  // Paint follows once both are settled.
  PlaceRowButtons();
  for (int32_t row = 1; row <= kRows; ++row) {
    const uint8_t t = Tactics[static_cast<size_t>(row)];
    widgets::TQo_FixedButton* b = RowButtons[static_cast<size_t>(row)];
    b->SetPicture(t >= 1 && t <= 4 ? kTacticPictures[t - 1] : "", b->X, b->Y, kButtonW, kButtonH, 1, 0, 0, kButtonW,
                  kButtonH);
  }
  widgets::TQo_Form::Paint();
  DrawRows();
}

// Each shown row's kind: its building icon and its name; then the page pair.
void TTownTacticForm::DrawRows() {
  const TPoint at = GetScreenPos();
  const gamedb::TGameTables* tables = actors::Tables();
  TStructManage* city = StructManage();
  // Skips and counts rows just as PlaceRowButtons does, so icons and names stay level with the
  // buttons; a change to the paging must be made in both.
  int32_t top = at.Y + kTownTacticFirstRowTop, i = 0;
  for (int32_t row = 1; row <= kRows && i < Page * RowsPerPage; ++row) {
    if (!RowVisible(row)) continue;
    if (++i <= (Page - 1) * RowsPerPage) continue;
    const uint16_t kind = RowKinds[static_cast<size_t>(row)];
    const TPoint offset = kTownTacticIconOffsets[static_cast<size_t>(row)];
    if (city) {
      const TStructManage::TIcon icon = city->BuildingIcon(kind, 0, 0, 60, 60);
      if (icon.Picture >= 0)
        DrawCityIcon(icon.Picture, at.X + 20 + offset.X, top + offset.Y, icon.Target, icon.Source, 2);
    }
    const std::string name = tables ? tables->Building.NameOf(kind) : std::string();
    // Centres the name on the button, whose middle is 125 + 88 / 2 = 169, counting 8 pixels a
    // byte: a name of 6 bytes starts 3 * 8 = 24 pixels to the left, at 145.
    const int32_t nameX = at.X + 169 - static_cast<int32_t>(name.size() / 2) * 8;
    media::TextWriter.TextOut(nameX, top + 10, 2, kWhite, 0, media::LineWidth16(name), 0, name, nullptr, 0, 0);
    top += kRowStep;
  }
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    gamedb::TDrawHelpers(*db).DrawMainInfoNumber(at.X + 136, at.Y + 406, Page, PageCount);
}

void TTownTacticForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_Form::FramePass(Device);
  if (!Visible || !ChoicesOpen) return;
  const TPoint pointer = Device.GetMousePos();
  const int32_t px = pointer.X - X, py = pointer.Y - Y;
  // The choices stay open while the pointer is over their column or the row button below it. For a
  // row at Y 78 the column spans -22 to 77 and the button 78 to 102, with no gap between them that
  // would close the column.
  const bool inColumn = px >= ChoiceX && px < ChoiceX + kButtonW && py >= ChoiceY - 4 * kButtonH && py < ChoiceY;
  const bool onRow = px >= ChoiceX && px < ChoiceX + kButtonW && py >= ChoiceY && py < ChoiceY + kButtonH;
  if (!inColumn && !onRow) CloseChoices();
}

void TTownTacticForm::CloseClick() {
  Tactics = SavedTactics;
  Hide();
}

void TTownTacticForm::RowClick(int32_t row) {
  if (row < 1 || row > kRows) return;
  // The button's place must be stored before OpenChoices reads it. With the column already open, a
  // click on any row closes it and still moves CurrentRow.
  ChoiceX = RowButtons[static_cast<size_t>(row)]->X;
  ChoiceY = RowButtons[static_cast<size_t>(row)]->Y;
  ChoicesOpen ? CloseChoices() : OpenChoices();
  CurrentRow = row;
}

void TTownTacticForm::OpenChoices() {
  ChoicesOpen = 1;
  for (int32_t t = 1; t <= 4; ++t) {
    ChoiceButtons[static_cast<size_t>(t)]->X = ChoiceX;
    ChoiceButtons[static_cast<size_t>(t)]->Y = ChoiceY - 4 * kButtonH + (t - 1) * kButtonH;
    ChoiceButtons[static_cast<size_t>(t)]->Visible = 1;
  }
}

void TTownTacticForm::CloseChoices() {
  ChoicesOpen = 0;
  for (int32_t t = 1; t <= 4; ++t)
    if (ChoiceButtons[static_cast<size_t>(t)]) ChoiceButtons[static_cast<size_t>(t)]->Visible = 0;
}

// Relies on the callers for a CurrentRow of 1 to 5. Row 3 with order 2 sends kind 142 and a 2;
// Send receives the encoded body, the other path the bare payload with its group and sub-code.
void TTownTacticForm::SendTactic(uint8_t tactic) {
  SendText = net::TownTactic{RowKinds[static_cast<size_t>(CurrentRow)], tactic}.Payload();
  if (Send)
    Send(net::VillageBody{net::MsgWorldVillage, 33, SendText}.Encode());
  else
    net::SendPreparedCityBody(net::MsgWorldVillage, 33, SendText);
}

void TTownTacticForm::ChooseTactic(uint8_t tactic) {
  if (CurrentRow < 1 || CurrentRow > kRows) return;
  Tactics[static_cast<size_t>(CurrentRow)] = tactic;
  // A retreat goes out only from ConfirmRetreat, once the player agrees; the other orders are sent
  // at once.
  if (tactic == kRetreat)
    widgets::TalkBoxes().AskModal(
        base::Big5Text("是否確定要撤退？"), [this] { ConfirmRetreat(); }, [] {});
  else
    SendTactic(tactic);
  CloseChoices();
}

void TTownTacticForm::ConfirmRetreat() {
  if (CurrentRow >= 1 && CurrentRow <= kRows) SendTactic(kRetreat);
}

// Only the page number moves; the next Paint places the buttons for it. On the last page nothing
// changes.
void TTownTacticForm::NextPage() {
  if (Page + 1 <= PageCount) ++Page;
}

void TTownTacticForm::PrevPage() {
  if (Page - 1 >= 1) --Page;
}

}  // namespace city
