#pragma once
// The utensils placed in the house the player is in (TUtensilManage): one
// slot per shown piece of furniture mirroring a record of the furniture
// grid, the floor and wall coverings, and the request being prepared.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "base/types.h"
#include "housing/furniture/furniture_record.h"
#include "housing/stalls/stall_goods.h"
#include "items/ground/item_object.h"

namespace net {
class BodyReader;
}
namespace items {
class TQo_DragItem;
}
namespace gamedb {
class TFItem;
}
namespace media {
class TQo_CachePicDB;
}
namespace actors {
class THuman;
}

namespace housing {

class THousing;

inline constexpr uint16_t kPillarItem = 39300;
inline constexpr uint16_t kDefaultEdgeItem = 39063;

class TUtensilManage;

// One placed utensil (TGdUtensil): a scene widget the input device hovers,
// presses, clicks and right-clicks; the scene draw paints it.
class TGdUtensil : public items::TQo_itemObject {
 public:
  // Positions the widget on its foot and hit-tests the pointer, never
  // through its own ghost while it is dragged.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override {}
  void Click() override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseUp(uint8_t shift, int32_t x, int32_t y) override;
  widgets::TGroundKind GroundKind() const override { return widgets::TGroundKind::GroundUtensil; }
  uint16_t GroundUtensilId() const override { return UtensilId; }

  uint32_t ItemId = 0;  // 0: the slot is free
  int32_t Slot = 0;
  uint8_t Shown = 1;
  int32_t ScreenX = 0, ScreenY = 0;
  int32_t WorldX = 0, WorldY = 0;
  uint16_t UtensilId = 0;
  std::array<uint8_t, 11> Cells{};  // 1..10
  // A capsule machine's price of one turn (0 paused) and its on-sale byte.
  int32_t Price = 0;
  uint8_t OnSale = 0;
  uint8_t StackCount = 0;  // 200 on a utensil standing on another
  int32_t SecondPicture = -1;
  int32_t StackOffsetX = 0, StackOffsetY = 0;
  // The work animation of a production job (making_jobs.cpp).
  uint8_t Working = 0;
  uint32_t WorkKind = 0;  // 1 short, 2 long
  int32_t WorkFrame = 0;
  std::array<int32_t, 7> WorkPictures{-1, -1, -1, -1, -1, -1, -1};  // frames 1..6
  uint32_t FrameStart = 0, FrameTime = 0;
  // The widget's picture: index, size and whether the turned picture shows.
  int32_t Picture = -1;
  int32_t Width = 0, Height = 0;
  bool TurnedPicture = false;
  bool Hovered = false;
  // The map point the left button went down at.
  TPoint Press;
  TUtensilManage* Manager = nullptr;

  void Reset();
};

// The rented furniture's remaining time after its (cut) name.
std::string RentTimeLine(const std::string& name, uint32_t minutesUsed);

// The actors' list of the utensils drawn among the people, emptied.
void ClearActorUtensils();

class TUtensilManage {
 public:
  explicit TUtensilManage(THousing& owner);

  // ---- placed utensils
  int32_t AddUtensil(const RecFurniture& record, int32_t utensilId, int32_t slot);
  bool RemoveUtensil(int32_t utensilId);
  bool ReplaceUtensil(int32_t utensilId, const RecFurniture& record);
  // The slot 1..130 showing the utensil id; 0 otherwise.
  int32_t IndexOfUtensil(int32_t utensilId) const;
  int32_t FirstFreeSlot() const;
  int32_t NthPlacedSlot(int32_t n) const;
  // The utensil id of the n-th placed piece of an item, a cupboard's twin
  // counting as the same kind; 0 when there are fewer.
  int32_t NthUtensilOfKind(uint16_t itemId, int32_t n) const;
  void ApplyStackOffset(int32_t slot);
  void RefreshAllOffsets();
  void ClearAll();
  void ClearPending();
  // Before a new login: cells 1..5 of every slot and the items of the stall
  // and exhibit goods.
  void ClearContentLinks();
  void ResetForGameEntry(uint32_t ownerId);
  const TGdUtensil* Utensil(int32_t slot) const;
  // The picture named by a number, read from the archives when first asked.
  int32_t PictureOf(uint16_t pictureNumber) const;
  int32_t PictureNamed(const std::string& name) const;
  // The utensil in a slot stands as another item: its picture the item's
  // plain one (turned 0) or turned one (1), none for any other byte.
  void ChangeUtensilItem(int32_t slot, uint16_t itemId, uint8_t turned);
  bool IsOwner() const;
  // The house owner bathes in the utensil: the local player as owner, else
  // the owner's figure in view (none in view bathes in nothing).
  bool BathingRefusal(int32_t utensilId) const;
  const actors::THuman* HouseOwnerInView() const;

