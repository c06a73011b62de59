#pragma once
// Marriage: the wedding invitation list, the couple list and its cash-gift
// window, the invitation card a guest receives, and the window of the
// local player's marriage partner.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "community/letters/letter_figure.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace community {

// The anniversary named by a stage: "" for 0, "鑽石婚" from 12 on (Big5).
std::string AnniversaryName(uint8_t stage);

class TQo_WeddingFriendList : public widgets::TQo_Form {
 public:
  enum Tab : uint8_t { OrgTab = 0, FriendTab = 1, OthersTab = 2, TextTab = 3 };
  static constexpr int32_t kChecks = 15;

  TQo_WeddingFriendList();
  ~TQo_WeddingFriendList() override;
  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectTab(uint8_t tab);
  // Visible row j (0..14) of the name list: its person's tick flips.
  void ToggleRow(int32_t row);
  void AddPlayerByName();
  // Sends the invitations; nothing without a text.
  void OkClick();

  struct TPerson {
    uint32_t Id = 0;
    std::string Name;
    bool Ticked = true;
  };
  std::array<std::vector<TPerson>, 3> Lists;  // tabs 0..2
  uint8_t CurrentTab = FriendTab;
  widgets::TQo_Memo* InvitationText = nullptr;
  widgets::TQo_Editor* NameBox = nullptr;
  std::array<widgets::TQo_FixedButton*, 4> TabButtons{};
  std::array<widgets::TQo_FixedButton*, kChecks> Checks{};
  widgets::TQo_panel* ListPanel = nullptr;
  widgets::TQo_SelectText* NameList = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;

 private:
  void FillLists(bool organisation);
  void RefreshChecks();
};

class TQo_CoupleList : public widgets::TQo_Form {
 public:
  TQo_CoupleList();
  ~TQo_CoupleList() override;
  void Show() override;
  void Hide() override;
  void Paint() override;
  // Empties the list and asks the server for it (45/4).
  void Refresh();
  // 45/12: the couples; those with the local player are left out.
  void RevCouples(const net::BodyReader& body);
  void RowClick(int32_t row);

  std::vector<std::pair<uint32_t, uint32_t>> CoupleIds;  // one pair per line of the list
  widgets::TQo_SelectText* List = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
};

class TQo_CashGiftForm : public widgets::TQo_Form {
 public:
  TQo_CashGiftForm();
  ~TQo_CashGiftForm() override;
  void Open(uint32_t firstId, uint32_t secondId);
  void OkClick();
  void Paint() override;

  std::array<widgets::TQo_Editor*, 2> Amounts{};
  std::array<uint32_t, 2> Ids{};
  std::array<std::string, 2> Names;
};

class TQo_Invatation : public widgets::TQo_FixedForm {
 public:
  TQo_Invatation();
  ~TQo_Invatation() override;
  // 45/10: the card from the sender, his name over the text.
  void Open(uint32_t senderId, const std::string& big5, double time);
  void Paint() override;
  void SetColor(TColor AColor) override;

  uint32_t SenderId = 0;
  std::string DateText;
  uint8_t TextEffect = 0;
  widgets::TQo_Memo* TextBox = nullptr;
  TLetterFigure Figure{false};
};

class TGX_partnerInfoForm : public widgets::TQo_FixedForm {
 public:
  TGX_partnerInfoForm();
  ~TGX_partnerInfoForm() override;
  // 45/16: the partner's record; a body cut short keeps the fields before
  // the cut.
  void RevPartnerInfo(const net::BodyReader& body);
  void Toggle();
  void PartnerButtonClick();
  // The logout: no partner record is kept for the next role.
  void ResetSession();
  void Paint() override;
  void SetColor(TColor AColor) override;

  uint32_t PartnerId = 0;
  std::string PartnerName;
  uint8_t Level = 1, Element = 1, BodyKind = 1, LookNo = 0;
  uint32_t LookCode1 = 0, LookCode2 = 0;
  uint8_t TextEffect = 0;
  TLetterFigure Figure{false};
};

TQo_WeddingFriendList* WeddingFriendList();
TQo_CoupleList* CoupleList();
TQo_CashGiftForm* CashGiftForm();
TQo_Invatation* InvitationCard();
TGX_partnerInfoForm* PartnerInfoForm();

void RegisterMarriageMessages(net::TFConnect& connect);

}  // namespace community
