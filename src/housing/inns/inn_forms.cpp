/*
 * Runs the inn's windows: a large and a small one for lodging partners, and a pair that asks the
 * price of a rest and shows the answer. Each window enters itself in a file-wide pointer, and the
 * message functions reach it from there, doing nothing if it is absent. The large window turns
 * selected list lines into rows and slots and sends one request at a time. A rest is a small state
 * machine that StartRest arms and RestTick moves on with each call. Scripts waiting for a window
 * are released through StepDone.
 */
#include "housing/inns/inn_forms.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "gamedb/game_tables.h"
#include "housing/housing_owner.h"
#include "housing/inns/stored_partner.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/sound/music.h"
#include "media/text/text_writer.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/housing/inn_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace housing {
namespace {

// A wrap width no one-line text reaches: the text stays on its line.
constexpr int32_t kInnFormsOneLine = 800;

using R = RecStoredPartner;

constexpr int32_t kInnW = 532, kInnH = 496;
constexpr int32_t kAskW = 228, kAskH = 154;
constexpr int32_t kSmallW = 420, kSmallH = 330;
// Shared by the lists, the partner panels and the status pictures; changing it in one place only
// would pull names and pictures off their lines.
constexpr int32_t kRowStep = 37;
constexpr int32_t kStatusW = 56, kStatusH = 25;
constexpr TPoint kNameOffset{36, 10};
constexpr uint32_t kCarriedName = 0xF0CAA6, kUnlodgeableName = 0x0000FF, kLodgedName = 0x1594FF;
constexpr int32_t kRestSeconds = 5;
constexpr uint32_t kMusicWaitMs = 100;
constexpr const char* kRestMusic = "Sound\\wav0149.wav";
constexpr const char* kThanks = "謝謝,歡迎再來.";
constexpr int32_t kPriceWidth = 6;

// The first window of each type built takes the pointer, and a destructor clears it only if it
// still points to that object, so destroying a second instance leaves the first reachable.
TWy_InnForm* g_inn = nullptr;
TINNAskForm* g_ask = nullptr;
TINNAnsForm* g_ans = nullptr;
TINNFNpcForm* g_small = nullptr;

using widgets::Notice;

// -1 stands for no picture, also when there is no database yet. DrawPic and DrawStatus skip
// negative numbers, so callers can pass the result on unchecked.
int32_t Pic(const char* name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db ? db->GetPicIndex(name) : -1;
}

void DrawPic(int32_t picture, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && picture >= 0) db->Draw(picture, x, y, 1, 0);
}

void InnFormsText(int32_t x, int32_t y, const std::string& big5, uint32_t colour) {
  media::TextWriter.TextOut(x, y, 0, colour, 0, kInnFormsOneLine, 16, big5, nullptr, 0, 0);
}

void StepDone() { events::SetStepDone(true); }

// The nine-piece frame of the two rest windows and their memo.
widgets::TQo_Memo* SetUpRestFrame(widgets::TQo_Form& form, const char* name) {
  form.Name = name;
  form.SetPicture("form_module", 0, 0, kAskW, kAskH, 1, 0, 0, 200, 180);
  form.SetBorders(64, 38, 44, 14);
  const TPoint at = widgets::CentredOnScreen(kAskW, kAskH);
  form.SetPos(at.X, at.Y);
  // Both rest windows start hidden and are opened later by Show.
  form.Visible = 0;
  auto* panel = new widgets::TQo_panel(&form);
  panel->SetPicture("panel10", 20, 42, 188, 68, 1, 0, 0, 50, 50);
  panel->SetBorders(7, 7, 7, 7);
  panel->HoverHighlight = 0;
  auto* memo = new widgets::TQo_Memo(&form);
  memo->SetBounds(26, 48, 176, 56);
  memo->ReadOnly = 1;
  return memo;
}

std::string PriceText(int32_t price) {
  std::string digits = std::to_string(price);
  // Pads on the left to six places: 250 becomes three spaces and 250, while a price of seven
  // digits is left whole.
  if (digits.size() < kPriceWidth) digits.insert(0, kPriceWidth - digits.size(), ' ');
  return base::Big5Text("您休息需要 ") + digits + base::Big5Text("金");
}

// A missing house or missing tables count as no mercenary. Ids above 0xFFFF are turned away before
// the cast, since the table is asked with a 16-bit number.
bool Mercenary(const THousing* house, uint32_t npcId) {
  const gamedb::TGameTables* tables = house ? house->Tables() : nullptr;
  return tables && npcId <= 0xFFFF && tables->Npc.Word116Of(static_cast<int32_t>(npcId)) != 0;
}

}  // namespace