  // ---- coverings
  void SetFloorItem(uint16_t item, uint8_t room);
  void SetWallItem(uint16_t item, uint8_t room);

  // ---- clicks and use (utensil_use.cpp, utensil_widget.cpp)
  // The drop of a dragged utensil (UtensilClicked): on a recycling machine
  // the recycle question, on another cell (or turned) a move request, on the
  // point it was picked up at its use.
  void UtensilClicked(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target);
  void UtensilDropped(int32_t slot, RecFurnitureCell target, uint8_t turned, TPoint pointerMap, TPoint pressMap);
  // A stored piece dragged from the stored furniture window onto a cell: it
  // takes the player's zone and is placed as a move.
  void PlaceStored(uint16_t utensilId, RecFurnitureCell target, uint8_t turned);
  void UseUtensil(int32_t slot);
  // The windows of the blackboard, cupboard, computer, bookcase, book desk,
  // doorplate and bed; false for another piece.
  bool OpenStorageOrBoard(const TGdUtensil& u);
  // 23/72, the coin machine: with 50 gold the timed question, whose OK pays
  // with 23/69.
  void AskCoin();
  // The owner's bath (23/55) unless a stall, a vehicle or a job of his own
  // stands in the way; a ridden partner is sent to rest first.
  void UseBath(uint16_t utensilId);
  // The television: the program's official web page in the browser.
  static void OpenOfficialSite();
  // The house gate's question: open to visitors or closed (65/3, 65/4).
  void AskGate();
  // The plain click (seats, wall fixtures, openers, the cash utensil), the
  // press that starts a drag and the right release's put-away question.
  void ClickUtensil(TGdUtensil& u);
  // The player takes the piano's seat (23/99) and its window shows, unless
  // he rides, the seat has no room, he is in a team or walking, or another
  // player plays it.
  void SitAtPiano(const TGdUtensil& u);
  bool PressUtensil(TGdUtensil& u, int32_t x, int32_t y);
  void RightReleaseUtensil(TGdUtensil& u);
  // The recycle question's answer: 62/6 of the pending pair.
  void SendRecycle();
  // The OK of the question on a bag or warehouse item dropped on a
  // recycling machine: the pending cell's units go to the machine (62/5,
  // 62/12 from the warehouse) when the grid keeps room for the product.
  void RecycleToGrid();
  void AskRecycle(const TGdUtensil& u, uint16_t machine);
  // FramePass: the widget follows its foot and tests the pointer; true when hovered.
  bool FrameUtensil(TGdUtensil& u, widgets::TQo_HInputDevice* device);
  // Within 170 pixels across and below 171 down of the player.
  bool InReach(const TGdUtensil& u) const;
  // The mini-game machine's choice 0..6; false (nothing sent) for another.
  bool StartTvGame(int32_t choice);
  // Another player's furniture in use is this utensil.
  bool OtherPlayerUses(uint16_t utensilId) const;
  // The put-away question's rotate and take-back answers, for the selected
  // slot; the arrange panel sets them (unset: the answer does nothing).
  std::function<void()> RotateSelected, GatherSelected;
  // Finished request bodies go out through it.
  std::function<void(const std::string& body)> Send;

  // ---- goods on display (stall_goods_manage.cpp)
  // A good on its stall or vending machine at the utensil's cell 1..10; false
  // for an id outside 1..130 or an item the table does not know.
  bool PlaceStallGood(uint16_t utensilId, uint8_t cell, TStallInFurItem& good, int32_t index);
  // The stall case's good: 9 packed bytes (utensil id, cell, u16 item, count,
  // u32 price).
  bool PlaceExhibitGood(int32_t index, std::span<const uint8_t, 9> source);
  // The goods tables emptied (the house contents).
  void ClearGoods();
  // The goods standing on a utensil, positioned again after it moved.
  void RelinkGoods(uint16_t utensilId);
  void DrawGoodsOf(const TGdUtensil& u);
  // Frames the goods of a utensil; true when one is under the pointer.
  bool FrameGoodsOf(const TGdUtensil& u, widgets::TQo_HInputDevice* device);
  void DrawGoodsLabels();
  // The house owner uses this utensil of this item.
  bool OwnerUses(uint16_t utensilId, uint16_t itemId) const;
  const gamedb::TFItem* Items() const;
  media::TQo_CachePicDB* Pictures() const;
  widgets::TQo_HInputDevice* Device() const;
  TPoint ViewOrigin() const;

