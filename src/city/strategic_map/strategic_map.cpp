/*
 * Runs the strategic map window: its view and overview, the popups on cities, bases and colonies,
 * the founding of a city, and the marches and attack waves drawn on it. Network lines enter
 * through the Rev methods of TWorldVillageManage, which decode the body, update the village's
 * records and call the map if there is one. FramePass moves waves, armies and scrolling on even
 * while the window is hidden, and handles the window itself only while it is open. The popups
 * leave their target in SelectedCity, SelectedBase or the selected colony, and the order buttons
 * and the send window read it from there. Cities, bases, waves and slots count from 1, with 0
 * meaning none.
 */
#include "city/strategic_map/strategic_map.h"

#include <algorithm>
#include <optional>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "city/city_manage.h"
#include "city/city_seams.h"
#include "city/structures/struct_manage.h"
#include "city/windows/struct_chg_form.h"
#include "city/windows/struct_produce_form.h"
#include "community/community_calls.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "net/messages/notice_lines.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

// The first map built enters itself here; null when there is none, so callers have to test
// StrategicMap().
TVillageStrategicMap* theMap = nullptr;

uint32_t Now() { return platform::GetClock().TickCount(); }
using widgets::Notice;
int32_t Clamp(int32_t v, int32_t low, int32_t high) { return std::min(std::max(v, low), high); }
// The arrow-key scroll's clamp: a step past the far edge lands one short of it.
int32_t ScrollClampX(int32_t x) { return x > 237 ? 236 : x < 14 ? 14 : x; }
// The lower edge has no such step back: 186 gives 185.
int32_t ScrollClampY(int32_t y) { return y > 185 ? 185 : y < 14 ? 14 : y; }

}  // namespace

TVillageStrategicMap* StrategicMap() { return theMap; }

// Makes the marker on first use, so simply naming a city creates one. The number is not checked
// here, which is why callers test the range first.
std::unique_ptr<TMapVillage>& TCityMarkers::operator[](size_t city) {
  std::unique_ptr<TMapVillage>& marker = markers_[city];
  if (!marker) marker = std::make_unique<TMapVillage>(map_, static_cast<uint32_t>(city));
  return marker;
}

// Looks without making anything: null for a city whose marker was never asked for.
TMapVillage* TCityMarkers::Find(size_t city) const {
  const auto at = markers_.find(city);
  return at == markers_.end() ? nullptr : at->second.get();
}

// Keeps a reference to the village, which must outlive the map, and links itself into it at the
// end. Buttons and pictures are set up here; the terrain's tiles wait for the first Show.
TVillageStrategicMap::TVillageStrategicMap(TWorldVillageManage& village, const platform::FileSystem* files)
    : Village(village), Terrain(std::make_unique<TStrategicTerrain>()) {
  Name = "TVillageStrategicMap";
  widgets::SetUpCentredForm(*this,
                            {.Picture = "Form_StrategicMap_1", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  // A press in the overview or on the view steers the map; the window
  // itself stays where it opened.
  Draggable = 0;
  widgets::PictureButton(this, "Btn_Close_s_1", 741, 23, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_1", 341, 529, 88, 25)->OnClick = [this] { Hide(); };
  GridBox = widgets::PictureButton(this, "btn_Uncheck_1", 516, 437, 16, 16);
  GridBox->OnClick = [this] { ToggleBox(ShowGrid, GridBox); };
  ObstacleBox = widgets::PictureButton(this, "btn_Uncheck_1", 633, 437, 16, 16);
  ObstacleBox->OnClick = [this] { ToggleBox(ShowObstacles, ObstacleBox); };
  ThirdBoxButton = widgets::PictureButton(this, "btn_Uncheck_1", 516, 468, 16, 16);
  ThirdBoxButton->OnClick = [this] { ToggleBox(ThirdBox, ThirdBoxButton); };
  // Popup buttons are made hidden at 0, 0; PlaceButton moves them to the pointer and shows them.
  const auto popup = [this](const char* picture, int32_t tag) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, picture, 0, 0, kPopupW, kPopupH);
    b->Tag = tag;
    b->Visible = 0;
    return b;
  };
  BtnSeize = popup("Btn_Attack", 5);
  // The seize button has the same picture as the attack button, so the hint is what tells the two
  // apart.
  BtnSeize->SetHint(base::Big5Text("搶城"));
  BtnSeize->OnClick = [this] { SeizeCity(); };
  BtnAttack = popup("Btn_Attack", 1);
  BtnDefend = popup("Btn_Defend", 2);
  BtnVisit = popup("Btn_Guest", 3);
  BtnWatch = popup("Btn_Watch", 4);
  BtnWatch->OnClick = [this] { WatchCity(); };
  BtnMail = popup("Btn_sendMail_2", 0);
  BtnMail->OnClick = [this] { MailOwner(); };
  BtnCancel = popup("Btn_Cancel_s", 0);
  BtnBaseAttack = popup("Btn_Attack", 1);
  BtnBaseVisit = popup("Btn_Guest", 3);
  BtnBaseCancel = popup("Btn_Cancel_s", 0);
  // The colony popup shares the city popup's attack and cancel buttons.
  BtnAttack->OnClick = [this] {
    // No colony selected means that the popup is a city's. ShowPopup clears the colony when it
    // selects a city, and this test depends on that.
    if (SelectedColonyX == 0) return OnCityOrderButton(1);
    ClosePopup();
    // Type and target sort are stored before the send window opens, since its Show leaves both
    // untouched.
    SendChoice.OrderType = 1;
    SendChoice.TargetIsBase = 0;
    OpenSendMenu();
  };
  BtnDefend->OnClick = [this] { OnCityOrderButton(2); };
  BtnVisit->OnClick = [this] { OnCityOrderButton(3); };
  // A colony's popup selects no city: the cancel only checks the line and
  // closes it.
  BtnCancel->OnClick = [this] { AskCancelCityAttacks(); };
  BtnBaseAttack->OnClick = [this] { OnBaseOrderButton(1); };
  BtnBaseVisit->OnClick = [this] { OnBaseOrderButton(3); };
  BtnBaseCancel->OnClick = [this] { AskCancelBaseAttacks(); };

  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    MarkerPictures = {db->GetPicIndex("Icon_construt"), db->GetPicIndex("Icon_PrimVillage"),
                      db->GetPicIndex("Icon_Village")};
  // Bases[0] stays a null pointer, so loops over the bases must start at 1.
  Bases.resize(TWorldVillageManage::kMaxBase + 1);
  for (uint32_t i = 1; i <= TWorldVillageManage::kMaxBase; ++i) Bases[i] = std::make_unique<TGdNpcTownBase>(*this, i);
  // Each wave is told its base and its wave number, from which its warning line is built later.
  BaseAttackers.resize(TWorldVillageManage::kMaxBase + 1);
  for (uint32_t i = 0; i <= TWorldVillageManage::kMaxBase; ++i)
    for (uint8_t w = 1; w <= 3; ++w) BaseAttackers[i][w] = TVillageAttacker(i, w);

  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    SmallOtherPic = db->GetPicIndex("Icon_SmallVillage_1");
    SmallOwnPic = db->GetPicIndex("Icon_SmallVillage_2");
    SmallBasePic = db->GetPicIndex("Icon_SmallVillage_3");
    AttackerPic = db->GetPicIndex("Icon_VillAttacker");
    BlockPic = db->GetPicIndex("BlockTestBmp");
  }
  Terrain->InitObstaclesAndDeferTiles(files);
  // The first city list is asked for by the first Show: at creation no
  // server is chosen, and the request would be dropped.
  Village.Map = this;
  // The village asks the map about obstacles through this hook. It holds `this`, so the destructor
  // has to take it out.
  Village.IsObstacle = [this](uint8_t x, uint8_t y) { return IsObstacle(x, y) != 0; };
  if (!theMap) theMap = this;
}

