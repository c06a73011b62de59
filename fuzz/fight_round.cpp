// A round's results and a fight's events from an untrusted server, through
// the fight handlers into a running fight of three fighters: every body is
// handed on as the dispatcher would, and the field plays a few frames after
// each. Input: bodies, each a length byte and that many bytes (group first).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/hum_manage.h"
#include "fight/field/fight_manage.h"
#include "fight/fight_seams.h"
#include "fuzz_input.h"
#include "net/control_fields.h"
#include "net/messages/fight/fight_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "testkit/control_form.h"

namespace {

constexpr uint32_t kOwnId = 5001;
constexpr int kFramesPerBody = 4;

net::FighterRecord Fighter(uint8_t kind, uint32_t id, uint8_t col, uint8_t row, uint8_t side) {
  net::FighterRecord r;
  r.Setup = 1;
  r.Kind = kind;
  r.Id = id;
  r.Column = col;
  r.Row = row;
  r.Attributes = {200, 0, 50, 0, 120, 0, 40, 0, 5};
  r.Attributes[12] = side;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::TestClock clock;
  platform::ScopedClock useClock(clock);
  net::ControlFields fields;
  testkit::ScopedControl control(fields);
  actors::THumManage people;
  people.LocalPlayer().Id = kOwnId;
  people.LocalPlayer().Kind = 1;
  fight::TFightContext context;
  context.People = [&people] { return &people; };
  fight::TFightManage manager(context);
  net::TFConnect connect;
  fight::RegisterFightMessages(connect, manager);

  net::FightStart start;
  start.Variant = 1;
  start.Kind = 1;
  start.Fighters = {Fighter(2, kOwnId, 5, 40, 1), Fighter(6, 7001, 9, 30, 2), Fighter(6, 7002, 10, 36, 2)};
  connect.DispatchMsg(start.Encode());
  fight::TFightField* field = manager.Field();
  if (!field) return 0;

  fuzz::Input in{data, size};
  while (in.size > 0) {
    const std::vector<uint8_t> body = in.Bytes(in.Byte());
    connect.DispatchMsg(std::string(body.begin(), body.end()));
    for (int frame = 0; frame < kFramesPerBody && manager.Field(); ++frame) {
      clock.Advance(30);
      manager.Field()->TickFighters();
    }
  }
  return 0;
}