TWy_InnForm* InnForm() { return g_inn; }
TINNAskForm* InnAskForm() { return g_ask; }
TINNAnsForm* InnAnsForm() { return g_ans; }
TINNFNpcForm* InnFNpcForm() { return g_small; }

// ---------------------------------------------------------------- lodging

TWy_InnForm::TWy_InnForm() {
  Name = "TWy_InnForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Inn_1", .W = kInnW, .H = kInnH, .WholeRectangle = true});
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 225, 449, 88, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 510, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  StoreButton = widgets::PictureButton(this, "Btn_ArrowL_9", 263, 281, 15, 25);
  StoreButton->OnClick = [this] { StoreClick(); };
  TakeButton = widgets::PictureButton(this, "Btn_ArrowR_9", 263, 170, 15, 25);
  TakeButton->OnClick = [this] { TakeClick(); };
  // Panels 1 to 10 belong to carried partners and 12 to 21 to lodged ones. Index 11 is never
  // built, so code that walks PartnerPanels has to step over it.
  for (int32_t i = 1; i <= 21; ++i) {
    if (i == 11) continue;
    auto* panel = new player::TWy_MiniPetInfo(this);
    // Both halves are brought back to 1..10: panel 12 gives n = 1 and sits at y = 37 + 36 = 73,
    // level with panel 1 in the other column.
    const int32_t n = i <= 10 ? i : i - 11;
    panel->SetPos(i <= 10 ? 286 : 26, kRowStep * n + 36);
    // The figure at the row's left, the level and gauges right of its button.
    panel->FigureOffset = {6, 2};
    panel->InfoOffset = {188, 2};
    panel->Visible = 0;
    PartnerPanels[static_cast<size_t>(i)] = panel;
  }
  for (widgets::TWy_ImgListItem** list : {&CarriedList, &LodgedList}) {
    *list = new widgets::TWy_ImgListItem(this);
    (*list)->SetBounds(list == &CarriedList ? 283 : 23, 76, 234, 366);
    (*list)->SetRowHeight(kRowStep);
    (*list)->SetMode(1);
    (*list)->HighlightColour = 0xF0CAA6;
  }
  // Only the carried list checks its clicks, because only partners to be stored can be refused one
  // by one.
  CarriedList->OnClickItem = [this](int32_t index) { CarriedRowClick(index); };
  if (!g_inn) g_inn = this;
}

TWy_InnForm::~TWy_InnForm() {
  if (g_inn == this) g_inn = nullptr;
}

// A house set on the form itself comes first; otherwise the global one is used. Going through here
// keeps lists, checks and snapshots on the same house.
THousing* TWy_InnForm::Target() const { return House ? House : Housing(); }

player::TPlayer* TWy_InnForm::Me() const {
  THousing* house = Target();
  return house ? house->Player() : nullptr;
}

void TWy_InnForm::Show() {
  widgets::TQo_FixedForm::Show();
  // Rebuilt at each opening, since partners may have moved while the window was closed.
  RefreshPartnerLists();
}

void TWy_InnForm::Hide() {
  // Read before the base class hides the form. Without it, a second Hide on a closed window would
  // answer the maid or finish a script step again.
  const bool shown = Visible != 0;
  widgets::TQo_FixedForm::Hide();
  if (!shown) return;
  // Opened through the maid, the close answers her; otherwise the script's.
  if (THousing* house = Housing(); house && house->Maid.FromMaid == 1)
    house->Maid.Send(250);
  else
    StepDone();
}

// n is a list line counted from 0, and it is looked up as partner number n + 1. The result is the
// partner's row, which need not equal that number; 0 means none.
uint8_t TWy_InnForm::CarriedRow(int32_t n) const {
  const player::TPlayer* me = Me();
  return me && n >= 0 && n < 10 ? me->FindPartnerByNo(static_cast<uint8_t>(n + 1)) : 0;
}

// Here n counts from 1, over filled slots only. With slots 2, 5 and 7 filled, n = 2 gives slot 5;
// if fewer than n are filled the answer is 0.
uint8_t TWy_InnForm::SlotOfLodgedRow(int32_t n) const {
  const player::TPlayer* me = Me();
  if (!me || n < 1 || n > 10) return 0;
  int32_t seen = 0;
  for (uint8_t slot = 1; slot <= 10; ++slot) {
    TStoredPartnerBytes copy = me->InnPartners[slot];
    if (R(copy).NpcId() != 0 && ++seen == n) return slot;
  }
  return 0;
}

int32_t TWy_InnForm::CarriedCount() const { return CarriedList->Count(); }
int32_t TWy_InnForm::LodgedCount() const { return LodgedList->Count(); }

