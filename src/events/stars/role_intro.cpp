/*
 * Shows a full-screen page that introduces a role and hides the main-screen windows beneath it.
 * Show takes the role from the local player, loads its pictures and then hides the windows;
 * DrawPage paints the loaded pictures each time it is called. A caller that wants another page
 * replaces PagePicture after Show, since Show loads the player's own. Hide brings back the exit
 * window of the star sky.
 */
#include "events/stars/role_intro.h"

#include <string>
#include <string_view>

#include "actors/persons/human.h"
#include "base/service.h"
#include "events/books/notebook.h"
#include "events/event_manage.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace events {
namespace {

// Points to the form made last; the form itself is owned elsewhere.
TVX_SHowHumInfoForm* g_form = nullptr;

constexpr uint8_t kRoleIntroShortMemory = 2;
constexpr int32_t kOverlayGroup = 4, kOverlayIndex = 3;
constexpr TPoint kOverlayAt{606, 78};

// The main-screen windows the page covers; they stay hidden after it.
constexpr std::string_view kCovered[] = {"TQo_InputBar",   "TWY_MainBtnForm", "TWY_FuncBtnForm",
                                         "TQo_MainStatus", "TQo_HotKeyForm",  "TTalkMsgForm"};
constexpr std::string_view kMiniMap = "KP_TMiniMapForm";

actors::THuman* LocalHuman() {
  TEventManage* events = EventManage();
  return events ? events->PlayerHuman() : nullptr;
}


}  // namespace

TVX_SHowHumInfoForm* HumInfoForm() { return g_form; }

TVX_SHowHumInfoForm::TVX_SHowHumInfoForm() {
  Name = "TVX_SHowHumInfoForm";
  Visible = 0;
  Draggable = 0;
  KeepOnScreen = 0;
  BackButton = StripButton(this, "Btn_Minimize_1", 780, 10, "上一步");
  BackButton->OnClick = [this] { Hide(); };
  g_form = this;
}

TVX_SHowHumInfoForm::~TVX_SHowHumInfoForm() {
  // The check keeps the pointer to a newer form when an older one is destroyed after it.
  if (g_form == this) g_form = nullptr;
}

void TVX_SHowHumInfoForm::Show() {
  widgets::TQo_FixedForm::Show();
  const actors::THuman* me = LocalHuman();
  // Without a player both numbers are 0, and LoadPage looks for JRole_0_0.
  RoleGroup = me ? me->BodyKind : 0;
  RoleIndex = me ? me->SecondLookNo : 0;
  LoadPage();
  // In this memory mode the mini-maps are left as they are, both the named window and those hidden
  // through the navigation service.
  const bool shortMemory = base::Service<seams::MainForm>().MemoryMode() == kRoleIntroShortMemory;
  if (Handler) {
    for (widgets::TQo_GrBasic* window : Handler->Registered) {
      for (std::string_view name : kCovered)
        if (window->Name == name) window->SetVisible(0);
      if (!shortMemory && window->Name == kMiniMap) window->SetVisible(0);
    }
  }
  // Then a visible world mini-map hides in a world-kind scene, as for a
  // mini-game's start.
  if (!shortMemory) base::Service<seams::Navigation>().HideGameMiniMaps();
}

void TVX_SHowHumInfoForm::LoadPage() {
  // Both start at -1, which DrawPage skips, so an early return does not leave pictures of the
  // previous role behind.
  OverlayPicture = PagePicture = -1;
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  if (!pictures) return;
  const std::string suffix = std::to_string(RoleGroup) + "_" + std::to_string(RoleIndex);
  const std::string page = "JRole_" + suffix;
  // The database is asked first and the picture loaded only when it is missing; the second lookup
  // then fetches its index. The page is a JPG and is found by IndexOfJpg, while the overlay below
  // is an ordinary picture found by GetPicIndex.
  PagePicture = pictures->IndexOfJpg(page);
  if (PagePicture < 0) {
    media::LoadPicture(*pictures, page, 1, 0, 1);
    PagePicture = pictures->IndexOfJpg(page);
  }
  if (RoleGroup != kOverlayGroup || RoleIndex != kOverlayIndex) return;
  const std::string overlay = "BRole_" + suffix;
  OverlayPicture = pictures->GetPicIndex(overlay);
  if (OverlayPicture < 0) {
    media::LoadPicture(*pictures, overlay, 0, 0, 1);
    OverlayPicture = pictures->GetPicIndex(overlay);
  }
}

void TVX_SHowHumInfoForm::DrawPage() {
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  if (!pictures) return;
  if (PagePicture != -1) pictures->DrawJpgGrid(PagePicture, 0, 0, 0);
  const actors::THuman* me = LocalHuman();
  // The player's present look is tested as well as the look stored by Show, so the overlay
  // disappears if the player changes while the page is open.
  if (OverlayPicture != -1 && RoleGroup == kOverlayGroup && RoleIndex == kOverlayIndex && me &&
      me->BodyKind == kOverlayGroup && me->SecondLookNo == kOverlayIndex)
    pictures->DrawTo(OverlayPicture, kOverlayAt.X, kOverlayAt.Y, nullptr);
}

void TVX_SHowHumInfoForm::Hide() {
  // Cleared first so that the star sky accepts clicks again. A caller that wants the exit window
  // gone must hide it after this call, because the next line shows it.
  if (TEventManage* events = EventManage()) events->Stars.IntroOpen = 0;
  if (KP_StarSysExit* exit = StarSysExit()) exit->Show();
  widgets::TQo_FixedForm::Hide();
}

}  // namespace events
