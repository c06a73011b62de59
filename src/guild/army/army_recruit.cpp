/*
 * Offers a titled list of army kinds and reports the chosen row to whoever filled it. Fill
 * replaces the rows and the two callbacks, Show moves the selection to the first row, and a pick
 * or a close runs its own callback and then hides the window. EntryKinds, EntryPictures and the
 * lines of KindList run in parallel, so one row number serves all three. Fill has to come before
 * Show, because Show selects among the rows already loaded.
 */
#include "guild/army/army_recruit.h"

#include <utility>

#include "base/big5_text.h"
#include "guild/donations/donation.h"
#include "guild/form_drawing.h"
#include "media/pictures/database/picture_database.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace guild {
namespace {

TQo_ArmyRecruit* g_armyRecruitForm = nullptr;

constexpr const char* kResourceCaptions[] = {"金", "糧", "礦", "木", "布"};
constexpr int32_t kPictureColumnX = 20, kPictureColumnW = 90, kPictureMiddleY = 150;

}  // namespace

TQo_ArmyRecruit::TQo_ArmyRecruit() {
  Name = "TQo_ArmyRecruit";
  const TCloseButtons close =
      SetUpModuleWindow(*this, {.Title = "", .X = kLeft, .Y = kTop, .W = kWidth, .H = kHeight, .CloseY = kHeight - 44});
  for (widgets::TQo_FixedButton* b : {close.Small, close.Bottom}) b->OnClick = [this] { CloseClick(); };
  ListPanel = new widgets::TQo_panel(this);
  ListPanel->SetPicture("panel8", 16, 216, 182, 156, 1, 0, 0, 50, 50);
  ListPanel->SetBorders(8, 8, 8, 8);
  ListPanel->HoverHighlight = 0;
  KindList = new widgets::TQo_SelectText(ListPanel);
  KindList->SetBounds(8, 9, 166, 140);
  KindList->Color = 0xFFFFFF;
  KindList->OnSelect = [this](int32_t row) { PickRow(row); };
  ScrollBar = new widgets::TQo_ScrollButton(ListPanel);
  ScrollBar->SetPicture("rail_H3", 182 - 16, 5, 16, 146, 1, 0, 0, 15, 201);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 12, 130);
  ScrollBar->SetCapSizes(16, 20);
  ScrollBar->SetVertical(1);
  KindList->SetScrollBar(ScrollBar);
  g_armyRecruitForm = this;
}

TQo_ArmyRecruit::~TQo_ArmyRecruit() {
  // A window destroyed after another has taken its place leaves the pointer to the newer one
  // alone.
  if (g_armyRecruitForm == this) g_armyRecruitForm = nullptr;
}

TQo_ArmyRecruit* ArmyRecruit() { return g_armyRecruitForm; }

void TQo_ArmyRecruit::Fill(std::string title, const std::vector<TEntry>& entries, std::function<void(int32_t)> onPick,
                           std::function<void()> onClose) {
  Title = std::move(title);
  EntryKinds.clear();
  EntryPictures.clear();
  KindList->Clear();
  for (const TEntry& entry : entries) {
    EntryKinds.push_back(entry.Kind);
    EntryPictures.push_back(widgets::PictureOf(entry.Picture));
    KindList->AddLine(entry.Caption);
  }
  OnPick = std::move(onPick);
  OnClose = std::move(onClose);
}

void TQo_ArmyRecruit::Show() {
  widgets::TQo_Form::Show();
  KindList->ScrollToTop();
  // With no rows the index is -1, and the range check in Paint then stops after the title.
  KindList->SelectIndex(KindList->Count() > 0 ? 0 : -1);
}

void TQo_ArmyRecruit::PickRow(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(EntryKinds.size())) return;
  // The callback runs before Hide, so a callback that shows this window again still ends with it
  // hidden.
  if (OnPick) OnPick(row);
  Hide();
}

void TQo_ArmyRecruit::CloseClick() {
  if (OnClose) OnClose();
  Hide();
}

void TQo_ArmyRecruit::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  const uint8_t effect = TextEffectOf(Color);
  WindowText(at.X + 20, at.Y + 50, effect, Color, Title);
  const int32_t row = KindList->SelectedIndex();
  if (row < 0 || row >= static_cast<int32_t>(EntryKinds.size())) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t picture = EntryPictures[static_cast<std::size_t>(row)];
  // Centred in the picture column: a picture 50 wide and 60 high goes at X 20 + (90 - 50) / 2 = 40
  // and Y 150 - 30 = 120.
  if (db && picture >= 0)
    db->Draw(picture, at.X + kPictureColumnX + (kPictureColumnW - db->GetPicWidth(picture)) / 2,
             at.Y + kPictureMiddleY - db->GetPicHeight(picture) / 2, 1, 0);
  const uint8_t kind = EntryKinds[static_cast<std::size_t>(row)];
  if (kind < 1 || kind > kArmyCost.size()) return;
  // Kinds and resources count from 1, the tables from 0: kind 3 with r = 2 reads kArmyCost[2][1],
  // captioned 糧, at Y 80 + 40 = 120.
  for (std::size_t r = 1; r <= 5; ++r)
    WindowText(at.X + 124, at.Y + 80 + 20 * static_cast<int32_t>(r), effect, Color,
               base::Big5Text(kResourceCaptions[r - 1]) + ":" + std::to_string(kArmyCost[kind - 1][r - 1]));
}

}  // namespace guild