// Undoes only its own links: if another map has entered itself in the village since, that one's
// pointer and hook stay.
TVillageStrategicMap::~TVillageStrategicMap() {
  if (Village.Map == this) {
    Village.Map = nullptr;
    Village.IsObstacle = nullptr;
  }
  if (theMap == this) theMap = nullptr;
}

// ViewPos is counted from the window's corner, so the result moves with the window.
TPoint TVillageStrategicMap::ViewScreen() const {
  const TPoint at = GetScreenPos();
  return {at.X + ViewPos.X, at.Y + ViewPos.Y};
}

TPoint TVillageStrategicMap::OverviewScreen() const {
  const TPoint at = GetScreenPos();
  return {at.X + OverviewPos.X, at.Y + OverviewPos.Y};
}

uint16_t TVillageStrategicMap::OwnCityNumber() const {
  const uint32_t me = player::LocalPlayerId();
  // Owner 0 marks a city without an owner; without this test a player id of 0 would match the
  // first such city.
  if (me == 0) return 0;
  for (uint16_t city = 1; city <= TWorldVillageManage::kMaxCity; ++city)
    if (Village.Cities[city].Owner == me) return city;
  return 0;
}

// The state flips even without a picture database; only the box's picture then stays the same.
void TVillageStrategicMap::ToggleBox(uint8_t& state, widgets::TQo_FixedButton* box) {
  state = state ? 0 : 1;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    box->PicIndex = db->GetPicIndex(state ? "btn_Check_1" : "btn_UnCheck_1");
}

// ---- showing and hiding

void TVillageStrategicMap::Show() {
  // Read before the requests go out, so that their answers find the frames
  // as they would with the picture read long before.
  Terrain->EnsureTiles();
  if (TStructManage* m = StructManage()) m->SendRequest(11, {});
  widgets::TQo_Form::Show();
  // The sender is a function that may not be set yet, so it is tested before the call.
  if (Village.SendBare) Village.SendBare(1, 0);
  // Uses the city records already at hand. PlaceAllCities centres again once it has set the
  // markers.
  CenterOnOwnCity();
}

// Ends whatever was going on, founding mode and scrolling included, so that the next opening
// starts without them.
void TVillageStrategicMap::Hide() {
  ShowPopup(0, 0);
  SendFromBuilding = 0;
  ScrollDirection = 0;
  FoundingCity = 0;
  ChosenSiteX = ChosenSiteY = 0;
  widgets::TQo_Form::Hide();
}

// Frees the colony flags and the tiles while the window is closed. Both come back on demand,
// through ColonyFlag and through EnsureTiles in Show.
void TVillageStrategicMap::ReleaseHiddenParts() {
  if (Visible) return;
  ColonyFlags.clear();
  // clear() alone would keep the vector's storage; this asks for that to be given back too.
  ColonyFlags.shrink_to_fit();
  Terrain->ReleaseTiles();
}

// The first call builds all 51 * 51 = 2601 flags. Cell (2, 3) is found at 2 * 51 + 3 = 105; x and
// y must lie in 0..50, which is not checked. The reference holds until ReleaseHiddenParts empties
// the list.
TOccupyImage& TVillageStrategicMap::ColonyFlag(int32_t x, int32_t y) {
  if (ColonyFlags.empty()) {
    ColonyFlags.resize(51 * 51);
    for (int32_t cx = 0; cx <= 50; ++cx)
      for (int32_t cy = 0; cy <= 50; ++cy)
        ColonyFlags[static_cast<size_t>(cx * 51 + cy)] = std::make_unique<TOccupyImage>(*this, cx, cy);
  }
  return *ColonyFlags[static_cast<size_t>(x * 51 + y)];
}

bool TVillageStrategicMap::BringToFront() {
  if (!Visible) return false;
  // Calls the base form's Show, not the map's own, so that nothing is requested again and the view
  // stays where it is.
  widgets::TQo_Form::Show();
  return true;
}

void TVillageStrategicMap::CenterOnOwnCity() {
  const uint16_t own = OwnCityNumber();
  if (own == 0) {
    // Without an own city the view opens at a fixed place.
    ViewCenterX = 106, ViewCenterY = 57;
    return;
  }
  const TMapVillage& marker = *Cities[own];
  // Markers are placed in map pixels, the view's centre in overview pixels; dividing by Scale goes
  // from one to the other.
  ViewCenterX = ScrollClampX((marker.MapX + 31) / Scale);
  ViewCenterY = ScrollClampY((marker.MapY + 36) / Scale);
}

