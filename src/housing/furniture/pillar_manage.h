#pragma once
// The house's pillars (TPillarManage): one-cell posts on the furniture grid,
// kept per zone as a live and a saved bit-map of 648 cells, edited by the
// owner and reported to the server when the edit mode is left.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/types.h"
#include "housing/furniture/furniture_record.h"
#include "widgets/widget_base.h"

namespace net {
class BodyReader;
}
namespace items {
class TQo_DragItem;
}

namespace housing {

class THousing;

inline constexpr int32_t kPillarRows = 18, kPillarCols = 36;
inline constexpr uint16_t kPillarCellCount = 648;

// One pillar cell of one zone (THomePillar).
struct THomePillar {
  uint32_t ItemId = 0;
  uint8_t Placed = 0, SeeThrough = 0;
  bool Hovered = false;
  TPoint Screen;  // the cell's map point
  TPoint Draw;    // the same less the view origin
};

class TPillarManage;

// The widget part of the pillar under the pointer: one widget follows the
// hovered pillar of the zone, so the input device presses and drops it.
class TPillarWidget : public widgets::TQo_GrBasic {
 public:
  explicit TPillarWidget(TPillarManage& owner) : widgets::TQo_GrBasic(nullptr), owner_(owner) {}
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint() override {}
  widgets::TGroundKind GroundKind() const override { return widgets::TGroundKind::HousePillar; }
  int32_t Zone = 0, Row = 0, Col = 0;

 private:
  TPillarManage& owner_;
};

class TPillarManage {
 public:
  explicit TPillarManage(THousing& owner);

  static uint16_t CellNumber(int32_t row, int32_t col);
  static TPoint CellOfNumber(int32_t n);  // (Row, Col)

  bool PlacePillar(int32_t row, int32_t col, int32_t zone);
  bool RemovePillar(int32_t row, int32_t col, int32_t zone);
  // The pillar is taken away first: a refused target leaves it taken (the
  // drop checks the target before it moves).
  bool MovePillar(int32_t fromRow, int32_t fromCol, int32_t zone, int32_t toRow, int32_t toCol);
  // A pillar a wall piece hangs on stays, with its notice.
  void ClearZone(int32_t zone);
  void ClearAll();
  // Every pillar cell of the zone unlit, the wall line's as well.
  void ClearHovered(int32_t zone);
  // The server's word (65/11, 65/13); an index past byte 84 faults, what
  // was placed before stays.
  void RevPillarData(const net::BodyReader& body);   // also known as RevPillarList
  void RevPillarState(const net::BodyReader& body);  // also known as RevPillarChange
  // 0 none, 1 add, 2 delete, 3 move.
  void SetEditMode(uint8_t mode);
  void SendPillarChanges();
  bool HasWallOpening(int32_t kind) const;  // also known as HasPassageGap
  uint8_t CountPassageDoors(int32_t kind) const;
  // The see-through fill from a pillar over its wall (MarkConnected).
  void SpreadPillarSeeThrough(int32_t zone, int32_t row, int32_t col);

  // ---- editing (pillar_edit.cpp)
  // Each frame in an edit mode: the cell under the pointer and, deleting or
  // moving, the one pillar under it (none while a utensil is hovered).
  void TrackMouse();
  // THomePillar.FramePass of a placed pillar: placed for the view origin and
  // hit-tested pixel exact; a hit sets its flag and makes the pillar widget
  // the device's hovered one. Answers the hit.
  bool PillarFramePass(int32_t zone, int32_t row, int32_t col);
  // THomePillar.MouseDown: delete mode removes it, move mode drags it.
  void PressPillar(int32_t x, int32_t y);
  // The drop of a dragged pillar: moved to the free cell under its middle.
  void PillarClicked(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target);
  // WorldLeftUp: add mode places a pillar on the free cell under the pointer
  // and turns to move mode.
  void WorldLeftUp(int32_t x, int32_t y);
  bool IsPillar(const widgets::TQo_GrBasic* widget) const { return widget && widget == &Widget; }
  // The ghost of move mode at the hover cell: its house cell, none outside
  // move mode or over a pillar; DrawGhost draws it.
  std::optional<RecFurnitureCell> GhostCell() const;
  void DrawGhost();

  // THomePillar.Draw with the utensil manager's edge pictures; the
  // cabin's partition line y = 38 drawn before the coverings.
  void DrawPillar(int32_t zone, int32_t row, int32_t col);
  void DrawPartitionPillars();

  THomePillar* Pillar(int32_t zone, int32_t row, int32_t col);
  // Bit-map byte 1..84 of a zone; saved or live.
  std::array<uint8_t, 85>* Bits(int32_t zone, bool saved);
  static int32_t ZoneOffset(int32_t zone);
  // The edge item of a zone's pillar cell; 0 for none.
  uint16_t EdgeItemOf(int32_t zone, int32_t row, int32_t col) const;

  TPillarWidget Widget{*this};
  // This frame's track found a pillar under the pointer.
  bool PillarHovered = false;
  // The cell under the pointer (Row, Col, layer).
  std::array<int32_t, 3> HoverCell{};
  uint8_t EditMode = 0;
  uint8_t SeeThroughOn = 0;
  // The decoration utensil used last; the pillar changes name it (also known
  // as TWy_HomeAdornForm.AdornUtensilId: one value, kept with the editor).
  uint16_t DecorationUtensil = 0;
  std::string ChangeText;
  // The pillar change message 65/11 goes out through it.
  std::function<void(const std::string& body)> Send;

 private:
  // The picture of a zone cell's edge item; -1 for none.
  int32_t EdgePictureAt(int32_t zone, int32_t row, int32_t col) const;
  void ApplyByte(int32_t zone, int32_t byte, uint8_t value, bool onlyPlace);

  THousing& owner_;
  std::array<std::array<std::array<THomePillar, kPillarCols + 1>, kPillarRows + 1>, 7> pillars_{};
  std::array<std::array<uint8_t, 85>, 8> bits_{};
  std::array<TPoint, kPillarCellCount + 1> stack_{};
};

}  // namespace housing
