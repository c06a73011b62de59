#pragma once
// The organisation window (TQo_ArmyForm): four pages behind tabs along its
// top. The main page shows the organisation's header and rules and the
// buttons the player's office allows (mail, members, leave, rules, alliances,
// disband); the resources page the seven stocks; the weapons page the eleven
// army stocks and, for officers, the weapon bank. It shows what the manager
// holds and asks for changes only through the server.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "media/pictures/emblems/ensign_editor.h"
#include "widgets/buttons/button.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace guild {

class TQo_ArmyForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 510, kTop = 0, kWidth = 290, kHeight = 474;
  // The place where the window is refused.
  static constexpr uint16_t kRefusedPlace = 10701;
  // Offices 1..4 count for the buttons (the leader and three deputies).
  static constexpr std::size_t kLastOffice = 4;

  TQo_ArmyForm();
  ~TQo_ArmyForm() override;

  void Show() override;
  // The thumbnail strip back to its first entry.
  void Hide() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  // The emblem page's pointer work after the window's own.
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  // 0 main, 1 resources, 2 weapons, 3 emblem.
  void SwitchPage(uint8_t page);
  // The main buttons the player's office allows; only on the main page.
  void UpdateMainButtons();
  void SetRulesText(const std::string& big5);
  void MainButtonClick(int32_t Tag);
  // The donation window, told the player's contribution; refused while a
  // mini-game runs.
  void DonateClick();
  // The weapon information window on kind Tag + 1.
  void WeaponButtonClick(int32_t Tag);
  // 39/18 with the canvas packed; offered to the leader only.
  void UploadClick();

  // ---- the emblem page (its engine is media::TEnsignEditor)
  // Tags 0..4 choose the pen, line, rectangle, ellipse and fill; 5 undo, 6
  // redo, 7 clears the canvas.
  void ToolClick(int32_t Tag);
  // The pointer at a screen point: a thumbnail, a palette colour or a
  // canvas cell, the first hit winning.
  void EditorPress(TPoint p);
  void EditorMove(TPoint p);
  void EditorRelease();
  // The organisation's own emblem first, then the user folder's ".ens" files.
  void LoadEmblemList();
  void RenderPreview();
  void RenderThumbnails();
  void LoadSamplesClick();
  // The canvas into "user\MySample.ens", then the list again.
  void SaveSampleClick();
  // At creation and at the logout reset.
  void ResetEmblemEditor();
  // Where a canvas cell and a palette colour's hit box lie on the screen.
  TPoint CellAt(int32_t x, int32_t y) const;
  TPoint PaletteAt(int32_t colour) const;

  uint8_t Page = 0;
  std::array<widgets::TQo_FixedButton*, 4> PageTabs{};
  std::array<widgets::TQo_FixedButton*, 6> MainButtons{};
  std::array<widgets::TQo_FixedButton*, 11> WeaponButtons{};
  widgets::TQo_FixedButton* DonateButton = nullptr;
  widgets::TQo_FixedButton* WeaponBankButton = nullptr;
  widgets::TQo_FixedButton* SmallClose = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_panel* RulesPanel = nullptr;
  widgets::TQo_Memo* RulesMemo = nullptr;  // shown, not edited: read-only
  widgets::TQo_ScrollButton* RulesScrollBar = nullptr;
  widgets::TQo_FixedButton* UploadButton = nullptr;
  widgets::TQo_FixedButton* LoadButton = nullptr;
  widgets::TQo_FixedButton* SaveButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 8> ToolButtons{};
  widgets::TQo_FixedButton* ThumbLeft = nullptr;
  widgets::TQo_FixedButton* ThumbRight = nullptr;
  widgets::TQo_panel* CanvasPanel = nullptr;
  media::TEnsignEditor Editor;
  // What the preview and the five thumbnail boxes show, packed when their
  // emblem changes; blank (all transparent) shows nothing.
  media::TEnsign PreviewEmblem{};
  std::array<media::TEnsign, 5> ThumbEmblems{};

 private:
  void BuildEmblemPage();
  void ShowEmblemPage(bool shown);
  // The colour mark, the canvas, the preview, the thumbnails, the stroke so
  // far and the tip of the thumbnail under the pointer.
  void DrawEmblemPage(TPoint pointer);
};

// The program's one organisation window; none before the windows are made.
TQo_ArmyForm* ArmyForm();

}  // namespace guild
