/*
 * Runs the window in which the rider of a vehicle picks a destination. The constructor builds the
 * buttons, list and scroll bar and registers the window with its owner. The opener must set
 * VehicleKind before Show, which fills the list with that kind's names; a selected row then
 * reaches Pick. Pick checks the vehicle, its fuel and, for the submarine, whether it is already
 * under water, and only then starts the warp effect on the local player.
 */
#include "navigation/teleporter_form.h"

#include <array>
#include <cmath>

#include "actors/sprite_world.h"
#include "actors/thing.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "navigation/navigation_seams.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell_developer.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/widget_state.h"

namespace navigation {

namespace {

// The order of the names is significant: a row's position plus 1 becomes Choice, so moving a name
// changes the number it stands for. The same holds for the two tables below.
constexpr std::array<const char*, 12> kCar{"中央廣場",       "大都會",   "上坡道路",       "山頂(有柵欄的)",
                                           "山頂(無柵欄的)", "街道",     "森林(10123)",    "森林(10126)",
                                           "森林(10127)",    "中央公園", "中央廣場住宅區", "新手都市"};
constexpr std::array<const char*, 2> kSubmarine{"浮出水面", "海底"};
constexpr std::array<const char*, 3> kLandingCraft{"地球", "月球", "火星"};
constexpr uint16_t kWorldKindByte = 29;
constexpr const char* kPicture = "From_Transmi";

const gamedb::TGameTables* Tables() { return actors::Tables(); }

// Without the game tables this gives 0, a kind that has no destinations.
int32_t RiddenKind(const player::TPlayer& me) {
  const gamedb::TGameTables* tables = Tables();
  return tables ? tables->Item.FuelIndexOf(me.VehicleItemId) : 0;
}

// The fuel's capacity exponent is the vehicle's level byte, the one the
// usage cap and the worn-out test read too, so all three agree on how
// much a tank holds.
uint8_t ItemLevel(uint16_t id) {
  const gamedb::TGameTables* t = Tables();
  const uint16_t index = t ? t->Item.IndexOf(id) : 0;
  return index ? t->Item.Rows().U8(index, gamedb::ItemOffset::Level) : 0;
}

// Index 0 means the scene is not in the table; that, like a missing table, counts as not under
// water.
bool UnderWater(const gamedb::TFSceneData* scenes, uint16_t scene) {
  const uint16_t index = scenes ? scenes->IndexOf(scene) : 0;
  return index != 0 && scenes->Rows().U8(index, kWorldKindByte) == TKX_TransmiForm::kUnderWater;
}

}  // namespace

std::span<const char* const> TKX_TransmiForm::Destinations(int32_t kind) {
  switch (kind) {
    case 1:
      return kCar;
    case 2:
      return kSubmarine;
    case 3:
      return kLandingCraft;
    default:
      return {};
  }
}

// Level 2 gives 1.69, rounded up to 2, so the capacity is 3600; with a value of 100 and a usage of
// 3300, 400 is left, which Pick refuses. Level 0 skips the loop and holds 1800. The result turns
// negative when the usage exceeds value and capacity together.
int64_t TKX_TransmiForm::Fuel(uint8_t level, uint16_t value, int32_t usage) {
  double power = 1;
  for (uint8_t i = 0; i < level; ++i) power *= 1.3;
  // 1.3^level is never whole for a level above 0; the margin keeps a
  // representation error from rounding up.
  const int64_t capacity = static_cast<int64_t>(std::ceil(power - 1e-9)) * 1800;
  return static_cast<int64_t>(value) + capacity - usage;
}

TKX_TransmiForm::TKX_TransmiForm(TNavigation& owner) : owner_(owner) {
  // The window's picture lies loose in the picture folder when the archives
  // lack it; most runs never open the window, so its pixels wait for its first draw.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase(); db && db->GetPicIndex(kPicture) < 0)
    media::LoadResidentPictureAtFirstUse(*db, "pic\\", kPicture, 0);
  SetPicture(kPicture, 500, 30, 290, 459, 1, 0, 0, 290, 459);
  PixelHitTest = 0;
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 215, 24, 18, 18);
  CloseButton2 = widgets::PictureButton(this, "btn_Close_1", 105, 380, 56, 20);
  CloseButton2->SetHint("[ESC]");
  // The close buttons click as they are released and are never the default.
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseButton2}) {
    b->OnClick = [this] { Hide(); };
    b->SoundOnRelease = 1;
    b->CanBeDefault = 0;
  }
  List = new widgets::TQo_SelectText(this);
  List->SetBounds(28, 74, 180, 300);
  List->SetRowHeight(26);
  List->Color = 0xFFFFFF;
  List->HighlightColour = 0xF0CAA6;
  List->OnSelect = [this](int32_t row) { Pick(row); };
  UpButton = widgets::PictureButton(this, "Btn_ArrowUp_1", 217, 61, 17, 17);
  DownButton = widgets::PictureButton(this, "Btn_ArrowDn_1", 217, 349, 17, 17);
  UpButton->OnClick = [this] { List->ScrollUp(); };
  DownButton->OnClick = [this] { List->ScrollDown(); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 217, 78, 17, 270, 1, 0, 0, 17, 270);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 17);
  ScrollBar->SetCapSizes(7, 16);
  ScrollBar->SetVertical(1);
  List->SetScrollBar(ScrollBar);
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    // The icons are only looked up here, not loaded; a negative index makes Paint leave the icon
    // out.
    LandingCraftPic = db->GetPicIndex("Icon_LandingCraft");
    SubmarinePic = db->GetPicIndex("Icon_Submarine");
  }
  owner_.SetTeleporter(this);
}

