/*
 * Shows a ranking as a scrolling list of character rows filled from a bulletin message. The
 * receiver decodes the message and passes the rows to the registered form, which replaces the
 * whole list. Paint then draws the place numbers beside the visible rows, working them out from
 * the list's scroll position.
 */
#include "hud/rankings/chart_order_form.h"

#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "net/message_groups.h"
#include "net/messages/community/bulletin_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_box.h"

namespace hud {
namespace {

TVH_ChartOrderForm* theForm = nullptr;
// Shared by the list's rows and previews and by Paint, which must agree or the numbers drift away
// from their rows.
constexpr int32_t kLineHeight = 60;

}  // namespace

TVH_ChartOrderForm* ChartOrderForm() { return theForm; }

TVH_ChartOrderForm::TVH_ChartOrderForm() {
  Name = "TVH_ChartOrderForm";
  widgets::SetUpCentredForm(
      *this, {.Picture = "form_module", .W = kFormW, .H = kFormH, .SrcW = 200, .SrcH = 180, .WholeRectangle = true});
  SetBorders(64, 38, 44, 14);
  List = new widgets::TVH_RoleImgList(this);
  List->SetBounds(18, 42, 337, 300);
  List->Color = 0xC0C0C0;
  List->Outlined = 1;
  List->SetRowHeight(kLineHeight);
  List->SetIconRowHeight(kLineHeight);
  List->TextVAlign = 2;
  List->TextX = 105;
  List->SetIconLayout(0, 0, 50);
  List->PreviewW = 145;
  List->PreviewH = kLineHeight;
  List->SecondX = 23;
  List->SecondColour = 0x8000;
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", 355, 42, 20, 300, 1, 0, 0, 15, 201);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 12, 130);
  ScrollBar->SetCapSizes(16, 20);
  ScrollBar->SetVertical(1);
  List->SetScrollBar(ScrollBar);
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", 366, 5, 17, 17);
  Close = widgets::PictureButton(this, "Btn_Close_1", (kFormW - 70) / 2, kFormH - 25 - 12, 70, 25);
  Close->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {SmallClose, Close}) b->OnClick = [this] { Hide(); };
  // The first form stays registered; a second one made while it lives does not replace it.
  if (!theForm) theForm = this;
}

TVH_ChartOrderForm::~TVH_ChartOrderForm() {
  if (theForm == this) theForm = nullptr;
}

// Colour 0 selects the plain look with darker secondary colours; another colour turns on outlines
// and the brighter ones.
void TVH_ChartOrderForm::SetColor(TColor c) {
  TQo_Form::SetColor(c);
  std::fill(List->Colours.begin(), List->Colours.end(), c);
  List->Outlined = c != 0;
  List->SecondColour = c != 0 ? 0xFF00 : 0x8000;
  List->Color = c != 0 ? 0xC0C0C0 : 0x808080;
}

void TVH_ChartOrderForm::Show() {
  TQo_Form::Show();
  // Bar and list are both reset, so the form opens at first place wherever it was scrolled before.
  ScrollBar->SetPosition(0);
  List->SetTopIndex(0);
}

void TVH_ChartOrderForm::RevAllChartOrder(const net::ChartRows& rows) {
  List->Clear();
  // These texts run parallel to the rows: each record adds one to both and one role, so an old
  // entry left here would shift the levels against the names.
  List->SecondTexts.clear();
  List->ThirdTexts.clear();
  for (const net::ChartRows::Row& r : rows.Rows) {
    List->SecondTexts.push_back(std::to_string(r.Level));
    List->ThirdTexts.push_back("Lv.");
    widgets::TLookRecord look{r.A, r.B};
    for (int i = 0; i < 4; ++i) {
      // Unpacks the lowest byte first: C = 0x04030201 fills look[2] to look[5] with 1, 2, 3, 4,
      // and D fills look[6] to look[9] likewise.
      look[2 + i] = static_cast<uint8_t>(r.C >> (8 * i));
      look[6 + i] = static_cast<uint8_t>(r.D >> (8 * i));
    }
    List->AddRole(r.Name, "", look);
  }
}

void TVH_ChartOrderForm::Paint() {
  TQo_Form::Paint();
  media::TDrawNumber* numbers = media::EffectObjects().Numbers;
  if (!numbers) return;
  const TPoint at = GetScreenPos();
  const int32_t rows = List->H / kLineHeight;
  // A list 300 high gives 5 rows; the second test stops earlier when fewer entries remain.
  for (int32_t i = 0; i < rows && List->TopIndex + i < List->Count(); ++i) {
    // The place is the position in the list: with TopIndex 3 the top visible row is number 4.
    const int32_t n = List->TopIndex + i + 1;
    numbers->DrawNumber(at.X + 25, at.Y + kLineHeight * (i + 1), n, n == 1 ? 5 : 4, 8, false, false);
  }
}

void RegisterChartOrderMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgBulletin, 8, [](const net::BodyReader& body) {
    const net::ChartRows rows = net::ChartRows::Decode(body);
    // The form is looked up when the message arrives, so the receiver may be registered before a
    // form exists; without one the rows are dropped.
    if (TVH_ChartOrderForm* form = ChartOrderForm()) form->RevAllChartOrder(rows);
    // A cut record ends the list there; the fault is the list's own to log.
    if (rows.Cut) platform::LogWarning("ranking rows cut short In <procedure TVH_ChartOrderForm.RevAllChartOrder>");
  });
}

}  // namespace hud
