/*
 * Runs two windows that behave as tabs of one: each hides itself to show the other, and each
 * copies its position to the other while painting. They find each other through two file-level
 * pointers that the constructors set and the destructors clear. The destination list arrives by
 * message in RevPoints, which fills Names and Ids; ShowPage lays out one page of them, and
 * GotoClick looks the chosen id up in the player's routes. The GPS tab reads the player's GpsMark
 * for drawing and walking, and asks for confirmation before recording or teleporting.
 */
#include "navigation/gps_forms.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/fight_calls.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/skills/skill_checks.h"
#include "gamedb/table_files/table_format.h"
#include "items/role_window/role_window.h"
#include "items/slots/equip_image.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "navigation/navigation_seams.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud_settings.h"
#include "trade/trade_seams.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/widget_state.h"

namespace navigation {

namespace {

// These do not own the forms and are null while a form does not exist, so they are tested before
// each use.
TGPS2Form* g_points = nullptr;
TGPSForm* g_gps = nullptr;

constexpr int32_t kW = 340, kH = 300;
// The vehicle state of a rider seated on his vehicle.
constexpr uint8_t kGpsSeatedOnVehicle = 2;
const std::string kHouse = base::Big5Text("住宅");

using widgets::Notice;

bool InFight() { return fight::InFight(); }

const gamedb::TFSceneData* Scenes(TNavigation& owner) {
  return owner.Context().Scenes ? owner.Context().Scenes() : nullptr;
}

bool NoTeleportScene(TNavigation& owner, uint16_t scene) {
  const gamedb::TFSceneData* scenes = Scenes(owner);
  // Without a scene table no scene counts as closed to teleporting.
  return scenes && gamedb::IsNoTeleportScene(*scenes, scene);
}

// The two tabs' common frame: the skin, the borders, the tab and close
// buttons; the buttons never take the keyboard.
void Frame(widgets::TQo_Form& form, const char* skin, widgets::TQo_FixedButton*& teleportTab,
           widgets::TQo_FixedButton*& gpsTab, widgets::TQo_FixedButton*& close2, widgets::TQo_FixedButton*& close) {
  form.SetPicture(skin, 400, 200, kW, kH, 1, 0, 0, kW, kH);
  form.SetBorders(75, 90, 80, 53);
  form.EscClosable = 0;
  teleportTab = widgets::PictureButton(&form, "Btn_Teleport_Tab", 141, 13, 86, 31);
  gpsTab = widgets::PictureButton(&form, "Btn_GPS_Tab", 206, 13, 86, 31);
  close = widgets::PictureButton(&form, "Btn_Close_s_1", kW - 29, 24, 17, 17);
  close2 = widgets::PictureButton(&form, "Btn_Close_2", 136, 266, 67, 25);
  // The handlers refer to the form itself, so they may run only while it lives.
  close->OnClick = [&form] { form.Hide(); };
  close2->OnClick = [&form] { form.Hide(); };
  for (widgets::TQo_FixedButton* b : {teleportTab, gpsTab, close, close2}) b->CanBeDefault = 0;
}

// A picture the database does not hold yet is loaded from the program's
// "Pic\" folder and looked up again.
int32_t GpsPicture(const std::string& name, bool fromPicFolder) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // -1 stands for no picture, and TGPSForm::Paint skips negative indexes.
  if (!db) return -1;
  int32_t index = db->GetPicIndex(name);
  if (index < 0 && fromPicFolder) {
    media::LoadPictureFile(*db, "Pic\\", name, 0, 1);
    index = db->GetPicIndex(name);
  }
  return index;
}

void Text(int32_t x, int32_t y, const std::string& big5) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, 400, 16, big5, nullptr, 0, 0);
}

}  // namespace

// ---- the Teleport tab ----------------------------------------------------