// ---- the frame

TVillageAttacker::TContext TVillageStrategicMap::WaveContext(bool toBase) {
  TVillageAttacker::TContext c;
  c.MapVisible = Visible != 0;
  c.Now = Now();
  c.Horn = [] { media::PlaySoundEffect(kHornSound); };
  // Lets a wave ask whether its target carries the battle mark. The range is tested because an
  // index out of it would reach past the bases or make a marker for a city that does not exist.
  c.TargetAttacked = [this, toBase](uint32_t target, bool targetIsBase) {
    (void)toBase;
    if (targetIsBase) return target >= 1 && target <= TWorldVillageManage::kMaxBase && Bases[target]->Attacked == 1;
    return target >= 1 && target <= TWorldVillageManage::kMaxCity && Cities[target]->Attacked == 1;
  };
  return c;
}

void TVillageStrategicMap::TickWaves() {
  // Until some wave has been started there is nothing to move, and the loops are skipped.
  if (TVillageAttacker::StartsSoFar() == 0) return;
  // A finished idle wave costs its two flag tests; the context is made only
  // for the frames that have a live one.
  std::optional<TVillageAttacker::TContext> context;
  const auto tick = [&](TVillageAttacker& w) {
    if (w.Finished != 0 && w.Idle != 0) return;
    // Made at most once a call, so all waves of one frame see the same time.
    if (!context) context = WaveContext(false);
    w.Tick(*context);
  };
  for (auto& [city, waves] : CityAttackers)
    if (city != 0)
      for (uint8_t wave = 1; wave <= 3; ++wave) tick(waves[wave]);
  for (size_t base = 1; base < BaseAttackers.size(); ++base)
    for (uint8_t wave = 1; wave <= 3; ++wave) tick(BaseAttackers[base][wave]);
}

// Waves and armies go on while the map is closed, otherwise they would stand still until it is
// opened. The rest needs an open window.
void TVillageStrategicMap::FramePass(widgets::TQo_HInputDevice& Device) {
  TickWaves();
  StepArmies();
  ScrollStep();
  if (!Visible) return;
  const bool inFight = player::LocalPlayerFightState() != 0;
  // The map closes itself when the player leaves the scene group, gets into a fight or starts a
  // minigame.
  if (!gamedb::IsScene61001Group(player::LocalPlayerScene()) || inFight ||
      base::Service<seams::MiniGames>().MiniGameId() != 0)
    return Hide();
  // The part of the overview that the view shows, 28 by 29 pixels round the centre: (106, 57)
  // gives 92, 43, 120, 72. It follows ScrollStep so that it holds this frame's centre.
  ViewFrame = {ViewCenterX - 14, ViewCenterY - 14, ViewCenterX - 14 + 28, ViewCenterY - 14 + 29};
  PassDevice = &Device;
  // Kept for code that needs the pointer while PassDevice is null.
  LastPointer = Device.GetMousePos();
  widgets::TQo_Form::FramePass(Device);
  KeepSendMenuAbove();
  // Half a second in each state; cities and bases blink on the same stamp.
  if (IntervalPassed(500, BlinkStamp, Now())) {
    CityBlink = CityBlink ? 0 : 1;
    BaseBlink = BaseBlink ? 0 : 1;
  }
}

// ---- the overview and the keys

bool TVillageStrategicMap::InOverview(int32_t x, int32_t y) const {
  const TPoint o = OverviewScreen();
  return x >= o.X && x < o.X + TStrategicTerrain::kOverviewW && y >= o.Y && y < o.Y + TStrategicTerrain::kOverviewH;
}

// Turns a screen point over the overview into the view's centre. The low limit is 14 on both axes;
// presses and drags pass different upper limits.
void TVillageStrategicMap::CentreFromOverview(int32_t x, int32_t y, int32_t maxX, int32_t maxY) {
  const TPoint o = OverviewScreen();
  ViewCenterX = Clamp(x - o.X, 14, maxX);
  ViewCenterY = Clamp(y - o.Y, 14, maxY);
}

// A press in the overview jumps there at once and starts a drag. The base form gets the event in
// either case.
void TVillageStrategicMap::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  if (InOverview(AX, AY)) {
    DraggingOverview = 1;
    CentreFromOverview(AX, AY, 230, 180);
  }
  widgets::TQo_Form::MouseDown(Shift, AX, AY);
}

// A release outside the overview does not end the drag here; MouseMove ends it as soon as it sees
// the pointer outside.
void TVillageStrategicMap::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  if (InOverview(AX, AY)) {
    DraggingOverview = 0;
    CentreFromOverview(AX, AY, 230, 180);
  }
  widgets::TQo_Form::MouseUp(Shift, AX, AY);
}

void TVillageStrategicMap::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  if (InOverview(AX, AY) && DraggingOverview) {
    // The popup's buttons stand at fixed screen points and would no longer lie beside their target
    // once the view moves.
    ShowPopup(0, 0);
    CentreFromOverview(AX, AY, 237, 185);
  } else {
    DraggingOverview = 0;
  }
  widgets::TQo_Form::MouseMove(Shift, AX, AY);
}

// Joins the arrow keys (37 left, 38 up, 39 right, 40 down) into one direction. With up held (1),
// pressing right gives 5, up-right. A repeated key changes nothing, and neither does the opposite
// one: down while going up leaves 1.
void TVillageStrategicMap::ArrowKeyDown(uint16_t key) {
  uint8_t& s = ScrollDirection;
  switch (key) {
    case 37:
      s = s == 1 ? 8 : s == 3 ? 7 : s == 0 ? 4 : s;
      break;
    case 38:
      s = s == 4 ? 8 : s == 2 ? 5 : s == 0 ? 1 : s;
      break;
    case 39:
      s = s == 1 ? 5 : s == 3 ? 6 : s == 0 ? 2 : s;
      break;
    case 40:
      s = s == 4 ? 7 : s == 2 ? 6 : s == 0 ? 3 : s;
      break;
    default:
      break;
  }
}

