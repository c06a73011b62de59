/*
 * Shows the mech style window, where the player browses styles in a sliding row, picks a colour
 * and asks the server to swap the style or change form. Show takes the choice from the mech worn
 * and remembers it; arrows and swatches then move the choice, and Paint draws it and advances the
 * slide. The buttons send the choice with the bag slot stored before opening. The registered
 * receivers open the window for a script, set a player's form or start the three-part effect that
 * PlayEffect draws.
 */
#include "player/looks/robot_style_form.h"

#include <string>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/players.h"
#include "seams/events.h"
#include "seams/items_role_window.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/component.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace player {
namespace {

TQK_RobotStyle* g_form = nullptr;

constexpr int32_t kWidth = 353, kHeight = 333;
constexpr uint8_t kMechSlot = 12, kRobotStyleFormHandSlot = 6;
constexpr uint8_t kTotalLevel = 40, kMinimumLevel = 20;
constexpr int32_t kSwatchSize = 45, kSwatchPitch = 52, kSwatchX = 27, kSwatchY = 246;
constexpr int32_t kClipHeight = 256;
constexpr uint16_t kMusicScene = 60016;
constexpr uint32_t kEffectGapMs = 250;
constexpr int32_t kNoticeMs = 2000, kVehicleMs = 1200;
constexpr uint8_t kPreviewAction = 12;
constexpr int32_t kSwatchCursor = 2;
enum : int32_t { kGreyReplace = 6, kGreyToRobot = 7, kGreyToHuman = 8 };

TPlayer* Local() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

using widgets::Notice;

// Looked up by name; when absent, loaded under the file name and looked up again.
uint8_t Before(uint8_t s) { return s <= 1 ? kStyles : static_cast<uint8_t>(s - 1); }
// Together with Before this makes the styles a ring: After(kStyles) is 1 and Before(1) is kStyles,
// so the arrows never reach an end.
uint8_t After(uint8_t s) { return s >= kStyles ? 1 : static_cast<uint8_t>(s + 1); }

}  // namespace

// Style and colour count from 1 while the table counts from 0, so style 1, colour 1 reads entry
// [0][0]. Out-of-range input gives 0.
uint16_t MechStyleItem(int32_t style, int32_t colour) {
  if (style < 1 || style > kStyles || colour < 1 || colour > kColours) return 0;
  return gamedb::kMechArmourSets[static_cast<size_t>(style - 1)][static_cast<size_t>(colour - 1)];
}

bool WearsStyledMech(const actors::THuman& person) {
  const uint16_t id = person.ExtraEquip[kMechSlot].ItemId;
  return id != 0 && gamedb::TFItem::IsInSlotTable(id);
}

TQK_RobotStyle::TQK_RobotStyle() {
  Name = "TQK_RobotStyle";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Style", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  CloseCorner = widgets::PictureButton(this, "Btn_Close_S_1", 331, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 216, 304, 67, 25);
  ReplaceButton = widgets::PictureButton(this, "btn_replace", 78, 304, 67, 25);
  TransformButton = widgets::PictureButton(this, "btn_Chg2Robot", 147, 304, 67, 25);
  RightArrow = widgets::PictureButton(this, "Btn_ArrowR_9", 316, 128, 15, 25);
  LeftArrow = widgets::PictureButton(this, "Btn_ArrowL_9", 28, 128, 15, 25);
  ReplaceButton->Visible = 0;
  LeftArrow->SetHint(base::Big5Text("上一頁"));
  RightArrow->SetHint(base::Big5Text("下一頁"));
  CloseCorner->OnClick = CloseButton->OnClick = [this] { Hide(); };
  ReplaceButton->OnClick = [this] { ReplaceClick(); };
  TransformButton->OnClick = [this] { TransformClick(); };
  LeftArrow->OnClick = [this] { PrevPageClick(); };
  RightArrow->OnClick = [this] { NextPageClick(); };
  MarkerPicture = widgets::LoadedPicture("icon_Stylea1", "icon_Stylea1");
  // Looked up as "icon_Styleb<n>"; when missing the archives are asked for
  // "icon_Style_b<n>" and the first name is looked up again.
  for (int32_t s = 1; s <= kStyles; ++s)
    StylePictures[static_cast<size_t>(s)] =
        widgets::LoadedPicture("icon_Styleb" + std::to_string(s), "icon_Style_b" + std::to_string(s));
  GreyPictures[kGreyReplace] = widgets::LoadedPicture("btn_replace_g", "btn_replace_g");
  GreyPictures[kGreyToRobot] = widgets::LoadedPicture("btn_Chg2Robot_g", "btn_Chg2Robot_g");
  GreyPictures[kGreyToHuman] = widgets::LoadedPicture("btn_Chg2Hum_g", "btn_Chg2Hum_g");
  Figure = std::make_unique<actors::THuman>(-1);
  CreateEffects();
  g_form = this;
}

