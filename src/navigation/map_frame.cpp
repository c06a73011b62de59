/*
 * Shows a window onto a small map, one instance for the world and one for battles, with the map
 * and owner pointer chosen by battle_. FramePass settles the view position for Paint to draw from.
 * Size changes run through ApplyFrameSize and then LayoutButtons, which hides what the first may
 * have shown, and flashing buttons then get their offset back. Press, move and release share
 * MoveFlag and PendingClick to tell a walking click from a drag. Once a battle map is loaded, the
 * battle handlers see the mouse first.
 */
#include "navigation/map_frame.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "community/community_calls.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/skills/skill_checks.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/raster/still_blit.h"
#include "minigames/minigame_seams.h"
#include "missions/mission_calls.h"
#include "navigation/map_marks.h"
#include "navigation/navigation_seams.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud_hotkeys.h"
#include "seams/shell.h"
#include "trade/trade_seams.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/buttons/button.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace navigation {

namespace {

int32_t ScreenW() { return base::Service<seams::MainForm>().ScreenWidth(); }
int32_t ScreenH() { return base::Service<seams::MainForm>().ScreenHeight(); }

bool MapFrameMiniGameRuns() {
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  return games && games->MiniGameRunning();
}

constexpr int32_t kMiniW = 31, kMiniH = 33;

// FromRight is the distance from the button's left edge to the frame's right edge: in a frame 200
// wide, 142 puts the button at x 58.
struct TFunctionButton {
  const char* Picture;
  int32_t W, FromRight;
};
constexpr std::array<TFunctionButton, 4> kFunctionButtons{
    {{"btn_GuideStory", 31, 142}, {"btn_Top100", 30, 105}, {"btn_Activity", 30, 69}, {"btn_forum", 30, 33}}};

}  // namespace

Tqo_MapFrame::Tqo_MapFrame(TNavigation& owner, bool battle) : owner_(owner), battle_(battle) {
  SetPicture("", 630, 57, 200, 200, false, 0, 0, 0, 0);
  SetBorders(5, 4, 5, 20);
  TuckAllowed = 0;
  // No skin: the whole rectangle takes the pointer.
  PixelHitTest = 0;
  // The first view is smaller than the frame, 194 by 178 for 200 by 200. Dock and ToggleEnlarge
  // later make the view and the frame the same size.
  ViewW = W - 6;
  ViewH = H - 22;
  MinimiseButton = widgets::PictureButton(this, "Btn_Minimize_1", W - 17, -11, 17, 17);
  MinimiseButton->OnClick = [this] { ToggleMinimise(); };
  EnlargeButton = widgets::PictureButton(this, "Btn_ZoomIn", W - 37, -18, 17, 17);
  EnlargeButton->OnClick = [this] { ToggleEnlarge(); };
  for (size_t i = 0; i < kFunctionButtons.size(); ++i) {
    const TFunctionButton& b = kFunctionButtons[i];
    FunctionButtons[i] = widgets::PictureButton(this, b.Picture, W - b.FromRight, H + 5, b.W, 16);
  }
  // The indexes follow the order of kFunctionButtons; FlashButton's users and StopFlash rely on 2
  // being the activity button and 3 the forum button.
  FunctionButtons[0]->OnClick = [this] { GuideStoryClick(); };
  FunctionButtons[1]->OnClick = [] { base::Service<seams::HudHotKeys>().ToggleTop100(); };
  FunctionButtons[2]->OnClick = [this] { ActivityClick(); };
  FunctionButtons[3]->OnClick = [this] { ForumClick(); };
  WinLoseButton = widgets::PictureButton(this, "Btn_WinLose", W - 141, H + 3, 125, 19);
  WinLoseButton->OnClick = [] { missions::WinLoseClick(); };
  Forum2Button = widgets::PictureButton(this, "btn_forum2", W - 22, H + 3, 22, 22);
  Forum2Button->OnClick = [this] { ForumClick(); };
  if (battle_) {
    for (widgets::TQo_FixedButton* button : FunctionButtons) button->Visible = 0;
    // Without a battle map the frame shows no minimise button; a fight's
    // map shows it.
    MinimiseButton->Visible = EnlargeButton->Visible = 0;
  } else {
    WinLoseButton->Visible = Forum2Button->Visible = 0;
  }
  if (battle_) {
    // The battle frame follows the fight view, never the player.
    Follow = 0;
    owner_.SetBattleFrame(this);
  } else {
    owner_.SetWorldFrame(this);
  }
}