TGPS2Form::TGPS2Form(TNavigation& owner) : owner_(owner) {
  Frame(*this, "GPS_Form2", TeleportTabButton, GpsTabButton, CloseButton2, CloseButton);
  TeleportTabButton->ButtonState = 2;
  // g_gps is read at the click and not captured, so the tabs may be made in either order and one
  // may be gone.
  GpsTabButton->OnClick = [this] {
    Hide();
    if (g_gps) g_gps->Show();
  };
  PrevButton = widgets::PictureButton(this, "Btn_ArrowL_1", 121, 232, 17, 27);
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton = widgets::PictureButton(this, "Btn_ArrowR_1", 204, 232, 17, 27);
  NextButton->OnClick = [this] { NextPage(); };
  for (int32_t r = 1; r <= kRows; ++r) {
    widgets::TQo_FixedButton*& teleport = RowTeleportButtons[static_cast<size_t>(r)];
    widgets::TQo_FixedButton*& go = RowGotoButtons[static_cast<size_t>(r)];
    // Both buttons of a row share one spot, from Y 54 in row 1 to 202 in row 5; ShowPage leaves at
    // most one of them visible. The teleport button gets its handler there, just before it is
    // shown.
    teleport = widgets::PictureButton(this, "Btn_Teleport", 240, 37 * r + 17, 67, 25);
    go = widgets::PictureButton(this, "Btn_GoTo", 240, 37 * r + 17, 67, 25);
    teleport->Visible = go->Visible = 0;
    go->OnClick = [this, r] { GotoClick(r); };
  }
  List = new widgets::TQo_SelectText(this);
  List->SetBounds(30, 58, 200, 200);
  List->RowGap = 17;
  // Empty entries for one page, so that opening the tab before a list has arrived shows blank
  // rows.
  Names.assign(kRows + 1, "");
  Ids.assign(kRows + 1, 0);
  g_points = this;
  owner_.SetDestinationTab(this);
  // Brought to the top once, at the first drag from a slot after its making
  // or its opening by the item (its attached flag is the entry's).
  items::DropRaisedWindows()[kDropRaisedEntry] = {this, false};
}

TGPS2Form::~TGPS2Form() {
  // The raise entry is cleared only while it still points at this form, as a newer one may have
  // taken it over.
  if (items::DropRaisedWindows()[kDropRaisedEntry].Window == this)
    items::DropRaisedWindows()[kDropRaisedEntry].Window = nullptr;
  if (g_points == this) g_points = nullptr;
  if (owner_.DestinationTab() == this) owner_.SetDestinationTab(nullptr);
}

void TGPS2Form::OpenFromItem() {
  items::DropRaisedWindows()[kDropRaisedEntry].Raised = false;
  Page = 1;
  Refresh();
  Show();
}

void TGPS2Form::RevPoints(const net::BodyReader& body) {
  const uint16_t count = body.U16(2);
  Count = count;
  // Rounded up: 12 entries give 2 + 1 = 3 pages, and none give 0.
  PageCount = count / kRows + (count % kRows != 0 ? 1 : 0);
  // There is room for a full page even when the list is shorter, because the loop at the end reads
  // entries 1 to 5 without a bounds check.
  const size_t slots = count < kRows ? kRows + 1 : static_cast<size_t>(count) + 1;
  Names.assign(slots, "");
  Ids.assign(slots, 0);
  size_t at = 4;
  for (uint16_t k = 1; k <= count; ++k) {
    // A body cut short keeps the entries read so far.
    if (at + 1 > body.Size()) break;
    // An entry is a length byte, the name, four bytes passed over and a 16-bit id. With length 4
    // at offset 4, the name takes 5 to 8, the id is at 13 and the next entry starts at 15.
    const size_t length = body.U8(at);
    // The whole entry must fit before any of it is read. Entries after a cut keep an empty name
    // and id 0, while Count still holds the announced number.
    if (at + 1 + length + 6 > body.Size()) break;
    std::string name(body.Bytes().substr(at + 1, length));
    // Short names are padded with spaces and longer ones are not cut. A name that was read is
    // therefore never empty, which is how ShowPage tells it from an unfilled slot.
    name.resize(std::max(name.size(), kNameBytes), ' ');
    Names[k] = std::move(name);
    Ids[k] = body.U16(at + 1 + length + 4);
    at += 1 + length + 6;
  }
  List->Clear();
  Page = 1;
  for (int32_t r = 1; r <= kRows; ++r) List->AddLine(Names[static_cast<size_t>(r)]);
}

