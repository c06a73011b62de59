// The partners of a partner stall (23/113) from untrusted bytes: only whole
// 1143-byte records are read, every one of them, and each goes back out as
// the bytes it came from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "net/messages/trade/stall_goods_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Goods = net::PartnerStallGoods;
  const std::string body = std::string("\x17\x71", 2) + std::string(reinterpret_cast<const char*>(data), size);
  try {
    const Goods goods = Goods::Decode(net::BodyReader(body));
    if (body.size() < Goods::kFirstRecord) return 0;
    const std::size_t records = (body.size() - Goods::kFirstRecord) / Goods::kRecordBytes;
    if (goods.Offered.size() != records) std::abort();
    if (goods.Encode() != body.substr(0, Goods::kFirstRecord + records * Goods::kRecordBytes)) std::abort();
  } catch (const RangeFault&) {
  }
  return 0;
}