// Clears the same owner pointer that the constructor set, so the owner does not keep the address
// of a destroyed frame.
Tqo_MapFrame::~Tqo_MapFrame() { battle_ ? owner_.SetBattleFrame(nullptr) : owner_.SetWorldFrame(nullptr); }

// Shared code reads its map through this, which lets sizing, clamping and drawing serve both
// frames.
TQo_SmallMap& Tqo_MapFrame::Small() const { return battle_ ? owner_.BattleSmallMap : owner_.WorldSmallMap; }

// Gives -1 without a picture database, so callers test for a negative index before drawing.
int32_t Tqo_MapFrame::Pic(const char* name) const {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db ? db->GetPicIndex(name) : -1;
}

// One side over the limit is enough: a buffer of 160 by 136 is not large, one of 161 by 100 is. It
// decides whether enlarging is offered and which corner picture is drawn.
bool Tqo_MapFrame::Large() const {
  const TQo_SmallMap& small = Small();
  return small.BufW > 160 || small.BufH > 136;
}

void Tqo_MapFrame::Dock(int32_t width, int32_t height) {
  // The right edge is taken before W changes, as it tells whether the frame was touching x 800
  // under its old size.
  const int32_t right = X + W;
  const int32_t oldWidth = W;
  Enlarged = 0;
  W = width, H = height;
  ViewW = width, ViewH = height;
  ApplyFrameSize(oldWidth);
  // The first docking goes to the right edge whatever the position. Later ones return there only
  // if the frame's right edge was exactly at 800, so a window the player has dragged elsewhere is
  // not pulled back.
  if (Docked == 0) {
    X = 800 - W;
    Docked = -1;
  }
  if (right == 800) X = 800 - W;
  Follow = 1;
  // LayoutButtons puts the world's function buttons at their plain positions, so a flashing one
  // needs its 2 pixel shift applied again afterwards.
  LayoutButtons();
  KeepFlashOffsets();
}

void Tqo_MapFrame::ApplyFrameSize(int32_t oldWidth) {
  // The full size is kept before the minimised picture replaces W and H; ToggleMinimise restores
  // from it. A map loaded while the frame is minimised therefore opens at its new size.
  RestoreW = W, RestoreH = H;
  if (Minimised) {
    SetPicture("Form_HotKey_Mini", X, Y, kMiniW, kMiniH, 1, 0, 0, kMiniW, kMiniH);
    MinimiseButton->SetPicture("Btn_Window_1", 9, 9, 17, 17, 1, 0, 0, 17, 17);
    EnlargeButton->Visible = 0;
    return;
  }
  // Keeps the right edge still: a frame at x 600 that shrinks from 200 to 160 moves to 640, and
  // both end at 800.
  if (oldWidth != 0) X = X + oldWidth - W;
  SetPicture("", X, Y, W, H, false, 0, 0, 0, 0);
  MinimiseButton->SetPicture("Btn_Minimize_1", W - 17, -11, 17, 17, 1, 0, 0, 17, 17);
  EnlargeButton->SetPos(W - 37, -18);
  EnlargeButton->Visible = 1;
}

