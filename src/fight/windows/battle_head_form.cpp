/*
 * Keeps one portrait and paints it in layers: frame, background, figure, border, name and an
 * optional dark veil. SetHead stores the portrait and, for a framed sprite, takes the window size
 * from it; DrawHead reads the same fields on each call, so it draws nothing before SetHead has
 * stored a shape. Both pick the sprite set through SetOf, so the set that is measured is the one
 * drawn. Picture indexes are looked up once in the constructor, and a negative index is skipped
 * when drawing.
 */
#include "fight/windows/battle_head_form.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/person_sprite.h"
#include "actors/sprites/sprite_set.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

// The nominal frame the figure's place is measured against.
constexpr int32_t kNominalW = 124, kNominalH = 143;
constexpr int32_t kFigureX = 63, kFigureY = 96;
constexpr uint8_t kPortraitRow = 35;
constexpr std::string_view kFramedPortrait = "35-1.bmp";
constexpr uint8_t kBattleHeadFormOutline = 2;
constexpr TColor kBattleHeadFormNameColour = 0xFFFFFF, kDarkColour = 0x0A0A0A;
constexpr uint8_t kDarkAlpha = 100;

THJ_BattleHeadForm* g_head = nullptr;

media::TQo_CachePicDB* Db() { return widgets::PictureDatabase(); }

void Keyed(int32_t index, int32_t x, int32_t y) {
  if (media::TQo_CachePicDB* db = Db(); db && index >= 0) db->Draw(index, x, y, 1, 0);
}

// Builds a view into the set's current row, without copying, so use it before another row is
// loaded. The stored length is capped at the array size, which keeps a bad length from reading
// past the name.
std::string_view ShapeName(const actors::Trole_show& set) {
  const auto& row = set.Current().IndexRow;
  const size_t n = std::min<size_t>(row.NameLength, row.Name.size());
  return {reinterpret_cast<const char*>(row.Name.data()), n};
}

}  // namespace

THJ_BattleHeadForm* BattleHeadForm() { return g_head; }

THJ_BattleHeadForm::THJ_BattleHeadForm() : Puppet(std::make_unique<actors::THuman>(-1)) {
  Name = "THJ_BattleHeadForm";
  SetPicture("", 0, 0, 126, 146, 0, 0, 0, 0, 0);
  W = 126, H = 150, X = 300, Y = 300;
  Visible = 0;
  Draggable = 0;
  UpBound = widgets::PictureOf("MiniMap_UpBound");
  LowBound = widgets::PictureOf("120Head_LowBound");
  LeftBound = widgets::PictureOf("MiniMap_LeftBound");
  RightBound = widgets::PictureOf("MiniMap_RightBound");
  LeftUp = widgets::PictureOf("MiniMap_LeftUp");
  LeftDown = widgets::PictureOf("120Head_LeftDown");
  RightUp = widgets::PictureOf("MiniMap_RightUp_2");
  RightDown = widgets::PictureOf("120Head_RightDown");
  BlackPicture = widgets::PictureOf("120Head_Black");
  Backgrounds = {-1, widgets::PictureOf("test_bkpic_1"), widgets::PictureOf("BattleHeadBack_1"),
                 widgets::PictureOf("sky_pic_2")};
  FramePictures = {-1, widgets::PictureOf("FriendFrame_1"), widgets::PictureOf("EnemyFrame_1")};
  Looks.fill(4);
  g_head = this;
}

THJ_BattleHeadForm::~THJ_BattleHeadForm() {
  // A newer instance may have taken over the pointer, so it is cleared only if it still names this
  // one.
  if (g_head == this) g_head = nullptr;
}

// A player shape outside 4000 to 5999 has no portrait family here and gives nullptr, which makes
// SetHead fail and DrawHead leave out the figure.
actors::Trole_show* THJ_BattleHeadForm::SetOf(int32_t shape, bool isPlayer) const {
  actors::TSpriteWorld& world = actors::SpriteWorld();
  if (!isPlayer) return world.SelectRoleShowOf(shape, "008");
  // The player bodies' portrait shapes live in their portrait families.
  if (shape >= 4000 && shape <= 4999) return world.SelectRoleShowOf(shape, "004f");
  if (shape >= 5000 && shape <= 5999) return world.SelectRoleShowOf(shape, "005f");
  return nullptr;
}

