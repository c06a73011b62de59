/*
 * Turns a position on the great map into a pixel on its small overview picture and keeps a window
 * with the player's figure over it. OpenFromItem checks the bag slot and the scene, loads the
 * picture and works out the scales; Paint then repeats the slot and scene test every time and
 * hides the window when it fails. ViewState, ItemSlot and the two scales are the shared state:
 * Hide clears them together, and ToggleSize moves only between states 1 and 2.
 */
#include "navigation/compass_map_form.h"

#include <array>
#include <string>

#include "actors/figures/window_figures.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "navigation/navigation_seams.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"
#include "world/map_object.h"

namespace navigation {

namespace {

// The button is 19 x 18 and the box 39 x 38, which leaves 10 pixels on each side of a centred
// button; ToggleSize relies on that when it puts the button at 10,10.
constexpr int32_t kBoxW = 39, kBoxH = 38, kButtonW = 19, kButtonH = 18;
constexpr int32_t kBand = 2000;
constexpr std::array<int32_t, 6> kOffsetsX{14, 43, 71, 100, 128, 157}, kOffsetsY{15, 45, 75, 105, 135, 165};

uint16_t MapOfItem(uint16_t id) { return gamedb::TFItem::Item58001For34004(id); }

// The band of 2000 pixels the position falls in: its centre and offset.
std::optional<double> Along(int32_t pos, double scale, const std::array<int32_t, 6>& offsets) {
  // A scale of 0 is what ResetState leaves behind, so no spot is worked out before a window has
  // been opened.
  if (pos < 1 || pos > 6 * kBand || scale == 0) return std::nullopt;
  // Positions count from 1, so 2000 is still in band 0 and 12000 in band 5; without the -1, 12000
  // would index past the six offsets.
  const size_t band = static_cast<size_t>((pos - 1) / kBand);
  const int32_t centre = kBand / 2 + kBand * static_cast<int32_t>(band);
  // With scale 75, position 5500 falls in band 2 with centre 5000: 500 / 75 + 71 gives 77.67,
  // which FigureSpot rounds to 78.
  return (pos - centre) / scale + offsets[band];
}

}  // namespace

TZK_WorldMapForm::TZK_WorldMapForm(TNavigation& owner) : owner_(owner), figure_(std::make_unique<actors::THuman>()) {
  SetPicture("", 0, 0, 0, 0, false, 0, 0, 0, 0);
  owner_.SetCompassForm(this);
  SizeButton = widgets::PictureButton(this, "Btn_Minimize_1", 0, 0, kButtonW, kButtonH);
  SizeButton->OnClick = [this] { ToggleSize(); };
  // Shown with the overview picture; the closed window has no area for it.
  SizeButton->Visible = 0;
}

// Defined here, where THuman is a complete type, because the unique_ptr needs that to delete the
// figure. The owner's pointer is cleared only while it still names this form, so a form registered
// later keeps its place.
TZK_WorldMapForm::~TZK_WorldMapForm() {
  if (owner_.CompassForm() == this) owner_.SetCompassForm(nullptr);
}

std::optional<TPoint> TZK_WorldMapForm::FigureSpot(int32_t mapX, int32_t mapY, double scaleX, double scaleY) {
  const std::optional<double> x = Along(mapX, scaleX, kOffsetsX), y = Along(mapY, scaleY, kOffsetsY);
  if (!x || !y) return std::nullopt;
  return TPoint{base::RoundHalfUp(*x), base::RoundHalfUp(*y)};
}

int32_t TZK_WorldMapForm::Overview(uint16_t map) const {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return -1;
  const std::string name = std::to_string(map) + "_Mini_Form";
  int32_t pic = db->GetPicIndex(name);
  if (pic < 0) {
    // The index is looked up again after loading; if it is still negative, callers take that as no
    // picture.
    media::LoadPicture(*db, name, media::PictureKindBmp, 0, 0);
    pic = db->GetPicIndex(name);
  }
  return pic;
}

void TZK_WorldMapForm::ResetState() {
  ViewState = 0;
  ItemSlot = 0;
  ScaleX = ScaleY = 0;
}

void TZK_WorldMapForm::Hide() {
  widgets::TQo_Form::Hide();
  ResetState();
}

void TZK_WorldMapForm::OpenFromItem(uint8_t slot) {
  player::TPlayer* me = player::LocalPlayer();
  items::TItems* all = items::CurrentItems();
  // Bag slots count from 1, and a window already open is left as it is.
  if (Visible || !me || !all || slot < 1 || slot > player::kBagSlots) return;
  if (all->Things.CheckSlotBusy(slot, true, 0) != 0) return;
  if (!all->Things.IsBagSlotUsable(slot)) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("物品鎖定中,無法執行操作"), 2000);
    return;
  }
  const uint16_t map = MapOfItem(me->Bag[slot].ItemId);
  if (map == 0) return;
  ResetState();
  if (map != me->SceneNo) {
    if (map == kSailingMap) widgets::NoticeBoxes().ShowText(base::Big5Text("指南針只能在航海大地圖中使用"), 1500);
    return;
  }
  // Set before the picture is known to exist; the failure path below ends in Hide, which clears it
  // again.
  ItemSlot = slot;
  const int32_t pic = Overview(map);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const world::TMap* current = owner_.Context().Map ? owner_.Context().Map() : nullptr;
  if (pic < 0 || !db || !current) {
    SetPicture("", X, Y, W, H, false, 0, 0, 0, 0);
    SizeButton->SetPicture("", SizeButton->X, SizeButton->Y, kButtonW, kButtonH, 1, 0, 0, kButtonW, kButtonH);
    Hide();
    return;
  }
  const int32_t w = db->GetPicWidth(pic), h = db->GetPicHeight(pic);
  const int32_t screenW = base::Service<seams::MainForm>().ScreenWidth();
  // A window closed while shrunk held its button 10 pixels lower.
  SetPicture(std::to_string(map) + "_Mini_Form", screenW - w - 11, SizeButton->Y + 45, w, h, 1, 0, 0, w, h);
  // Map units per picture pixel, with a margin taken off the picture's size: a map 12000 wide on a
  // picture 164 wide gives 12000 / 160 = 75. The cast keeps the division from dropping the
  // fraction.
  ScaleX = static_cast<double>(current->Width) / (w - 4);
  ScaleY = static_cast<double>(current->Height) / (h - 3);
  // The button returns to Y 0 only now, since its old Y was needed to place the window.
  SizeButton->SetPicture("Btn_Minimize_1", w - kButtonW, 0, kButtonW, kButtonH, 1, 0, 0, kButtonW, kButtonH);
  SizeButton->SetHint(base::Big5Text("地圖最小化"));
  SizeButton->Visible = 1;
  ViewState = 1;
  Show();
}