void TGPS2Form::ShowPage(bool houseRule, bool namedOnly) {
  List->Clear();
  // All rows are cleared first, since a short last page visits only some of them and would leave
  // the previous page's buttons showing.
  for (int32_t r = 1; r <= kRows; ++r) RowTeleportButtons[static_cast<size_t>(r)]->Visible = 0;
  for (int32_t r = 1; r <= kRows; ++r) RowGotoButtons[static_cast<size_t>(r)]->Visible = 0;
  // Page 3 covers entries 11 to 15. With 12 entries the loop stops after 12, unless namedOnly is
  // set; then all five rows are walked and the missing ones come out blank.
  for (int32_t i = Page * kRows - 4; i <= Page * kRows && (namedOnly || i <= Count); ++i) {
    // The conditional yields a temporary string whose life the reference extends, so an index past
    // the end simply reads as empty.
    const std::string& name = static_cast<size_t>(i) < Names.size() ? Names[static_cast<size_t>(i)] : std::string();
    const size_t row = static_cast<size_t>((i - 1) % kRows + 1);
    List->AddLine(name);
    // The line has already been added, so a blank row still takes its place and later names stay
    // level with their buttons.
    if (namedOnly && name.empty()) continue;
    RowGotoButtons[row]->Visible = 1;
    // Only the start of the name is compared, so the padding or any text after the word does not
    // matter. Both sides are Big5 bytes.
    if (houseRule && name.compare(0, kHouse.size(), kHouse) == 0) {
      RowTeleportButtons[row]->OnClick = [this] { GoHomeClick(); };
      RowTeleportButtons[row]->Visible = 1;
      RowGotoButtons[row]->Visible = 0;
    }
  }
}

// Opening the tab (Page 1): the five rows, a Go-to button on each that has
// a name, the house row's button.
void TGPS2Form::Refresh() { ShowPage(true, true); }

void TGPS2Form::PrevPage() {
  if (Page <= 1) return;
  --Page;
  ShowPage(true, false);
}

void TGPS2Form::NextPage() {
  // An empty list has PageCount 0, so page 1 already stops here.
  if (Page >= PageCount) return;
  ++Page;
  ShowPage(false, false);
}

void TGPS2Form::GotoClick(int32_t row) {
  // Row 2 of page 3 is entry 10 + 2 = 12. The check below covers a row that lies past the end of
  // the list.
  ChosenEntry = (Page - 1) * kRows + row;
  if (ChosenEntry < 1 || static_cast<size_t>(ChosenEntry) >= Ids.size()) return;
  const uint16_t id = Ids[static_cast<size_t>(ChosenEntry)];
  player::TPlayer* me = player::LocalPlayer();
  // Id 0 marks an entry that was never filled.
  if (id == 0 || !me) return;
  if (gamedb::IsScene61001Group(me->SceneNo)) return Notice("此處無法使用衛星導航器", 1000);
  const gamedb::TFSceneData* scenes = Scenes(owner_);
  if (scenes && gamedb::TeleportBlocked(*scenes)) return;
  if (me->TeamState == 2) return Notice("隊員無法使用", 1000);
  // Steps count from 1, and the array's size bounds the loop as well as the player's own count. If
  // no step carries the id, the click does nothing.
  for (uint8_t k = 1; k <= me->RouteStepCount && k < me->Route.size(); ++k) {
    const player::TPlayer::TRouteStep& record = me->Route[k];
    if (record.Value != id) continue;
    // Where the route is joined: point 1 if it lies in the player's scene, otherwise the first
    // point that does. It stays 0 when none does.
    uint8_t at = 0;
    if (record.Points[1].Scene == me->SceneNo) {
      at = 1;
    } else {
      for (uint16_t p = 1; p <= record.PointCount && p < record.Points.size() && at == 0; ++p)
        if (record.Points[p].Scene == me->SceneNo) at = static_cast<uint8_t>(p);
    }
    // The step and its starting point are stored before StepRoute is called, which takes no
    // arguments.
    me->RouteStep = k;
    me->RouteFirstPoint = at;
    me->StepRoute();
    return;
  }
}

