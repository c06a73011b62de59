#pragma once
// The item messages about worn equipment that the bag's owner keeps in step:
// wear (23/27, 221, 28, 222, 250), the strengthening byte (23/242), a
// partner's slot cleared (23/51, 214) and a broken item replaced (23/35, 212).
namespace net {
class TFConnect;
}

namespace items {

void RegisterEquipReportHandlers(net::TFConnect& connect);

}  // namespace items
