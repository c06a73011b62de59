#pragma once
// TWV_OfficerView: a list of officer names with a title line and a
// description, backed by a table of officer records and a bitmap with one
// bit per record. The officer functions are switched off: the table stays
// empty, showing an officer does nothing and nothing opens the window; it is
// built and reset so that its callers find it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "hud/main_screen/main_panels.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}
namespace widgets {
class TQo_FixedButton;
class TQo_Memo;
class TQo_ScrollButton;
class TQo_SelectText;
class TQo_SelectTextPlus;
}  // namespace widgets

namespace hud {

struct TOfficerRecord {
  int32_t Id = 0;
  std::string Name;         // at most 14 bytes, Big5
  std::string Description;  // at most 240 bytes, Big5
  bool Known = false;
};

class TWV_OfficerView : public widgets::TQo_Form {
 public:
  static constexpr int32_t kRecords = 801, kKnownBytes = 101, kVisibleRows = 10;

  TWV_OfficerView();
  ~TWV_OfficerView() override;

  // The window draws no skin of its own; its children draw as usual.
  void Paint() override {}
  void ShowOfficer(int32_t /*officerId*/, bool /*send*/) {}
  void RevOfficers(std::string_view /*body*/) {}
  void KnownBitsText(std::string& /*text*/) const {}
  void LoadOfficers() {}
  int32_t FindByName(const std::string& /*name*/) const { return 0; }
  // Every record unknown, the bitmap cleared, the lists emptied.
  void Reset();
  void OfficerPicked(int32_t index);

  std::array<TOfficerRecord, kRecords + 1> Officers{};  // 1..801
  std::array<uint8_t, kKnownBytes + 1> KnownBits{};     // 1..101
  int32_t PageCount = 0, CurrentPage = 1;

  widgets::TQo_SelectText* OfficerList = nullptr;
  widgets::TQo_ScrollButton* OfficerScroll = nullptr;
  widgets::TQo_Memo* TitleLine = nullptr;
  widgets::TQo_SelectTextPlus* DescriptionList = nullptr;
  widgets::TQo_ScrollButton* DescriptionScroll = nullptr;
  widgets::TQo_FixedButton* PreviousPage = nullptr;
  widgets::TQo_FixedButton* NextPage = nullptr;
  widgets::TQo_Memo* PageCounter = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;

 private:
  void WritePageCounter();
};

// The one window, while it exists.
TWV_OfficerView* OfficerView();

// 5/6 received: ignored.
void RegisterOfficerMessages(net::TFConnect& connect);

}  // namespace hud
