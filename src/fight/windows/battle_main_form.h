#pragma once
// The fight command bar (TWY_BattleMainForm): the command buttons of the own
// fighter being commanded, laid out around it or in a row at the bottom and
// flown out when a fighter is selected; the per-user MethodBtn file of their
// home points; the per-fighter automatic-battle table with its two menus
// (TFieldPlayerMoveWay, TFieldPetMoveWay); and the big portrait panel with the
// teammates' heads. One window for the program's life, created hidden at the
// window set-up.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/types.h"
#include "fight/field/round_windows.h"
#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
}
namespace actors {
class THuman;
}
namespace media {
class TQo_CachePicDB;
}
namespace platform {
class FileSystem;
}
namespace player {
class TWy_MiniPetInfo;
}

namespace fight {

class TFightField;
class TFightHum;
class THJ_BattleNpcForm;

inline constexpr int32_t kBarButtons = 14;
inline constexpr int32_t kFlightMs = 200;
inline constexpr int32_t kFighterRows = 12;  // 0..11, 0 never used
inline constexpr size_t kMethodBtnSize = 113;

// One row of the automatic-battle table, 9 bytes as the table stores it.
struct FighterRow {
  uint8_t LockSet = 0;
  int32_t LockTarget = 0;
  uint8_t LockKind = 0;   // 1 a fighter, 2 a scene element
  uint8_t AutoState = 0;  // 0 manual, 3 automatic, 5 under the remote automatic play
  uint8_t PartnerNo = 0;  // 0 marks a free mercenary row
  uint8_t AutoOption = 0;
  std::array<uint8_t, 9> Bytes() const;
};

// The MethodBtn file: the layout byte and the home points of buttons 1..14.
struct TMethodBtnFile {
  uint8_t Layout = 0;
  std::vector<TPoint> Homes;  // buttons 1.. in order; a short file holds fewer
  static TMethodBtnFile Decode(std::span<const uint8_t> bytes);
  std::vector<uint8_t> Encode() const;  // 113 bytes; missing homes written as (0, 0)
};
std::string MethodBtnPath(uint32_t playerId);

class TWY_BattleMainForm final : public widgets::TQo_FixedForm {
 public:
  TWY_BattleMainForm();
  ~TWY_BattleMainForm() override;

  // ---- window slots
  // The panel slide, the button flight, then the portrait; faults swallowed.
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  // Hides the heads' element and small partner panels first.
  void Show() override;
  void Hide() override;

  // ---- the command bar
  void SelectFighter(int32_t Slot);
  void SetCommandButtons(bool Show);
  void CommandClick(int32_t Button);
  void ApplyButtonPictures(int32_t Slot);
  void SetLayout(uint8_t NewLayout, int32_t XShift);
  void ArrangeButtons(uint8_t NewLayout, int32_t XShift);
  void SetButtonFlight(uint8_t State);
  void AnimateButtons();
  // The MethodBtn file of the local player, in the user directory only.
  void LoadMethodButtons();
  void SaveMethodButtons();
  void DragButtonTo(int32_t X, int32_t Y);
  void CloseAutoMenus();
  void ResetBar();
  void EndFight();
  void ButtonMouseDown(int32_t Tag);
  void ButtonRightMouseDown(int32_t Tag);
  void ButtonRightClick();
  // The fighter's power skill; 0 none.
  uint16_t PowerSkillOf(const TFightHum& Fighter) const;

  // ---- the automatic-battle table (battle_fighter_table.cpp)
  uint8_t FindFighterRow(uint8_t Kind, uint8_t PartnerNo) const;
  uint8_t FreeMercenaryRow() const;
  uint8_t RowAutoState(uint8_t Kind, uint8_t PartnerNo) const;
  uint8_t FighterPresetFlag(int32_t Slot) const;
  int32_t FighterPreset(int32_t Slot, int32_t Field) const;
  int32_t SetLockTarget(uint8_t Kind, uint8_t PartnerNo, bool IsFighter, int32_t Target);
  void SetRowAutoState(uint8_t Kind, uint8_t PartnerNo, uint8_t State);
  void SetRowOption(uint8_t Kind, uint8_t PartnerNo, uint8_t Option);
  void RefreshFighterRow(uint8_t Kind, uint8_t PartnerNo);
  void ClearFighterTable();
  void ClearFighterRow(int32_t Slot);
  void ClearPartnerRow(uint8_t PartnerRow);
  void CancelClick(int32_t Tag);
  // The automatic-mode label's hint and visibility for this frame.
  void UpdateAutoLabel(int32_t ShownSlot);