// Releasing one key of a diagonal leaves the direction of the other: from 5, up-right, letting go
// of right gives 1, up. In any other state the scrolling stops.
void TVillageStrategicMap::ArrowKeyUp(uint16_t key) {
  uint8_t& s = ScrollDirection;
  switch (key) {
    case 37:
      s = s == 8 ? 1 : s == 7 ? 3 : 0;
      break;
    case 38:
      s = s == 8 ? 4 : s == 5 ? 2 : 0;
      break;
    case 39:
      s = s == 5 ? 1 : s == 6 ? 3 : 0;
      break;
    case 40:
      s = s == 7 ? 4 : s == 6 ? 2 : 0;
      break;
    default:
      break;
  }
}

void TVillageStrategicMap::ScrollStep() {
  if (ScrollDirection == 0) return;
  // Closed before the view moves, for the reason given in MouseMove.
  ShowPopup(0, 0);
  // Directions 1..8: up, right, down, left, up-right, down-right, down-left, up-left.
  static constexpr int32_t kDx[9] = {0, 0, 2, 0, -2, 2, 2, -2, -2};
  static constexpr int32_t kDy[9] = {0, -2, 0, 2, 0, -2, 2, 2, -2};
  // Two overview pixels a frame on each axis, so a diagonal moves on both: direction 6 adds 2 to x
  // and 2 to y.
  ViewCenterX = ScrollClampX(ViewCenterX + kDx[ScrollDirection]);
  ViewCenterY = ScrollClampY(ViewCenterY + kDy[ScrollDirection]);
}

// ---- clicks and founding

void TVillageStrategicMap::Click() {
  if (FoundingCity != 0) ClickToFound();
  // An own army under the pointer offers its cancel, in the founding mode too.
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (Slots[slot].InUse && Slots[slot].Figure.Hovered) {
      // AskCancelSlot takes no argument, so the slot is left here for it. When figures overlap,
      // the lowest slot wins.
      SelectedSlot = slot;
      return AskCancelSlot();
    }
}

void TVillageStrategicMap::ClickToFound() {
  const TPoint pointer = PassDevice ? PassDevice->GetMousePos() : LastPointer;
  const TPoint v = ViewScreen();
  if (pointer.X >= v.X && pointer.X < v.X + ViewWidth && pointer.Y >= v.Y && pointer.Y < v.Y + ViewHeight) {
    // Pointer offset in the view plus the view's left edge in map pixels, divided by the cell
    // width. An offset of 100 with the edge at 240 gives 340 / 80 = 4, so column 5, since cells
    // count from 1.
    const int32_t column = (pointer.X - v.X + ViewFrame.Left * Scale) / 80 + 1;
    const int32_t row = (pointer.Y - v.Y + ViewFrame.Top * Scale) / 64 + 1;
    // Stored before the question is asked: the yes answer passes no cell, and ConfirmNewCity reads
    // it from here.
    ChosenSiteX = static_cast<uint16_t>(column);
    ChosenSiteY = static_cast<uint16_t>(row);
    if (!CanFoundCityAt(column, row)) return;
    const std::string question = base::Big5Text("在座標 (") + std::to_string(column) + "," + std::to_string(row) +
                                 ") " + base::Big5Text("新建城市？");
    widgets::TalkBoxes().AskModal(
        question, [this] { ConfirmNewCity(); }, [this] { ClosePopup(); });
    return;
  }
  // A click in the overview only moves the view, so it does not bring the reminder below.
  if (InOverview(pointer.X, pointer.Y)) return;
  Notice("請在戰略大地圖上點選想要新建城市的位子", 2000);
}

// Tells the player the first reason that applies and answers false; an answer of true shows
// nothing.
bool TVillageStrategicMap::CanFoundCityAt(int32_t x, int32_t y) {
  if (IsObstacle(x, y)) {
    Notice("不可在障礙點上建立新城市", 2000);
    return false;
  }
  if (Village.IsCityAt(static_cast<uint16_t>(x), static_cast<uint16_t>(y))) {
    Notice("此地點已經有城市存在", 2000);
    return false;
  }
  // While a site is reserved, that cell is the only one accepted.
  if (Village.ReservedSite && (Village.ReservedX != x || Village.ReservedY != y)) {
    Notice("請優先以保留地進行要塞升級", 2000);
    return false;
  }
  return true;
}

// Opens the map in founding mode for a fortress's upgrade. Any other building kind, or record 0,
// is ignored.
void TVillageStrategicMap::StartFoundCity(uint16_t buildingId, uint8_t recordIndex) {
  if (buildingId != kFortressKind || recordIndex == 0) return;
  // Kept until the player has picked a cell and agreed; ConfirmNewCity sends both along with the
  // cell.
  FoundBuildingId = buildingId;
  FoundRecordIndex = recordIndex;
  Show();
  for (const char* line : {"升級要塞前請先建立城市", "建立完成後就會開始升級", "請點選大地圖上任一點來建立城市"})
    Notice(line, 2000);
  // A switch, not a plain set: a second call while the mode is on turns it off. Hide clears it as
  // well.
  FoundingCity = FoundingCity ? 0 : 1;
}

void TVillageStrategicMap::ConfirmNewCity() {
  Village.FoundCity(static_cast<uint8_t>(ChosenSiteX), static_cast<uint8_t>(ChosenSiteY), FoundBuildingId,
                    FoundRecordIndex);
}

// ---- popups

void TVillageStrategicMap::HidePopupButtons() {
  for (widgets::TQo_FixedButton* b : {BtnSeize, BtnAttack, BtnDefend, BtnVisit, BtnWatch, BtnMail, BtnCancel,
                                      BtnBaseAttack, BtnBaseVisit, BtnBaseCancel})
    b->Visible = 0;
}

// Takes a screen point, while a child's position counts from the window's corner, hence the
// subtraction.
void TVillageStrategicMap::PlaceButton(widgets::TQo_FixedButton* button, int32_t x, int32_t y) {
  const TPoint at = GetScreenPos();
  button->SetPos(x - at.X, y - at.Y);
  button->Visible = 1;
}

