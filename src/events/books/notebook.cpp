/*
 * Puts up the notebook window with its three book buttons and the one-button window that leaves
 * the star sky. A click passes the button's tag to Choose, which toggles the task view or the
 * monster collection, or opens the star book through OpenStarBook. The utensil enters the sky by
 * that same function, so both ways meet the same refusals. The two windows register themselves in
 * file pointers when built, and NoteBook and StarSysExit return null while none exists.
 */
#include "events/books/notebook.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "events/event_manage.h"
#include "media/pictures/database/picture_database.h"
#include "seams/crafting_tools.h"
#include "seams/housing_leisure.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace events {
namespace {

KP_NoteBook* g_notebook = nullptr;
KP_StarSysExit* g_exit = nullptr;

constexpr uint8_t kShortMemory = 2;

struct TBookButton {
  const char* Picture;
  int32_t Y;
  const char* Hint;
};
// The row order is the book number: row 0 gets tag 1, and Choose switches on that tag. The table
// needs a row for every entry of BookButtons.
constexpr TBookButton kBooks[] = {
    {"Btn_MissionBook", 58, "任務查詢"}, {"Btn_MonsterBook", 99, "怪物資料檢視"}, {"Btn_StarBook", 142, "角色介紹"}};

// A picture that is not found, or a missing picture database, gives 0 by 0, so a widget sized from
// it has no extent.
TPoint PictureSize(const char* name) {
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  const int32_t index = widgets::PictureOf(name);
  if (!pictures || index < 0) return {0, 0};
  return {pictures->GetPicWidth(index), pictures->GetPicHeight(index)};
}

// The star book: nothing while the maid is busy or in the short memory mode.
// True when the sky opened.
bool OpenStarBook() {
  // The refusals come before the HUD is touched, so a false result leaves the screen as it was.
  TEventManage* events = EventManage();
  if (!events || KP_NoteBook::MaidBusy() || base::Service<seams::MainForm>().MemoryMode() == kShortMemory) return false;
  base::Service<seams::Hud>().HideForEvent();
  base::Service<seams::Hud>().ShowMainHud(2);
  events->Stars.Open();
  events->Stars.ViewMode = 4;
  return true;
}

}  // namespace

widgets::TQo_FixedButton* StripButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                      const char* hint) {
  // The three states lie one above the other, so only the height is divided: a strip of 56 by 60
  // makes a button of 56 by 20.
  const TPoint size = PictureSize(picture);
  widgets::TQo_FixedButton* button = widgets::PictureButton(parent, picture, x, y, size.X, size.Y / 3);
  button->SetHint(base::Big5Text(hint));
  return button;
}

KP_NoteBook* NoteBook() { return g_notebook; }
KP_StarSysExit* StarSysExit() { return g_exit; }

KP_NoteBook::KP_NoteBook() {
  Name = "KP_NoteBook";
  const TPoint size = PictureSize("Form_NoteBook");
  SetPicture("Form_NoteBook", 300, 150, size.X, size.Y, 0, 0, 0, 0, 0);
  Visible = 0;
  for (size_t k = 0; k < BookButtons.size(); ++k) {
    BookButtons[k] = StripButton(this, kBooks[k].Picture, 63, kBooks[k].Y, kBooks[k].Hint);
    BookButtons[k]->Tag = static_cast<int32_t>(k + 1);
    BookButtons[k]->OnClickTag = [this](int32_t tag) { Choose(tag); };
  }
  CloseButton = StripButton(this, "btn_close_1", 80, 190, "關閉視窗");
  SmallCloseButton = StripButton(this, "btn_close_s_1", 173, 26, "關閉視窗");
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  g_notebook = this;
}

KP_NoteBook::~KP_NoteBook() {
  // A newer notebook may have taken the pointer since; only the registered one clears it.
  if (g_notebook == this) g_notebook = nullptr;
}

bool KP_NoteBook::MaidBusy() { return base::Service<seams::HousingLeisure>().MaidBusy(); }

void KP_NoteBook::Choose(int32_t book) {
  switch (book) {
    case 1:
      ToggleTaskView();
      break;
    case 2:
      if (base::Service<seams::CraftingTools>().CollectionShown())
        base::Service<seams::CraftingTools>().HideCollection();
      else
        base::Service<seams::CraftingTools>().OpenCollection();
      break;
    case 3:
      // The result is dropped: a refused star book simply leaves the notebook as it is.
      OpenStarBook();
      break;
    default:
      break;
  }
}

// The utensil's sky hides the map scene under it. A refused star book
// leaves the scene drawn: nothing but leaving the sky would show it again.
void StarBookFromUtensil() {
  TEventManage* events = EventManage();
  if (events && OpenStarBook()) events->Stars.HideScene = 1;
}

KP_StarSysExit::KP_StarSysExit() {
  Name = "KP_StarSysExit";
  Visible = 0;
  ExitButton = StripButton(this, "Btn_Minimize_1", 780, 10, "離開");
  ExitButton->OnClick = [this] { ExitClick(); };
  g_exit = this;
}

KP_StarSysExit::~KP_StarSysExit() {
  if (g_exit == this) g_exit = nullptr;
}

// The button window hides itself even when there is no event manager to tell the sky to leave.
void KP_StarSysExit::ExitClick() {
  if (TEventManage* events = EventManage()) events->Stars.StartLeaving();
  Hide();
}

}  // namespace events