TKX_TransmiForm::~TKX_TransmiForm() {
  // Clears the owner's pointer only while it still names this window, so another one registered
  // since then keeps its place.
  if (owner_.Teleporter() == this) owner_.SetTeleporter(nullptr);
}

void TKX_TransmiForm::Show() {
  const std::span<const char* const> names = Destinations(VehicleKind);
  // A kind without destinations leaves the window closed and the old list untouched.
  if (names.empty()) return;
  // Without this, each opening would add the names again below the earlier ones.
  List->Clear();
  for (const char* name : names) List->AddLine(base::Big5Text(name));
  widgets::TQo_FixedForm::Show();
}

void TKX_TransmiForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Only kinds 2 and 3 have an icon here; for the others -1 skips the drawing.
  const int32_t pic = VehicleKind == 2 ? SubmarinePic : VehicleKind == 3 ? LandingCraftPic : -1;
  if (db && pic >= 0) {
    const TPoint at = GetScreenPos();
    db->Draw(pic, at.X + 57, at.Y + 11, 1, 0);
  }
}

void TKX_TransmiForm::Pick(int32_t row) {
  player::TPlayer* me = player::LocalPlayer();
  // The list may be older than the ride: the player can have left or changed the vehicle since
  // Show, so its kind is compared again.
  if (!me || RiddenKind(*me) != VehicleKind || row < 0) return;
  // Set before the checks below, so Choice holds the picked number even when the warp is then
  // refused.
  Choice = row + 1;
  WarpHold = 0;
  const uint8_t slot = me->RiddenBagSlot;
  // Bag slots count from 1. A slot outside the bag must be caught before it indexes Bag; it closes
  // the window without a notice.
  if (slot < 1 || slot > player::kBagSlots) {
    HideWithTeleportPanel();
    return;
  }
  const actors::TThing& vehicle = me->Bag[slot];
  // The cast reads the word as 0 to 65535, so a high value is not taken for a negative one.
  const int64_t fuel = Fuel(ItemLevel(vehicle.ItemId), static_cast<uint16_t>(vehicle.ExtWordA), vehicle.ExtInt);
  // Exactly 500 is still refused; 501 is the least that goes.
  if (fuel <= kLeastFuel) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("燃料不足以傳送"), 2000);
    HideWithTeleportPanel();
    return;
  }
  if (VehicleKind == 2) {
    const gamedb::TFSceneData* scenes = owner_.Context().Scenes ? owner_.Context().Scenes() : nullptr;
    const bool under = UnderWater(scenes, me->SceneNo);
    // Surfacing from the surface or diving from below goes nowhere.
    if ((Choice == 1 && !under) || (Choice == 2 && under)) return;
  }
  me->BeginWarpEffect();
  HideWithTeleportPanel();
}

// The developer panel's teleport panel (Panel4) hides with the window.
void TKX_TransmiForm::HideWithTeleportPanel() {
  Hide();
  base::Service<seams::DeveloperSwitches>().HideTeleportPanel();
}

}  // namespace navigation
