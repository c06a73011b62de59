/*
 * Lets the player try dye digits on a copy of the character. Show copies the local player into the
 * holder's preview figure and reads three digits out of its look pattern; the minus and plus
 * buttons change one digit and write all three back, so the next Paint shows the new colours.
 * Paint draws either the turning preview or the zoom figure, which borrows its looks from the
 * preview. The local player is not altered here: OK sends the request that the crafting tools
 * hold.
 */
#include "player/looks/hairdye_form.h"

#include <algorithm>
#include <string>

#include "actors/figures/window_figures.h"
#include "actors/hum_manage.h"
#include "base/service.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/messages/items/crafting_messages.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/crafting_tools.h"
#include "widgets/widget_state.h"

namespace player {
namespace {

// The constructor sets it, and the destructor clears it only while it still points at the same
// object, so a newer window stays reachable when an older one ends.
Thairdye_Form1* g_form = nullptr;

constexpr int32_t kWidth = 250, kHeight = 400;
constexpr uint8_t kStandRow = 4;  // standing, facing the viewer
constexpr uint32_t kTurnMs = 200;
constexpr int32_t kBarHeight = 16;
// Index 0 is a filler so that digits 1..3 index directly. Buttons and bars share these heights,
// which keeps each bar level with its buttons.
constexpr int32_t kDigitRows[4] = {0, 235, 265, 295};

// Null only without a manager. With one, LocalPlayerOf may make the player anew, and it throws if
// that still gives no TPlayer.
TPlayer* HairdyeFormLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

}  // namespace

TGX_RoleImage::TGX_RoleImage(widgets::TQo_GrBasic* parent) : widgets::TQo_GrBasic(parent) {
  SetPicture("", 323, 136, 40, 90, 0, 0, 0, 0, 0);
  PixelHitTest = 0;
  Preview = std::make_unique<actors::THuman>(-2);
  Preview->ActionRow = kStandRow;
  Preview->BodyKind = 1;
  Zoom = std::make_unique<actors::THuman>(-2);
  Zoom->BodyKind = 0;
}

Thairdye_Form1::Thairdye_Form1() {
  Name = "Thairdye_Form1";
  SetPicture("form_module", 400, 100, kWidth, kHeight, 1, 0, 0, 200, 180);
  SetBorders(100, 100, 14, 44);
  Visible = 0;
  EscClosable = 0;
  Holder = new TGX_RoleImage(this);
  const auto button = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW,
                             int32_t srcH) {
    auto* b = new widgets::TQo_FixedButton(this);
    b->SetPicture(picture, x, y, w, h, 1, 0, 0, srcW, srcH);
    return b;
  };
  OkButton = button("btn_ok_1", 50, 350, 70, 25, 70, 25);
  CancelButton = button("btn_cancel", 140, 350, 70, 25, 70, 25);
  CloseButton = button("Btn_Close_s_1", kWidth - 23, 5, 17, 17, 17, 17);
  ZoomButton = button("btn_ZoomOut", 90, 205, 70, 25, 70, 25);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton->OnClick = CloseButton->OnClick = [this] { Hide(); };
  ZoomButton->OnClick = [this] { ZoomClick(); };
  for (int32_t digit = 1; digit <= 3; ++digit) {
    // Each handler captures its own copy of digit. The pairs fill slots 1..6: digit 2 puts minus
    // in 3 and plus in 4.
    widgets::TQo_FixedButton* minus = button("btn_050", 43, kDigitRows[digit], 70, 25, 20, 21);
    widgets::TQo_FixedButton* plus = button("btn_051", 192, kDigitRows[digit], 70, 25, 20, 21);
    minus->OnClick = [this, digit] { StepDigit(digit, -1); };
    plus->OnClick = [this, digit] { StepDigit(digit, 1); };
    DigitButtons[static_cast<size_t>(2 * digit - 1)] = minus;
    DigitButtons[static_cast<size_t>(2 * digit)] = plus;
  }
  Holder->Visible = Zoom ? 0 : 1;
  LevelIcon = widgets::PictureOf("Icon_LV");
  for (int32_t e = 1; e <= 4; ++e)
    ElementIcons[static_cast<size_t>(e)] = widgets::PictureOf(("btn_Element" + std::to_string(e)).c_str());
  for (int32_t b = 1; b <= 3; ++b)
    BarPictures[static_cast<size_t>(b)] = widgets::PictureOf(("icon_0" + std::to_string(4 + b)).c_str());
  BarFrame = widgets::PictureOf("form_NewRole_2");
  g_form = this;
}

Thairdye_Form1::~Thairdye_Form1() {
  if (g_form == this) g_form = nullptr;
}

void Thairdye_Form1::Show() {
  widgets::TQo_Form::Show();
  // The copy must come before the digits are read, since they are taken from the preview. In skin
  // mode FirstByte is 6, so the digits come from bytes 6, 7 and 8; in a mode that is neither hair
  // nor skin the old digits stay.
  if (const TPlayer* p = HairdyeFormLocal()) Holder->Preview->Assign(*p);
  const int32_t first = FirstByte();
  if (first < 0) return;
  for (int32_t d = 1; d <= 3; ++d)
    Digits[static_cast<size_t>(d)] = Holder->Preview->LookPattern[static_cast<size_t>(first + d - 1)];
}

