/*
 * Builds a centred window around a folding tree, wiring two close buttons, two arrows and a scroll
 * bar to it. Showing it resets the tree, and the frame pass closes it as soon as the city scene is
 * left.
 */
#include "city/windows/make_struct_form.h"

#include <memory>

#include "city/structures/struct_manage.h"
#include "city/windows/struct_window_common.h"
#include "city/windows/window_claim.h"
#include "media/pictures/database/picture_database.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/tree_list.h"

namespace city {

namespace {

TMakeStructForm* theTree = nullptr;

}  // namespace

TMakeStructForm* MakeStructForm() { return theTree; }

namespace {

// The tree of the structure window; its pop-up is told apart from the
// recipe trees'.
class TStructTreeList final : public widgets::TWy_TreeList {
 public:
  using TWy_TreeList::TWy_TreeList;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::StructTreeList; }
};

}  // namespace

TMakeStructForm::TMakeStructForm() {
  Name = "TMakeStructForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_MakeThing_1", .W = 287, .H = 436});
  Element = std::make_unique<world::TSetSceElement>(StructWindowsPictures());
  MinutePicture = StructWindowsPic("Icon_Minute_1");
  // Both close buttons share this handler, which only hides the window, so the form and its tree
  // stay alive for the next Show.
  const auto closes = [this](widgets::TQo_FixedButton* b) { b->OnClick = [this] { Hide(); }; };
  closes(widgets::PictureButton(this, "Btn_Close_1", (287 - 88) / 2 + 4, 408, 88, 25));
  closes(widgets::PictureButton(this, "Btn_Close_S_1", 265, 24, 17, 17));
  auto* tree = new TStructTreeList(this);
  tree->Name = "TreeList";
  tree->SetBounds(21, 56, 225, 338, 32, 2);
  TreeList = tree;
  // The lambdas copy the tree pointer, since the local variable is gone by the time a click
  // arrives.
  widgets::PictureButton(this, "Btn_ArrowUp_3", 249, 60, 17, 17)->OnClick = [tree] { tree->ScrollUp(); };
  widgets::PictureButton(this, "Btn_ArrowDn_3", 249, 387, 17, 17)->OnClick = [tree] { tree->ScrollDown(); };
  // The bar fills the gap between the arrows exactly: the upper one ends at 60 + 17 = 77, and 77 +
  // 310 = 387 is where the lower one starts.
  Scroll = new widgets::TQo_ScrollButton(this);
  Scroll->SetPicture("bar_H5", 249, 77, 17, 310, 1, 0, 0, 17, 310);
  Scroll->SetThumbPicture("bar_H4", 0, 0, 17, 20);
  Scroll->SetVertical(1);
  tree->SetScrollBar(Scroll);
  Claim(theTree, this);
}

TMakeStructForm::~TMakeStructForm() { Release(theTree, this); }

// Entries from an earlier showing are dropped here, so a caller must fill the tree after Show, not
// before.
void TMakeStructForm::Show() {
  widgets::TQo_Form::Show();
  TreeList->Clear();
  TreeList->TopLine = 1;
}

void TMakeStructForm::Hide() { widgets::TQo_Form::Hide(); }

void TMakeStructForm::Paint() { widgets::TQo_Form::Paint(); }

void TMakeStructForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!TStructManage::InCityScene()) {
    // This pass also runs while hidden, so the check avoids calling Hide again on each frame
    // outside the city.
    if (Visible) Hide();
    return;
  }
  widgets::TQo_Form::FramePass(Device);
}

}  // namespace city