TQK_RobotStyle::~TQK_RobotStyle() {
  if (g_form == this) g_form = nullptr;
}

// Builds all three parts afresh. PlayEffect calls it again at the end of a run, because its order
// of play rests on IsFinished. Without a picture database the slots stay as they were, and
// PlayEffect gives up on an empty one.
void TQK_RobotStyle::CreateEffects() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  struct TSpec {
    const char* Prefix;
    uint8_t Frames;
    uint16_t Interval;
    const char* Sound;
    uint8_t SoundFlag;
    int16_t Scale;
  };
  static constexpr TSpec kSpecs[4] = {{},
                                      {"S10154", 1, 200, "SEB0066.WAV", 0, 100},
                                      {"S10013", 11, 50, "SEB0082.WAV", 1, 200},
                                      {"S10155D", 4, 100, "SEB0137.WAV", 1, 100}};
  for (size_t k = 1; k <= 3; ++k) {
    Effects[k] = std::make_unique<media::TMLight>(*db);
    Effects[k]->Start(kSpecs[k].Prefix, kSpecs[k].Frames, 0, kSpecs[k].Interval);
    Effects[k]->SetSound(kSpecs[k].SoundFlag, kSpecs[k].Sound);
    Effects[k]->Scale = kSpecs[k].Scale;
  }
}

// Must run after each change of Style, as Paint draws the neighbours from these fields. With Style
// 1, Left is kStyles and Left2 the style before that.
void TQK_RobotStyle::FollowCentre() {
  Left = Before(Style);
  Right = After(Style);
  Left2 = Before(Left);
  Right2 = After(Right);
}

void TQK_RobotStyle::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

void TQK_RobotStyle::Show() {
  base::Service<seams::RoleWindow>().HideRoleWindow();
  TPlayer* p = Local();
  const bool mech = p && p->InMechForm != 0;
  TransformButton->SetPicture(mech ? "btn_Chg2Hum" : "btn_Chg2Robot", 147, 304, 67, 25, 1, 0, 0, 67, 25);
  widgets::TQo_FixedForm::Show();
  if (p) {
    Figure->Assign(*p);
    // Clears extra slots 1..11 on the copy and leaves slot 12, the mech, which the search below
    // compares with the table. With no match Style and Colour keep their last values.
    for (uint8_t s = 1; s < kMechSlot; ++s) Figure->ExtraEquip[s].ItemId = 0;
    Figure->MapX = Figure->MapY = 1;
    Figure->SetAction(kPreviewAction);
    for (int32_t style = 1; style <= kStyles; ++style)
      for (int32_t colour = 1; colour <= kColours; ++colour)
        if (MechStyleItem(style, colour) == Figure->ExtraEquip[kMechSlot].ItemId) {
          Style = static_cast<uint8_t>(style);
          Colour = colour;
        }
  }
  FollowCentre();
  Sliding = SlidingPrev = SlidingNext = false;
  PrevLeft = Left, PrevRight = Right, PrevCentre = Style, PrevLeft2 = Left2, PrevRight2 = Right2;
  // The opening choice: Paint greys the replace button while the choice equals it, and
  // TransformClick starts the effect itself in that case.
  OpenStyle = Style;
  OpenColour = static_cast<uint8_t>(Colour);
}

