#pragma once
// What the community window's friend and organisation pages share: the row
// labels and icons, the presence pictures and the digit strip.
#include <cstdint>
#include <string>

namespace media {
class TQo_CachePicDB;
}
namespace widgets {
class TQo_Editor;
class TQo_FixedButton;
class TQo_GrBasic;
}  // namespace widgets

namespace community {

// "Icon_online_1", "Icon_Busy_1", "Icon_inline_1", else "icon_offline_1".
const char* StatePicture(int32_t state);
// A white read-only text on the page.
widgets::TQo_Editor* RowLabel(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h);
widgets::TQo_FixedButton* RowIcon(widgets::TQo_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                                  int32_t w, int32_t h);
// The whole picture, at the icon's place and size.
void SetIconPicture(widgets::TQo_FixedButton& icon, const std::string& picture);
// The player's state byte in the world-player cache; offline when absent.
int32_t CachedState(uint32_t id);
// The login's shared-server flag: presence comes from the server's records.
bool SharedServer();

// "Num_MainInfo": glyph rows of the picture's height / 11, the digits 0..9,
// the percent sign (glyph 10) and below them the separator (glyph 11).
class TDigitStrip {
 public:
  static constexpr int32_t kSeparator = 11;
  TDigitStrip();
  bool Usable() const { return pic_ >= 0 && height_ > 0; }
  int32_t GlyphWidth() const { return width_; }
  void Glyph(int32_t g, int32_t x, int32_t y) const;
  // The digits from x on; answers the x after the last.
  int32_t Digits(const std::string& digits, int32_t x, int32_t y) const;

 private:
  media::TQo_CachePicDB* db_ = nullptr;
  int32_t pic_ = -1, width_ = 0, height_ = 0;
};

}  // namespace community
