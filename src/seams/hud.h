#pragma once
// The main screen panels and menus: the information pop-ups, the status panel,
// the button bars, the hot-key bar, the system and option windows (their sound
// switches) and the windows a scene change closes.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "net/messages/road_records.h"

namespace widgets {
class TQo_GrBasic;
class TQo_HInputDevice;
}  // namespace widgets

namespace seams {

class Hud {
 public:
  static constexpr std::string_view kOwner = "hud";
  virtual ~Hud() = default;
  // ShowMainHud: the main screen panels switch to a state (2 for the photo book).
  virtual void ShowMainHud(uint8_t /*state*/) {}
  // TQo_MainStatus.SetFightMode: 1 the status bar in its fight mode, 0 back
  // in its map mode (which also puts the battle bar in its map mode 2).
  virtual void SetStatusFightMode(uint8_t /*mode*/) {}
  // TQo_MainStatus: the element (attribute 24) the status bar shows.
  virtual void SetStatusElement(uint8_t /*element*/) {}
  // The pose, action and skill list menus hidden where shown.
  virtual void HideListMenus() {}
  // The channel window (TWV_ChannelForm) switches a channel on: its button
  // shows "btn_on".
  virtual void SwitchChannelOn(int /*channel*/) {}

  // ---- the information pop-ups of the hovered widget (TQo_PopInfoForm,
  // Tqo_SkillInfoForm)
  virtual void ShowItemInfo(widgets::TQo_GrBasic& /*itemImage*/) {}
  virtual void ShowSkillTreeButton(widgets::TQo_GrBasic& /*button*/) {}
  virtual void ShowSkillTreeView(widgets::TQo_GrBasic& /*view*/) {}
  virtual void ShowSkillStudy(widgets::TQo_GrBasic& /*panel*/) {}
  virtual void ShowNpcSkillStudy(widgets::TQo_GrBasic& /*widget*/) {}
  virtual void ShowTreeNode(widgets::TQo_GrBasic& /*treeList*/) {}
  virtual void ShowBuilding(widgets::TQo_GrBasic& /*cityWindow*/, widgets::TQo_HInputDevice& /*device*/) {}
  // Nothing matched: the item pop-up hides when visible (the caller decides
  // whether the role window keeps it), the skill window hides when visible.
  virtual void HideItemInfo() {}
  virtual void HideSkillInfo() {}

  // ---- the system window (TQo_SystemForm): "soundOn", "phonicoOn", "musicOn"
  virtual bool SoundOn() { return true; }
  virtual bool VoiceOn() { return true; }
  virtual bool MusicOn() { return true; }
  // The system window's PK switch: 2 is off.
  virtual uint8_t PkSwitch() { return 1; }
  // TQo_SystemForm.ApplySoundSettings: the two volumes from the window's
  // levels and switches (the music mode 2 it also sets is the sound system's
  // own, set by PlayMusic before asking).
  virtual void ApplySoundSettings() {}
  // The option window (TNB_OptionForm): its sound and music switches.
  virtual bool OptionSoundOn() { return true; }
  virtual bool OptionMusicOn() { return true; }
  // TQo_SystemForm.SaveSystemSettings: its keys written to the player's
  // settings file (the automatic-play window's Start asks for it).
  virtual void SaveSystemSettings() {}

  // ---- what a scene change closes
  virtual void HideIfShown(net::SceneWindow /*window*/) {}
  // The main button bar's target kind (TWY_FuncBtnForm.SetTargetKind).
  virtual void SetTargetKind(uint8_t /*kind*/) {}
  // TAllFormManager.RestoreMessageDialog.
  virtual void RestoreMessageDialog() {}
  // The prize-claim window's result (TWy_IdAndPwForm.RevClaimResult).
  virtual void RevClaimResult(uint8_t /*result*/) {}
  // TQo_StatusInfoForm.SetPartner: the partner panel shows the role window's
  // page (0 the player, 1..10 a partner number).
  virtual void SetStatusPartner(uint8_t /*page*/) {}
  // The status bar's refresh flag, set unless the main status window is shown.
  virtual void MarkStatusRefresh() {}
  // TWY_MainBtnForm.SetStatusButtonFlash: on makes the status button flash,
  // off restores its picture.
  virtual void SetStatusButtonFlash(bool /*on*/) {}
  // Hides every floating game window (TAllFormManager.HideAll).
  virtual void HideAllFloating() {}
  // Hides the structure-change hot-key window when it is shown.
  virtual void HideStructureHotKey() {}
  // The timed-effect icons of kinds 21 and 22 that stand on the map, placed
  // for the view origin.
  virtual void PlaceMapAnchoredIcons(TPoint /*kind21*/, bool /*hide21*/, std::optional<TPoint> /*kind22*/) {}

  // ---- the main-screen windows the story boxes hide while they talk: a set
  // of TMainScreenWindow bits, hidden (Shown false) or shown again
  virtual void SetMainScreenWindows(uint8_t /*windows*/, bool /*shown*/) {}

  // The system options window's player-name and partner-name modes (1..5); 0
  // while there is no window.
  virtual uint8_t PlayerNameMode() { return 0; }
  virtual uint8_t PartnerNameMode() { return 0; }
  // ---- the hot-key bar's action waiting for a target (TQo_HotKeyForm)
  virtual void ApplyPendingToSelf() {}
  virtual void ApplyPendingToPartner(uint32_t /*partnerId*/, uint32_t /*ownerId*/) {}
  virtual void DropPending() {}
  // The system window's "BattleSwitch" byte (0 on, 1 off); the player's scene
  // reset sets it back to 1.
  virtual void SetBattleSwitch(uint8_t /*value*/) {}
  // The main status panel shows no partner (a partner recall).
  virtual void ClearStatusPartner() {}
  // TTimeEffectStatusForm.IsEffectOn: timed effect n is on.
  virtual bool IsEffectOn(int32_t /*n*/) { return false; }
  // TWV_OfficerView.ShowOfficer: a partner's NPC id registered with the
  // officer view (flag 1 a partner joining, 0 the partner list).
  virtual void ShowOfficer(uint32_t /*npcId*/, uint8_t /*flag*/) {}
  // The status bar's partner reference follows the local player's active partner.
  virtual void StatusPartnerChanged() {}
  // TQo_MainStatus.VehiclePicture: the icon of the vehicle ridden.
  virtual void SetVehiclePicture(int32_t /*picture*/) {}
  // TQo_MainStatus.DrawGauge: a gauge of value out of maximum at a screen point.
  virtual void DrawGauge(int32_t /*maximum*/, int32_t /*value*/, int32_t /*x*/, int32_t /*y*/) {}
  // ---- the help window (Txw_OnLineTip)
  virtual bool HelpShown() { return false; }
  virtual void HideHelp() {}
  // Topic n (0-based) of its list in the topic view, and shown; an index
  // beyond the list does nothing. Also known as ShowTopic.
  virtual void OpenHelpTopic(int32_t /*index*/) {}
};

enum TMainScreenWindow : uint8_t {
  kMainButtonBar = 1,  // TWY_MainBtnForm
  kChatOutput = 2,     // TTalkMsgForm
  kChatInputBar = 4,   // the chat input bar
  kMapFrame = 8,       // Tqo_MapFrame
  kEffectStatus = 16,  // the timed-effect status window
};

using HudSeams = base::ServiceList<Hud>;

}  // namespace seams