// Fills lists and panels in step: carried line k pairs with panel k, lodged line k with panel 11 +
// k, both counted from 1. Without a player both lists end up empty and all panels hidden.
void TWy_InnForm::RefreshPartnerLists() {
  player::TPlayer* me = Me();
  for (int32_t i = 1; i <= 10; ++i) PartnerPanels[static_cast<size_t>(i)]->Visible = 0;
  CarriedList->Clear();
  int32_t next = 1;
  for (uint8_t n = 1; me && n <= 10; ++n) {
    const uint8_t row = me->FindPartnerByNo(n);
    if (row == 0) continue;
    // The line's text is only a blank: it provides the row that can be selected, while FramePass
    // writes the partner's name over it.
    CarriedList->AddLine(" ", "", "0");
    player::TWy_MiniPetInfo* panel = PartnerPanels[static_cast<size_t>(next++)];
    panel->SourceKind = 0;
    panel->PartnerRow = row;
    panel->Visible = 1;
  }
  for (int32_t i = 12; i <= 21; ++i) PartnerPanels[static_cast<size_t>(i)]->Visible = 0;
  LodgedList->Clear();
  next = 12;
  for (uint8_t slot = 1; me && slot <= 10; ++slot) {
    TStoredPartnerBytes copy = me->InnPartners[slot];
    if (R(copy).NpcId() == 0) continue;
    LodgedList->AddLine(" ", "", "0");
    player::TWy_MiniPetInfo* panel = PartnerPanels[static_cast<size_t>(next++)];
    // For this kind PartnerRow holds an inn slot, not a carried row; FramePass uses it as an index
    // into InnPartners.
    panel->SourceKind = 2;
    panel->PartnerRow = slot;
    panel->Visible = 1;
  }
}

// Gives the first reason against storing, or nullptr if there is none. A row without a follower
// also yields nullptr, so the caller has to check the row itself.
const char* TWy_InnForm::StoreRefusal(uint8_t row, bool busyCheck) const {
  player::TPlayer* me = Me();
  const actors::TFollowNpc* f = me ? me->PartnerFollower(row) : nullptr;
  if (!f) return nullptr;
  if (me->RiddenPartnerRow() != 0 && me->RiddenPartnerRow() == row) return "騎乘中的夥伴不得存放";
  if (f->PartnerKind != 1) return "該Npc不得寄放";
  if (busyCheck && me->WorkingPartnerId != 0 && static_cast<uint32_t>(f->Id) == me->WorkingPartnerId)
    return "製作物品中，不可存放！";
  if (Mercenary(Target(), static_cast<uint32_t>(f->Id))) return "傭兵無法儲存";
  return nullptr;
}

void TWy_InnForm::CarriedRowClick(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= CarriedList->Selected.size()) return;
  // A line that is not selected after the click was just switched off and needs no check. A
  // refused line is deselected again below, so it does not stay marked for the next store.
  if (!CarriedList->Selected[static_cast<size_t>(index)]) return;
  if (const char* refusal = StoreRefusal(CarriedRow(index), true)) {
    Notice(refusal, 2000);
    CarriedList->Selected[static_cast<size_t>(index)] = 0;
  }
}

// Stores the selected carried partners. If lodged ones are selected too, both groups change places
// in one exchange request.
void TWy_InnForm::StoreClick() {
  // One request at a time. The flag is set only after sending, so a refusal further down leaves
  // the button usable; nothing in this method clears it.
  if (RequestPending == 1) return;
  TakeSlots.fill(0);
  StoreRows.fill(0);
  if (THousing* house = Target()) house->Inn.TakeSnapshot();
  size_t stores = 0, takes = 0;
  for (int32_t i = 0; i < CarriedCount(); ++i) {
    if (!CarriedList->Selected[static_cast<size_t>(i)]) continue;
    const uint8_t row = CarriedRow(i);
    // A line that no longer leads to a row cancels the whole click, so no partial selection is
    // sent.
    if (row == 0) return;
    // Passes false because the partner's work was already checked when the line was clicked; the
    // other reasons are tested again.
    if (const char* refusal = StoreRefusal(row, false)) return Notice(refusal, 2000);
    if (stores < 10) StoreRows[stores++] = row;
  }
  if (stores == 0) return;
  for (int32_t i = 0; i < LodgedCount(); ++i) {
    if (!LodgedList->Selected[static_cast<size_t>(i)]) continue;
    const uint8_t slot = SlotOfLodgedRow(i + 1);
    if (slot == 0) return;
    if (takes < 10) TakeSlots[takes++] = slot;
  }
  const int32_t i = static_cast<int32_t>(stores), k = static_cast<int32_t>(takes);
  const int32_t lodgedFree = 10 - LodgedCount(), carriedFree = 10 - CarriedCount();
  const std::vector<uint8_t> rows(StoreRows.begin(), StoreRows.begin() + i);
  const std::vector<uint8_t> slots(TakeSlots.begin(), TakeSlots.begin() + k);
  if (k > 0) {
    // In an exchange only the surplus needs room. Storing 5 and taking 2 needs 3 free slots, so
    // with 8 lodged (2 free) it is refused, while storing 2 and taking 2 works in a full inn.
    if (k < i && lodgedFree < i - k) return Notice("存放空間不夠", 1500);
    if (i < k && carriedFree < k - i) return Notice("身上空間不夠", 1500);
    net::SendInnExchange({rows, slots});
  } else {
    if (lodgedFree < i) return Notice("存放空間不夠", 1500);
    // A pure store is sent as a list with leading value 3; TakeClick sends its list with 2. The
    // two must not be mixed up, as the rest of the message has the same shape.
    net::SendInnPartnerList({3, rows});
  }
  RequestPending = 1;
}

