#pragma once
// The chat line list: the last messages a chat window received, wrapped into
// display lines as wide as the list, drawn in the colour of their kind with
// the two-character emoticon codes as small animated pictures.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "widgets/lists/select_text.h"

namespace actors {
class THuman;
}

namespace chat {

struct Tqo_MsgData {
  uint8_t ColourKind = 0;
  int32_t SpeakerId = 0;
  std::string Text;
};

class TQo_CharMsg : public widgets::TQo_SelectText {
 public:
  explicit TQo_CharMsg(widgets::TQo_GrBasic* AParent = nullptr);
  ~TQo_CharMsg() override;

  void Paint() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void RightMouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void DblClick() override;
  bool HitTest(int32_t PX, int32_t PY) override;
  void SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH) override;
  void DeleteLine(int32_t Index) override;
  void Clear() override;

  virtual void AddDisplayLine(const std::string& Text, uint8_t ColourKind, int32_t MessageNo, int32_t SpeakerId);

  // The number of display lines added; 0 when the message was dropped.
  int32_t AddMessage(const std::string& Text, uint8_t ColourKind, bool Indent, int32_t SpeakerId, bool NoHistory);
  void ClearAll();
  // The whole message of the line without prefix, name, colon or indents;
  // empty for a line that no longer exists.
  std::string GetMessageText(int32_t LineIndex) const;
  void SetKindColour(uint8_t Kind, TColor Colour);
  // Leading bytes of Text that fit Max cells without cutting a double-byte
  // character.
  static int32_t FitBytes(std::string_view Text, int32_t Max);
  // The display line under visible row Row (bottom-aligned while the list
  // is not full); -1 for none.
  int32_t LineAtRow(int32_t Row) const;
  // Screen top of the row that shows line Line.
  int32_t RowTopOf(int32_t Line) const;
  // The small figure of a player line's speaker (colour kinds 1..7) left of
  // the row at RowTop; the figure under the pointer names the hovered speaker.
  void DrawSpeakerFigure(int32_t LineIndex, int32_t RowTop);
  // The speaker's look put on Figure: the local player's own, a player in the
  // scene, the world table's record, then on a shared-server login a friend's
  // or an organisation member's. False when none holds him.
  static bool LoadSpeakerLook(int32_t SpeakerId, actors::THuman& Figure);

  int32_t MaxMessages() const { return MaxMessages_; }
  void SetMaxMessages(int32_t N) { MaxMessages_ = N; }

  // ---- fields
  std::vector<Tqo_MsgData> Messages;
  std::vector<uint8_t> LineKinds;
  std::vector<int32_t> LineSpeakers;
  std::vector<int32_t> LineMessageNos;
  int32_t CharsPerLine = 0;
  int32_t NextMessageNo = 0;
  std::array<TColor, 12> KindColours{};
  uint8_t EmoticonFrame = 0;
  int32_t PaintCounter = 0;
  int32_t HoveredSpeakerId = 0;
  // A release on the names closes the main surface's player menu (the side
  // window's list leaves its own menu to the side window).
  bool ClosesPlayerMenu = true;
  // The word filter takes the side window's system lines too, the classic
  // window's only players' lines.
  bool FiltersSystemText = false;
  uint8_t TopAligned = 1;
  uint8_t Shadow = 1;
  uint8_t ClickThrough = 0;
  // The figure the speakers' looks are loaded into; the side window's list
  // draws it on the side surface.
  std::unique_ptr<actors::THuman> SpeakerFigure;
  // The right-click popup's operations, set by the owning window.
  std::function<void(int32_t Line, int32_t X, int32_t Y)> OnLinePopup;

 private:
  int32_t MaxMessages_ = 100;
  bool BottomAligned() const { return !TopAligned && Count() < VisibleRows; }
  // Lines drawn from the bottom sit on the last rows: the row stays, and
  // LineAtRow finds its line.
  int32_t HoverRowPastLines(int32_t Row) const override;
  void RepairSplitCode(size_t Line);
};

}  // namespace chat