// Only a shape of 0 or below leaves the stored portrait untouched. The later false returns come
// after the new values are stored; they leave W and H at their former size.
bool THJ_BattleHeadForm::SetHead(int32_t shape, int32_t frameKind, const std::string& name, const TLooks& looks,
                                 bool isPlayer) {
  if (shape <= 0) return false;
  Shape = shape;
  FrameKind = frameKind;
  HeadName = name;
  IsPlayer = isPlayer ? 1 : 0;
  Looks = looks;
  Puppet->SetAction(kPortraitRow);
  actors::Trole_show* set = SetOf(shape, isPlayer);
  if (!set) return false;
  Puppet->FrameNo = 0;
  set->LoadFrameInfo(shape, 0, kPortraitRow);
  if (!set->Current().Valid || ShapeName(*set) != kFramedPortrait) return false;
  // The 26 extra rows are the ones DrawHead takes off again for the background and the veil: a
  // frame 120 high gives H = 146 and a picture area of 120.
  H = set->FrameHeight + 26;
  W = 106;
  return true;
}

void THJ_BattleHeadForm::DrawHead(bool dark) {
  if (Shape == 0) return;
  actors::THuman& p = *Puppet;
  p.FrameNo = 0;
  // The figure's place shifts with the real size: at W = 106 it stands at X + 63 - 9 = X + 54, so
  // it stays centred as the frame narrows.
  p.ScreenX = X + kFigureX - (kNominalW - W) / 2;
  p.ScreenY = Y + kFigureY - (kNominalH - H);
  p.LookPattern = Looks;
  p.BodyKind = 0;
  p.SecondLookNo = 0;
  p.SlotCode = -2;
  p.TickCount = 0;
  // Clamping keeps the index inside Backgrounds and turns kind 0 into 1. FramePictures ends at 2,
  // so kind 3 must skip it and gets DrawBorder instead.
  const int32_t kind = std::clamp(FrameKind, 1, 3);
  media::TQo_CachePicDB* db = Db();
  if (kind <= 2) Keyed(FramePictures[static_cast<size_t>(kind)], X - 1, Y - 13);
  if (db && Backgrounds[static_cast<size_t>(kind)] >= 0)
    db->DrawClipped(Backgrounds[static_cast<size_t>(kind)], X + 3, Y + 10, TRect{0, 0, W - 3, H - 26}, 1, 0);
  actors::Trole_show* set = nullptr;
  if (IsPlayer) {
    const int32_t body = Shape / 1000;
    if (body == 4 || body == 5) {
      p.BodyKind = static_cast<uint8_t>(body == 4 ? 3 : 4);
      set = SetOf(Shape, true);
    }
  } else {
    set = SetOf(Shape, false);
  }
  if (set) {
    uint8_t count = 0;
    actors::Draw(*set, Shape, kPortraitRow, count, p.FrameNo, p, 0, 0, 1, 255, 0, 0, 0, 0);
  }
  if (kind == 3) DrawBorder();
  // Counts bytes at 8 pixels each: a 6-byte name on a 106-wide frame starts at X + 29.
  const int32_t len = static_cast<int32_t>(HeadName.size());
  media::TextWriter.TextOut(X + (W - 8 * len) / 2, Y + H - 14, kBattleHeadFormOutline, kBattleHeadFormNameColour, 0, 80,
                            24, HeadName, nullptr, 0, 0);
  if (dark && db) {
    const media::TDrawTarget& back = db->DXDraw;
    if (back.Usable())
      media::FillRectAlpha16(back.Width, back.Height, back.Pixels, back.Pitch, X + 3, Y + 10, W - 6, H - 26,
                             media::ColorToARGB(kDarkAlpha, kDarkColour), false);
  }
}

void THJ_BattleHeadForm::DrawBorder() {
  for (int32_t i = 1; i <= W / 5 - 3; ++i) Keyed(UpBound, X + 10 + 5 * (i - 1), Y + 7);
  for (int32_t i = 1; i <= (W - 22) / 8; ++i) Keyed(LowBound, X + 11 + 8 * (i - 1), Y + H - 16);
  // Whole steps of 8 rarely fill the width, so one more tile is set against the right end. At W =
  // 106 the loop stops with a tile at X + 83 and this one, at X + 88, overlaps it.
  Keyed(LowBound, X + W - 18, Y + H - 16);
  const int32_t m = H / 5;
  for (int32_t i = 1; i <= m - 4; ++i) Keyed(RightBound, X + W - 3, Y + 10 + 5 * (i - 1));
  for (int32_t i = 1; i <= m - 5; ++i) Keyed(LeftBound, X, Y + 11 + 5 * (i - 1));
  // The corners come last so that they cover the ends of the tiled runs.
  Keyed(LeftUp, X, Y + 6);
  Keyed(LeftDown, X, Y + H - 16);
  Keyed(RightDown, X + W - 11, Y + H - 16);
  Keyed(RightUp, X + W - 34, Y + 3);
}

}  // namespace fight