void TQK_RobotStyle::Hide() {
  widgets::TQo_FixedForm::Hide();
  TPlayer* p = Local();
  // The buttons and Toggle close through here, so a script that opened the window learns that its
  // step is done. Clearing the flag keeps a second Hide from reporting again; during a fight
  // nothing is reported and the flag stays set.
  if (!p || p->FightState != 0 || p->OpenedByScript != 1) return;
  p->OpenedByScript = 0;
  seams::Events& events = base::Service<seams::Events>();
  events.SetStepDone(true);
  events.SetStepHold(false);
}

// The Prev fields must be saved before Style changes, because the slide draws the old row moving
// while Style already holds the new centre. A click during a slide is dropped, else the old row
// would be replaced halfway. With previousPage the right neighbour becomes the centre and the row
// moves left.
void TQK_RobotStyle::StartSlide(bool previousPage) {
  if (Sliding) return;
  Sliding = true;
  SlidingPrev = previousPage;
  SlidingNext = !previousPage;
  PrevLeft = Left, PrevRight = Right, PrevCentre = Style, PrevLeft2 = Left2, PrevRight2 = Right2;
  Style = previousPage ? After(Style) : Before(Style);
  FollowCentre();
  widgets::PlayClickSound("sound\\SEB0318.wav");
}

void TQK_RobotStyle::PrevPageClick() { StartSlide(true); }
void TQK_RobotStyle::NextPageClick() { StartSlide(false); }

// The point is relative to the window. Swatches are 45 wide at a pitch of 52, so the first covers
// x 27..71 and the next starts at 79; the 7 pixels between give 0, as do points outside y
// 246..290.
int32_t TQK_RobotStyle::SwatchAt(TPoint p) {
  for (int32_t i = 1; i <= kColours; ++i) {
    const int32_t x = kSwatchX + kSwatchPitch * (i - 1);
    if (p.X >= x && p.X < x + kSwatchSize && p.Y >= kSwatchY && p.Y < kSwatchY + kSwatchSize) return i;
  }
  return 0;
}

void TQK_RobotStyle::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseUp(Shift, AX, AY);
  const TPoint at = GetScreenPos();
  // Taking off the window's screen position gives window coordinates. The choice is made on
  // release, while a press only plays the sound; a release off the swatches keeps the colour.
  if (const int32_t i = SwatchAt({AX - at.X, AY - at.Y}); i != 0) Colour = i;
}

void TQK_RobotStyle::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseDown(Shift, AX, AY);
  const TPoint at = GetScreenPos();
  if (SwatchAt({AX - at.X, AY - at.Y}) != 0) widgets::PlayClickSound(widgets::kPressSound);
}

void TQK_RobotStyle::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseMove(Shift, AX, AY);
  const TPoint at = GetScreenPos();
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo())
    mouse->SetAltCursor(SwatchAt({AX - at.X, AY - at.Y}) != 0 ? kSwatchCursor : 0);
}

void TQK_RobotStyle::DrawStyle(uint8_t style, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t index = style >= 1 && style <= kStyles ? StylePictures[style] : -1;
  if (db && index >= 0) db->Draw(index, x, y, 1, 0);
}

// Columns first and last are both drawn, hence last + 1 as the right edge. A span can be empty
// during a slide: d + 85 passes 171 once d reaches 87, and then nothing is drawn.
void TQK_RobotStyle::DrawStyleColumns(uint8_t style, int32_t x, int32_t y, int32_t first, int32_t last) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t index = style >= 1 && style <= kStyles ? StylePictures[style] : -1;
  if (!db || index < 0 || last < first) return;
  db->DrawClipped(index, x, y, TRect{first, 0, last + 1, kClipHeight}, 1, 0);
}

void TQK_RobotStyle::DrawGrey(int32_t which, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && GreyPictures[static_cast<size_t>(which)] >= 0)
    db->Draw(GreyPictures[static_cast<size_t>(which)], x, y, 1, 0);
}