// The mirror of StoreClick: lodged selections are required here, and carried ones turn the request
// into an exchange.
void TWy_InnForm::TakeClick() {
  if (RequestPending == 1) return;
  TakeSlots.fill(0);
  StoreRows.fill(0);
  if (THousing* house = Target()) house->Inn.TakeSnapshot();
  player::TPlayer* me = Me();
  if (!me) return;
  const uint8_t ridden = me->RiddenPartnerRow();
  // The ridden partner is checked before anything is collected. Its list line is its partner
  // number less one, the reverse of the step in CarriedRow.
  if (ridden >= 1 && ridden <= 10) {
    const actors::TFollowNpc* f = me->PartnerFollower(ridden);
    const int32_t line = f ? f->PartnerNo - 1 : -1;
    if (line >= 0 && line < CarriedCount() && CarriedList->Selected[static_cast<size_t>(line)])
      return Notice("騎乘中的夥伴不得存放", 2000);
  }
  size_t takes = 0, stores = 0;
  for (int32_t n = 0; n < LodgedCount(); ++n) {
    if (!LodgedList->Selected[static_cast<size_t>(n)]) continue;
    const uint8_t slot = SlotOfLodgedRow(n + 1);
    // A lodged line without a slot is passed over here, whereas StoreClick gives up on the whole
    // click.
    if (slot != 0 && takes < 10) TakeSlots[takes++] = slot;
  }
  if (takes == 0) return;
  for (int32_t n = 0; n < CarriedCount(); ++n) {
    if (!CarriedList->Selected[static_cast<size_t>(n)]) continue;
    const uint8_t row = CarriedRow(n);
    const actors::TFollowNpc* f = row ? me->PartnerFollower(row) : nullptr;
    // Applies the kind rule directly, without StoreRefusal, so changes made to the refusals there
    // do not reach this path.
    if (f && f->PartnerKind != 1) return Notice("該Npc不得寄放", 2000);
    if (row != 0 && stores < 10) StoreRows[stores++] = row;
  }
  const int32_t i = static_cast<int32_t>(takes), j = static_cast<int32_t>(stores);
  const int32_t lodgedFree = 10 - LodgedCount(), carriedFree = 10 - CarriedCount();
  const std::vector<uint8_t> rows(StoreRows.begin(), StoreRows.begin() + j);
  const std::vector<uint8_t> slots(TakeSlots.begin(), TakeSlots.begin() + i);
  if (j > 0) {
    if (i < j && lodgedFree < j - i) return Notice("存放空間不夠", 1500);
    // Taking 4 and giving 1 needs 3 free places with the player; with 8 carried there are 2, and
    // the click is refused.
    if (j < i && carriedFree < i - j) return Notice("身上空間不夠", 1500);
    net::SendInnExchange({rows, slots});
  } else {
    if (carriedFree < i) return Notice("身上空間不夠", 1500);
    net::SendInnPartnerList({2, slots});
  }
  RequestPending = 1;
}

void TWy_InnForm::DrawStatus(int32_t picture, int32_t x, int32_t y) const {
  // A 56 x 25 panel: the picture's first look.
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Clipped to the first 56 x 25 pixels, because a button picture can hold further looks beside or
  // below that part.
  if (db && picture >= 0) db->DrawClipped(picture, x, y, {0, 0, kStatusW, kStatusH}, 1, 0);
}