// Seizing is offered only when each city number has an owner and the player has no city. The
// target must then have an owner and its Fortified flag at 1.
bool TVillageStrategicMap::CanSeizeCity(uint16_t city) const {
  if (Village.OwnedCityCount < TWorldVillageManage::kMaxCity || OwnCityNumber() != 0) return false;
  return Village.OwnerOf(city) != 0 && Village.Cities[city].Fortified == 1;
}

// Kind 1 is a city, kind 2 a base. Anything else, such as (0, 0), just hides the buttons and keeps
// the selection, which the send window and MailOwner still read after the popup has gone.
void TVillageStrategicMap::ShowPopup(int32_t kind, int32_t index) {
  HidePopupButtons();
  const TPoint pointer = PassDevice ? PassDevice->GetMousePos() : LastPointer;
  const int32_t px = pointer.X, py = pointer.Y;
  if (kind == 1 && index >= 1 && index <= TWorldVillageManage::kMaxCity) {
    // The send window reads its target from the selection changed below, so it must not stay open
    // across the change.
    if (SendMenuVisible()) CloseSendMenu();
    const bool maySeize = CanSeizeCity(static_cast<uint16_t>(index));
    // Room for the seize button, which takes the top place and pushes the others down by one row.
    const int32_t d = maySeize ? 25 : 0;
    const bool own = Village.Cities[static_cast<size_t>(index)].Owner == player::LocalPlayerId();
    // An own city offers a visit during a battle and nothing otherwise. Another's quiet city that
    // may be seized gives, for a pointer at y 200, seize at 200, attack at 225, watch at 250, mail
    // at 275 and cancel at 300.
    const std::vector<widgets::TQo_FixedButton*> order =
        Cities[static_cast<size_t>(index)]->Attacked
            ? (own ? std::vector{BtnVisit} : std::vector{BtnAttack, BtnDefend, BtnVisit, BtnWatch, BtnMail, BtnCancel})
            : (own ? std::vector<widgets::TQo_FixedButton*>{} : std::vector{BtnAttack, BtnWatch, BtnMail, BtnCancel});
    if (!own && maySeize) PlaceButton(BtnSeize, px, py);
    const int32_t first = own ? 0 : d;
    for (size_t i = 0; i < order.size(); ++i) PlaceButton(order[i], px, py + first + 25 * static_cast<int32_t>(i));
    // One selection is set and the other two are cleared, so the order code can tell from the
    // nonzero one what the target is.
    SelectedCity = static_cast<uint16_t>(index);
    SelectedColonyX = SelectedColonyY = 0;
    SelectedBase = 0;
  } else if (kind == 2 && index >= 1 && index <= TWorldVillageManage::kMaxBase) {
    if (SendMenuVisible()) CloseSendMenu();
    // The visit button appears only while the base carries the battle mark; the others then close
    // up to the pointer.
    const std::vector order = Bases[static_cast<size_t>(index)]->Attacked
                                  ? std::vector{BtnBaseAttack, BtnBaseVisit, BtnBaseCancel}
                                  : std::vector{BtnBaseAttack, BtnBaseCancel};
    for (size_t i = 0; i < order.size(); ++i) PlaceButton(order[i], px, py + 25 * static_cast<int32_t>(i));
    SelectedBase = static_cast<uint16_t>(index);
    SelectedColonyX = SelectedColonyY = 0;
    SelectedCity = 0;
  }
}

void TVillageStrategicMap::ShowColonyPopup(int32_t x, int32_t y) {
  for (widgets::TQo_FixedButton* b :
       {BtnSeize, BtnAttack, BtnDefend, BtnVisit, BtnWatch, BtnCancel, BtnBaseAttack, BtnBaseVisit, BtnBaseCancel})
    b->Visible = 0;
  // Cleared before the tests, so a click that is turned down below leaves no target selected.
  SelectedColonyX = SelectedColonyY = 0;
  SelectedCity = SelectedBase = 0;
  TStructManage* m = StructManage();
  if (!m || !m->IsOwnCity() || !TWorldVillageManage::IsMapCell(x, y)) return;
  const TWorldVillageManage::Site& site = Village.Sites[static_cast<size_t>(x)][static_cast<size_t>(y)];
  // Only an owned site of kind 2 counts as a colony here.
  if (site.Owner == 0 || site.Kind != 2) return;
  // Set before the owner test: an own colony becomes the selection although it gets no buttons.
  SelectedColonyX = static_cast<uint8_t>(x);
  SelectedColonyY = static_cast<uint8_t>(y);
  const TPoint pointer = PassDevice ? PassDevice->GetMousePos() : LastPointer;
  // No colony record carries a contested flag: an other owner's colony
  // offers the attack, the own one nothing.
  if (site.Owner == player::LocalPlayerId()) return;
  PlaceButton(BtnAttack, pointer.X, pointer.Y);
  PlaceButton(BtnCancel, pointer.X, pointer.Y + 25);
}

void TVillageStrategicMap::WatchCity() {
  const uint32_t owner = Village.OwnerOf(SelectedCity);
  TStructManage* m = StructManage();
  // A city without an owner has nobody to name in the request; the popup then stays open.
  if (owner == 0 || !m) return;
  // The payload goes into OutText first, because SendOutText is given only the number and not the
  // text.
  m->OutText = net::OwnerRef{owner}.Payload();
  m->SendOutText(35);
  ShowPopup(0, 0);
}

void TVillageStrategicMap::SendFightRetreat() {
  if (Village.SendBare) Village.SendBare(14, 0);
}

void TVillageStrategicMap::MailOwner() {
  // Hiding the popup leaves SelectedCity as it is, so the name can still be looked up afterwards.
  ShowPopup(0, 0);
  community::OpenMailboxLetter(TWorldVillageManage::IsCityIndex(SelectedCity)
                                   ? std::optional<std::string>(Village.Cities[SelectedCity].Name)
                                   : std::nullopt);
}

// ---- marks, waves and resets

void TVillageStrategicMap::SetCityAttacked(uint16_t city, uint8_t on) {
  // The number comes straight from a network line, so it is checked before it can index a marker.
  if (city == 0 || city > TWorldVillageManage::kMaxCity) return;
  Cities[city]->Attacked = on ? 1 : 0;
  // Restarts the half second, so the present blink state lasts its full time from the change on.
  BlinkStamp = Now();
}