void TGPS2Form::GoHomeClick() {
  const player::TPlayer* me = player::LocalPlayer();
  if (me && gamedb::IsScene61001Group(me->SceneNo)) return Notice("此處無法使用衛星導航器", 1000);
  // The house row does not use the entry's id; the choice is passed on to the HUD service.
  base::Service<seams::HudSettings>().RespawnChosen(0);
}

void TGPS2Form::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  Text(at.X + 150, at.Y + 237, std::to_string(Page) + " / " + std::to_string(PageCount));
  // The other tab follows this one, so switching tabs after a drag opens it in the same place.
  if (g_gps) g_gps->SetPos(X, Y);
}

// ---- the GPS tab ---------------------------------------------------------

TGPSForm::TGPSForm(TNavigation& owner) : owner_(owner) {
  Frame(*this, "GPS_Form", TeleportTabButton, GpsTabButton, CloseButton2, CloseButton);
  GpsTabButton->ButtonState = 2;
  TeleportTabButton->OnClick = [this] {
    Hide();
    if (g_points) {
      // The page is set back to 1 before Refresh, which lays out whatever page is current.
      g_points->Page = 1;
      g_points->Show();
      g_points->Refresh();
    }
  };
  OrderButton = widgets::PictureButton(this, "Btn_Order", 250, 57, 67, 25);
  OrderButton->OnClick = [this] { RecordClick(); };
  TeleportButton = widgets::PictureButton(this, "Btn_Teleport", 250, 82, 67, 25);
  TeleportButton->OnClick = [this] { TeleportClick(); };
  GotoButton = widgets::PictureButton(this, "Btn_Goto", 250, 107, 67, 25);
  GotoButton->OnClick = [this] { GotoClick(); };
  // The indexes are looked up once, here; if there is no picture database at this moment they stay
  // -1 and the pictures are not drawn.
  Teleport2Pic = GpsPicture("Btn_Teleport2", true);
  Order2Pic = GpsPicture("Btn_Order2", true);
  PayMoneyPic = GpsPicture("paymoney", true);
  GotoGrayPic = GpsPicture("Icon_Goto_Gray", false);
  g_gps = this;
  owner_.SetGpsForm(this);
}

TGPSForm::~TGPSForm() {
  if (g_gps == this) g_gps = nullptr;
  if (owner_.GpsForm() == this) owner_.SetGpsForm(nullptr);
}

void TGPSForm::Paint() {
  widgets::TQo_Form::Paint();
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  const TPoint at = GetScreenPos();
  // Scene 0 means no point is recorded.
  if (me->GpsMark.Scene != 0) {
    const gamedb::TFSceneData* scenes = Scenes(owner_);
    const uint16_t index = scenes ? scenes->IndexOf(me->GpsMark.Scene) : 0;
    // A scene the table does not hold ends the paint after the panel.
    if (index == 0) return;
    const std::string name = scenes->Rows().Text(index, gamedb::SceneOffset::Name);
    // Centres the name in a strip 214 wide that starts at 29, counting two bytes and 15 pixels for
    // each character. Eight bytes make 60 pixels, so the text starts at 29 + 77 = 106.
    Text(at.X + 29 + (214 - static_cast<int32_t>(name.size() / 2) * 15) / 2, at.Y + 90, name);
    Text(at.X + 75, at.Y + 110, base::Big5Text("X：") + std::to_string(me->GpsMark.X));
    Text(at.X + 155, at.Y + 110, base::Big5Text("Y：") + std::to_string(me->GpsMark.Y));
  } else {
    Text(at.X + 98, at.Y + 90, base::Big5Text("無紀錄場景"));
  }
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    for (const auto& [pic, x, y] : {std::tuple{Order2Pic, 250, 165},
                                    {Teleport2Pic, 250, 190},
                                    {GotoGrayPic, 250, 215},
                                    {PayMoneyPic, 100, 172}}) {
      if (pic >= 0) db->Draw(pic, at.X + x, at.Y + y, 1, 0);
    }
  }
  if (g_points) g_points->SetPos(X, Y);
}

