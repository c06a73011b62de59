/*
 * Joins the city's objects to the rest of the program. InstallCitySeams hands one TCityServices to
 * the service set, registers the network receivers, fills in the callbacks of the city and village
 * objects, and publishes the pointers that free functions such as TownRecord rely on. From then on
 * messages flow from the connection into the city, road and village objects, and requests flow
 * back through their Send callbacks. The TCityServices methods answer the scene's questions by
 * building record and run the steps for hovering, roads and farmers. The destructor withdraws the
 * published pointers again.
 */
#include "city/city_seams.h"

#include <memory>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "city/town_record/town_record_form.h"
#include "city/windows/city_windows.h"
#include "city/windows/selected_struct_form.h"
#include "gamedb/game_tables.h"
#include "housing/housing_owner.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"
#include "world/world_objects.h"

namespace city {

namespace {

// Not an owner: the service set holds the object. It is set at the end of InstallCitySeams and
// cleared by the destructor.
TCityServices* theServices = nullptr;

constexpr int32_t kFarAcross = 700, kFarDown = 600;
constexpr uint8_t kActionStand = 8;

housing::THousing* House() { return housing::Housing(); }

}  // namespace

// Makes the town record on the first call that finds a file system, and returns nullptr before
// that, so callers must test the result. The folder is set on every call from the kept login gate
// and the local player's id, which lets the same object follow a change of player.
TTownRecord* TownRecord() {
  if (!theServices) return nullptr;
  seams::RoadShell& shell = base::Service<seams::RoadShell>();
  platform::FileSystem* files = shell.Files();
  if (!files) return nullptr;
  if (!theServices->Town) theServices->Town = std::make_unique<TTownRecord>(*files);
  const net::LoginGate gate = shell.KeptLoginGate();
  theServices->Town->SetFolder(TownLogFolder(gate.Value, gate.Flag == 1, player::LocalPlayerId()));
  return theServices->Town.get();
}

std::string VillageNameOfOwner(uint32_t owner) {
  return theServices ? theServices->Village.CityNameOfOwner(owner) : std::string();
}

// The members are destroyed right after this body, so pointers to them must go first. Each is
// cleared only if it still points into this object; one that has since been set to another object
// stays.
TCityServices::~TCityServices() {
  if (RoadManage() == &Roads) SetRoadManage(nullptr);
  if (AirManage() == &Air) SetAirManage(nullptr);
  if (StructManage() == &Struct) SetStructManage(nullptr);
  if (theServices == this) theServices = nullptr;
}

// The city:: prefix is needed: without it the method would call itself without end.
void TCityServices::ShowTownTactic() { city::ShowTownTactic(); }

// Only arms the choice: TStructManage::PickForMode reads SelectionMode at the next press on a
// building and resets it. Other kinds leave both fields untouched.
void TCityServices::StartPendingBuild(uint8_t kind, uint8_t bagSlot) {
  if (kind != 5 && kind != 6) return;
  Struct.SelectionMode = kind;
  Struct.ModeItem = bagSlot;
}

// ---- the city walk

bool TCityServices::IsOffScreen(int32_t x, int32_t y) {
  // The left and top edges count as on screen, the right and bottom ones do not. With the view at
  // 1000 and a width of 800, x from 1000 to 1799 is on screen and 1800 is off.
  const TPoint view = Struct.View();
  seams::MainForm& shell = base::Service<seams::MainForm>();
  const int32_t sx = x - view.X, sy = y - view.Y;
  return sx < 0 || sy < 0 || sx >= shell.ScreenWidth() || sy >= shell.ScreenHeight();
}

void TCityServices::RecentreOnPlayer() {
  const player::TPlayer* me = player::LocalPlayer();
  world::TWorld* w = world::CurrentWorld();
  if (me && w) w->CenterView(me->MapX, me->MapY);
}

// Tests each axis by itself, so the near area is a rectangle around the player. A distance of
// exactly 700 across or 600 down is still near, and without a player nothing is far.
bool TCityServices::IsFarFromPlayer(int32_t x, int32_t y) {
  const player::TPlayer* me = player::LocalPlayer();
  return me && (std::abs(me->MapX - x) > kFarAcross || std::abs(me->MapY - y) > kFarDown);
}

// The pointer is a screen point and needs the view origin added before its cell is looked up; the
// target is already a map point. Only the pointer's cell is tested against the zone, the target is
// taken as given.
bool TCityServices::JumpToClickedCell(int32_t pointerX, int32_t pointerY, int32_t targetX, int32_t targetY) {
  const housing::TArchitectureMng* grid = Struct.Grid();
  player::TPlayer* me = player::LocalPlayer();
  if (!grid || !me) return false;
  const TPoint view = Struct.View();
  if (!grid->CellInZone(grid->ScreenToCell({pointerX + view.X, pointerY + view.Y}), Struct.ZoneKind)) return false;
  PlacePlayerAt({targetX, targetY});
  return true;
}

void TCityServices::PlacePlayerAt(TPoint mapPoint) {
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  if (world::TWorld* w = world::CurrentWorld()) w->CenterView(mapPoint.X, mapPoint.Y);
  me->SetPosition(mapPoint.X, mapPoint.Y);
  me->PlaceWithPartners(mapPoint.X, mapPoint.Y);
  // The old path and the pending walk are dropped along with the move; otherwise the player could
  // walk on from the new place along a route meant for the old one.
  me->PathLen = me->PathPos = 0;
  me->SetAction(kActionStand);
  me->Standing = 1;
  Struct.PendingWalk.reset();
}

// ---- the city scene's draw list

std::optional<std::pair<int32_t, int32_t>> TCityServices::BuildingDurability(int32_t record) {
  // The pair is the current hit points, then the building table's value for this kind at its
  // level. An empty record (kind 0) has no pair.
  const housing::RecBuilding* rec = Struct.Record(record);
  const gamedb::TGameTables* tables = actors::Tables();
  if (!rec || rec->Kind() == 0 || !tables) return std::nullopt;
  return std::pair<int32_t, int32_t>{rec->HitPoints(), tables->Building.ValueAtLevel(rec->Kind(), rec->Level())};
}

std::optional<seams::CityScene::Building> TCityServices::BuildingRecord(int32_t record) {
  const uint16_t slot = Struct.SlotOfRecord(record);
  // Slot 0 stands for no building, so real slots start at 1.
  if (slot == 0) return std::nullopt;
  const TGdStruct& b = Struct.Buildings[slot];
  const std::optional<TPoint> base = Struct.BasePoint(b);
  if (!base || !b.Element) return std::nullopt;
  Building out;
  out.BuildingId = static_cast<uint16_t>(b.Kind);
  out.Base = *base;
  out.Flat = b.Kind == kRoad || b.Kind == kFarm;
  // Slices count from 1 here and in the two previews; entry 0 keeps its default.
  for (size_t q = 1; q < out.Slices.size(); ++q) out.Slices[q] = b.Element->Slices[q].Depth;
  return out;
}

std::optional<seams::CityScene::Placed> TCityServices::PlacingPreview() {
  const std::optional<TPoint> at = Struct.PreviewPoint();
  world::TSetSceElement* e = Struct.PreviewElement();
  if (!at || !e) return std::nullopt;
  Placed out;
  out.Point = *at;
  for (size_t q = 1; q < out.Slices.size(); ++q) out.Slices[q] = e->Slices[q].Depth;
  return out;
}

void TCityServices::FrameSteps() {
  // Must come first, because the test for a free pointer reads HoveredSlot.
  Struct.HoverPass();
  // The buildings take the pointer first, then the public structure, then
  // the roads; none while a placing mode waits for its click.
  widgets::TQo_HInputDevice* device = Struct.Device();
  const bool free = device && Struct.HoveredSlot == 0 && Struct.PlacingMode == 0 && TStructManage::InCityScene() &&
                    player::LocalPlayerFightState() == 0;
  if (free) {
    Public.FramePass(*device);
  } else {
    // Dropped explicitly, since DrawOverlays would otherwise go on drawing the name after the
    // pointer is taken elsewhere.
    Public.Hover = false;
  }
  if (free && !Public.Hover) {
    Roads.HoverPass(*device);
  } else {
    Roads.ClearHover();
  }
  Struct.DrawRuinMarks();
  // Last frame's highlights go before the cursor's are set; the other way round the new ones would
  // be wiped too.
  Struct.ClearHighlights();
  Struct.HighlightUnderCursor();
}

void TCityServices::SeeThroughAround(TPoint mapPoint, int32_t radius) {
  if (const housing::TArchitectureMng* grid = Struct.Grid())
    Struct.HighlightDiagonal(grid->ScreenToCell(mapPoint), radius);
}

void TCityServices::DrawBuildingSlice(int32_t record, uint8_t slice, TPoint screen) {
  Struct.DrawBuildingSlice(record, slice, screen);
  const housing::RecBuilding* rec = Struct.Record(record);
  const world::TSetSceElement* e = rec && rec->Kind() == kSchool ? Struct.ElementOfRecord(record) : nullptr;
  // The students are drawn with the school's last slice and after it, so they come out on top of
  // the whole building.
  if (e && slice == e->SliceCount) Students.DrawOf(static_cast<uint8_t>(record));
}

void TCityServices::DrawPreviewSlice(uint8_t slice, TPoint screen) {
  world::TSetSceElement* e = Struct.PreviewElement();
  if (!e) return;
  int32_t lift = 0;
  const uint8_t under = Struct.BuildingAt(Struct.PointerCell());
  const housing::RecBuilding* rec = under ? Struct.Record(under) : nullptr;
  if (rec && rec->Kind() == kBarracks && TStructManage::IsSoldierKind(Struct.PlaceRecord.Kind())) {
    // A soldier held over a barracks is shown 100 pixels higher, with a light below it. This block
    // runs again for each slice drawn, so DoorLightSet keeps the setup to one time.
    screen.Y -= 100;
    if (!Struct.DoorLightSet) {
      Struct.DoorLight.Setup(widgets::PictureDatabase(), "SmallDoorLight", 0, 0, 24, 300, 4);
      Struct.DoorLightSet = true;
    }
    if (const std::optional<TPoint> at = Struct.PreviewPoint()) {
      // The light is placed in map coordinates, unlike the screen point of the slice, and Draw
      // gets the view for that reason. With the preview at Y 500 and a height of 60, the light's Y
      // is 500 - 100 + 60 + 35 = 495.
      Struct.DoorLight.X = at->X + e->Width / 2;
      Struct.DoorLight.Y = at->Y - 100 + e->Height + 35;
    }
    Struct.DoorLight.Draw(widgets::PictureDatabase(), Struct.View());
    // Ties the soldier's height to the light's frame, 5 pixels down for each: at frame 3 it is
    // drawn 15 lower, 85 above its usual place.
    lift = Struct.DoorLight.Frame * 5;
  }
  e->DrawSlice(screen.X, screen.Y + lift, slice);
}

bool TCityServices::IsSelected(int32_t record) {
  // SlotOfRecord gives 0 for a record without a slot, so without the test of SelectedSlot such a
  // record would count as selected whenever nothing is.
  return record >= 1 && Struct.SelectedSlot != 0 && Struct.SlotOfRecord(record) == Struct.SelectedSlot;
}

void TCityServices::DrawOverlays(std::optional<TPoint> selected, std::optional<TPoint> /*viewButton*/) {
  Struct.DrawOverlays(selected);
  if (const std::optional<TPoint> at = Public.GetPoint(); at && Public.Hover) {
    const TPoint view = Struct.View();
    Public.DrawName({at->X - view.X, at->Y - view.Y});
  }
}

// ---- the residents

void TCityServices::StepRoads() {
  Roads.CheckRetile();
  Roads.TickWalkers();
  // The students walk once a frame, not once for each school drawn.
  Students.SyncSchools();
  Students.TickAll();
}

void TCityServices::StepFarmers() {
  Farmers.SyncFields();
  Farmers.TickAll();
}

// The 25 comes off only where there is a depth: 325 gives 300, and a walker without one stays
// without a value.
std::optional<int32_t> TCityServices::WalkerY(int32_t k) {
  const std::optional<int32_t> depth = Roads.WalkerDepth(k);
  return depth ? std::optional<int32_t>(*depth - 25) : std::nullopt;
}

std::optional<seams::CityScene::Placed> TCityServices::PublicBuilding() {
  const std::optional<TPoint> at = Public.GetPoint();
  if (!at || !Public.Element) return std::nullopt;
  Placed out;
  out.Point = *at;
  for (size_t q = 1; q < out.Slices.size(); ++q) out.Slices[q] = Public.Element->Slices[q].Depth;
  return out;
}

std::optional<seams::CityResidents::AirUnit> TCityServices::AirUnitAt(int32_t k) {
  const std::optional<std::pair<int32_t, bool>> plane = Air.Plane(k);
  if (!plane) return std::nullopt;
  return AirUnit{plane->first, plane->second};
}

// ---- installation

namespace {

// The hot-key bar follows the selected building while it is shown.
// A scroll of the view hides it.
void LayOutHotKeyBar(TStructManage& city) {
  TStructChg_HotKey* bar = HotKeyBar();
  if (!bar || !bar->Visible) return;
  const TPoint view = city.View();
  // ShownAt holds the view origin of the first pass after it was empty. Any later difference means
  // the view has scrolled, and the bar hides.
  if (bar->ShownAt && (bar->ShownAt->X != view.X || bar->ShownAt->Y != view.Y)) return bar->Hide();
  bar->ShownAt = view;
  const uint16_t slot = city.SelectedSlot;
  // A slot outside 1 to kMaxSlots gives a null b, which leaves base empty; the test below then
  // stops at base and never reads b->Element.
  const TGdStruct* b = slot >= 1 && slot <= kMaxSlots ? &city.Buildings[slot] : nullptr;
  const std::optional<TPoint> base = b ? city.BasePoint(*b) : std::nullopt;
  if (!base || !b->Element) return bar->Hide();
  bar->Layout(base->X, base->Y, b->Element->Width, b->Element->Height, static_cast<uint8_t>(b->RecordNo));
}

}  // namespace

// The callbacks set here keep references to connect and to the services, so both must outlive
// every call made through them. The returned reference is not an owner.
TCityServices& InstallCitySeams(base::ServiceSet& seams, net::TFConnect& connect) {
  TCityServices& services =
      seams.Own<seams::City, seams::CityScene, seams::CityResidents>(std::make_unique<TCityServices>());
  RegisterVillageMessages(connect, services.Village);
  TWorldVillageManage& village = services.Village;
  village.Send = [&connect](const std::string& body) { connect.QueueDirect(body); };
  village.SendBare = [&connect](uint8_t sub, int32_t extra) { connect.SendMsg(net::MsgWorldVillage, sub, extra); };
  TStructManage& city = services.Struct;
  // Looked up anew on each call and not kept, because RenewBuildingGrid replaces the grid object
  // and a stored pointer would be left dangling.
  city.GridSource = [] {
    housing::THousing* house = House();
    return house ? house->Buildings() : nullptr;
  };
  city.ViewSource = [] {
    housing::THousing* house = House();
    return house ? house->ViewOrigin() : TPoint{};
  };
  city.DeviceSource = []() -> widgets::TQo_HInputDevice* {
    housing::THousing* house = House();
    return house ? house->Device() : nullptr;
  };
  city.Send = [&connect](const std::string& body) {
    // Requests without a payload, or with one extra byte, go through their
    // senders; the prepared ones straight to the queue.
    const uint8_t sub = static_cast<uint8_t>(body[1]);
    // The body must hold at least its message and sub number. Two bytes go out through the sender
    // with extra 0, three with the third byte as the extra; four or more, or a sub number without
    // a sender, are queued as they are.
    if (static_cast<uint8_t>(body[0]) == net::MsgCity && body.size() <= 3 && connect.HasSender(net::MsgCity, sub))
      connect.SendMsg(net::MsgCity, sub, body.size() == 3 ? static_cast<uint8_t>(body[2]) : 0);
    else
      connect.QueueDirect(body);
  };
  connect.RegisterReceiver(net::MsgCity, [&city](const net::BodyReader& body) { city.RevCityMessage(body); });
  connect.RegisterReceiver(net::MsgStructure, [&city](const net::BodyReader& body) { city.RevStructMessage(body); });
  // The roads: their messages, and the city data that brings them anew.
  TRoadManage& roads = services.Roads;
  SetRoadManage(&roads);
  SetAirManage(&services.Air);
  connect.RegisterReceiver(net::MsgCity, 12, [&roads](const net::BodyReader& body) { roads.RevAddRoad(body); });
  connect.RegisterReceiver(net::MsgCity, 13, [&roads](const net::BodyReader& body) { roads.RevRoadList(body); });
  connect.RegisterReceiver(net::MsgCity, 14, [&roads](const net::BodyReader& body) { roads.RevRemoveRoad(body); });
  connect.RegisterReceiver(net::MsgCity, 15, [&roads](const net::BodyReader& body) { roads.RevRoadDurability(body); });
  // Order matters: roads, students and air units of the old city go before the new data is read,
  // while fields, the public building and the shortcuts are renewed after it, as they build on
  // what was read.
  connect.RegisterReceiver(net::MsgCity, 1, [&city, &roads, &services](const net::BodyReader& body) {
    roads.Clear();
    services.Students.Clear();
    services.Air.Reset();
    city.RevCityMessage(body);
    roads.ResetSpecialWalkers();
    services.Farmers.Rebuild();
    services.Public.Place();
    if (TSelectedStructForm* selected = SelectedStructForm()) selected->RefreshShortcuts();
  });
  // Speaker 0 with kind 0 makes it a system line in the chat window.
  roads.OnChatLine = [](const std::string& line) { chat::AddTalkLine(0, line, 0, 0); };
  // The repair yard's two switches, as the server keeps them.
  connect.RegisterReceiver(net::MsgCity, 33, [&city](const net::BodyReader& body) {
    TSelectedStructForm* selected = SelectedStructForm();
    const uint8_t selector = body.U8(2);
    // Selectors 4 and 5 go to the selected building's window if there is one; everything else is
    // passed on to the city's general handler.
    if (selected && selector == 4) return selected->SetAutoRepairState(body);
    if (selected && selector == 5) return selected->SetShelterState(body);
    city.RevCityMessage(body);
  });
  connect.RegisterReceiver(net::MsgItem, 237, [](const net::BodyReader&) {
    if (TSceBookForm* book = SceBookForm()) book->Show();
  });
  city.OnTownLine = [](const std::string& line, double time) {
    TTownRecord* town = TownRecord();
    // The window is told only when AddMessage reports success.
    if (town && town->AddMessage(line, time))
      if (TTownRecordForm* form = TownRecordForm()) form->MessageAdded();
  };
  city.OnNewTownLine = [] {
    TTownRecord* town = TownRecord();
    if (!town) return;
    town->SignalNew();
    const player::TPlayer* me = player::LocalPlayer();
    // The button is left alone only for a known player whose city is under attack; with no player
    // yet it is still set flashing.
    if (!me || !me->CityUnderAttack) base::Service<seams::Hud>().SetCityButtonFlash(true);
  };
  city.OnGround = [](const std::string& picture) {
    actors::THumManage* people = actors::HumManage();
    // The picture "0" leaves the ground as it is. Other text must begin with a number, since
    // std::stoi throws on anything else.
    if (people && picture != "0") people->SceneDrawer().SwitchBackground(std::stoi(picture));
  };
  city.ShowHotKeyBar = [](bool show) {
    if (TStructChg_HotKey* bar = HotKeyBar()) show ? bar->Show() : bar->Hide();
  };
  city.ShowSoldierInfo = [](bool show) {
    TSoldierInfoForm* info = SoldierInfoForm();
    if (!info) return;
    if (!show) return info->Hide();
    info->SetKind(info->UnitKind);
    info->Show();
  };
  city.OnOverlays = [&city] { LayOutHotKeyBar(city); };
  city.OnPlacePlayer = [&services](TPoint mapPoint) { services.PlacePlayerAt(mapPoint); };
  // The village asks the city at the moment of use, so a changed fortress or level needs no extra
  // notice.
  village.FortressLevel = [&city] { return city.FortressLevel(); };
  village.FortressRecord = [&city] { return city.RecordOfKind(kFortress); };
  village.LevelTwo = [&city] { return city.LevelTwo != 0; };
  city.MarkOwnCity = [&village](uint8_t levelTwo) { village.SetFortifiedByOwner(player::LocalPlayerId(), levelTwo); };
  services.Exchange.Send = [&connect](const std::string& body) { connect.QueueDirect(body); };
  city.Exchange = &services.Exchange;
  // Published last, once the callbacks are in place; until then TownRecord gives nullptr and
  // VillageNameOfOwner an empty name.
  SetStructManage(&city);
  theServices = &services;
  return services;
}

}  // namespace city