// Must run after ApplyFrameSize, which shows the enlarge button without asking about the map's
// size; a map that is not large has it hidden again here.
void Tqo_MapFrame::LayoutButtons() {
  if (!Large()) {
    EnlargeButton->Visible = 0;
    if (Minimised) MinimiseButton->SetPos(MinimiseButton->X, 9);
  }
  if (battle_) {
    for (widgets::TQo_FixedButton* button : FunctionButtons) button->Visible = 0;
    // The two buttons overlap by 6 pixels and end flush with the frame. With widths 125 and 22 in
    // a frame of 200, the first starts at 59 and the second at 178.
    WinLoseButton->SetPos(W - WinLoseButton->W - Forum2Button->W + 6, H + 3);
    Forum2Button->SetPos(WinLoseButton->X + WinLoseButton->W - 6, H + 3);
    WinLoseButton->Visible = Forum2Button->Visible = 1;
    return;
  }
  for (size_t i = 0; i < kFunctionButtons.size(); ++i) {
    FunctionButtons[i]->SetPos(W - kFunctionButtons[i].FromRight, H + 5);
    FunctionButtons[i]->Visible = Minimised ? 0 : 1;
  }
}

void Tqo_MapFrame::ToggleMinimise() {
  Minimised = Minimised ? 0 : 1;
  if (Minimised) {
    RestoreW = W, RestoreH = H;
    const TPoint at = GetScreenPos();
    const int32_t buttonX = MinimiseButton->X, buttonW = MinimiseButton->W;
    // The icon is centred on the minimise button, 7 pixels to its left since (31 - 17) / 2 is 7.
    // From x 600 and width 200, with the button at 182, the icon lands at 775.
    SetPicture("Form_HotKey_Mini", at.X + buttonX - (kMiniW - buttonW) / 2, at.Y - 26, kMiniW, kMiniH, 1, 0, 0, kMiniW,
               kMiniH);
    MinimiseButton->SetPicture("Btn_Window_1", 9, 9, 17, 17, 1, 0, 0, 17, 17);
    EnlargeButton->Visible = 0;
    for (widgets::TQo_FixedButton* button : FunctionButtons) button->Visible = 0;
    WinLoseButton->Visible = Forum2Button->Visible = 0;
  } else {
    // The reverse of the step that placed the icon: 775 - 200 + 25 is 600 again. The 25 is the
    // button's 18 pixels from the right edge, as FramePass sets it, plus the 7 of the centring.
    SetPicture("", X - RestoreW + 25, Y, RestoreW, RestoreH, false, 0, 0, 0, 0);
    MinimiseButton->SetPicture("Btn_Minimize_1", W - 17, -11, 17, 17, 1, 0, 0, 17, 17);
    EnlargeButton->SetPos(W - 37, EnlargeButton->Y);
    EnlargeButton->Visible = 1;
    // Comes after the enlarge button is shown, so that it can hide it again for a map that is not
    // large.
    LayoutButtons();
    Y += 26;
  }
  // The upper limits are applied last and so win over 0 when the frame does not fit. The bottom 50
  // pixels of the screen are kept free.
  X = std::max(X, 0);
  Y = std::max(Y, 0);
  X = std::min(X, ScreenW() - W);
  Y = std::min(Y, ScreenH() - 50 - H);
  KeepFlashOffsets();
}

// The animation is 4 pixels larger each way than the button, so moving it by 2 keeps it centred.
// The early return stops a repeated call from shifting the button again.
void Tqo_MapFrame::FlashButton(widgets::TQo_FixedButton& button) {
  if (button.Animating) return;
  button.SetAnimation("Icon_ActivityFlash", 0, 0, button.W + 4, button.H + 4, 100, 0, 0);
  button.StartAnimation();
  button.SetPos(button.X - 2, button.Y - 2);
}

// Undoes exactly one shift, and only for a button that is flashing; one at rest keeps its place.
void Tqo_MapFrame::StopFlash(widgets::TQo_FixedButton& button) {
  if (!button.Animating) return;
  button.StopAnimation();
  button.ClearAnimation();
  button.SetPos(button.X + 2, button.Y + 2);
}

// The shift is relative and nothing records it, so it fits only when the buttons have just been
// put back at their plain positions.
void Tqo_MapFrame::KeepFlashOffsets() {
  for (widgets::TQo_FixedButton* button : {FunctionButtons[2], FunctionButtons[3]})
    if (button->Animating) button->SetPos(button->X - 2, button->Y - 2);
}