void Thairdye_Form1::StepDigit(int32_t digit, int32_t step) {
  if (digit < 1 || digit > 3) return;
  int32_t& value = Digits[static_cast<size_t>(digit)];
  value = std::clamp(value + step, 0, 9);
  StoreDigits();
}

void Thairdye_Form1::StoreDigits() {
  const int32_t first = FirstByte();
  if (first < 0) return;
  for (int32_t d = 1; d <= 3; ++d)
    Holder->Preview->LookPattern[static_cast<size_t>(first + d - 1)] =
        static_cast<uint8_t>(Digits[static_cast<size_t>(d)]);
}

void Thairdye_Form1::ZoomClick() {
  Zoom = !Zoom;
  ZoomButton->SetPicture(Zoom ? "btn_ZoomOut" : "btn_ZoomIn", 90, 205, 70, 25, 1, 0, 0, 70, 25);
  Holder->Visible = Zoom ? 0 : 1;
}

// The body is the colour-change window's (its slot and digits); this window
// sends what that window prepared.
void Thairdye_Form1::OkClick() {
  net::ColorRequest request = base::Service<seams::CraftingTools>().ColorRequest();
  // Set on this function's own copy after the fetch, so it replaces whatever Sub the tools had
  // filled in.
  request.Sub = 38;
  net::SendColorRequest(request);
  Hide();
}

bool Thairdye_Form1::Elapsed(uint32_t ms) {
  const uint32_t now = platform::GetClock().TickCount();
  // Unsigned subtraction stays right when the tick count wraps: a stamp 5 ticks before the wrap
  // and a now of 5 give 10. A gap of exactly ms is still too short.
  if (now - LastTurn <= ms) return false;
  LastTurn = now;
  return true;
}

void Thairdye_Form1::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  actors::THuman& preview = *Holder->Preview;
  media::TextWriter.TextOut(at.X + 20, at.Y + 40, TextEffect, Color, 0, 150, 20, preview.Name, nullptr, 0, 0);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && LevelIcon >= 0) db->Draw(LevelIcon, at.X + 20, at.Y + 66, 1, 0);
  if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
    numbers->DrawNumber(at.X + 40, at.Y + 66, preview.Level, 6, 9, false, false);
  const uint8_t element = preview.Attr24;
  if (db && element >= 1 && element <= 4 && ElementIcons[element] >= 0)
    db->DrawClipped(ElementIcons[element], at.X + 165, at.Y + 64, TRect{0, 56, 28, 84}, 1, 0);
  if (Zoom) {
    actors::THuman& zoom = *Holder->Zoom;
    // Copied anew each frame, so a digit step shows in the zoom at once and the head keeps the
    // facing at which the preview stopped turning.
    zoom.LookPattern = preview.LookPattern;
    zoom.EditDye = preview.EditDye;
    zoom.LookNo = preview.LookNo;
    zoom.BodyKind = preview.BodyKind;
    zoom.ActionRow = preview.ActionRow;
    zoom.ScreenX = at.X + 125;
    zoom.ScreenY = at.Y + 160;
    // Only the player body kinds 3 and 4 have a head shape of their own.
    if (zoom.BodyKind == 3 || zoom.BodyKind == 4) actors::DrawListFigure(zoom);
  } else {
    if (Elapsed(kTurnMs)) {
      // The low three bits of the row are the facing; the rest is kept. Row 4 with TurnForwards 0
      // goes to (4 + 7) & 7 = 3, and facing 0 goes on to 7.
      const uint8_t base = static_cast<uint8_t>(preview.ActionRow & ~7);
      const uint8_t facing = preview.ActionRow & 7;
      const uint8_t next = TurnForwards == 1 ? (facing + 1) & 7 : (facing + 7) & 7;
      preview.ActionRow = static_cast<uint8_t>(base + next);
    }
    preview.ScreenX = at.X + 120;
    preview.ScreenY = at.Y + 160;
    preview.MapX = preview.MapY = -1;
    preview.Draw(0, 1, 0, 255);
  }
  for (int32_t d = 1; d <= 3; ++d) {
    const int32_t y = kDigitRows[d];
    if (db && BarFrame >= 0)
      db->DrawClipped(BarFrame, at.X + 69, at.Y + y + 1, TRect{79, 122, 79 + 117, 122 + 24}, 1, 0);
    // The bar is cropped, not stretched: digit 5 shows the left 5 * 108 / 9 + 1 = 61 pixels of its
    // picture.
    if (db && BarPictures[static_cast<size_t>(d)] >= 0)
      db->DrawClipped(BarPictures[static_cast<size_t>(d)], at.X + 72, at.Y + y + 5,
                      TRect{0, 0, BarWidth(Digits[static_cast<size_t>(d)]), kBarHeight}, 1, 0);
  }
}

Thairdye_Form1* HairDyeForm() { return g_form; }

}  // namespace player
