#pragma once
// The full-screen window in which a player makes a new character in an empty
// slot: sex and figure, a name the server accepts, five attribute points, the
// patron, the colours of the look, then the passwords. One instance, reused
// for every creation; the server opens it, and stepping back from the first
// page returns to the role selection.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "net/messages/road/road_records.h"
#include "shell/login/login_hosts.h"
#include "shell/login/login_windows_link.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_preview.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace shell {

class TWy_InputPwAndDarkPw;

// The creation host's answers that the shell's own windows give: the word
// filter, the character's password window and the account password window in
// its second-password mode. The main form's host derives from it.
class TCreateRoleWindows : public TCreateRoleHost {
 public:
  bool NameAcceptable(const std::string& big5) override;
  TWy_InputPwAndDarkPw* PasswordWindow() override;
  void ShowSecondPassword(std::function<void()> onOk, std::function<void()> onCancel) override;
  bool CheckSecond() override;
  void HideSecondPassword() override;
  std::string SecondPasswordText() override;
};

struct TWindowEntry;

class TWY_CreateCharacter : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kPortraitX = 342, kPortraitY = 261;
  static constexpr uint8_t kWater = 2, kFire = 3;

  TWY_CreateCharacter();

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Show() override;
  void Hide() override;

  void GoToPage(bool Forward);
  void StartDoors(uint8_t Mode);
  void Reset();

  // ---- widget events
  void PageButtonClick(int32_t Tag);
  void PrevFigure();
  void NextFigure();
  void SelectMale();
  void SelectFemale();
  void PointArrowClick(int32_t Tag);
  void ChoosePatron(int32_t Element);
  void ChooseColourPart(int32_t Tag);
  void ColourArrowClick(int32_t Tag);
  void PasswordOk();
  void PasswordBack();
  void SecondPasswordOk();
  void SecondPasswordCancel();

  // ---- the look
  void ApplyFigure();
  void SetBaseShape();
  void DressDefault();
  void DefaultColours();
  void ComputeLookCodes();
  // What the creation messages carry.
  net::CreationValues Creation() const;
  const std::string& NameText() const { return NameEditor->Text; }
  // The password window's password, and the second password the creation
  // uses: the account password window's entry when chosen, else the
  // password window's second.
  std::string CreationPassword() const;
  std::string CreationSecondPassword() const;

  // ---- state
  uint8_t CreatePage = 0;
  uint8_t NoRolePassword = 0;
  uint8_t UseAccountPassword = 0;
  uint8_t NameCheckPending = 0;
  uint8_t ChosenSex = 1;
  uint8_t MaleFigure = 1;
  uint8_t FemaleFigure = 6;
  uint8_t ShownFigure = 1;
  uint8_t PointsLeft = 5;
  std::array<uint8_t, 5> AttributePoints{};  // STR, CON, INT, WIS, AGI
  uint8_t ColourPart = 1;
  int32_t DyeR = 4, DyeG = 4, DyeB = 4;
  uint8_t PatronElement = kFire;
  uint32_t LookCode1 = 0, LookCode2 = 0;
  uint8_t DoorMode = 0;
  double DoorStart = 0;
  int32_t DoorOffset = 0;
  uint8_t DoorsMoving = 0, DoorsDone = 0, DoorSoundDone = 0;
  uint8_t IntroStep = 0;
  double IntroTime = 0;
  uint8_t IntroDone = 0;
  uint8_t NameLabelOn = 0;
  // The attribute row whose help the boxes hold, 0 for none.
  int32_t HelpRow = 0;

  // Not children: the window draws them in its own order. The main one's
  // body person is the new character's look.
  TZJ_RoleImage MainPreview, DressedPreview;

  // ---- widgets
  widgets::TQo_Component* MalePanel;
  widgets::TQo_Component* FemalePanel;
  std::array<widgets::TQo_Component*, 11> Figures{};  // 1..5 male, 6..10 female
  widgets::TQo_FixedButton* OkButton;
  widgets::TQo_FixedButton* NextButton;
  widgets::TQo_FixedButton* PrevButton;
  widgets::TQo_FixedButton* DefaultButton;
  widgets::TQo_FixedButton* FigureLeft;
  widgets::TQo_FixedButton* FigureRight;
  widgets::TQo_Editor* NameEditor;
  std::array<widgets::TQo_FixedButton*, 11> PointArrows{};  // Tags 1..10
  widgets::TQo_FixedButton* FirePortrait;
  widgets::TQo_FixedButton* WaterPortrait;
  widgets::TQo_Component* ElementIcon;
  std::array<widgets::TQo_FixedButton*, 5> ColourTabs{};    // Tags 1..4
  std::array<widgets::TQo_FixedButton*, 7> ColourArrows{};  // Tags 1..6
  widgets::TQo_SelectText* TextBox;
  widgets::TQo_SelectText* TitleBox;

 private:
  void HidePageWidgets();
  void SetUpPage(uint8_t Page, uint8_t Previous);
  void ShowPageWidgets(bool Visible);
  void ShowFigures(bool Visible);
  void PictureFigure(int32_t Figure, bool Chosen);
  void NameCheck();
  void SendCreation(uint8_t Sub);
  void Notice(const char* Utf8) const;
  void SetColourDigits();
  void DoorTick();
  void IntroTick();
  void DrawPageBackground();
  void DrawAttributePage();
  void DrawColourPage();
  void DrawPreview(TZJ_RoleImage& Preview);
  void UpdateAttributeHelp();
  bool Suppressed() const;
};

TWY_CreateCharacter* CreateCharacter();
void SetCreateCharacter(TWY_CreateCharacter* window);
widgets::TQo_GrBasic* MakeCreateCharacter(const TWindowEntry& entry);

// The creation side of the login windows' seam: forwards the creation calls
// to the window and everything else to the next binding.
class TCreationWindowsBinding final : public TLoginWindowsForward {
 public:
  TCreationWindowsBinding(TWY_CreateCharacter& window, shell::LoginWindows& rest)
      : TLoginWindowsForward(&rest), window_(window) {}

  net::CreationValues Creation() override { return window_.Creation(); }
  bool NoPasswordFlag() override { return window_.NoRolePassword != 0; }
  void SetNoPassword(bool flag, std::optional<uint8_t> secondValue) override;
  std::string CreationName() override { return window_.NameText(); }
  std::string CreationPassword() override;
  // The account password window's entry when the creation uses it, else the
  // password window's second password.
  std::string CreationSecondPassword() override;
  void SetWaitingForAnswer(bool waiting) override { window_.NameCheckPending = waiting ? 1 : 0; }
  // The window keeps no such flag: the answer moves the page.
  void SetNameAccepted(bool /*accepted*/) override {}
  void GoToStep(int step) override { window_.GoToPage(step > 0); }
  void ShowCreation() override { window_.Show(); }
  void StartOpening() override { window_.StartDoors(1); }

 private:
  TWY_CreateCharacter& window_;
};

}  // namespace shell
