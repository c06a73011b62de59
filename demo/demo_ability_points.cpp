/*
 * Answers a request to spend ability points by checking it as a whole against the remembered role,
 * then applying it record by record. Spendable refuses without touching the role, so a request is
 * either applied in full or not at all. The handler keeps the role memory it was given, so each
 * spend starts from what earlier ones left.
 */
#include "demo/demo_ability_points.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/player/player_state_messages.h"

namespace testkit {

namespace {

constexpr uint8_t kPointsCode = 38, kMaxHpCode = 205, kMaxSpCode = 206;
constexpr uint8_t kConstitution = 29, kWisdom = 33;
// The creation's rows: strength, constitution, intelligence, wisdom, agility.
constexpr std::array<uint8_t, 5> kRowCodes{28, 29, 27, 33, 30};

// Turns an attribute code into its index in Made.Points: code 33 gives row 3. An unknown code
// gives nothing, which makes Spendable refuse.
std::optional<std::size_t> RowOf(uint8_t code) {
  for (std::size_t row = 0; row < kRowCodes.size(); ++row)
    if (kRowCodes[row] == code) return row;
  return std::nullopt;
}

std::string Told(uint8_t code, uint32_t value) {
  net::AttributeValue told;
  told.Code = code;
  told.Value = value;
  return told.Encode();
}

bool Spendable(const DemoRole& role, const net::AbilityPoints& asked, uint8_t character) {
  if (character != 0 || asked.Truncated || asked.Records.empty()) return false;
  std::array<uint32_t, 5> rows{};
  uint64_t total = 0;
  for (const net::AbilityPoints::Record& r : asked.Records) {
    const std::optional<std::size_t> row = RowOf(r.Code);
    if (!row) return false;
    // Points are summed by row because a code may come twice: with 250 already there, two records
    // of 3 would each fit a byte, but together they reach 256 and are refused.
    rows[*row] += r.Points;
    total += r.Points;
  }
  if (total > role.FreePoints) return false;
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (role.Made.Points[row] + rows[row] > 255) return false;
  return true;
}

}  // namespace

LoopbackScript& AnswerAbilityPoints(LoopbackScript& script, DemoRoleMemory role) {
  script.AnswerWith(BodyPattern(net::MsgAttribute, 1), [role](const std::string& body) {
    const net::BodyReader reader(body);
    // A body under four bytes gets no answer at all, not even the points left.
    if (reader.Size() < 4) return std::vector<std::string>{};
    const net::AbilityPoints asked = net::AbilityPoints::Decode(reader);
    std::vector<std::string> told;
    if (Spendable(*role, asked, reader.U8(2))) {
      for (const net::AbilityPoints::Record& r : asked.Records) {
        if (r.Points == 0) continue;
        // Spendable has already found a row for each code and kept the sums within a byte, so this
        // lookup has a value and the narrowing below cannot wrap.
        const std::size_t row = *RowOf(r.Code);
        role->Made.Points[row] = static_cast<uint8_t>(role->Made.Points[row] + r.Points);
        role->FreePoints = static_cast<uint16_t>(role->FreePoints - r.Points);
        told.push_back(Told(r.Code, kDemoAbilityBase + role->Made.Points[row]));
        if (r.Code == kConstitution) {
          // Only this record's points raise the maximum, since earlier ones are already counted in
          // it.
          role->MaxHp = static_cast<uint16_t>(role->MaxHp + mkdata::kSampleHpPerConstitution * r.Points);
          told.push_back(Told(kMaxHpCode, role->MaxHp));
        }
        if (r.Code == kWisdom) {
          role->MaxSp = static_cast<uint16_t>(role->MaxSp + mkdata::kSampleSpPerWisdom * r.Points);
          told.push_back(Told(kMaxSpCode, role->MaxSp));
        }
      }
    }
    told.push_back(Told(kPointsCode, role->FreePoints));
    return told;
  });
  return script;
}

}  // namespace testkit