  // ---- the portrait panel and the heads (battle_main_portrait.cpp)
  void AddTeammateHead(int32_t Slot);
  void RemoveTeammateHead(int32_t Slot);
  int32_t HitBarRect(int32_t X, int32_t Y) const;
  int32_t HitHeadRect(int32_t X, int32_t Y) const;
  bool TargetTeammateHead();
  void WhisperTeammateHead();
  void SetPanelSlide(uint8_t State);
  void SlidePanel();
  int32_t PortraitFighter();
  int32_t DrawPortrait();
  void DrawOwnPortrait();
  // The experience tip over the player's bar, with his numbers.
  void DrawExpTip(int32_t Have, int32_t Need);
  void DrawPlayerExpTip();
  void ComputeHitRects();
  // The HP/SP tip over the hovered bar (HoverBar nonzero).
  void DrawBarTip(int32_t ShownSlot);
  // Heads 2..4 (head 1 lies under the portrait): each teammate's element and
  // gauges on its bar areas, and the partner he brought on its small head.
  void DrawTeammateHeads();
  // The panel's origin on the screen (X0, Y0).
  TPoint PanelOrigin() const;

  // ---- fields, in declaration order
  uint8_t PanelSlide = 0;      // 0 none, 1 sliding in, 2 sliding out, 3 settled
  double PanelSlideStart = 0;  // date-time; 0 none
  int32_t PanelOffsetX = 0, PanelOffsetY = 0;
  uint8_t FlightState = 0;  // 0 idle, 1 flying out, 2 flying back, 3 settled
  double FlightStart = 0;   // tick count
  double FlightElapsed = 0;
  std::array<TRect, 17> BarRects{};  // 1..16
  std::array<TRect, 9> HeadRects{};  // 1..8
  int32_t HpPic = -1, HpW = 0, HpH = 0, SpPic = -1, SpW = 0, SpH = 0;
  int32_t PetHpPic = -1, PetHpW = 0, PetHpH = 0, PetSpPic = -1, PetSpW = 0, PetSpH = 0;
  std::array<FighterRow, kFighterRows> FighterTable{};
  int32_t FramePicture = -1;
  std::array<TPoint, 5> HeadPos{};  // 1..4
  struct THead {
    uint8_t Slot = 0;
    std::array<uint8_t, 18> Rest{};  // moved along, never read
  };
  std::array<THead, 5> TeammateHeads{};  // 1..4
  uint8_t HeadCount = 0;
  std::array<widgets::TQo_FixedButton*, kBarButtons + 1> Buttons{};  // 0 a spare
  std::array<TPoint, kBarButtons + 1> ButtonHome{};
  std::array<TPoint, kBarButtons + 1> ButtonControl{};  // (0, 0): the button does not fly
  int8_t BarFighter = -1;
  uint8_t RepeatKind = 0;
  std::array<int32_t, kBarButtons + 1> ButtonPics{};
  std::array<int32_t, kBarButtons + 1> DimPics{};
  TPoint HeadBarOffset{-10, 180};
  // Visibility of the heads' element panels (0..4), and of the small boxes
  // drawn for teammates' partners (MiniPetShown), which the even head hit
  // areas need; the element panels themselves belong to the status windows.
  std::array<uint8_t, 5> ElementPanelShown{}, MiniPetShown{};
  // The heads' small partner panels (0..4, the carried rows of the same
  // number). Show, every portrait and a head's removal hide them and nothing
  // shows them: a teammate's partner is in no table they read.
  std::array<player::TWy_MiniPetInfo*, 5> MiniPets{};
  TPoint HpBarOffset{31, 36}, SpBarOffset{20, 37}, ElementOffset{113, 6}, FigureOffset{80, 51};
  // Draws the shown player's figure in the portrait (made with no owner).
  std::unique_ptr<actors::THuman> PortraitHuman;
  std::array<widgets::TQo_FixedButton*, 4> CancelButtons{};  // 1..3
  int32_t HoverBar = 0, HoverHead = 0;
  TPoint MouseAt;             // the pointer this frame
  int32_t PortraitShown = 1;  // the slot the portrait showed last
  int32_t EnPicture = -1;
  uint8_t Layout = 0;  // 0 ring (draggable), 1 ring (fixed), 2 bottom row (draggable)
  std::array<uint8_t, 16> PortraitSlots{};
  uint8_t DragButton = 0;
  widgets::TQo_FixedButton* AutoLabel = nullptr;
  int32_t NpcHeadPic = -1, Hp2Pic = -1, Sp2Pic = -1, RailPic = -1, Pow2Pic = -1, Pow3Pic = -1;
  int32_t EmptyPic = -1;  // "Main_Empty", under every gauge of the portrait
  // The partner-control panels' slots this frame (0 hidden), panels 1..10
  // and the partner line (11).
  std::array<int32_t, 12> PartnerPanelSlots{};
  std::array<TPoint, 12> PartnerPanelPos{};
  // The partner-control panels themselves, made once a fight manager exists.
  std::array<THJ_BattleNpcForm*, 12> PartnerPanels{};
  // What the bar asks of the command input and the skill windows.
  TBarLinks Links = ProgramBarLinks();

