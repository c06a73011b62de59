// The utensils of a utensil stall (23/133) from untrusted bytes: only whole
// 15-byte records after offset 18 are read, every one of them, and the body
// goes back out as it came, up to the last whole record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "net/messages/trade/stall_goods_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Goods = net::UtensilStallGoods;
  const std::string body = std::string("\x17\x85", 2) + std::string(reinterpret_cast<const char*>(data), size);
  try {
    const Goods goods = Goods::Decode(net::BodyReader(body));
    const std::size_t records =
        body.size() < Goods::kFirstGoods ? 0 : (body.size() - Goods::kFirstGoods) / Goods::kGoodsBytes;
    if (goods.Offered.size() != records) std::abort();
    // The unread bytes 6..17 go back as far as the body held them.
    const std::size_t kept =
        body.size() < Goods::kFirstGoods ? body.size() : Goods::kFirstGoods + records * Goods::kGoodsBytes;
    if (body.size() >= 6 && goods.Encode() != body.substr(0, kept)) std::abort();
  } catch (const RangeFault&) {
  }
  return 0;
}
