// The partner offer of a trade (25/12) from untrusted bytes: every equipment
// record read lies inside the body, a short count marks the offer cut, and a
// fault comes only from the Part's own one-byte fields.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "net/messages/trade/trade_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x19\x0C", 2) + std::string(reinterpret_cast<const char*>(data), size);
  try {
    const net::PartnerOffer offer = net::PartnerOffer::Decode(net::BodyReader(body));
    const std::size_t read = 22 + offer.Skipped.size() + offer.Equipment.size() * net::EquipRecord::kBytes;
    if (read > body.size()) std::abort();
    if (!offer.Cut && offer.Encode() != body) std::abort();
  } catch (const RangeFault&) {
  }
  return 0;
}