// The main-story guide: asked first, then 88/1. The byte the Parts tie to
// 83/2 and 83/3 is never set (those bodies are refusal notices), so it never
// stops the guide.
void Tqo_MapFrame::GuideStoryClick() {
  if (events::ScriptRunning()) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("事件中,取消操作"), 1000);
    return;
  }
  // A scene that blocks teleports ends the click without a message, unlike the two refusals with a
  // notice around it.
  const gamedb::TFSceneData* scenes = owner_.Context().Scenes ? owner_.Context().Scenes() : nullptr;
  if (scenes && gamedb::TeleportBlocked(*scenes)) return;
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->TeamState == 2) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("隊員無法使用"), 1000);
    return;
  }
  // Asked on the dialogue box, not the question box, and not modal.
  widgets::TQo_TalkMsgFormPlus* talk = widgets::TalkBoxes().Box(widgets::TTalkBoxService::Dialogue::Talk);
  if (!talk) return;
  talk->Ask(
      base::Big5Text("請問是否進行主線導引"), 0,
      [] {
        // The player is looked up again when the answer comes, because the box is not modal and
        // the pointer from the click may no longer hold. Walking stops before the request goes
        // out.
        if (player::TPlayer* p = player::LocalPlayer()) p->StopWalking();
        net::FConnect().SendMsg(net::MsgActivity, 1, 0);
      },
      [] {}, 0);
}

void Tqo_MapFrame::ActivityClick() {
  // The calendar reads the flashing to open on the running activity.
  missions::ShowActivityWindow();
  StopFlash(*FunctionButtons[2]);
}

// Serves both the world's forum button and the battle's; whichever was clicked, the flashing ends
// on the world's one.
void Tqo_MapFrame::ForumClick() {
  missions::ShowForumWindow();
  StopFlash(*FunctionButtons[3]);
}

// For a world map with ready-made pictures the buffer is rebuilt first, at another scale; the
// frame is then fitted to whatever buffer is there. Small() gives a reference, so the fit sees the
// rebuilt size.
void Tqo_MapFrame::ToggleEnlarge() {
  Enlarged = Enlarged ? 0 : 1;
  TQo_SmallMap& small = Small();
  if (!battle_ && small.UsesMiniPics) {
    // A ready-made picture is shown at about its own size when enlarged:
    // the map is built again at that scale.
    small.Scale = Enlarged ? MiniPicScale() : kWorldScale;
    // The new scale has to be set before this call, which builds with it. If nothing is loaded,
    // the frame keeps its size here and the fit below still runs.
    if (const std::optional<TFrameFit> fit = owner_.LoadWorldSmallMap()) {
      const int32_t before = W;
      W = fit->W, H = fit->H;
      ViewW = W, ViewH = H;
      ApplyFrameSize(before);
    }
  }
  // Read again after the possible first resize, since ApplyFrameSize needs the width just before
  // its own change to hold the right edge.
  const int32_t oldWidth = W;
  const TFrameFit fit = FitFrame(small.BufW, small.BufH, W, H, Enlarged != 0);
  W = fit.W, H = fit.H;
  ViewW = W, ViewH = H;
  ApplyFrameSize(oldWidth);
  // The picture shows what the next click does, so an enlarged frame carries the zoom-out one.
  EnlargeButton->SetPicture(Enlarged ? "btn_ZoomOut" : "btn_ZoomIn", EnlargeButton->X, EnlargeButton->Y, 17, 17, 1, 0,
                            0, 17, 17);
  LayoutButtons();
  KeepFlashOffsets();
}

// A map 3200 wide with a picture 200 wide gives 16. A missing map or picture, or a result outside
// 1 to 1024, falls back to kWorldScale, so the scale is never zero. In the default rounding mode
// halves go to the even number: 2.5 becomes 2.
int32_t Tqo_MapFrame::MiniPicScale() const {
  const TQo_SmallMap& small = Small();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const world::TMap* map = owner_.Context().Map ? owner_.Context().Map() : nullptr;
  const int32_t pic = small.MiniPics.empty() ? -1 : small.MiniPics.front();
  const int32_t width = db && pic >= 0 ? db->GetPicWidth(pic) : 0;
  if (!map || width <= 0) return kWorldScale;
  const double scale = std::nearbyint(static_cast<double>(map->Width) / width);
  return scale >= 1 && scale <= 1024 ? static_cast<int32_t>(scale) : kWorldScale;
}

