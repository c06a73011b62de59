#pragma once
// The test-account window: the server offers a test account, the player
// types its password twice and the client sends it; on success the client
// logs in with the new account and enters its first role slot. Switched to
// its second-password mode, the same window checks the second password of a
// new role for the character creation.
#include <cstdint>
#include <string>
#include <string_view>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace shell {

struct TWindowEntry;

inline constexpr std::size_t kAccountPasswordEditorLength = 12;
// The test account's password and the second password: 6 to 10 letters and
// digits, as the refusal texts say (a longer password could not be typed
// into the login window's password box anyway).
inline constexpr std::size_t kAccountPasswordMin = 6;
inline constexpr std::size_t kAccountPasswordMax = 10;

class THJ_CBAccChangePass : public widgets::TQo_Form {
 public:
  enum class TMode : uint8_t { Password, Second };

  THJ_CBAccChangePass();

  // The window picture and the three text lines.
  void Paint() override;
  // Clears all four editors and the cancellation-sent flag.
  void Hide() override;

  // Server answers.
  void AccountMade(const std::string& accountName);
  void PasswordSet(int32_t accountNo);
  void Cancelled();
  void RefusedByAddress();
  void RefusedBusy();
  // The game socket closed while the window was shown.
  void Disconnected();

  void SendPassword();
  void Cancel();
  void SetPasswordMode();
  // The OK and cancel buttons are left unbound for the caller to bind.
  void SetSecondMode();
  bool CheckSecond();
  void NextEditor();
  void PickEditor(int32_t index);

  // ---- controls, owned by the window: [0] the entry, [1] its repetition
  widgets::TQo_Editor* PasswordEditors[2];
  widgets::TQo_Editor* SecondEditors[2];
  widgets::TQo_FixedButton* OkButton;
  widgets::TQo_FixedButton* CancelButton;

  // ---- state
  std::string AccountName;
  TMode Mode = TMode::Password;
  int32_t EditorIndex = 1;
  // The password sent, held in memory until the server confirms it.
  std::string KeptPassword;
  bool CancelSent = false;

 private:
  widgets::TQo_Editor* const* ModeEditors() const;
  void Abandon(const char* utf8Notice);
  void FocusOn(widgets::TQo_GrBasic* widget);
};

THJ_CBAccChangePass* CBAccChangePass();
void SetCBAccChangePass(THJ_CBAccChangePass* form);
widgets::TQo_GrBasic* MakeCBAccChangePass(const TWindowEntry& entry);

}  // namespace shell
