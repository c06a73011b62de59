/*
 * Lets other subsystems reach the hud through abstract seam interfaces. Three adapter classes
 * forward the calls to the hud's windows and free functions, and InstallHudSeams hands one of each
 * to the service set. The adapters hold no state: where a call needs a window it is looked up
 * afresh, and a missing window turns the call into nothing or into a neutral answer such as 0 or
 * false. RegisterHudMessages separately connects the hud's receivers to the network.
 */
#include "hud/hud_seams.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "city/city_manage.h"
#include "hud/calculators/calculators.h"
#include "hud/hot_keys/hot_key_use.h"
#include "hud/hot_keys/hot_keys.h"
#include "hud/info_boxes/pop_info_form.h"
#include "hud/info_boxes/status_info_form.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/main_panels.h"
#include "hud/main_screen/main_screen.h"
#include "hud/main_screen/main_status.h"
#include "hud/main_screen/time_effect_status_form.h"
#include "hud/rankings/officer_view.h"
#include "hud/rankings/top100_form.h"
#include "hud/server_requests/prize_claim_form.h"
#include "hud/server_requests/question_form.h"
#include "hud/system/option_switches.h"
#include "hud/system/system_form.h"
#include "hud/system/system_settings.h"
#include "items/slots/item_image.h"
#include "navigation/navigation_seams.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/hud_item_windows.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/lists/tree_list.h"