// With a buffer 300 wide and a view of 194, a ViewX of 150 is pulled back to 106. A buffer smaller
// than the view gives 0, never a negative start, which DrawSmallMap would refuse to draw.
void Tqo_MapFrame::ClampView() {
  const TQo_SmallMap& small = Small();
  ViewX = std::max(ViewX, 0);
  ViewY = std::max(ViewY, 0);
  if (ViewX + ViewW > small.BufW) ViewX = std::max(small.BufW - ViewW, 0);
  if (ViewY + ViewH > small.BufH) ViewY = std::max(small.BufH - ViewH, 0);
}

void Tqo_MapFrame::CentreOnPlayer() {
  const TQo_SmallMap& small = Small();
  // Map units are divided by the scale to give buffer pixels: at MapX 3200, scale 16 and a view of
  // 194, ViewX is 200 - 97, or 103. Without a player, or with no scale yet, the old position is
  // only clamped.
  if (const player::TPlayer* me = player::LocalPlayer(); me && small.Scale > 0) {
    ViewX = me->MapX / small.Scale - ViewW / 2;
    ViewY = me->MapY / small.Scale - ViewH / 2;
  }
  ClampView();
}

// The world frame is not shown during a fight, and that return leaves its visibility as it was; in
// the 61001 group of scenes it is actively hidden.
void Tqo_MapFrame::Show() {
  if (battle_) {
    LayoutButtons();
    widgets::TQo_Form::Show();
    return;
  }
  WinLoseButton->Visible = Forum2Button->Visible = 0;
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->FightState != 0) return;
  if (me && gamedb::IsScene61001Group(me->SceneNo)) {
    Hide();
    return;
  }
  widgets::TQo_Form::Show();
}

// Runs while the frame is hidden too, as PassesWhileHidden says. With no map to show it returns
// before the base class's pass, so that is skipped as well.
void Tqo_MapFrame::FramePass(widgets::TQo_HInputDevice& Device) {
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->SceneNo == kNoMapScene) return;
  const TQo_SmallMap& small = Small();
  // The battle map needs its ready flag besides a filled buffer; the world map needs only the
  // buffer.
  if (battle_ ? (!small.BattleReady || small.BattleBuf.empty()) : small.WorldBuf.empty()) return;
  if (Follow) {
    CentreOnPlayer();
  } else {
    ClampView();
  }
  if (!Minimised) {
    // The buttons and the corner picture reach above the frame's top, so the frame is held at
    // least 21 pixels down. The button positions set here replace those from the resizing code on
    // every pass while the frame is open.
    Y = std::max(Y, 21);
    MinimiseButton->SetPos(W - 18, -13);
    if (EnlargeButton->Visible) EnlargeButton->SetPos(W - 38, -13);
  }
  widgets::TQo_Form::FramePass(Device);
}

void Tqo_MapFrame::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  // A true result from the battle handler means the event still goes to the base class; false
  // means it was used up. The release handler works the other way round.
  if (BattleMapLoaded) {
    if (BattleMouseDown(AX, AY)) widgets::TQo_Form::MouseDown(Shift, AX, AY);
    return;
  }
  // Arms a click: it becomes a walk only if MoveFlag is still 0 at the release, and MouseMove sets
  // it to -1.
  MoveFlag = 0;
  PendingClick = 1;
  widgets::TQo_Form::MouseDown(Shift, AX, AY);
}

void Tqo_MapFrame::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  if (BattleMapLoaded) {
    if (BattleMouseMove(AX, AY)) widgets::TQo_Form::MouseMove(Shift, AX, AY);
    return;
  }
  MoveFlag = -1;
  widgets::TQo_Form::MouseMove(Shift, AX, AY);
}