  // The goods tables, made when the first house fills them: every scene
  // object takes a random blink phase as it is made.
  std::array<TStallInFurItem, kStallGoods + 1>& StallGoods() { return Goods().Stall; }
  std::array<TStallInFurItem, kVendingGoods + 1>& VendingGoods() { return Goods().Vending; }
  std::array<TStallInFurItem, kExhibitGoods + 1>& ExhibitGoods() { return Goods().Exhibit; }
  TExhibitFurItem& Exhibit() { return Goods().Platform; }
  // The platform item takes the picture of its item; false for a utensil id
  // outside 1..130.
  bool PlacePlatformItem(int32_t utensilId, TExhibitFurItem& platform);
  TGoodPurchase Purchase;

  // ---- group 62 and the zone replies of 65
  void RevUtensilReply(const net::BodyReader& body);
  void RevHouseOpenState(const net::BodyReader& body);
  void RevHouseZone(const net::BodyReader& body);

  // ---- drawing and hover (utensil_draw.cpp)
  // Clears the marks of the last frame and finds the one utensil under the pointer.
  void HoverPass();  // also known as UpdateRoomUtensils
  // The zone's floor tiles and back walls (covering_draw.cpp).
  void DrawCoverings();
  // Strips (from, to) of the picture; (0, 0) the whole.
  void DrawUtensil(int32_t slot, int32_t from, int32_t to);  // also known as TGdUtensil.DrawPart
  void DrawUtensilLabel(int32_t slot);                       // also known as DrawHoverInfo
  bool Drawn(int32_t slot) const;
  void MarkDrawn(int32_t slot);

  uint32_t HouseOwnerId = 0;
  std::array<TGdUtensil, 131> Utensils{};
  uint16_t PlacedCount = 0;
  std::array<uint8_t, 131> SlotOfId{};
  std::array<uint16_t, 5> FloorItems{}, WallItems{}, WallEdgeItems{};
  int32_t RightWallPic = -1, LeftWallPic = -1, EdgePic = -1, EdgeSeeThroughPic = -1, FloorPic = -1;
  uint16_t SelectedSlot = 0;  // also known as CurrentUtensil
  RecFurniture PendingRecord;
  uint16_t PendingId1 = 0, PendingId2 = 0, PendingCount = 0;  // also known as ReqTarget, ReqValue, ReqCount
  // Tick count of the last music-centre change the server made (62/59).
  uint32_t MusicTime = 0;
  int16_t PendingTarget = 0;
  uint8_t HourglassUtensil = 0;
  // 1 while an hourglass request waits for its 62/53; the player's own
  // hourglass flag is the server's word (62/53 kind 2).
  uint8_t HourglassFlag = 0;
  std::array<uint8_t, 131> DrawnMarks{}, VisitedMarks{};
  uint8_t HouseOpenState = 0;
  // The arrange panel's bytes: 0 normal or 1 decoration mode, the counter
  // button pressed, and its count 1..4.
  uint8_t DecorMode = 0, CounterUsed = 0, ModeCounter = 0;
  // The pillar manager empties with the house.
  std::function<void()> OnPillarsCleared;

