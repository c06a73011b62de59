/*
 * Applies two kinds of server report to the client's state: storage contracts and card purchases.
 * Each handler decodes the body and switches on its kind, writing to the player, the pack or the
 * housing service, or telling the player in chat or a notice box. Unknown kinds are ignored.
 */
#include "shops/deposits/space_contracts.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "crafting/crafting_entry.h"
#include "items/bag/pack_access.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/trade/purse_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/housing_leisure.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"

namespace shops {
namespace {

void SystemLine(const std::string& big5) { chat::AddTalkLine(0, big5, 0, 255); }

// Converts once, since the chat line and the box both take Big5 text.
void LineAndNotice(const char* utf8) {
  const std::string text = base::Big5Text(utf8);
  SystemLine(text);
  widgets::NoticeBoxes().ShowText(text, 2000);
}

}  // namespace

void RevSpaceContract(const net::BodyReader& body) {
  const net::SpaceContract contract = net::SpaceContract::Decode(body);
  // May be null; the cases test it one by one so that chat lines still appear without a player.
  player::TPlayer* me = ShopPlayer();
  switch (contract.Kind) {
    case 1:
    case 2:
      items::SetPackOpen(contract.Kind == 1 ? 1 : 0);  // also known as PackSpaceFlag
      return;
    case 3:
    case 4:
      if (me) me->InnSpaceFlag = contract.Kind == 3 ? 1 : 0;
      return;
    case 5:
    case 6:
    case 7:
      SystemLine(*contract.ChatLine());
      // Kind 6 alone ends the contract; 5 and 7 both leave it active.
      if (me) me->ContractActive = contract.Kind == 6 ? 0 : 1;
      return;
    case 10:
      SystemLine(*contract.ChatLine());
      return;
    case 11:
      if (me) me->PackRows = contract.PackSize;
      // Called after the new row count is stored, and also when there is no player.
      crafting::FitPackToSize();
      return;
    case 8:
    case 9:
      // Kind 8 sets state 2 and kind 9 sets state 1.
      base::Service<seams::HousingLeisure>().SetCarCaseState(contract.Kind == 8 ? 2 : 1);
      return;
    default:
      return;
  }
}

void RevCardPurchase(const net::BodyReader& body) {
  const net::CardPurchase purchase = net::CardPurchase::Decode(body);
  switch (purchase.Kind) {
    case 1:
      return LineAndNotice("購買儲值卡成功");
    case 2:
      return LineAndNotice("購買儲值卡失敗");
    case 3:
      // The catalog name is joined as it is; only the literal needs converting.
      widgets::NoticeBoxes().ShowText(ShopCatalog().Name(purchase.ItemId) + base::Big5Text("發出神秘的光芒"), 2000);
      return;
    default:
      return;
  }
}

void RegisterSpaceContractMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 136, RevSpaceContract);
  connect.RegisterReceiver(net::MsgItem, 139, RevCardPurchase);
}

}  // namespace shops