void TVillageStrategicMap::SetBaseAttacked(uint8_t base, uint8_t on) {
  if (base == 0 || base > TWorldVillageManage::kMaxBase) return;
  Bases[base]->Attacked = on ? 1 : 0;
  BlinkStamp = Now();
}

void TVillageStrategicMap::ClearAttackMarks() {
  // Visits only the markers already made; going through operator[] would build one for each city.
  Cities.EachMade([](TMapVillage& marker) { marker.Attacked = 0; });
  for (size_t i = 1; i < Bases.size(); ++i) Bases[i]->Attacked = 0;
}

void TVillageStrategicMap::PlaceAllCities() {
  // Cities without an owner are passed over, so no marker is made for them here.
  for (uint16_t city = 1; city <= TWorldVillageManage::kMaxCity; ++city)
    if (Village.Cities[city].Owner != 0) Cities[city]->SetCell(Village.Cities[city].X, Village.Cities[city].Y);
  CenterOnOwnCity();
}

void TVillageStrategicMap::PlaceCity(uint16_t city) {
  if (city == 0 || city > TWorldVillageManage::kMaxCity) return;
  Cities[city]->SetCell(Village.Cities[city].X, Village.Cities[city].Y);
  // A marker placed anew starts without the battle mark it may still have had.
  Cities[city]->Attacked = 0;
}

// Without a picture database the marker keeps its picture but still moves to its cell.
void TVillageStrategicMap::PlaceNpcBase(uint8_t base, std::string_view picture, uint8_t x, uint8_t y) {
  if (base == 0 || base > TWorldVillageManage::kMaxBase) return;
  TGdNpcTownBase& marker = *Bases[base];
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) marker.CurrentPic = db->GetPicIndex(picture);
  marker.SetCell(x, y);
}

void TVillageStrategicMap::StopCityWaves(uint16_t city) {
  if (city > TWorldVillageManage::kMaxCity) return;
  // Find, not operator[]: a city that never sent a wave has nothing to stop, and none is made for
  // it.
  if (TCityWaves::TWaves* waves = CityAttackers.Find(city))
    for (uint8_t wave = 1; wave <= 3; ++wave) (*waves)[wave].Reset();
}

void TVillageStrategicMap::StopBaseWaves(uint8_t base) {
  if (base == 0 || base > TWorldVillageManage::kMaxBase) return;
  for (uint8_t wave = 1; wave <= 3; ++wave) BaseAttackers[base][wave].Reset();
}

// For the player's own city the wave number is the number of an army slot, so the slot is emptied;
// for other cities the drawn wave is reset.
void TVillageStrategicMap::EndWave(uint16_t city, uint8_t wave) {
  if (city == 0 || city > TWorldVillageManage::kMaxCity || wave < 1 || wave > 3) return;
  const uint32_t owner = Village.OwnerOf(city);
  if (owner != 0 && owner == player::LocalPlayerId()) {
    // The army leaves the map; the slot keeps its reservation and its force.
    const uint8_t troops = Slots[wave].Troops;
    // FreeSlot resets the whole slot, so the troop count is put aside first and written back after
    // it.
    FreeSlot(wave);
    Slots[wave].Troops = troops;
    return;
  }
  if (TCityWaves::TWaves* waves = CityAttackers.Find(city)) (*waves)[wave].Reset();
}

void TVillageStrategicMap::OwnCityFounded() {
  // The fortress's upgrade into the city goes on in the change-info window,
  // which takes the change window's record and hides it and the production.
  TStructChgForm* change = StructChgForm();
  if (TStructChgInfo* info = StructChgInfo(); info && change) {
    // The slot is taken over before the change window is hidden and the info window opens on it.
    info->Slot = change->Slot;
    if (TStructProduceForm* produce = StructProduceForm(); produce && produce->Visible) produce->Hide();
    if (change->Visible) change->Hide();
    info->Show();
  }
  // Closing the map also ends the founding mode, through Hide.
  if (Visible) Hide();
}

// Starts one of a city's three waves towards a city or a base. Numbers out of range are dropped,
// because they index the markers below.
void TVillageStrategicMap::StartCityWave(uint16_t source, uint16_t target, bool toBase, uint8_t kind, uint8_t wave) {
  if (source == 0 || source > TWorldVillageManage::kMaxCity || wave < 1 || wave > 3) return;
  if (toBase ? target == 0 || target > TWorldVillageManage::kMaxBase
             : target == 0 || target > TWorldVillageManage::kMaxCity)
    return;
  TVillageAttacker& w = CityAttackers[source][wave];
  const bool ownTarget = !toBase && Village.OwnerOf(target) != 0 && Village.OwnerOf(target) == player::LocalPlayerId();
  // A wave already announced against the player's city is not started a second time, which would
  // set it back to its source. Kind 26 is let through.
  if (ownTarget && kind != 26 && w.Announced) return;
  w.ToBase = toBase ? 1 : 0;
  const TMapVillage& end = toBase ? *Bases[target] : *Cities[target];
  const TMapVillage& start = *Cities[source];
  w.Start(start.MapX, start.MapY, end.MapX, end.MapY, target, kWaveTravelTime, ownTarget && kind != 26 ? 1 : 0, false,
          Now());
  w.ToBase = toBase ? 1 : 0;
}

// A base's fresh attack always uses its first wave, the one whose Announced flag also stands for
// the others.
void TVillageStrategicMap::StartBaseWave(uint8_t base, uint16_t targetCity) {
  if (base == 0 || base > TWorldVillageManage::kMaxBase || targetCity == 0 ||
      targetCity > TWorldVillageManage::kMaxCity)
    return;
  TVillageAttacker& w = BaseAttackers[base][1];
  const TWorldVillageManage::BaseRecord& record = Village.Bases[base];
  const TMapVillage& end = *Cities[targetCity];
  // The start comes from the base's record, not from its marker: cell (5, 3) gives (4 * 80, 2 *
  // 64) = (320, 128).
  w.Start((record[TWorldVillageManage::kBaseX] - 1) * 80, (record[TWorldVillageManage::kBaseY] - 1) * 64, end.MapX,
          end.MapY, targetCity, kWaveTravelTime, 0, false, Now());
  w.ToBase = 0;
  // Set after Start. ReportBaseWaves lists only running waves with this flag.
  w.Announced = 1;
}