 private:
  widgets::TQo_FixedButton* MakeButton(int32_t Tag);
  void CreateMiniPets();
  void HideMiniPets();
  void CreateCommandButtons();
  void PlaceButtons(bool ClockRan);
  TPoint CurvePoint(int32_t Button, int32_t T) const;
  void ApplyPowerConditions();
  void RunCommand(int32_t Button, int32_t Current);
  // Draws the partner-control panel of a row at a place (THJ_BattleNpcForm).
  void ShowPartnerPanel(int32_t Index, int32_t Slot, TPoint At);
  void HidePartnerPanels();
  // The shown fighter's figure in the frame's well; false when it has none
  // (the own portrait is drawn instead).
  bool DrawPortraitFigure(const TFightHum& Fighter, TPoint Origin);
  // The element icons 0..8 once found (a miss is looked up again).
  std::array<int32_t, 9> elementIcons_{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  uint64_t elementIconsOf_ = 0;  // the database's generation
  void DrawElementIcon(media::TQo_CachePicDB& db, int32_t element, TPoint o);
  // "Icon_Element_<n>_1" of an element 0..8, looked up once; -1 none.
  int32_t ElementIconPic(media::TQo_CachePicDB& db, int32_t element);
};

// The one command bar; nullptr before it is made.
TWY_BattleMainForm* BattleMainForm();

// The automatic-mode menus: a column of picture buttons over the bar's
// button 5, told the fighter's slot.
class TFieldMoveWayMenu : public widgets::TQo_FixedForm {
 public:
  TFieldMoveWayMenu();
  void Show() override;
  void Hide() override;
  void Paint() override;
  // The widget's own Click() stays reachable beside the tagged one.
  using widgets::TQo_FixedForm::Click;
  virtual void Click(int32_t Tag) = 0;
  int32_t Fighter = 0;

 protected:
  void AddButton(int32_t Tag, const std::string& Picture, int32_t Y);
  virtual int32_t Lift() const = 0;
};

class TFieldPlayerMoveWay final : public TFieldMoveWayMenu {
 public:
  TFieldPlayerMoveWay();
  ~TFieldPlayerMoveWay() override;
  void Click(int32_t Tag) override;

 protected:
  int32_t Lift() const override { return 75; }
};

class TFieldPetMoveWay final : public TFieldMoveWayMenu {
 public:
  TFieldPetMoveWay();
  ~TFieldPetMoveWay() override;
  void Click(int32_t Tag) override;
  void Hide() override;
  void Paint() override;
  uint8_t Pinned = 0;  // 2 keeps its place

 protected:
  int32_t Lift() const override { return 35; }
};

TFieldPlayerMoveWay* PlayerMoveWayMenu();
TFieldPetMoveWay* PetMoveWayMenu();

// The automatic-play request [5, 18, code]: 4 from the player menu, 5 from
// the label.
void SendAutoPlayRequest(uint8_t Code);

}  // namespace fight