void Tqo_MapFrame::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  if (BattleMapLoaded && BattleMouseUp()) return;
  // Without a press on this frame first, PendingClick is 0 and a release does not start a walk. It
  // is cleared last, so each press counts once.
  if (PendingClick) WalkToClickedPoint(AX, AY);
  widgets::TQo_Form::MouseUp(Shift, AX, AY);
  PendingClick = 0;
}

// A village map is drawn cell by cell over its tiles: its small map takes
// clicks before its regions are all built.
bool Tqo_MapFrame::VillageMapShown() const {
  const world::TMap* map = owner_.Context().Map ? owner_.Context().Map() : nullptr;
  return map && map->TileMode == 1;
}

void Tqo_MapFrame::WalkToClickedPoint(int32_t pointerX, int32_t pointerY) {
  player::TPlayer* me = player::LocalPlayer();
  const net::ControlFields* control = base::Service<seams::MainForm>().Control();
  const actors::THumManage* people = actors::HumManage();
  const TQo_SmallMap& small = Small();
  // The scene-ready byte is the actor manager's: set when the server confirms
  // the arrival, cleared at a scene change. The three walk-blocking bytes are
  // the move lock, the walk lock and the item-use lock.
  const bool allowed = control && control->RoleEntered && me && me->TeamState != 2 && me->FightState == 0 &&
                       !trade::VendorBuyMenuShown() && !community::PlayerMenuActing() && people &&
                       people->ShowActors != 0 && !me->MoveLock && me->WalkLocked == 0 && !me->ItemUseLocked &&
                       !MapFrameMiniGameRuns() && (small.AllComplete() || VillageMapShown()) && !BattleMapLoaded &&
                       MoveFlag == 0;
  // Tested before the divisions by the scale below.
  if (!allowed || small.Scale <= 0) return;
  const TPoint at = GetScreenPos();
  // Only the map's content takes the click, not the margin around it; the right and bottom limits
  // are themselves outside.
  const int32_t left = at.X + 3 + small.OffX, top = at.Y + 3 + small.OffY;
  const int32_t right = small.ContentW + left - 6, bottom = small.ContentH + top - 1;
  if (pointerX < left || pointerX >= right || pointerY < top || pointerY >= bottom) return;
  // The player's own point on the screen, from which the pointer's distance is measured.
  const int32_t px = me->MapX / small.Scale + at.X - ViewX + small.OffX - 2;
  const int32_t py = me->MapY / small.Scale + at.Y - ViewY + small.OffY;
  const TPoint view = world::CurrentViewOrigin();
  // The view origin is taken off here and added back below, so the target is the player's position
  // plus the pointer's distance times the scale: at scale 16, a click 10 pixels to his right aims
  // 160 units to the right.
  const int32_t dx = (pointerX - px) * small.Scale + me->MapX - view.X;
  const int32_t dy = (pointerY - py) * small.Scale + me->MapY - view.Y;
  WalkTargetX = view.X + dx, WalkTargetY = view.Y + dy;
  me->WalkToMapPoint(WalkTargetX, WalkTargetY);
}

void Tqo_MapFrame::Paint() {
  // Leaves 3 pixels at the screen's edge, as the right border is drawn from x + W outwards.
  if (!Minimised) X = std::min(X, ScreenW() - W - 3);
  widgets::TQo_Form::Paint();
  // Once the pointer is more than 30 pixels outside the frame, the movement mark is dropped.
  if (const widgets::TMouseInfo* mouse = widgets::MouseInfo()) {
    const TRect r = GetScreenRect();
    if (mouse->X < r.Left - 30 || mouse->X >= r.Right + 30 || mouse->Y < r.Top - 30 || mouse->Y >= r.Bottom + 30)
      MoveFlag = 0;
  }
  if (battle_) {
    PaintBattle();
    return;
  }
  if (Minimised) return;
  // During a fight the world's map and marks are left out, though the border is still drawn. The
  // signs and the figure come after the map, which would otherwise cover them.
  if (!fight::FightFieldExists() && Small().HasMap) {
    DrawSmallMap(Small().WorldBuf);
    DrawSigns();
    DrawPlayerFigure();
  }
  DrawBorder();
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    const TPoint at = GetScreenPos();
    const int32_t panel = Pic("BBSPanel_1");
    if (panel >= 0) db->Draw(panel, at.X + W - 146, at.Y + H + 2, 1, 0);
  }
}

