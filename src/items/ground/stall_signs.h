#pragma once
// The stall signs of every keeper in view, one TVenderItem per keeper id
// (TBasePlayer.StallGoods lives here, reached by the keeper's id), and the
// stall messages that open and close them: the player's own item and
// partner and utensil stalls (23/30, 23/110, 23/130), other players' (23/31,
// 23/111, 23/131) and their closing (23/32, 23/112, 23/132).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "items/ground/vender_item.h"

namespace actors {
class THumManage;
}
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace player {
class TBasePlayer;
}
namespace widgets {
class TQo_HInputDevice;
}

namespace items {

inline constexpr int32_t kStallNameBytes = 14;

class TStallSigns {
 public:
  explicit TStallSigns(TStallContext& context) : context_(context) {}

  // The keeper's sign, made on the first opening.
  TVenderItem& Open(int32_t keeperId);
  void Close(int32_t keeperId);
  TVenderItem* Find(int32_t keeperId) const;
  size_t Count() const { return signs_.size(); }
  // TBasePlayer.DrawStallGoods: while the information window is hidden and
  // the keeper keeps a stall, his sign over him (its frame pass with the
  // device), then the stall name in red.
  void Draw(player::TBasePlayer& keeper, widgets::TQo_HInputDevice& device);

 private:
  TStallContext& context_;
  std::map<int32_t, std::unique_ptr<TVenderItem>> signs_;
};

// TBasePlayer.OpenItemStall and OpenPartnerStall (name, sign kind), built
// here beside the sign they make.
void OpenItemStall(player::TBasePlayer& keeper, TStallSigns& signs, const std::string& name, uint8_t kind);
void OpenPartnerStall(player::TBasePlayer& keeper, TStallSigns& signs, const std::string& name, uint8_t kind);
// TBasePlayer.OpenUtensilStall (also known as SetUtensilStall, ShowStallSign):
// the item stall's sign 2 x kind - 1.
void OpenUtensilStall(player::TBasePlayer& keeper, TStallSigns& signs, const std::string& name, uint8_t kind);

// The nine handlers over the actor manager's players, also known as
// TPlayer.RevOwnItemStall (23/30), RevOwnPartnerStall and RevOwnPetStall
// (23/110), and THumManage.RevItemStalls and RevItemStallOpen (23/31),
// RevPartnerStalls, RevPetStalls and RevPetStallOpen (23/111),
// RevUtensilStalls, RevUtensilStallOpen and RevStallSigns (23/131),
// RevItemStallClosed (23/32), RevPartnerStallClosed and RevPetStallClosed
// (23/112) and RevUtensilStallClosed (23/132).
void RevStallMessage(actors::THumManage& people, TStallSigns& signs, const net::BodyReader& body);
void RegisterStallSignMessages(net::TFConnect& connect, TStallSigns& signs);

// The double click's answers in the running program.
class TProgramStallContext final : public TStallContext {
 public:
  int32_t LocalId() override;
  Stalls OwnStalls() override;
  std::optional<Stalls> PlayerStalls(int32_t id) override;
  void ShowOwnStall(uint8_t kind) override;
  void Browse(uint32_t sellerId, uint8_t sub) override;
  bool InfoWindowShown() override;
};

}  // namespace items