void TGPSForm::RecordClick() {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  // A fight closes the tab as well, while the other refusals leave it open.
  if (InFight()) {
    Notice("戰鬥中無法使用", 1500);
    Hide();
    return;
  }
  if (NoTeleportScene(owner_, me->SceneNo)) return Notice("此處無法定位", 1500);
  if (me->VehicleState == kGpsSeatedOnVehicle) return Notice("交通工具使用中，無法定位", 1500);
  // The dialogue box asks, modal, out of its dialog-only mode so that the
  // navigator stays drawn; it takes that mode again once closed.
  widgets::TQo_TalkMsgFormPlus* talk = widgets::TalkBoxes().Box(widgets::TTalkBoxService::Dialogue::Talk);
  if (!talk) return;
  talk->DialogOnly = 0;
  // Copies the box pointer and no local reference, so it can still run after this function has
  // returned. It is given to both answers and to OnHide, so the mode comes back whichever way the
  // box closes.
  const auto restore = [talk] { talk->DialogOnly = 1; };
  talk->Ask(
      base::Big5Text("是否確定將定位點記錄在此處？"), 1,
      [restore] {
        restore();
        // Only the request is sent here; GpsMark changes when the server's message for the point
        // is received.
        net::FConnect().SendMsg(net::MsgGps, 1, 0);
      },
      restore, 0);
  talk->OnHide = restore;
}

void TGPSForm::TeleportClick() {
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  if (InFight()) {
    Notice("戰鬥中無法使用", 1500);
    Hide();
    return;
  }
  const bool trading = trade::TradeWindowShown();
  // All conditions are evaluated up front and the first true one is reported, so the order of the
  // rows decides which message a player sees when several apply. TeamState refuses here for any
  // value but 0, whereas walking to a destination is refused only for 2.
  const struct {
    bool refuses;
    const char* text;
    int32_t ms;
  } refusals[] = {
      {NoTeleportScene(owner_, me->SceneNo), "此處無法傳送", 1500},
      {me->EventRunning(), "執行事件中，無法傳送", 1500},
      {me->StallOpen(), "擺攤中，無法傳送", 1500},
      {me->VehicleState == kGpsSeatedOnVehicle, "交通工具使用中，無法傳送", 1500},
      {me->Fishing != 0, "釣魚中，無法傳送", 2000},
      {me->AutoGathering != 0, "自動採集中，無法傳送", 2000},
      {me->Digging != 0, "挖掘中，無法傳送", 2000},
      {trading, "交易中，無法傳送", 2000},
      {me->TeamState != 0, "組隊中，無法傳送", 2000},
  };
  for (const auto& r : refusals)
    if (r.refuses) return Notice(r.text, r.ms);
  // The player stands still while the question is open.
  me->StopWalking();
  widgets::TalkBoxes().Ask(
      base::Big5Text("瞬移至GPS定位點，需花費商城點數1點，請問確定嗎?"), [this] { TeleportOk(); }, [] {});
}

// The request goes out with the player's light, 1500 ms later.
void TGPSForm::TeleportOk() {
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  me->BeginTeleportEffect(false);
  me->StopWalking();
  if (items::TQo_EquipForm2* role = items::CurrentRoleWindow()) role->Hide();
  Hide();
}

void TGPSForm::GotoClick() {
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  // The old walk is ended before the new route is started, not after it, so that the stop cannot
  // touch the new one.
  me->StopWalking();
  me->StartRouteTo(me->GpsMark.Scene, me->GpsMark.X, me->GpsMark.Y);
}

void RegisterDestinationMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgActivity, 12, [](const net::BodyReader& body) {
    // The tab is looked up when the message arrives; a list that comes while there is no tab is
    // dropped.
    if (g_points) g_points->RevPoints(body);
  });
}

}  // namespace navigation