namespace hud {
namespace {

// The hud:: prefix matters where a method has the same name as the free function it calls: without
// it SaveSystemSettings, for one, would find itself first and call itself without end.
class THudSeam final : public seams::Hud {
 public:
  void SaveSystemSettings() override { hud::SaveSystemSettings(); }
  void HideIfShown(net::SceneWindow window) override { hud::HideIfShown(window); }
  // ---- the main screen and the window groups
  void ShowMainHud(uint8_t state) override { hud::ShowMainHud(state); }
  // An open window whose figure is missing or has id 0 counts as not shown.
  bool StatusFigureShown() override {
    const TQo_StatusInfoForm* w = StatusInfoForm();
    return w && w->Visible && w->Figure && w->Figure->Id != 0;
  }
  // The second argument is what sets this apart from ShowMainHud with state 1, which leaves it at
  // its default.
  void ShowMainHudKeepingAside() override { hud::ShowMainHud(1, true); }
  void HideMainScreenOnly() override { hud::HideMainScreenWindows(); }
  void HideAllFloating() override { AllFormManager().HideAll(); }
  void CloseForMiniGame() override { AllFormManager().CloseForMiniGame(); }
  void RestoreMessageDialog() override { AllFormManager().RestoreMessageDialog(); }
  void HideForEvent() override { AllFormManager().HideForEvent(); }
  void HideForFight() override { AllFormManager().HideForFight(); }
  // ---- the option and channel switches
  bool OptionSoundOn() override { return OptionSwitches().EffectsOn != 0; }
  bool OptionMusicOn() override { return OptionSwitches().MusicOn != 0; }
  void SwitchChannelOn(int channel) override { OptionSwitches().SetChannelOn(channel); }
  // An index outside the list counts as switched on: with five switches, -1 and 5 both give true.
  // The range tests must stay in front, as they keep the subscript within bounds.
  bool ChannelSwitchOn(int index) override {
    const auto& switches = OptionSwitches().Channels;
    return index < 0 || index >= static_cast<int>(switches.size()) || switches[static_cast<size_t>(index)] != 0;
  }
  // ---- the status panel
  void SlideStatusPanelIn() override {
    if (TQo_MainStatus* panel = MainStatus()) panel->SetSlideMode(1);
  }
  void SetEscapeDimmed(bool dimmed) override {
    if (TTimeEffectStatusForm* strip = TimeEffectStatus()) strip->SetEscapeDimmed(dimmed);
  }
  void SetStatusFightMode(uint8_t mode) override {
    if (TQo_MainStatus* panel = MainStatus()) panel->SetFightMode(mode);
  }
  // A missing panel also gives 0, so a caller cannot tell it from a panel in mode 0.
  uint8_t StatusFightMode() override {
    const TQo_MainStatus* panel = MainStatus();
    return panel ? panel->FightMode : 0;
  }
  // The gauge, level and merit drawings belong to the status panel, so a window that asks for them
  // gets nothing drawn while the panel does not exist.
  void DrawGauge(int32_t maximum, int32_t value, int32_t x, int32_t y) override {
    if (TQo_MainStatus* panel = MainStatus()) panel->DrawGauge(maximum, value, {x, y});
  }
  void DrawLevel(uint8_t level, int32_t x, int32_t y) override {
    if (TQo_MainStatus* panel = MainStatus()) panel->DrawLevel(level, {x, y}, false);
  }
  void DrawMeritIcon(int32_t rank, int32_t x, int32_t y, int32_t merit) override {
    if (TQo_MainStatus* panel = MainStatus()) panel->DrawMeritIcon(rank, {x, y}, 0, 0, merit);
  }
  void StartInviteCursor() override { hud::StartInviteCursor(); }
  void SetVehiclePicture(int32_t picture) override {
    if (TQo_MainStatus* panel = MainStatus()) panel->VehiclePicture = picture;
  }
  void MarkStatusRefresh() override {
    if (TQo_MainStatus* panel = MainStatus()) panel->RefreshFlag = 1;
  }
  // The panel reads the player's element and partner every frame.
  void SetStatusElement(uint8_t /*element*/) override {}
  void ClearStatusPartner() override {}
  void StatusPartnerChanged() override {}
  // ---- the timed-effect strip and the officer view
  bool IsEffectOn(int32_t n) override { return TTimeEffectStatusForm::IsEffectOn(n); }
  void PlaceMapAnchoredIcons(TPoint kind21, bool hide21, std::optional<TPoint> kind22) override {
    if (TTimeEffectStatusForm* strip = TimeEffectStatus()) strip->PlaceMapAnchored(kind21, hide21, kind22);
  }
  void ShowOfficer(uint32_t npcId, uint8_t flag) override {
    if (TWV_OfficerView* view = OfficerView()) view->ShowOfficer(static_cast<int32_t>(npcId), flag != 0);
  }
  // ---- the button bars
  void SetFurnitureButtonShown(bool shown) override {
    if (TWY_MainBtnForm* bar = MainButtonBar(); bar && bar->FurnitureButton)
      bar->FurnitureButton->Visible = shown ? 1 : 0;
  }
  std::string OfficialSite() override { return hud::OfficialSite(); }
  uint8_t MainButtonBarMode() override {
    const TWY_MainBtnForm* bar = MainButtonBar();
    return bar ? bar->Mode : 0;
  }
  // A missing bar gives no value instead of 0, because 0 is a possible position, the very top of
  // the screen.
  std::optional<int32_t> MainButtonBarTop() override {
    const TWY_MainBtnForm* bar = MainButtonBar();
    return bar ? std::optional<int32_t>(bar->Top()) : std::nullopt;
  }
  void ArrangeMainButtons(uint8_t mode) override {
    if (TWY_MainBtnForm* bar = MainButtonBar()) bar->ArrangeButtons(mode);
  }
  void SetCityButtonFlash(bool on) override {
    if (TWY_MainBtnForm* bar = MainButtonBar()) bar->SetCityButtonFlash(on);
  }
  void ArrangeFuncButtons(uint8_t mode) override {
    if (TWY_FuncBtnForm* bar = FunctionButtonBar()) bar->ArrangeButtons(mode);
  }
  uint8_t FuncButtonBarMode() override {
    const TWY_FuncBtnForm* bar = FunctionButtonBar();
    return bar ? bar->Mode : 0;
  }
  void SetTargetKind(uint8_t kind) override {
    if (TWY_FuncBtnForm* bar = FunctionButtonBar()) bar->SetTargetKind(kind);
  }
  // The flag is named the other way round from the one of SetCityButtonFlash: here it is `stop`,
  // there `on`. It is passed on unchanged.
  void SetStatusButtonFlash(bool stop) override {
    if (TWY_MainBtnForm* bar = MainButtonBar()) bar->SetStatusButtonFlash(stop);
  }
  // `windows` is a set of bits, and `shown` applies to each window whose bit is set; the others
  // keep their state. kMainButtonBar | kChatOutput with false hides those two and leaves the input
  // bar alone.
  void SetMainScreenWindows(uint8_t windows, bool shown) override {
    static constexpr std::pair<uint8_t, std::string_view> kWindows[] = {
        {seams::kMainButtonBar, "TWY_MainBtnForm"},
        {seams::kChatOutput, "TTalkMsgForm"},
        {seams::kChatInputBar, "TQo_InputBar"},
        {seams::kEffectStatus, "TTimeEffectStatusForm"}};
    // The windows are found by name, so a window that is renamed must be renamed in this table
    // too, or its bit loses its effect.
    for (const auto& [bit, name] : kWindows)
      if (windows & bit) base::Service<seams::MainForm>().SetWindowVisible(name, shown);
    // The world's map frame: the battle's shares its class.
    if (windows & seams::kMapFrame) navigation::SetWorldMapFrameVisible(shown);
  }
  // The skill tree's button uses the item box, its view the skill box.
  void ShowSkillTreeButton(widgets::TQo_GrBasic& button) override {
    if (TQo_PopInfoForm* box = PopInfoForm()) box->ShowSkillTreeInfo(button);
  }
  void ShowSkillTreeView(widgets::TQo_GrBasic& view) override {
    if (Tqo_SkillInfoForm* box = SkillInfoForm()) box->ShowSkillInfo(view);
  }
};

// A bag item dropped on the hot-key bar.
class THudItemWindows final : public seams::HudItemWindows {
 public:
  void HotKeyTakeItem(int32_t slot, uint16_t itemId) override { hud::HotKeyTakeItem(slot, itemId); }
  void PendItemUse(uint16_t itemId) override { hud::PendItemUse(itemId); }
};

// The hot-key bar's pending use, the pop-ups, the status window and the rankings.
class THudHotKeys final : public seams::HudHotKeys {
 public:
  // ---- the hot-key bar
  void ApplyPendingToSelf() override { hud::ApplyPendingToSelf(); }
  void ApplyPendingToPartner(int32_t row) override { hud::ApplyPendingToPartner(row); }
  void DropPending() override { hud::DropPending(); }
  void UseFightItemFromBag(uint16_t id, uint8_t bagSlot) override { hud::UseFightItemFromBag(id, bagSlot); }
  // The fight's end hides the pose, action and skill list menus.
  void HideListMenus() override {
    // Going by name means no pointers to the three menus are needed here.
    for (std::string_view name : {"TNB_PoseListMenu", "TNB_ActionListMenu", "TNB_SkillListMenu"})
      base::Service<seams::MainForm>().HideWindow(name);
  }
  // Each free-scroll step of the map hides the building hot-key bar.
  void HideStructureHotKey() override { city::HideStructureHotKey(); }
  // ---- the pop-ups, the status window and the rankings
  void ShowItemInfo(widgets::TQo_GrBasic& itemImage) override {
    // The interface knows only the base widget. One of another class fails the cast and is
    // ignored, and a box already open stays as it is.
    auto* slot = dynamic_cast<items::TQo_ItemImage*>(&itemImage);
    if (TQo_PopInfoForm* box = PopInfoForm(); box && slot) box->ShowItemInfo(*slot);
  }
  void ShowSkillStudy(widgets::TQo_GrBasic& panel) override {
    if (TQo_PopInfoForm* box = PopInfoForm()) box->ShowSkillStudyInfo(panel);
  }
  void ShowNpcSkillStudy(widgets::TQo_GrBasic& widget) override {
    if (TQo_PopInfoForm* box = PopInfoForm()) box->ShowPartnerSkillInfo(widget);
  }
  void ShowTreeNode(widgets::TQo_GrBasic& treeList) override {
    // The same checked cast as for item images; the box then asks the list itself which line the
    // pointer is over.
    auto* list = dynamic_cast<widgets::TWy_TreeList*>(&treeList);
    if (TQo_PopInfoForm* box = PopInfoForm(); box && list) box->ShowRecipeLineInfo(*list);
  }
  // The city windows: the placement panel and the selected building only
  // over their pictures, the production list by the entry under the pointer.
  void ShowBuilding(widgets::TQo_GrBasic& cityWindow, widgets::TQo_HInputDevice& device) override {
    // With no building under the pointer the box is left as it was, not hidden. A result whose
    // kind is 0 does hide it, through ShowStructureInfo.
    TQo_PopInfoForm* box = PopInfoForm();
    if (!box) return;
    if (const std::optional<city::BuildingInfoAt> at = city::BuildingUnderPointer(cityWindow, device.GetMousePos()))
      box->ShowStructureInfo(at->Kind, at->Anchor, at->AnchorW);
  }
  void ShowStallGoodsInfo(const seams::StallGoodsInfo& goods) override {
    if (TQo_PopInfoForm* box = PopInfoForm()) box->ShowStallGoodsInfo(goods);
  }
  // Hide also forgets the text and the last widget, so the next hover over the same slot builds
  // the text again. A box already hidden is left alone.
  void HideItemInfo() override {
    if (TQo_PopInfoForm* box = PopInfoForm(); box && box->Visible) box->Hide();
  }
  // The skill box only disappears: its lines stay for the next time.
  void HideSkillInfo() override {
    // Hide, inherited from the item box, would clear Lines, which is why SetVisible is called
    // here.
    if (Tqo_SkillInfoForm* box = SkillInfoForm(); box && box->Visible) box->SetVisible(0);
  }
  void SetStatusPartner(uint8_t page) override {
    if (TQo_StatusInfoForm* status = StatusInfoForm()) status->SetPartner(page);
  }
  // 0 stands for three cases: no window, a hidden window, and a window that shows number 0.
  uint8_t StatusPartnerShown() override {
    const TQo_StatusInfoForm* status = StatusInfoForm();
    return status && status->Visible ? status->ShownNumber : 0;
  }
  void HideStatusWindow() override {
    if (TQo_StatusInfoForm* status = StatusInfoForm(); status && status->Visible) status->Hide();
  }
  void CopyStatusFigure(int32_t pickCode, int32_t personId) override {
    if (TQo_StatusInfoForm* status = StatusInfoForm()) status->CopyFigure(pickCode, personId);
  }
  // Refreshes by asking for the page that is already shown. A hidden window is skipped.
  void RefreshStatusInfoWindow() override {
    if (TQo_StatusInfoForm* status = StatusInfoForm(); status && status->Visible)
      status->SetPartner(status->ShownNumber);
  }
  void ToggleTop100() override { hud::ToggleTop100(); }
};

}  // namespace

// The hot-key list is not among these: RegisterHotKeys must be called as well, or the bar never
// receives its entries.
void RegisterHudMessages(net::TFConnect& connect) {
  RegisterOfficerMessages(connect);
  RegisterSystemFormMessages(connect);
  RegisterQuestionMessages(connect);
  RegisterPrizeClaimMessages(connect);
  RegisterCalculatorMessages(connect);
}

// Each adapter is stored under its interface type, the type by which callers ask for it, so this
// has to run before the first such call. The service set takes ownership, and the system window
// adds its own seams last.
void InstallHudSeams(base::ServiceSet& seams) {
  seams.Own<seams::Hud>(std::make_unique<THudSeam>());
  seams.Own<seams::HudItemWindows>(std::make_unique<THudItemWindows>());
  seams.Own<seams::HudHotKeys>(std::make_unique<THudHotKeys>());
  InstallSystemFormSeams(seams);
}

}  // namespace hud