// Takes up a wave under way at its reported point, with y before x. There are three cases: an
// attack on the player's city, a march of the player's own, which goes to the army slots, and a
// wave between others.
void TVillageStrategicMap::ResumeCityWave(uint16_t source, uint16_t target, bool toBase, uint8_t troops, uint8_t wave,
                                          int32_t y, int32_t x) {
  if (source == 0 || source > TWorldVillageManage::kMaxCity || wave < 1 || wave > 3) return;
  if (toBase ? target == 0 || target > TWorldVillageManage::kMaxBase
             : target == 0 || target > TWorldVillageManage::kMaxCity)
    return;
  TVillageAttacker& w = CityAttackers[source][wave];
  const TMapVillage& end = toBase ? *Bases[target] : *Cities[target];
  const uint32_t me = player::LocalPlayerId();
  // A base number is no city: only a city target can be the player's.
  if (!toBase && me != 0 && Village.OwnerOf(target) == me) {
    Notice("城市將會遭受攻擊", 2000);
    // The reported point lies 40, 32 from the corner that Start works with, so (340, 160) becomes
    // (300, 128).
    w.Start(x - 40, y - 32, end.MapX, end.MapY, target, kWaveTravelTime, 1, true, Now());
  } else if (me != 0 && Village.OwnerOf(source) == me) {
    // The player's own march, resumed on its slot; no wave is drawn for it.
    return toBase ? ResumeBaseMarch(wave, source, troops, y, x, target)
                  : ResumeCityMarch(wave, source, troops, y, x, target);
  } else {
    w.Start(x - 40, y - 32, end.MapX, end.MapY, target, kWaveTravelTime, 0, true, Now());
  }
  w.ToBase = toBase ? 1 : 0;
}

// Unlike StartBaseWave this takes the wave number from the caller, as several waves of one base
// may be under way.
void TVillageStrategicMap::ResumeBaseWave(uint8_t base, uint16_t targetCity, uint8_t wave, int32_t y, int32_t x) {
  if (base == 0 || base > TWorldVillageManage::kMaxBase || targetCity == 0 ||
      targetCity > TWorldVillageManage::kMaxCity || wave < 1 || wave > 3)
    return;
  TVillageAttacker& w = BaseAttackers[base][wave];
  const TMapVillage& end = *Cities[targetCity];
  w.Start(x - 40, y - 32, end.MapX, end.MapY, targetCity, kWaveTravelTime, 0, true, Now());
  // Bases attack cities only, so the target number always means a city.
  w.ToBase = 0;
  // A base's countdown is its first wave's.
  BaseAttackers[base][1].Announced = 1;
}

std::string TVillageStrategicMap::CityWaveWarning(const TVillageAttacker& wave) const {
  const std::string source =
      TWorldVillageManage::IsCityIndex(wave.SourceNumber) ? Village.Cities[wave.SourceNumber].Name : std::string();
  return base::Big5Text("將會受到攻擊 來自:") + source + base::Big5Text(" 的城市  剩餘：") + wave.RemainingText();
}

std::string TVillageStrategicMap::BaseWaveWarning(uint8_t base, const TVillageAttacker& wave) const {
  return base::Big5Text("將會受到攻擊 來自:") + Village.ArmyName(base) + base::Big5Text(" 的基地  剩餘：") +
         wave.RemainingText();
}

// Writes one chat line for each wave that is both running and announced; the others stay
// unmentioned.
void TVillageStrategicMap::ReportCityWaves() {
  for (const auto& [city, waves] : CityAttackers)
    if (city != 0)
      for (uint8_t wave = 1; wave <= 3; ++wave)
        if (const TVillageAttacker& w = waves[wave]; w.Running() && w.Announced)
          net::SystemChatLine(CityWaveWarning(w));
}

void TVillageStrategicMap::ReportBaseWaves() {
  for (size_t base = 1; base < BaseAttackers.size(); ++base)
    for (uint8_t wave = 1; wave <= 3; ++wave)
      if (const TVillageAttacker& w = BaseAttackers[base][wave]; w.Running() && w.Announced)
        net::SystemChatLine(BaseWaveWarning(static_cast<uint8_t>(base), w));
}

void TVillageStrategicMap::ResetCityAttackers() {
  for (auto& [city, waves] : CityAttackers)
    for (uint8_t wave = 1; wave <= 3; ++wave) waves[wave].Reset();
}

// Empties the army slots with their reservations and resets the city waves. The waves of the NPC
// bases are not touched and go on.
void TVillageStrategicMap::ResetSiege() {
  ShowPopup(0, 0);
  for (uint8_t slot = 1; slot <= 3; ++slot) ClearAttackSlot(slot);
  ResetCityAttackers();
}

// ---- the world-village lines that drive the map

void TWorldVillageManage::RevCityBattleMark(const net::BodyReader& body) {
  // The fields start at byte 2; a city number out of range is dropped by SetCityAttacked.
  const uint16_t city = body.U16(2);
  const uint8_t flag = body.U8(4);
  if (Map) Map->SetCityAttacked(city, flag != 0 ? 1 : 0);
}

void TWorldVillageManage::RevCityAttackWave(const net::BodyReader& body) {
  const uint16_t source = body.U16(2), target = body.U16(4);
  const uint8_t kind = body.U8(6), slot = body.U8(7);
  // The notice does not depend on the map, so the player is warned even when there is none.
  if (body.U8(1) == 102 && (kind == 9 || kind == 28)) Notice("城市將會遭受攻擊", 2000);
  if (Map) Map->StartCityWave(source, target, false, kind, slot);
}