void TWy_InnForm::FramePass(widgets::TQo_HInputDevice& device) {
  // Names and status pictures are drawn after the base class's pass, and only while the form is
  // visible. The panels supply the positions, so RefreshPartnerLists has to have paired them with
  // the lines.
  if (Visible == 0) return;
  widgets::TQo_FixedForm::FramePass(device);
  player::TPlayer* me = Me();
  if (!me) return;
  const TPoint at = GetScreenPos();
  const int32_t await = Pic("Btn_Await"), dead = Pic("Icon_FNpcDead");
  for (int32_t n = 1; n <= CarriedCount() && n <= 10; ++n) {
    player::TWy_MiniPetInfo* panel = PartnerPanels[static_cast<size_t>(n)];
    const actors::TFollowNpc* f = me->PartnerFollower(panel->PartnerRow);
    if (!f) continue;
    const TPoint p = panel->GetScreenPos();
    InnFormsText(p.X + kNameOffset.X, p.Y + kNameOffset.Y, f->Name,
                 f->PartnerKind == 1 ? kCarriedName : kUnlodgeableName);
    // The later tests win: riding replaces the main partner's mark, and that replaces waiting or
    // dead. A dead main partner therefore shows the main mark.
    int32_t status = f->Lives > 0 ? await : dead;
    if (panel->PartnerRow == me->MainPartnerRow) status = Pic("Btn_MainPet");
    if (panel->PartnerRow == me->RiddenPartnerRow()) status = Pic("Btn_AssignRide_1");
    DrawStatus(status, at.X + 409, at.Y + kRowStep * n + 40);
  }
  for (int32_t n = 1; n <= LodgedCount() && n <= 10; ++n) {
    player::TWy_MiniPetInfo* panel = PartnerPanels[static_cast<size_t>(n + 11)];
    // PartnerRow becomes an index into the inn's slots on the next line, so a value above 10 is
    // skipped.
    if (panel->PartnerRow > 10) continue;
    TStoredPartnerBytes copy = me->InnPartners[panel->PartnerRow];
    const R r(copy);
    const TPoint p = panel->GetScreenPos();
    InnFormsText(p.X + kNameOffset.X, p.Y + kNameOffset.Y, r.Name(), kLodgedName);
    DrawStatus(r.Lives() > 0 ? await : dead, at.X + 152, at.Y + kRowStep * n + 40);
  }
}

// ---------------------------------------------------------------- the rest

TINNAskForm::TINNAskForm() {
  Memo = SetUpRestFrame(*this, "TINNAskForm");
  auto* yes = widgets::PictureButton(this, "btn_YES", 46, 115, 44, 25);
  yes->OnClick = [this] { Confirm(); };
  auto* no = widgets::PictureButton(this, "btn_NO", 140, 115, 44, 25);
  auto* close = widgets::PictureButton(this, "Btn_Close_s_1", 205, 5, 17, 17);
  // The no button and the small cross share Decline, so both finish the script step.
  for (widgets::TQo_FixedButton* b : {no, close}) b->OnClick = [this] { Decline(); };
  if (!g_ask) g_ask = this;
}

TINNAskForm::~TINNAskForm() {
  if (g_ask == this) g_ask = nullptr;
}

// The memo is written from Price at this moment, so Price has to be set before the window is
// shown.
void TINNAskForm::Show() {
  widgets::TQo_Form::Show();
  Memo->Clear(false);
  Memo->AddLine(PriceText(Price));
}

void TINNAskForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  DrawPic(Pic("icon_inn"), at.X + 10, at.Y + 7);
}

// A price equal to the player's gold is accepted; only less gold leads to Decline. Once the
// request is sent the script step stays open, since it is the answer or the end of the rest that
// finishes it.
void TINNAskForm::Confirm() {
  TINNAnsForm* answer = InnAnsForm();
  if (answer) answer->Memo->Clear(false);
  THousing* house = Housing();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  if (me && me->Gold < Price) {
    Notice("身上金錢不足夠", 2000);
    Decline();
  } else {
    net::FConnect().SendMsg(net::MsgInn, 1, 0);
  }
  Hide();
}

// Leaves the farewell text in the answer window without opening it, and marks the step done so
// that the waiting script can go on.
void TINNAskForm::Decline() {
  if (TINNAnsForm* answer = InnAnsForm()) {
    answer->Memo->Clear(false);
    answer->Memo->AddLine(base::Big5Text(kThanks));
  }
  StepDone();
  Hide();
}

TINNAnsForm::TINNAnsForm() {
  Memo = SetUpRestFrame(*this, "TINNAnsForm");
  Memo->AddLine(base::Big5Text(kThanks));
  auto* close = widgets::PictureButton(this, "Btn_Close_1", (kAskW - 70) / 2, kAskH - 12 - 25, 70, 25);
  auto* small = widgets::PictureButton(this, "Btn_Close_s_1", 205, 5, 17, 17);
  for (widgets::TQo_FixedButton* b : {close, small})
    b->OnClick = [this] {
      // Hiding alone would leave the script waiting, so both close buttons also finish its step.
      Hide();
      StepDone();
    };
  if (!g_ans) g_ans = this;
}

TINNAnsForm::~TINNAnsForm() {
  if (g_ans == this) g_ans = nullptr;
}

void TINNAnsForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  DrawPic(Pic("icon_inn"), at.X + 10, at.Y + 7);
}

// Returns false and changes nothing outside the game world. Otherwise state 1 waits for the next
// RestTick, and a running item drag is cancelled so it does not hang through the rest.
bool TINNAnsForm::StartRest() {
  // Only the game's frames step the rest: elsewhere nothing would end it.
  const net::ControlFields* control = base::Service<seams::MainForm>().Control();
  if (!control || control->InWorld == 0) return false;
  RestState = 1;
  Resting = 1;
  if (items::TQo_DragItem* drag = items::DragItem(); drag && drag->Dragging) drag->Cancel();
  return true;
}

void TINNAnsForm::EndRest() {
  // Remembered before the reset below, because the hold on received messages is lifted only if a
  // rest was running and the hold is the inn's own.
  const bool held = Resting != 0;
  RestState = 0, Resting = 0, RestSeconds = 0;
  base::Service<seams::RoadShell>().ClearTransitionDone();
  net::ControlFields* control = base::Service<seams::MainForm>().Control();
  if (held && control && control->RecvHold == net::kInnRestHold) control->RecvHold = 0;
}

// State 1 starts the fade and the music, 0 waits for the time to run out, 2 notes that the fade
// has finished, and 3 ends the rest. Each call handles one state, so a rest needs repeated calls
// to come to its end.
void TINNAnsForm::RestTick() {
  seams::RoadShell& shell = base::Service<seams::RoadShell>();
  platform::Clock& clock = platform::GetClock();
  const bool sound = base::Service<seams::Hud>().OptionSoundOn();
  switch (RestState) {
    case 1:
      shell.StartTransition(1);
      // The callback holds a pointer to this form and runs later. EndRest and state 2 remove it,
      // so a finished rest is not moved back to state 2.
      shell.SetTransitionDone([this] { RestState = 2; });
      RestState = 0;
      if (sound) {
        // The stream's file: the music player of the MP3 mode is never used.
        SavedMusic = media::CurrentMusicName;
        clock.Sleep(kMusicWaitMs);
        media::StopMusic();
        media::PlayMusic(kRestMusic, false);
      }
      RestSeconds = kRestSeconds;
      RestStart = clock.Now();
      break;
    case 2:
      RestState = 0;
      shell.ClearTransitionDone();
      // RestStart stays as it was, so the seconds still count from the start of the fade and not
      // from its end.
      RestSeconds = kRestSeconds;
      break;
    case 3: {
      if (sound) {
        clock.Sleep(kMusicWaitMs);
        media::StopMusic();
        // An empty saved name means there is no music to bring back, and the rest music is just
        // stopped.
        if (!SavedMusic.empty()) media::PlayMusic(SavedMusic, false);
      }
      RestState = 0;
      shell.StartTransition(2);
      THousing* house = Housing();
      const player::TPlayer* me = house ? house->Player() : nullptr;
      // The event mode byte is the team state: a team member's script waits for its leader.
      if (events::ScriptRunning() && me && me->TeamState <= 1) StepDone();
      // From here InnResting answers false, and the hold on received messages is released if it is
      // the inn's; a hold set for another reason is left in place.
      Resting = 0;
      if (net::ControlFields* control = base::Service<seams::MainForm>().Control();
          control && control->RecvHold == net::kInnRestHold)
        control->RecvHold = 0;
      break;
    }
    default:
      // Whole milliseconds: the date-time's fraction would miss the exact end.
      if (RestSeconds != 0 && std::nearbyint((clock.Now() - RestStart) * 86400000.0) >= RestSeconds * 1000.0) {
        RestStart = clock.Now();
        RestSeconds = 0;
        RestState = 3;
      }
      break;
  }
  // While resting, only state 3 survives the call; the next tick then performs the ending. After
  // the ending Resting is 0 and this line no longer applies.
  if (Resting == 1 && RestState != 3) RestState = 0;
}

// Meant to be called once per frame; without an answer window there is no rest to move on.
void InnAnswerStep() {
  if (TINNAnsForm* answer = InnAnsForm()) answer->RestTick();
}

// Turns true in StartRest and false again in state 3 or EndRest, so it covers the fade as well as
// the waiting time.
bool InnResting() { return InnAnsForm() && InnAnsForm()->Resting == 1; }

