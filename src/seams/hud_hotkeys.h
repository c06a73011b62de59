#pragma once
// Main screen panels and menus for the subsystems below the hud: the hot-key
// bar's action waiting for a target, the information pop-ups of the hovered
// widget, the list menus, the partner status window and the rankings.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace widgets {
class TQo_GrBasic;
class TQo_HInputDevice;
}  // namespace widgets

namespace seams {

// Goods on a house's furniture stall as the item box reads them: which goods
// (never read through), the item and its state, and where they stand.
struct StallGoodsInfo {
  uintptr_t Goods = 0;
  uint16_t ItemId = 0;
  uint8_t Wear = 0, Enhancement = 0, Upgrade = 0, Modifiers = 0;
  uint16_t InlaidId = 0, LookId = 0;
  bool ValidFromKnown = false;
  double ValidFrom = 0;  // date-time
  int32_t ScreenX = 0, ScreenY = 0, SourceW = 0;
};

class HudHotKeys {
 public:
  static constexpr std::string_view kOwner = "hud";
  virtual ~HudHotKeys() = default;
  // The pose, action and skill list menus hidden where shown.
  virtual void HideListMenus() {}

  // ---- the information pop-ups of the hovered widget (TQo_PopInfoForm,
  // Tqo_SkillInfoForm)
  virtual void ShowItemInfo(widgets::TQo_GrBasic& /*itemImage*/) {}
  virtual void ShowSkillStudy(widgets::TQo_GrBasic& /*panel*/) {}
  virtual void ShowNpcSkillStudy(widgets::TQo_GrBasic& /*widget*/) {}
  virtual void ShowTreeNode(widgets::TQo_GrBasic& /*treeList*/) {}
  virtual void ShowBuilding(widgets::TQo_GrBasic& /*cityWindow*/, widgets::TQo_HInputDevice& /*device*/) {}
  // TQo_PopInfoForm.ShowStallGoodsInfo: the hovered goods' box, built anew
  // every frame; goods with item 0 hide it.
  virtual void ShowStallGoodsInfo(const StallGoodsInfo& /*goods*/) {}
  // Nothing matched: the item pop-up hides when visible (the caller decides
  // whether the role window keeps it), the skill window hides when visible.
  virtual void HideItemInfo() {}
  virtual void HideSkillInfo() {}

  // TQo_StatusInfoForm.SetPartner: the partner panel shows the role window's
  // page (0 the player, 1..10 a partner number).
  virtual void SetStatusPartner(uint8_t /*page*/) {}
  // The partner number the partner status-info window shows while it is
  // visible (0 the player); 0 while it is hidden.
  virtual uint8_t StatusPartnerShown() { return 0; }
  // The partner status-info window hidden when shown.
  virtual void HideStatusWindow() {}
  // The partner status-info window's preview figure takes a copy
  // (THuman.Assign) of the local player or his partner with that pick code
  // and id; another person leaves it.
  virtual void CopyStatusFigure(int32_t /*pickCode*/, int32_t /*personId*/) {}
  // A shown partner status-info window shows its character anew.
  virtual void RefreshStatusInfoWindow() {}
  // Hides the structure-change hot-key window when it is shown.
  virtual void HideStructureHotKey() {}

  // ---- the hot-key bar's action waiting for a target (TQo_HotKeyForm)
  virtual void ApplyPendingToSelf() {}
  // The player's partner row picked (1..10).
  virtual void ApplyPendingToPartner(int32_t /*row*/) {}
  virtual void DropPending() {}
  // The role window's victory medal (34165) or item 34166 in a bag cell: the
  // hot-key bar's fight rules ask or act.
  virtual void UseFightItemFromBag(uint16_t /*id*/, uint8_t /*bagSlot*/) {}

  // ---- the rankings (TQK_Top100Form): the map frame's "btn_Top100"
  virtual void ToggleTop100() {}
};

using HudHotKeySeams = base::ServiceList<HudHotKeys>;

}  // namespace seams