void TWorldVillageManage::RevOwnAttack(const net::BodyReader& body) {
  // One handler serves two lines: number 15 names a base as the target, any other a city.
  const bool toBase = body.U8(1) == 15;
  const uint16_t own = body.U16(2), target = body.U16(4);
  const uint8_t kind = body.U8(6), slot = body.U8(7), force = body.U8(8);
  if (kind == 9) Notice("進攻對方城市中", 2000);
  if (kind == 26) Notice("增援對方村莊中", 2000);
  // The slot's own attack: the entry question that may follow names it.
  if (slot >= 1 && slot <= kSiegeSlots) {
    // The village's record is written before the test for a map, so that the attack is known even
    // without one.
    SiegeSlot& s = SiegeSlots[slot];
    s.Target = target;
    s.Entered = true;
    s.Kind = kind;
    s.NpcTarget = toBase;
    s.Force = force;
  }
  if (!Map) return;
  if (toBase)
    Map->BeginBaseMarch(own, target, force, kind, slot);
  else
    Map->BeginCityMarch(own, target, force, kind, slot);
}

void TWorldVillageManage::RevBaseAttackWave(const net::BodyReader& body) {
  const uint16_t source = body.U16(2), base = body.U16(4);
  const uint8_t slot = body.U8(6);
  // This line carries no kind, so 0 is passed; the kind matters only for waves against the
  // player's own city.
  if (Map) Map->StartCityWave(source, base, true, 0, slot);
}

namespace {

// A wave entry of 90/104, 90/107 and 90/110: 14 bytes from pos.
struct TWaveEntry {
  // Laid out as attacker at 0, target at 2, x at 4, y at 8, slot at 12 and force at 13.
  uint16_t Attacker = 0, Target = 0;
  int32_t X = 0, Y = 0;
  uint8_t Slot = 0, Force = 0;
};
constexpr size_t kWaveEntryBytes = 14;
// The map is 50 cells of 80 x 64 pixels.
constexpr uint32_t kMapPixelsW = 80 * TWorldVillageManage::kMapCells, kMapPixelsH = 64 * TWorldVillageManage::kMapCells;

// Reads and checks one entry, and throws instead of returning a bad one. A number of 0 passes
// here; the map's resume methods turn it down.
TWaveEntry WaveEntryAt(const net::BodyReader& body, size_t pos, uint32_t maxAttacker, uint32_t maxTarget) {
  // The whole entry must lie in the body: one at byte 18 needs a body of at least 32 bytes.
  if (pos + kWaveEntryBytes > body.Size()) throw RangeFault("wave entry cut at byte " + std::to_string(pos));
  TWaveEntry e;
  e.Attacker = body.U16(pos), e.Target = body.U16(pos + 2);
  // Read without a sign, so a negative coordinate turns into a huge one and fails the same test
  // against the map's size.
  const uint32_t x = body.U32(pos + 4), y = body.U32(pos + 8);
  e.Slot = body.U8(pos + 12), e.Force = body.U8(pos + 13);
  if (e.Attacker > maxAttacker || e.Target > maxTarget)
    throw RangeFault("wave " + std::to_string(e.Attacker) + ">" + std::to_string(e.Target) + " out of range");
  // A point past the map would walk a figure for years.
  if (x > kMapPixelsW || y > kMapPixelsH)
    throw RangeFault("wave position (" + std::to_string(x) + "," + std::to_string(y) + ") past the map");
  e.X = static_cast<int32_t>(x), e.Y = static_cast<int32_t>(y);
  return e;
}

}  // namespace

void TWorldVillageManage::RevWavesUnderway(const net::BodyReader& body) {
  const bool toBase = body.U8(1) == 107;
  const uint16_t n = body.U16(2);
  for (uint16_t i = 0; i < n; ++i) {
    // Entries follow the count without gaps: the third, i = 2, starts at 4 + 28 = 32. They are
    // checked even without a map. A bad one throws and ends the line, but the waves before it have
    // already been resumed.
    const TWaveEntry e = WaveEntryAt(body, 4 + kWaveEntryBytes * i, kMaxCity, toBase ? kMaxBase : kMaxCity);
    if (Map) Map->ResumeCityWave(e.Attacker, e.Target, toBase, e.Force, e.Slot, e.Y, e.X);
  }
}

void TWorldVillageManage::RevNpcAttackWave(const net::BodyReader& body) {
  const uint16_t base = body.U16(2), target = body.U16(4);
  // The two bytes after them are not used, but must be there.
  (void)body.U8(6);
  (void)body.U8(7);
  // Checked before the number is cut to a byte, since 257 would otherwise pass as base 1.
  if (Map && base <= kMaxBase) Map->StartBaseWave(static_cast<uint8_t>(base), target);
}

void TWorldVillageManage::RevNpcWaves(const net::BodyReader& body) {
  const uint16_t n = body.U16(2);
  for (uint16_t i = 0; i < n; ++i) {
    // Here the attacker is a base and the target a city, so the two limits are the other way round
    // from a wave against a base.
    const TWaveEntry e = WaveEntryAt(body, 4 + kWaveEntryBytes * i, kMaxBase, kMaxCity);
    if (Map) Map->ResumeBaseWave(static_cast<uint8_t>(e.Attacker), e.Target, e.Slot, e.Y, e.X);
  }
}

void TWorldVillageManage::RevNpcBasesRestored(const net::BodyReader& body) {
  // There is no count: each byte from 2 to the end is a base number, and those out of range are
  // skipped without ending the line.
  for (size_t pos = 2; pos < body.Size(); ++pos) {
    const uint8_t base = body.U8(pos);
    if (base < 1 || base > kMaxBase) continue;
    // The record changes first, because the marker is refreshed from it.
    Bases[base][kBaseDestroyed] = 0;
    UpdateNpcBaseMarker(base);
  }
}

// ---- the program's map

widgets::TQo_GrBasic* MakeStrategicMap() {
  // The city service may be of another type than TCityServices; then there is no village to show
  // and no map is made.
  auto* services = dynamic_cast<TCityServices*>(&base::Service<seams::City>());
  if (!services) return nullptr;
  // The bare pointer goes to the caller. The constructor has by then entered the map for
  // StrategicMap() and in the village.
  return new TVillageStrategicMap(services->Village, base::Service<seams::RoadShell>().Files());
}

}  // namespace city