void TQK_RobotStyle::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  TPlayer* p = Local();
  if (Style == OpenStyle && Colour == OpenColour) {
    ReplaceButton->Visible = 0;
    DrawGrey(kGreyReplace, at.X + 78, at.Y + 304);
  } else {
    ReplaceButton->Visible = 1;
  }
  const bool mech = p && p->InMechForm != 0;
  if (p && p->IsOnWater() && gamedb::IsListedSceneUsable(p->SceneNo, false, false)) {
    TransformButton->Visible = 0;
    DrawGrey(mech ? kGreyToHuman : kGreyToRobot, at.X + 147, at.Y + 304);
  } else {
    TransformButton->Visible = 1;
  }
  if (Sliding) {
    // The slide moves a fixed step per Paint, not by time. Past kSlideEnd the offset returns to 0
    // and this same call already draws the still row.
    SlideOffset += kSlideStep;
    if (SlideOffset > kSlideEnd) {
      SlideOffset = 0;
      Sliding = SlidingPrev = SlidingNext = false;
    }
  }
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && MarkerPicture >= 0)
    db->Draw(MarkerPicture, at.X + kSwatchX + kSwatchPitch * (Colour - 1), at.Y + kSwatchY, 1, 0);
  const int32_t d = SlideOffset;
  if (!Sliding) {
    DrawStyle(Left, at.X - 40, at.Y + 20);
    DrawStyle(Right, at.X + 136, at.Y + 20);
    // The figure's mech follows the choice each frame, so a clicked swatch shows without further
    // calls. Only the copy in Figure changes; the player's own equipment stays.
    Figure->ExtraEquip[kMechSlot].ItemId = MechStyleItem(Style, Colour);
    Figure->ScreenX = at.X + 175;
    Figure->ScreenY = at.Y + 175;
    Figure->MainEquip[kRobotStyleFormHandSlot].ItemId = 0;
    actors::TDrawArgs args;
    args.Alpha = 255;
    Figure->DrawFigure(args);
  } else if (SlidingNext) {
    // The old row moves right. Places are 88 pixels apart (-40, 48, 136), so at d = 88 PrevLeft
    // would stand in the centre. The outer pictures are cropped to keep the edges still: PrevRight
    // starts at d + 136 and ends at column 173 - d, which is 309 whatever d is.
    DrawStyleColumns(PrevLeft2, at.X + 46, at.Y + 20, 171 - d, 171);
    DrawStyle(PrevLeft, at.X + d - 40, at.Y + 20);
    DrawStyle(PrevCentre, at.X + d + 48, at.Y + 20);
    DrawStyleColumns(PrevRight, at.X + d + 136, at.Y + 20, 0, 173 - d);
  } else {
    // The mirror case, moving left: PrevLeft loses columns from its left side, while PrevRight2
    // comes in with its last column fixed at 224 - d + d + 83 = 307.
    DrawStyleColumns(PrevLeft, at.X + 46, at.Y + 20, d + 85, 171);
    DrawStyle(PrevRight, at.X + 136 - d, at.Y + 20);
    DrawStyle(PrevCentre, at.X + 48 - d, at.Y + 20);
    DrawStyleColumns(PrevRight2, at.X + 224 - d, at.Y + 20, 0, d + 83);
  }
}

void TQK_RobotStyle::SendStyle() const {
  net::SendRobotStyle({static_cast<uint8_t>(ItemSlot), Style, static_cast<uint8_t>(Colour)});
}

void TQK_RobotStyle::ReplaceClick() {
  TPlayer* p = Local();
  if (!p || !WearsStyledMech(*p)) return Notice("請裝備克羅恩機甲", kNoticeMs);
  SendStyle();
  Hide();
}

void TQK_RobotStyle::TransformClick() {
  TPlayer* p = Local();
  if (!p) return;
  // Too low a level leaves the window open, while a vehicle in use closes it after the notice.
  // When both apply, only the level notice shows.
  if (p->GetAttr(kTotalLevel) < kMinimumLevel) return Notice("未滿20級不可變身", kNoticeMs);
  if (p->VehicleItemId != 0 || p->VehicleState != 0) {
    Notice("請先取消交通工具", kVehicleMs);
    Hide();
    return;
  }
  // With the choice unchanged the effect starts here at once; otherwise it waits for
  // RevTransformEffect.
  if (Style == OpenStyle && Colour == OpenColour) EffectPlaying = true;
  SendStyle();
  // Sent after the style, and with the form the player has now, not the one asked for. InMechForm
  // is left alone here; RevMechForm sets it.
  net::SendMechLook(p->InMechForm);
  Hide();
}

