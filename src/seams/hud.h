#pragma once
// The main screen panels and menus: the status panel, the button bars, the
// show and hide of the main screen, the window groups, the option and channel
// switches, the timed-effect strip, the officer view, the skill-tree pop-ups
// and the windows a scene change closes. The hot-key bar's, the pop-ups' and
// the system window's members are in hud_hotkeys.h and hud_settings.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "net/messages/road/road_records.h"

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
  // The partner status window is shown with a figure in it (the pointer's
  // fight picking keeps its shape over it).
  virtual bool StatusFigureShown() { return false; }
  // ShowMainHud(1) leaving the function bar and the world mini-map frame as
  // they are: the picture-story close's restore.
  virtual void ShowMainHudKeepingAside() { ShowMainHud(1); }
  // ShowMainHud(2) that leaves every window but the main screen's as it is:
  // the partner chooser and the course window open beside the others.
  virtual void HideMainScreenOnly() { ShowMainHud(2); }
  // TQo_MainStatus.SetFightMode: 1 the status bar in its fight mode, 0 back
  // in its map mode (which also puts the battle bar in its map mode 2).
  virtual void SetStatusFightMode(uint8_t /*mode*/) {}
  virtual uint8_t StatusFightMode() { return 0; }
  // TQo_MainStatus.SetSlideMode(1): the status panel slides back into the
  // place the battle bar leaves.
  virtual void SlideStatusPanelIn() {}
  // TTimeEffectStatusForm's fight button A mirrors the battle bar's button 3:
  // its dimmed face while the commanded fighter has moved this round.
  virtual void SetEscapeDimmed(bool /*dimmed*/) {}
  // TQo_MainStatus: the element (attribute 24) the status bar shows.
  virtual void SetStatusElement(uint8_t /*element*/) {}
  // The channel window (TWV_ChannelForm) switches a channel on: its button
  // shows "btn_on".
  virtual void SwitchChannelOn(int /*channel*/) {}
  // Its switch 0..5 (light, whisper, team, organisation, the fifth, all-area).
  virtual bool ChannelSwitchOn(int /*index*/) { return true; }
  // The skill-tree windows' pop-ups of the hovered widget (Tqo_SkillInfoForm).
  virtual void ShowSkillTreeButton(widgets::TQo_GrBasic& /*button*/) {}
  virtual void ShowSkillTreeView(widgets::TQo_GrBasic& /*view*/) {}
  // The option window (TNB_OptionForm): its sound and music switches.
  virtual bool OptionSoundOn() { return true; }
  virtual bool OptionMusicOn() { return true; }
  // TQo_SystemForm.SaveSystemSettings: its keys written to the player's
  // settings file (the automatic-play window's Start asks for it).
  virtual void SaveSystemSettings() {}

  // ---- what a scene change closes
  virtual void HideIfShown(net::SceneWindow /*window*/) {}
  // The main button bar's mode (TWY_MainBtnForm): 1 with the city button,
  // which the chat input bar makes room for.
  virtual uint8_t MainButtonBarMode() { return 0; }
  // The line the main button bar's background starts at (TWY_MainBtnForm): a
  // window meant to stand clear of the bar ends above it. None while the bar
  // is not made.
  virtual std::optional<int32_t> MainButtonBarTop() { return std::nullopt; }
  // TWY_MainBtnForm.ArrangeButtons: 1 shows the city button, 0 hides it.
  virtual void ArrangeMainButtons(uint8_t /*mode*/) {}
  // The city button's "Icon_MainBtnFlash" blinking of a town report: started,
  // or stopped as the town message window opens.
  virtual void SetCityButtonFlash(bool /*on*/) {}
  // The main button bar's furniture button: shown where stored furniture can
  // be taken out, hidden elsewhere.
  virtual void SetFurnitureButtonShown(bool /*shown*/) {}
  // The game's official web page the system window opens (empty when none
  // is set); the house's television opens it too.
  virtual std::string OfficialSite() { return {}; }
  // The function-button bar's mode byte (1: its organisation-invite button shows).
  virtual uint8_t FuncButtonBarMode() { return 0; }
  // TWY_FuncBtnForm.ArrangeButtons: 1 with the organisation-invite button, 0 without.
  virtual void ArrangeFuncButtons(uint8_t /*mode*/) {}
  // The function bar's target kind (TWY_FuncBtnForm.SetTargetKind).
  virtual void SetTargetKind(uint8_t /*kind*/) {}
  // TAllFormManager.RestoreMessageDialog.
  virtual void RestoreMessageDialog() {}
  // TAllFormManager.HideForEvent: the shop windows close and the message
  // dialog hides (remembered) as an event starts.
  virtual void HideForEvent() {}
  // TAllFormManager.HideForFight: the floating windows a fight start puts
  // away, and the open question's box hidden (remembered).
  virtual void HideForFight() {}
  // The status bar's refresh flag, set unless the main status window is shown.
  virtual void MarkStatusRefresh() {}
  // TWY_MainBtnForm.SetStatusButtonFlash: Stop false (re)starts the status
  // button's flash, true stops it.
  virtual void SetStatusButtonFlash(bool /*stop*/) {}
  // Hides every floating game window (TAllFormManager.HideAll).
  virtual void HideAllFloating() {}
  // TAllFormManager.CloseForMiniGame: the floating windows a mini-game's
  // start window keeps closed.
  virtual void CloseForMiniGame() {}
  // The timed-effect icons of kinds 21 and 22 that stand on the map, placed
  // for the view origin.
  virtual void PlaceMapAnchoredIcons(TPoint /*kind21*/, bool /*hide21*/, std::optional<TPoint> /*kind22*/) {}

  // ---- the main-screen windows the story boxes hide while they talk: a set
  // of TMainScreenWindow bits, hidden (Shown false) or shown again
  virtual void SetMainScreenWindows(uint8_t /*windows*/, bool /*shown*/) {}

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
  // TQo_MainStatus.DrawLevel: the level digits, without their label, at a screen point.
  virtual void DrawLevel(uint8_t /*level*/, int32_t /*x*/, int32_t /*y*/) {}
  // TQo_MainStatus.DrawMeritIcon: the rank's icon (1..9, else nothing) at a
  // screen point, with its name and merit tip under the pointer.
  virtual void DrawMeritIcon(int32_t /*rank*/, int32_t /*x*/, int32_t /*y*/, int32_t /*merit*/) {}
  // TQo_MainStatus.StartInviteCursor: the pointer picks the player to invite
  // into the organisation.
  virtual void StartInviteCursor() {}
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