// The screen rectangle black, then the visible part of the buffer keyed
// over it; every write clipped to the back buffer.
void Tqo_MapFrame::DrawSmallMap(const std::vector<uint16_t>& buf) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TQo_SmallMap& small = Small();
  // The buffer must hold exactly BufW by BufH pixels, because the copy trusts those sizes when it
  // walks the rows.
  if (!db || buf.empty() || buf.size() != static_cast<size_t>(small.BufW) * static_cast<size_t>(small.BufH)) return;
  const media::TDrawTarget& target = db->DXDraw;
  if (!target.Usable()) return;
  const TPoint at = GetScreenPos();
  // A buffer smaller than the view is copied only as far as it reaches; the rest of the rectangle
  // stays black.
  const int32_t w = std::min(ViewW, small.BufW - ViewX), h = std::min(ViewH, small.BufH - ViewY);
  if (w <= 0 || h <= 0 || ViewX < 0 || ViewY < 0) return;
  TRect black{at.X, at.Y + 3, at.X + ViewW, at.Y + 3 + ViewH};
  media::FillRect16(target.Width, target.Height, target.Pixels, black, 0);
  // The source row length is BufW * 2 bytes, as a pixel takes 16 bits.
  const TRect source{ViewX, ViewY, ViewX + w, ViewY + h};
  media::BlitToStillBuf(target.Width, target.Height, target.Pixels, target.Pitch, buf.data(), small.BufW * 2,
                        small.BufW, small.BufH, at.X, at.Y + 3, source);
}

void Tqo_MapFrame::DrawBorder() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint at = GetScreenPos();
  const auto draw = [db](int32_t picture, int32_t x, int32_t y) {
    if (picture >= 0) db->Draw(picture, x, y, 1, 0);
  };
  const int32_t up = Pic("MiniMap_UpBound"), low = Pic("MiniMap_LowBound"), right = Pic("MiniMap_RightBound"),
                left = Pic("MiniMap_LeftBound");
  // Sides are laid in steps of 5. A width of 203 gives 40 steps, or 200 pixels, and the lower
  // right corner picture starts at that point.
  const int32_t n = W / 5, m = H / 5;
  const auto side = [&](size_t kept, int32_t picture, int32_t x, int32_t y, int32_t stepX, int32_t stepY,
                        int32_t count) {
    // Each side has its own kept run, so the index passed must stay different for each of the
    // four.
    if (KeepsBorder)
      borderRuns_[kept].Draw(*db, picture, x, y, stepX, stepY, count);
    else
      db->DrawRepeated(picture, x, y, stepX, stepY, count, 1, 0);
  };
  side(0, up, at.X + 10, at.Y + 1, 5, 0, n - 3);
  side(1, low, at.X, at.Y + H, 5, 0, n);
  side(2, right, at.X + W, at.Y + 2, 0, 5, m);
  // A loaded battle map moves the left side one pixel in.
  const int32_t in = BattleMapLoaded ? 1 : 0;
  side(3, left, at.X - 1 + in, at.Y + 6, 0, 5, m - 1);
  draw(Pic("MiniMap_LeftUp"), at.X - 1 + in, at.Y - 1);
  draw(Pic("MiniMap_LeftDown"), at.X - 4 + in, at.Y + H - 31);
  draw(Pic("MiniMap_RightDown"), at.X + W - 3, at.Y + H - 3);
  // The picture depends on the map's size, the offset on the enlarge button: when that is visible
  // the corner starts 20 pixels further left.
  draw(Pic(Large() ? "MiniMap_RightUp_1" : "MiniMap_RightUp"), at.X + W - (EnlargeButton->Visible ? 61 : 41),
       at.Y - 16);
}

}  // namespace navigation
