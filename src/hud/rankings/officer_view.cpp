/*
 * Builds a window of two scrolling lists, a title line and a page counter, and empties its lists
 * and records on request. The constructor lays out the children, writes the counter, resets and
 * only then publishes the window in theView, which the free functions look up afresh each time
 * they run. A pick in the officer list arrives at OfficerPicked, while the arrow buttons act on
 * the scroll bar alone.
 */
#include "hud/rankings/officer_view.h"

#include <string>

#include "net/message_groups.h"
#include "net/protocol.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/lists/select_text_plus.h"
#include "widgets/text/memo.h"

namespace hud {
namespace {

TWV_OfficerView* theView = nullptr;

constexpr TColor kListColour = 0x1594FF, kTitleColour = 0xFF0000;
constexpr int32_t kCounterCentreX = 155, kCounterY = 294, kCharW = 8;

// The bar starts hidden and serves no list until the caller hands it to SetScrollBar.
widgets::TQo_ScrollButton* ScrollBar(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t h) {
  auto* bar = new widgets::TQo_ScrollButton(parent);
  bar->SetPicture("rail_H4", x, y, 9, h, 1, 0, 0, 13, 152);
  bar->SetThumbPicture("bar_H4", 0, 0, 9, 9);
  bar->SetCapSizes(9, 9);
  bar->SetVertical(1);
  bar->Visible = 0;
  return bar;
}

}  // namespace

TWV_OfficerView* OfficerView() { return theView; }

TWV_OfficerView::TWV_OfficerView() {
  Name = "TWV_OfficerView";
  widgets::SetUpForm(*this, {.Picture = "form_task", .W = 605, .H = 354, .SrcW = 605, .SrcH = 354}, {80, 60});
  OfficerList = new widgets::TQo_SelectText(this);
  OfficerList->SetBounds(65, 58, 230, 230);
  OfficerList->SetRowHeight(23);
  OfficerList->Color = kListColour;
  OfficerList->OnSelect = [this](int32_t index) { OfficerPicked(index); };
  OfficerScroll = ScrollBar(this, 255, 55, 230);
  OfficerList->SetScrollBar(OfficerScroll);
  TitleLine = new widgets::TQo_Memo(this);
  TitleLine->SetBounds(362, 63, 190, 20);
  TitleLine->Color = kTitleColour;
  TitleLine->AddLine("");
  DescriptionList = new widgets::TQo_SelectTextPlus(this);
  DescriptionList->SetBounds(360, 84, 200, 190);
  DescriptionList->Color = 0;
  DescriptionScroll = ScrollBar(this, 565, 82, 200);
  DescriptionList->SetScrollBar(DescriptionScroll);
  PreviousPage = widgets::PictureButton(this, "Arrow_L2", 94, 291, 27, 19);
  PreviousPage->OnClick = [this] { OfficerScroll->PageUp(); };
  NextPage = widgets::PictureButton(this, "Arrow_R2", 189, 291, 27, 19);
  NextPage->OnClick = [this] { OfficerScroll->PageDown(); };
  PageCounter = new widgets::TQo_Memo(this);
  PageCounter->Color = kTitleColour;
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 426, 289, 70, 25);
  CloseButton->SoundOnRelease = 1;
  CloseButton->CanBeDefault = 0;
  CloseButton->OnClick = [this] { Hide(); };
  // Rounds up: 10 names make one page, 11 make (11 + 9) / 10 = 2.
  PageCount = (OfficerList->Count() + kVisibleRows - 1) / kVisibleRows;
  CurrentPage = 1;
  WritePageCounter();
  Reset();
  LoadOfficers();
  theView = this;
}

TWV_OfficerView::~TWV_OfficerView() {
  // A window built later replaces theView, so destroying an older one must not unregister it.
  if (theView == this) theView = nullptr;
}

void TWV_OfficerView::WritePageCounter() {
  const std::string text = std::to_string(CurrentPage) + "/" + std::to_string(PageCount);
  // One character more than the text: the memo keeps a character's room free.
  const int32_t w = kCharW * static_cast<int32_t>(text.size() + 1);
  // Keeps the box centred on x 155 whatever its length: "1/10" gives 5 * 8 = 40 pixels, so it
  // starts at 135.
  PageCounter->SetBounds(kCounterCentreX - w / 2, kCounterY, w, 20);
  PageCounter->Clear(false);
  PageCounter->AddLine(text);
}

void TWV_OfficerView::Reset() {
  // Element 0 is unused. Only the flag is dropped; Id, Name and Description keep their contents.
  for (int32_t n = 1; n <= kRecords; ++n) Officers[static_cast<size_t>(n)].Known = false;
  KnownBits.fill(0);
  OfficerList->Clear();
  TitleLine->Clear(false);
  DescriptionList->Clear();
}

void TWV_OfficerView::OfficerPicked(int32_t index) {
  // Emptied before the range check, so an index such as -1 still clears the previous pick.
  TitleLine->Clear(false);
  DescriptionList->Clear();
  if (index < 0 || index > OfficerList->Count() - 1) return;
  std::string text;
  OfficerList->GetItem(index, text);
  FindByName(text);  // the table is never filled: nothing is found
}

void ResetOfficerView() {
  if (TWV_OfficerView* view = OfficerView()) view->Reset();
}

void RegisterOfficerMessages(net::TFConnect& connect) {
  // The window is looked up when a message arrives, not captured, so a message without a window is
  // dropped.
  connect.RegisterReceiver(net::MsgPlayerState, 6, [](const net::BodyReader& body) {
    if (TWV_OfficerView* view = OfficerView()) view->RevOfficers(body.Bytes());
  });
}

}  // namespace hud
