#pragma once
// Txw_OnLineTip: the in-game help. A list of topic titles and, after one is
// clicked, its explanation in a scrolling view; both come from two text
// files read once when the window is made.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace platform {
class FileSystem;
}
namespace widgets {
class TQo_Memo;
class TQo_SelectText;
}  // namespace widgets

namespace hud {

// The two files as the window keeps them: each topic's title and first
// explanation line (1-based), and every explanation line.
struct TTips {
  std::vector<uint16_t> FirstLines;
  std::vector<std::string> Titles;
  std::vector<std::string> Lines;
};
// A topic line needs three digits first, else it is skipped and logged; the
// title and each explanation start at the fifth byte.
TTips ReadTips(std::string_view topics, std::string_view explanations);
TTips LoadTips(const platform::FileSystem& files);
// Topic Index's run of explanation lines: from its first line to the line
// before the next topic's, the last topic's to the end.
std::vector<std::string> TopicLines(const TTips& tips, int32_t index);

class Txw_OnLineTip : public widgets::TQo_Form {
 public:
  Txw_OnLineTip();
  ~Txw_OnLineTip() override;

  // The picture, then "icon_info" beside the back button while it shows.
  void Paint() override;
  void ShowTopic(int32_t Index);
  void BackToTopics();
  void Toggle();
  // The skill trees' help: hidden when shown, else the fifth topic.
  void OpenFromSkillTree();
  void TopicPageDown();
  void ExplanationPage(bool Down);

  TTips Tips;
  widgets::TQo_SelectText* TopicList = nullptr;
  widgets::TQo_Memo* Explanation = nullptr;
  widgets::TQo_FixedButton *TopicUp = nullptr, *TopicDown = nullptr;
  widgets::TQo_FixedButton *ExplanationUp = nullptr, *ExplanationDown = nullptr;
  widgets::TQo_FixedButton* BackButton = nullptr;

 private:
  int32_t info_ = -1;
};

Txw_OnLineTip* TipsForm();

}  // namespace hud
