#pragma once
// A component drawn with a nine-piece skin: four corners, four tiled edges and
// a tiled centre cut from its picture, whose source rectangle is the skin of
// one look; the look r (normal, hover, pressed) lies r skin heights lower.
// An optional icon is drawn centred on top.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/pictures/database/held_pictures.h"
#include "widgets/component.h"

namespace widgets {

class TQo_panel : public TQo_Component {
 public:
  explicit TQo_panel(TQo_GrBasic* AParent = nullptr);
  ~TQo_panel() override;

  // Corners, edges, centre, icon, in that order.
  void Paint() override;
  // The component pass, then the hover look while Enabled and HoverHighlight.
  void FramePass(TQo_HInputDevice& Device) override;
  // The skin's pixel under the point, the tiled parts folded back onto their
  // tile; measured from the picture's own corner (the source rectangle's
  // offset and the look row are not added).
  bool HitTest(int32_t PX, int32_t PY) override;

  // ---- skin slots; Origin is the parent's screen origin
  virtual void SetBorders(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  virtual void SetIcon(const std::string& PicName, int32_t ASrcX, int32_t ASrcY, int32_t AW, int32_t AH);
  virtual void DrawIcon(TPoint Origin);
  virtual void DrawCentre(TPoint Origin);
  virtual void DrawCorners(TPoint Origin);
  virtual void DrawTopEdge(TPoint Origin);
  virtual void DrawBottomEdge(TPoint Origin);
  virtual void DrawLeftEdge(TPoint Origin);
  virtual void DrawRightEdge(TPoint Origin);

  // ---- fields, in declaration order
  int32_t IconH = 0, IconW = 0, IconSrcX = 0, IconSrcY = 0;
  int32_t BorderLeft = 6, BorderTop = 6, BorderRight = 6, BorderBottom = 6;
  uint8_t VisualState = 0;  // 0 normal, 1 hover, 2 pressed
  uint8_t HoverHighlight = 1;
  int32_t IconPicIndex = -1;

 protected:
  // The skin row drawn: the look (buttons draw their own state).
  virtual int32_t LookRow() const { return VisualState; }
  // Top of the skin row drawn, in the picture.
  int32_t RowY() const;
  // The icon's source top; buttons pick a row of it.
  virtual int32_t IconTop() const { return IconSrcY; }
  // False where a piece draws more than the skin: every piece is then drawn
  // each time.
  virtual bool KeepsSkin() const { return true; }

 private:
  // The corners, edges and centre drawn at the panel's size over the colour
  // key, and what they were drawn from: while that holds, the skin is one
  // keyed copy instead of a draw a tile. The skins of all panels share a
  // budget: past it, those painted longest ago are let go. Made at a
  // panel's first kept draw: most panels are never shown.
  struct TKeptSkin {
    std::vector<uint16_t, media::THeldNoClearAllocator<uint16_t, media::THeldPictures::Backdrops>> Pixels;
    std::array<int64_t, 15> Inputs{};
    bool Kept = false;
    uint64_t LastPainted = 0;
  };
  bool DrawKeptSkin(TPoint Origin);
  void ForgetKeptSkin();
  // Lets go the skins painted longest ago, other than Keep's, while past the budget.
  static void TrimKeptSkins(const TQo_panel* Keep);
  std::unique_ptr<TKeptSkin> KeptSkin;  // null: none, and not among the panels holding one

 public:
  static constexpr size_t kKeptSkinBudget = size_t{1} << 20;  // bytes
  // Bytes the panels' kept skins hold.
  static size_t KeptSkinBytes();
};

// Draws the Src part of a picture keyed at (X, Y) of the current target.
void DrawPicturePart(int32_t Index, int32_t X, int32_t Y, const TRect& Src);

// Covers SpanW x SpanH pixels at (X, Y) with copies of the TileW x TileH source
// at (SrcX, SrcY): whole tiles from the top-left corner, then the partial ones
// at the right and bottom. A tile size of zero or less draws nothing.
void DrawTiled(int32_t Index, int32_t SrcX, int32_t SrcY, int32_t TileW, int32_t TileH, int32_t X, int32_t Y,
               int32_t SpanW, int32_t SpanH);

}  // namespace widgets