void TZK_WorldMapForm::ToggleSize() {
  // Both places are read before SetPicture gives the window its new bounds. The button stays on
  // the same screen spot: with a 164-wide picture at X 800 it stands at 945, the box goes to 935
  // with the button at 10 inside it, and enlarging gives 935 + 29 - 164 = 800 again.
  const TPoint at{X, Y};
  const TRect button{SizeButton->X, SizeButton->Y, SizeButton->X + SizeButton->W, SizeButton->Y + SizeButton->H};
  if (ViewState == 1) {
    SetPicture("Form_HotKey_Mini", at.X + button.Left - (kBoxW - SizeButton->W) / 2,
               at.Y + button.Top - (kBoxH - SizeButton->H) / 2, kBoxW, kBoxH, 1, 0, 0, kBoxW, kBoxH);
    SizeButton->SetPicture("Btn_Window_1", 10, 10, kButtonW, kButtonH, 1, 0, 0, kButtonW, kButtonH);
    SizeButton->SetHint(base::Big5Text("地圖展開"));
    ViewState = 2;
    return;
  }
  if (ViewState != 2) return;
  const int32_t pic = Overview(kSailingMap);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (pic < 0 || !db) {
    // Hide also resets the state, so the window has to be opened from the item again.
    Hide();
    return;
  }
  const int32_t w = db->GetPicWidth(pic), h = db->GetPicHeight(pic);
  SetPicture(std::to_string(kSailingMap) + "_Mini_Form", at.X + button.Right - w, at.Y + button.Top, w, h, 1, 0, 0, w,
             h);
  SizeButton->SetPicture("Btn_Minimize_1", w - kButtonW, 0, kButtonW, kButtonH, 1, 0, 0, kButtonW, kButtonH);
  SizeButton->SetHint(base::Big5Text("地圖最小化"));
  ViewState = 1;
}

void TZK_WorldMapForm::Paint() {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me || ItemSlot < 1 || ItemSlot > player::kBagSlots ||
      MapOfItem(me->Bag[static_cast<size_t>(ItemSlot)].ItemId) != me->SceneNo) {
    Hide();
    return;
  }
  if (ViewState != 1 && ViewState != 2) return;
  widgets::TQo_Form::Paint();
  if (ViewState == 1) DrawFigure();
}

bool TZK_WorldMapForm::FigureShown(uint8_t bodyKind, int32_t look) {
  // The range is tested before the cast, which would otherwise turn a look of 256 into 0.
  return look >= 0 && look <= 255 && gamedb::RoleKindOf(bodyKind, static_cast<uint8_t>(look)) != 0;
}

void TZK_WorldMapForm::DrawFigure() {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me || !FigureShown(me->BodyKind, me->LookNo)) return;
  const std::optional<TPoint> spot = FigureSpot(me->MapX, me->MapY, ScaleX, ScaleY);
  if (!spot) return;
  const TPoint at = GetScreenPos();
  actors::THuman& figure = *figure_;
  // Assign comes first, so that nothing it copies from the player can replace the pose, row and
  // screen place set below.
  figure.Assign(*me);
  figure.PoseOn = 0;
  figure.ActionRow = 4;
  figure.ScreenX = spot->X + at.X + 2;
  figure.ScreenY = spot->Y + at.Y + 1;
  actors::DrawListFigure(figure);
}

}  // namespace navigation
