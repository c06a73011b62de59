#pragma once
// The second scene's services south of the market row: the ATM's clerk,
// standing with a click event; his question offers the ATM's three uses
// (deposit and withdrawal, transfer, the points exchange).
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "testkit/eve_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kAtmClerkId = 20235;
inline constexpr uint16_t kAtmClerkIndex = 7;
inline constexpr TPoint kAtmClerkAt{480, 600};
// His question (an interaction surface of the scene) and its Talk.Dat lines:
// the question, then one choice per use, in the ATM's own order.
inline constexpr uint16_t kAtmSurface = 7;
inline constexpr uint16_t kTalkAtmQuestion = 1235, kTalkAtmDeposit = 1236, kTalkAtmTransfer = 1237,
                          kTalkAtmExchange = 1238;

void AddTownServices(testkit::EveMember& scene);
std::vector<testkit::TableRow> TownServiceNpcRows();
std::vector<testkit::TableRow> TownServiceTalkRows();

}  // namespace mkdata
