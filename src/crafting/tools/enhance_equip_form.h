#pragma once
// TEnhanceEquipForm: one enhancement pill from the carried bag (34226,
// 34250 or 34267) raises the enhancement level 0..10 of a piece worn by the
// player or a partner. The window lists the worn pieces page by page, shows
// the chosen one with its attributes and a ring of ten level marks with
// flames, counts the pills and sends 23/135; the server decides, and the
// window redraws from the equipment every frame. The ring is shared with the
// potential window.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/dress/equip.h"
#include "base/types.h"
#include "items/slots/equip_image.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace media {
class TQo_CachePicDB;
}
namespace player {
class TWy_MiniPetInfo;
}
namespace widgets {
class TWy_ImgListItem;
}

namespace crafting {

inline constexpr std::array<uint16_t, 3> kEnhancePills{34226, 34250, 34267};  // pill modes 1..3
inline constexpr uint8_t kEnhanceChosenMark = 5;
inline constexpr uint8_t kTopLevel = 10;

// The ten level marks of a level 0..10 with their flames: a big flame over
// each level reached and a small one over the next. The flame pictures are
// strips of four frames; each mark runs its own counter 0..11, a frame every
// three passes.
class TFlameRing {
 public:
  // Marks at these window points for levels 1..10.
  explicit TFlameRing(const std::array<TPoint, 10>& marks);
  // "PotentialFire1", "PotentialFire2" and "Icon_PotentialMark_1", loaded
  // into the picture database when it lacks them.
  void LoadPictures();
  // Every counter 1..10 a random phase.
  void Scatter();
  // The marks of the window at origin for the level (above 10 draws 10),
  // each counter drawn stepping on.
  void Draw(media::TQo_CachePicDB& db, TPoint origin, int32_t level);

  std::array<TPoint, 11> MarkPos{};      // 1..10
  std::array<uint8_t, 12> FlameFrame{};  // 1..10
  int32_t BigFlame = -1, SmallFlame = -1, MarkPicture = -1;
};

// An equipment slot of the window: which worn piece it shows.
class TEnhanceImage : public items::TNB_EquipImage {
 public:
  explicit TEnhanceImage(widgets::TQo_GrBasic* parent);
  void SetEquipRef(uint8_t row, uint8_t slot);
  void ClearEquipRef();
  // The shown piece may be enhanced; the refusals as notices when show.
  bool CanEnhance(bool show) const;

  uint8_t EquipSlot = 0;   // 1..6; 0 none
  uint8_t PartnerRow = 0;  // 0 the player, 1..10 the partner row
};

class TEnhanceEquipForm : public widgets::TQo_Form {
 public:
  TEnhanceEquipForm();
  ~TEnhanceEquipForm() override;

  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Show() override;

  void SetPillMode(uint8_t mode) { PillMode = mode; }
  void Reset();
  void ClearChoice();
  bool HasChoice() const;
  // The rows of the page: the images filled and placed, the panels shown.
  void RefreshPage();
  // The chosen piece read again from its owner; gone, the choice clears.
  void RefreshChoice();
  void EquipClick(int32_t tag);
  void EquipRightClick(int32_t tag);
  // Kind 1..3 of kEnhancePills.
  void OkClick(int32_t kind);
  void SendEnhance(int32_t kind);
  void PillClick(int32_t kind);
  void PrevPageClick();
  void NextPageClick();
  // The image of an equipment tag 1..66; none outside.
  TEnhanceImage* ImageOfTag(int32_t tag) const;
  // The pill counts of the last frame pass, by kind 1..3.
  int32_t PillSum(int32_t kind) const { return kind >= 1 && kind <= 3 ? sums_[static_cast<size_t>(kind - 1)] : 0; }

  std::array<widgets::TQo_FixedButton*, 3> OkButtons{};
  widgets::TQo_FixedButton *CloseButton = nullptr, *LeaveButton = nullptr;
  std::array<player::TWy_MiniPetInfo*, 11> RowPanels{};
  widgets::TWy_ImgListItem* RowList = nullptr;
  uint8_t PillMode = 1;
  TPoint NameOffset{38, 8};
  std::array<items::TNB_EquipImage*, 3> PillImages{};
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr;
  int32_t PageCount = 1, Page = 1;
  actors::TEquip EmptyEquip{};
  std::array<std::array<TEnhanceImage*, 7>, 11> EquipImages{};  // [row 0..10][slot 1..6]
  TEnhanceImage* EnhanceSlot = nullptr;
  int32_t GreyOkPicture = -1;
  std::array<int32_t, 3> PillFrames{-1, -1, -1};
  TFlameRing Flames;
  uint8_t PillSlot = 0;
  std::string EnhanceRequest;
  uint8_t PillIconPressed = 0;

 private:
  void DrawTexts(TPoint at);
  void DrawAttributes(TPoint at);
  // The chosen piece's values its attribute lines were made for.
  struct TShownPiece {
    uint16_t Id = 0;
    uint8_t Refine = 0, Level = 0, Adjust = 0;
    uint16_t Crystal = 0;
    bool operator==(const TShownPiece&) const = default;
  };
  TShownPiece attributesOf_{0xFFFF};
  std::array<std::string, 7> attributeLines_{};
  std::string bonusText_;
  std::array<int32_t, 3> sums_{};
  std::array<uint8_t, 11> listedRows_{};  // the partner row shown by each number of the page
  std::unique_ptr<actors::THuman> figure_;
};

TEnhanceEquipForm* EnhanceEquipForm();

}  // namespace crafting