// Plays the three parts in turn over repeated calls. Parts 1 and 2 stamp the time at each drawing,
// so the gap counts from their last one: stamped at 1000, the next part may start at 1251 but not
// at 1250.
void TQK_RobotStyle::PlayEffect() {
  if (!EffectPlaying) return;
  TPlayer* p = Local();
  if (!p || !Effects[1] || !Effects[2] || !Effects[3]) {
    EffectPlaying = false;
    return;
  }
  const uint32_t now = platform::GetClock().TickCount();
  if (!Effects[1]->IsFinished()) {
    Effects[1]->Draw(p->ScreenX, p->ScreenY);
    EffectTime1 = now;
  }
  if (Effects[1]->IsFinished() && now - EffectTime1 > kEffectGapMs && !Effects[2]->IsFinished()) {
    Effects[2]->Draw(p->ScreenX + 13, p->ScreenY - 41);
    EffectTime2 = now;
  }
  if (Effects[2]->IsFinished() && now - EffectTime2 > kEffectGapMs && !Effects[3]->IsFinished())
    Effects[3]->Draw(p->ScreenX, p->ScreenY);
  if (Effects[1]->IsFinished() && Effects[2]->IsFinished() && Effects[3]->IsFinished()) {
    CreateEffects();
    EffectPlaying = false;
  }
}

void TQK_RobotStyle::RevMechForm(uint32_t playerId, uint8_t form) {
  if (playerId == 0 || (form != 0 && form != 1)) return;
  actors::THumManage* m = actors::HumManage();
  if (!m) return;
  TPlayer& local = LocalPlayerOf(*m);
  if (playerId == static_cast<uint32_t>(local.Id)) {
    // Swimming is asked before and after the form changes, because the form may alter the answer.
    // The scene music restarts only if it did, outside a fight and in that one scene.
    const bool swam = local.IsSwimming();
    local.InMechForm = form;
    if (local.FightState == 0 && local.SceneNo == kMusicScene && local.IsSwimming() != swam)
      base::Service<seams::Events>().PlaySceneMusic();
    return;
  }
  const int32_t slot = m->FindPlayerSlot(static_cast<int32_t>(playerId));
  if (auto* other = AsBasePlayer(slot != 0 ? m->Player(slot) : nullptr)) other->InMechForm = form;
}

void TQK_RobotStyle::RevTransformEffect() {
  if (!base::Service<seams::Events>().ScriptRunning()) EffectPlaying = true;
}

TQK_RobotStyle* RobotStyleForm() { return g_form; }

void ToggleRobotStyle(uint8_t bagSlot) {
  if (!g_form) return;
  // Stored before Toggle so that SendStyle names the bag slot the window was opened from.
  g_form->ItemSlot = bagSlot;
  g_form->Toggle();
}

void RevRobotStyleStep(TPlayer& player) {
  int32_t slot = 0;
  // Takes the first bag slot that holds the style item with a count other than zero; without one
  // nothing opens.
  for (int32_t s = 1; s <= kBagSlots && slot == 0; ++s)
    if (player.Bag[static_cast<size_t>(s)].ItemId == kStyleChangeItem && player.Bag[static_cast<size_t>(s)].Count != 0)
      slot = s;
  if (slot == 0) return;
  if (!WearsStyledMech(player)) return Notice("請裝備克羅恩機甲", kNoticeMs);
  TQK_RobotStyle* form = RobotStyleForm();
  if (!form) return;
  form->ItemSlot = slot;
  // Set before the window opens, so that Hide later reports the script step as done.
  player.OpenedByScript = 1;
  form->Toggle();
}

void RegisterMechStyleMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgActivity, 11, [](const net::BodyReader&) {
    if (TPlayer* me = Local()) RevRobotStyleStep(*me);
  });
  connect.RegisterReceiver(net::MsgItem, 239, [](const net::BodyReader& body) {
    const net::IdByteBody form = net::IdByteBody::Decode(body);
    TQK_RobotStyle::RevMechForm(form.Id, form.Value);
  });
  connect.RegisterReceiver(net::MsgItem, 232, [](const net::BodyReader&) {
    if (TQK_RobotStyle* form = RobotStyleForm()) form->RevTransformEffect();
  });
}

}  // namespace player
