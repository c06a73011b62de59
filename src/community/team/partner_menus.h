#pragma once
// The small menus about the partners: the order menu that offers a map NPC
// as a new partner or gives orders to one of the player's, the partner list
// (which nothing shows; it is kept current), the ride question's row, and
// three dialogs the program makes but never shows.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace community {

// A menu panel with its question line and buttons of the family's skins.
class TPartnerMenuBase : public widgets::TQo_Form {
 protected:
  TPartnerMenuBase(const char* name, int32_t w, int32_t h, TPoint at);
  widgets::TQo_Editor* Line(int32_t x, int32_t y, const std::string& big5);
  widgets::TQo_Button* Choice(const char* utf8, int32_t x, int32_t y, widgets::TNotifyEvent onClick);
};

class TNB_FNpcTeamMenu : public TPartnerMenuBase {
 public:
  TNB_FNpcTeamMenu();
  ~TNB_FNpcTeamMenu() override;
  // Offer mode: the map NPC of slot `target` asked to join with `big5`.
  void OpenJoinQuestion(int32_t target, const std::string& big5);
  void OrderPartner(uint8_t row);
  void JoinClick();
  void Close();

  widgets::TQo_Editor* Question = nullptr;
  widgets::TQo_Button *Join = nullptr, *Leave = nullptr, *Fight = nullptr, *Recall = nullptr, *No = nullptr;
  int32_t AskedSlot = 0;
  uint32_t OrderedNpcId = 0;
  uint8_t IsOpen = 0;  // map clicks wait while it is set
};

class TNB_FNpcManageMenu : public TPartnerMenuBase {
 public:
  TNB_FNpcManageMenu();
  ~TNB_FNpcManageMenu() override;
  void FillPartnerList();
  void LineChosen(int32_t index);

  widgets::TQo_SelectText* List = nullptr;
};

class TNB_RidingMenu : public TPartnerMenuBase {
 public:
  TNB_RidingMenu();
  ~TNB_RidingMenu() override;
  // 15/4 for the stored row, then hidden.
  void RideConfirmed();

  uint8_t PartnerRow = 0;
};

// Made at start-up, never shown by the program.
class TNB_GoFightNpcMenu : public TPartnerMenuBase {
 public:
  TNB_GoFightNpcMenu();
};
class TNB_GarrisonMenu : public TPartnerMenuBase {
 public:
  TNB_GarrisonMenu();
};
class TNB_EditNameMenu : public TPartnerMenuBase {
 public:
  TNB_EditNameMenu();
  void OkClick();
  widgets::TQo_Editor* Input = nullptr;
  std::string KeptName;
};

// The program's menus; nullptr before the set-up made them.
TNB_FNpcTeamMenu* FNpcTeamMenu();
TNB_FNpcManageMenu* FNpcManageMenu();
TNB_RidingMenu* RidingMenu();

}  // namespace community