// The memo is cleared first for any answer, and an unknown one leaves it empty. Answer 0 prepares
// its text without opening the window, and answer 1 opens it.
void InnAnswer(const net::InnAnswer& answer) {
  TINNAnsForm* form = InnAnsForm();
  if (!form) return;
  form->Memo->Clear(false);
  switch (answer.Answer) {
    case 0:
      form->Memo->AddLine(base::Big5Text("客倌有空常來喔!"));
      break;
    case 1:
      form->Memo->AddLine(base::Big5Text("你身上金錢不夠喔!"));
      form->Show();
      break;
    case 2:
      form->Memo->AddLine(base::Big5Text("客倌精神飽滿,不需要休息"));
      StepDone();
      // The ask window is looked up again when the text is closed, since it may be gone by then.
      widgets::TalkBoxes().SayAs(widgets::TTalkBoxService::Dialogue::Talk, {}, base::Big5Text("你沒有住宿的需要"), [] {
        if (TINNAskForm* ask = InnAskForm()) ask->Decline();
      });
      break;
    default:
      break;
  }
}

void InnPriceAsked(const net::InnRestPrice& price) {
  TINNAskForm* ask = InnAskForm();
  if (!ask) return;
  // Stored before the question is put, because Confirm compares the player's gold with this field.
  ask->Price = price.Price;
  auto decline = [] {
    if (TINNAskForm* form = InnAskForm()) form->Decline();
  };
  // The inn keeper's script goes on once the player closes the text: the
  // decline marks its step done.
  if (price.Price == net::InnRestPrice::kNoNeed)
    return widgets::TalkBoxes().SayAs(widgets::TTalkBoxService::Dialogue::Talk, {}, base::Big5Text("你沒有住宿的需要"),
                                      decline);
  const std::optional<std::string> question = price.Question();
  // Without a question text nothing is asked, and neither Confirm nor Decline runs from here.
  if (!question) return;
  widgets::TalkBoxes().Ask(
      *question,
      [] {
        if (TINNAskForm* form = InnAskForm()) form->Confirm();
      },
      decline);
}

// ---------------------------------------------------------------- the small lodging window

TINNFNpcForm::TINNFNpcForm() {
  Name = "TINNFNpcForm";
  widgets::SetUpCentredForm(*this, {.Picture = "form_INN_FNpc", .W = kSmallW, .H = kSmallH, .WholeRectangle = true});
  for (int32_t n = 1; n <= 4; ++n) {
    auto* row = widgets::PictureButton(this, "SelFNpcRect", 231, 34 * n + 34, 171, 33);
    // The tag equals the partner row, counted from 1, so the click handler needs no conversion.
    row->Tag = n;
    row->OnClickTag = [this](int32_t tag) { CarriedRowClick(tag); };
  }
  for (int32_t n = 1; n <= 6; ++n) {
    auto* row = widgets::PictureButton(this, "SelFNpcRect", 18, 34 * n + 34, 171, 33);
    row->Tag = n;
    row->OnClickTag = [this](int32_t tag) { LodgedRowClick(tag); };
  }
  // Nothing is settled for these two: they have no action.
  StoreButton = widgets::PictureButton(this, "btn_Bank_Gold_L", 196, 93, 27, 22);
  StoreButton->SetHint(base::Big5Text("存入"));
  TakeButton = widgets::PictureButton(this, "btn_Bank_Gold_R", 197, 160, 27, 22);
  TakeButton->SetHint(base::Big5Text("領出"));
  auto* close = widgets::PictureButton(this, "Btn_Close_1", (kSmallW - 88) / 2, kSmallH - 35, 88, 25);
  close->SetHint("[ESC]");
  auto* small = widgets::PictureButton(this, "Btn_Close_s_1", 397, 5, 17, 17);
  for (widgets::TQo_FixedButton* b : {close, small})
    b->OnClick = [this] {
      Hide();
      StepDone();
    };
  if (!g_small) g_small = this;
}

TINNFNpcForm::~TINNFNpcForm() {
  if (g_small == this) g_small = nullptr;
}

void TINNFNpcForm::Show() {
  widgets::TQo_FixedForm::Show();
  // Clears a row left from an earlier use; otherwise Paint could leave out the wrong partner while
  // the take button blinks.
  if (THousing* house = Housing()) house->Inn.CurrentRow = 0;
}

void TINNFNpcForm::Hide() {
  // Both selections are dropped, so the window opens next time with nothing marked.
  SelectedRow = 0, SelectedSlot = 0;
  widgets::TQo_FixedForm::Hide();
}

// Selects one carried row, and a second click on it clears the selection. Empty rows are ignored
// silently, while partners that may not be stored give a notice and leave the selection unchanged.
void TINNFNpcForm::CarriedRowClick(int32_t n) {
  THousing* house = Housing();
  player::TPlayer* me = house ? house->Player() : nullptr;
  const actors::TFollowNpc* f = me && n >= 1 && n <= 4 ? me->PartnerFollower(n) : nullptr;
  if (!f || f->Id == 0) return;
  if (f->PartnerKind == 0) return widgets::NoticeBoxes().ShowText(f->Name + base::Big5Text(" 無法存放在客棧裡"), 2000);
  if (f->CastleWarDead != 0) return Notice("城戰期間,陣亡夥伴不能存回客棧", 1200);
  SelectedRow = SelectedRow == n ? 0 : static_cast<uint8_t>(n);
}

