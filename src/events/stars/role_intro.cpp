#include "events/stars/role_intro.h"

#include <string>
#include <string_view>

#include "actors/persons/human.h"
#include "base/service.h"
#include "events/books/notebook.h"
#include "events/event_manage.h"
#include "gamedb/scenes/scene_table.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace events {
namespace {

TVX_SHowHumInfoForm* g_form = nullptr;

constexpr uint8_t kRoleIntroShortMemory = 2;
constexpr int32_t kOverlayGroup = 4, kOverlayIndex = 3;
constexpr TPoint kOverlayAt{606, 78};

// The main-screen windows the page covers; they stay hidden after it.
constexpr std::string_view kCovered[] = {"TQo_InputBar",   "TWY_MainBtnForm", "TWY_FuncBtnForm",
                                         "TQo_MainStatus", "TQo_HotKeyForm",  "TTalkMsgForm"};
constexpr std::string_view kMiniMap = "KP_TMiniMapForm", kWorldMiniMap = "KP_TMiniMapForm_World";
constexpr uint8_t kRoleIntroWorldClass = 1;

actors::THuman* LocalHuman() {
  TEventManage* events = EventManage();
  return events ? events->PlayerHuman() : nullptr;
}

// The player's scene is of the class whose world mini map the page hides.
bool RoleIntroInWorldScene() {
  const TEventManage* events = EventManage();
  const player::TPlayer* me = player::LocalPlayer();
  const gamedb::TFSceneData* scenes = events && events->Context().Scenes ? events->Context().Scenes() : nullptr;
  return me && scenes && scenes->FlagByte23Of(me->SceneNo) == kRoleIntroWorldClass;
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
  if (g_form == this) g_form = nullptr;
}

void TVX_SHowHumInfoForm::Show() {
  widgets::TQo_FixedForm::Show();
  const actors::THuman* me = LocalHuman();
  RoleGroup = me ? me->BodyKind : 0;
  RoleIndex = me ? me->SecondLookNo : 0;
  LoadPage();
  if (!Handler) return;
  const bool shortMemory = base::Service<seams::MainForm>().MemoryMode() == kRoleIntroShortMemory;
  const bool worldScene = !shortMemory && RoleIntroInWorldScene();
  for (widgets::TQo_GrBasic* window : Handler->Registered) {
    for (std::string_view name : kCovered)
      if (window->Name == name) window->SetVisible(0);
    if (!shortMemory && window->Name == kMiniMap) window->SetVisible(0);
    if (worldScene && window->Name == kWorldMiniMap && window->Visible) window->Hide();
  }
}

void TVX_SHowHumInfoForm::LoadPage() {
  OverlayPicture = PagePicture = -1;
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  if (!pictures) return;
  const std::string suffix = std::to_string(RoleGroup) + "_" + std::to_string(RoleIndex);
  const std::string page = "JRole_" + suffix;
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
  if (OverlayPicture != -1 && RoleGroup == kOverlayGroup && RoleIndex == kOverlayIndex && me &&
      me->BodyKind == kOverlayGroup && me->SecondLookNo == kOverlayIndex)
    pictures->DrawTo(OverlayPicture, kOverlayAt.X, kOverlayAt.Y, nullptr);
}

void TVX_SHowHumInfoForm::Hide() {
  if (TEventManage* events = EventManage()) events->Stars.IntroOpen = 0;
  if (KP_StarSysExit* exit = StarSysExit()) exit->Show();
  widgets::TQo_FixedForm::Hide();
}

}  // namespace events