  // ---- what the storage pieces hold (62/41..46)
  // A cupboard's item: its utensil and cell, the 48-byte item block (the
  // item id at 0, the count at 2) and the word after it.
  struct TCupboardRecord {
    uint16_t UtensilId = 0;
    uint8_t Cell = 0;
    std::array<uint8_t, 50> Item{};
    uint16_t ItemId() const { return static_cast<uint16_t>(Item[0] | Item[1] << 8); }
    uint8_t Count() const { return Item[2]; }
  };
  // A partner in a bed: its utensil and cell, the 784-byte partner block and
  // the word after it (TBedPartner.Block: the NPC id at 0, the name behind
  // its length byte at 2; see BedPartnerAsStored).
  struct TBedRecord {
    uint16_t UtensilId = 0;
    uint8_t Cell = 0;
    std::array<uint8_t, 786> Partner{};
    uint16_t NpcId() const { return static_cast<uint16_t>(Partner[0] | Partner[1] << 8); }
  };
  static constexpr int32_t kCupboardRecords = 50, kBedRecords = 6;
  std::array<TCupboardRecord, kCupboardRecords + 1> CupboardItems{};  // 1..50
  std::array<TBedRecord, kBedRecords + 1> BedPartners{};              // 1..6
  // The capsule machines' stacks (1..60): utensil, cell, item and count.
  struct TCapsuleSlot {
    uint16_t UtensilId = 0;
    uint8_t Cell = 0;
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    uint8_t Flag = 0;
  };
  static constexpr int32_t kCapsuleSlots = 60;
  std::array<TCapsuleSlot, kCapsuleSlots + 1> CapsuleSlots{};
  // The capsule slot a machine's cell 1..10 holds; none when empty.
  const TCapsuleSlot* CapsuleAt(uint16_t utensilId, int32_t cell) const;
  // The car case's vehicles, shown by the display platform too (1..4).
  static constexpr int32_t kCaseRecords = 4;
  std::array<TCupboardRecord, kCaseRecords + 1> CaseItems{};
  // The doorplate texts by character id (62/45, 62/46).
  std::map<uint32_t, std::string> DoorPlates;
  std::string DoorPlateOf(uint32_t id) const;
  // The number of places of a bed item (its level), 0 for another item.
  uint8_t BedPlaces(uint16_t itemId) const;
  // The cupboard size of a cupboard item (its level), 0 for another item.
  uint8_t CupboardSize(uint16_t itemId) const;
  // The bed record of the placed bed's cell 1..places; none when empty.
  const TBedRecord* BedRecordAt(uint16_t utensilId, int32_t cell) const;
  // The cupboard's window follows its cells, the bed's window its partners.
  std::function<void(uint16_t utensilId, uint8_t cell)> OnCupboardChanged;
  std::function<void()> OnBedChanged;
  // The coin machine's request (23/69), kept until the quick finish
  // replaces the request text.
  std::string CoinRequest;

 private:
  void HouseContents(const net::BodyReader& body);
  void StoredFlag(const net::BodyReader& body);
  void MoveWithContents(const net::BodyReader& body);
  void RentNotice(const net::BodyReader& body);
  void GoodOffered(const net::BodyReader& body);
  void GoodTaken(const net::BodyReader& body);
  void GoodSold(const net::BodyReader& body);
  TGdUtensil* ShownUtensil(uint16_t utensilId);
  void CupboardPut(const net::BodyReader& body);
  void CupboardTaken(const net::BodyReader& body);
  // The vehicle cases (62/47, 48) and their windows' openings (62/51, 54).
  void CapsuleLoaded(const net::BodyReader& body);
  void CapsulePrice(const net::BodyReader& body);
  void CapsuleTaken(const net::BodyReader& body);
  void CasePut(const net::BodyReader& body);
  void CaseTaken(const net::BodyReader& body);
  void OpenCarCase(const net::BodyReader& body);
  void OpenPlatform(const net::BodyReader& body);
  void BedPut(const net::BodyReader& body);
  void BedLeft(const net::BodyReader& body);
  void DoorPlateTexts(const net::BodyReader& body);
  void EffectBits(const net::BodyReader& body);
  // The warehouse window's replies: its contents (62/7), one entry into the
  // first free cell (62/10) or a given cell (62/11), a count taken out of a
  // slot (62/12) or a cell (62/13).
  void WarehouseContents(const net::BodyReader& body);
  void WarehouseEntry(const net::BodyReader& body);
  void WarehouseTaken(const net::BodyReader& body);
  // Furniture sent to the tent's pick-up area (62/52).
  void SentToTent(const net::BodyReader& body);
  // The owner's stored-furniture list has entries (its button shows).
  bool OwnerHasStoredFurniture() const;
  // The item on the display platform (62/55).
  void PlatformItem(const net::BodyReader& body);
  // The goods table of a stand by its kind: stall, vending machine or none.
  std::span<TStallInFurItem> GoodsOf(uint16_t utensilId);
  void EmptyGood(TStallInFurItem& good, bool ownGood);
  void MarkBagCellOnSale(uint8_t bagCell, uint8_t mark);
  void SetPicture(TGdUtensil& u, uint16_t itemId, bool turned);
  // The move request (62/3) when the grid and the player's zone allow it.
  void RequestMove(uint16_t utensilId, const RecFurniture& record, RecFurnitureCell cell, uint8_t turned);

  struct TGoodsTables {
    std::array<TStallInFurItem, kStallGoods + 1> Stall{};
    std::array<TStallInFurItem, kVendingGoods + 1> Vending{};
    std::array<TStallInFurItem, kExhibitGoods + 1> Exhibit{};
    TExhibitFurItem Platform;
  };
  TGoodsTables& Goods();

  THousing& owner_;
  std::unique_ptr<TGoodsTables> goods_;
};

}  // namespace housing