void TINNFNpcForm::LodgedRowClick(int32_t n) {
  THousing* house = Housing();
  player::TPlayer* me = house ? house->Player() : nullptr;
  // This window has six lodged rows, so slots 7 to 10, which the large window does list, cannot be
  // picked here.
  if (!me || n < 1 || n > 6) return;
  TStoredPartnerBytes copy = me->InnPartners[static_cast<size_t>(n)];
  if (R(copy).NpcId() == 0) return;
  SelectedSlot = SelectedSlot == n ? 0 : static_cast<uint8_t>(n);
}

void TINNFNpcForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible == 0) return;
  THousing* house = Housing();
  player::TPlayer* me = house ? house->Player() : nullptr;
  // A selected partner can disappear between two frames, so a selection without a partner behind
  // it is dropped before the mark is painted.
  if (me && SelectedRow != 0 && !me->PartnerFollower(SelectedRow)) SelectedRow = 0;
  if (me && SelectedSlot != 0) {
    TStoredPartnerBytes copy = me->InnPartners[SelectedSlot];
    if (R(copy).NpcId() == 0) SelectedSlot = 0;
  }
  const uint32_t now = platform::GetClock().TickCount();
  if ((TakeBlink || StoreBlink) && now - BlinkTime >= BlinkInterval) {
    BlinkTime = now;
    // Counts up to 7 and then returns to 3, not 0: after the first climb the frames run 3, 4, 5,
    // 6, 7, 3 and so on.
    BlinkFrame = BlinkFrame >= 7 ? 3 : static_cast<uint8_t>(BlinkFrame + 1);
  }
  widgets::TQo_FixedForm::FramePass(device);
}

void TINNFNpcForm::DrawRow(TPoint at, const std::string& name, int32_t hp, uint8_t level, uint32_t colour) const {
  InnFormsText(at.X + 2, at.Y + 2, name, colour);
  InnFormsText(at.X + 27, at.Y + 18, std::to_string(hp), colour);
  InnFormsText(at.X + 150, at.Y + 18, std::to_string(level), colour);
}

void TINNFNpcForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  THousing* house = Housing();
  player::TPlayer* me = house ? house->Player() : nullptr;
  if (!me) return;
  const TPoint at = GetScreenPos();
  InnFormsText(at.X + 233, at.Y + 43, me->Name, 0xFFFFFF);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  for (int32_t n = 1; n <= 4; ++n) {
    const actors::TFollowNpc* f = me->PartnerFollower(n);
    // While the take button blinks, the house's current row is left blank, and the other rows are
    // painted as usual.
    if (!f || f->Id == 0 || (TakeBlink && house->Inn.CurrentRow == n)) continue;
    DrawRow({at.X + 231, at.Y + 34 * n + 34}, f->Name, f->Hp, f->Level, f->PartnerKind ? 0xFFFFFF : kLodgedName);
  }
  for (int32_t n = 1; n <= 6; ++n) {
    TStoredPartnerBytes copy = me->InnPartners[static_cast<size_t>(n)];
    const R r(copy);
    if (r.NpcId() == 0) continue;
    // Hit points are stored unsigned but shown signed: 65535 appears as -1.
    DrawRow({at.X + 18, at.Y + 34 * n + 34}, r.Name(), static_cast<int16_t>(r.U16(R::kHp)), r.Byte(R::kLevel),
            r.Lodgeable() ? 0xFFFFFF : kLodgedName);
  }
  if (db) {
    const media::TDrawTarget& t = db->DXDraw;
    auto cover = [&](int32_t x, int32_t y) {
      // RGB (1, 1, 193) at level 55.
      if (t.Usable())
        media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, x, y, 171, 33, 55u << 24 | 0x0101C1, false);
    };
    // Painted after the rows, so the tint lies over name and numbers. The formula 34 * n + 34 is
    // the one that placed the buttons; row 2 starts at 102 in all three places.
    if (SelectedRow != 0) cover(at.X + 231, at.Y + 34 * SelectedRow + 34);
    if (SelectedSlot != 0) cover(at.X + 18, at.Y + 34 * SelectedSlot + 34);
  }
  // Drawn at the button's own position, after the whole form, so that it covers the button.
  if (TakeBlink) DrawPic(Pic("btn_Bank_Gold_R"), at.X + 197, at.Y + 160);
  if (StoreBlink) DrawPic(Pic("btn_Bank_Gold_L"), at.X + 196, at.Y + 93);
}

}  // namespace housing
