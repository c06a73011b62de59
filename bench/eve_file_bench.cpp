// Reading the largest scene event member the bounds allow (150 events of 30
// conditions of 30 results, 100 NPCs of 50 points and 10 routes) into a fresh
// scene, against walking the same fields with the byte reader alone: the
// reader's storing and its checks stay within 1.5 of the bare walk.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/byte_reader.h"
#include "events/package/eve_file.h"
#include "ratio_report.h"
#include "testkit/eve_writer.h"

namespace {

// Builds one large event member in memory and times two ways through it. ReadMember lets
// ReadEveFile fill a new scene, while Walk reads the same bytes with the bare byte reader and adds
// them up. Member makes the bytes once for both. Walk, with Head and Fields, has to follow the
// layout that WriteEveMember produces: the counts it reads drive its loops, so one wrong width
// shifts everything after it.
std::vector<uint8_t> WorstMember() {
  testkit::EveMember m;
  for (uint16_t n = 1; n <= 100; ++n) {
    testkit::EveNpc npc;
    npc.Index = n;
    npc.NpcId = 10000 + n;
    npc.Head.Events.assign(10, 1);
    npc.Head.Aux.assign(10, 2);
    for (int p = 0; p < 50; ++p) npc.Points.push_back({p * 20, p * 10, p});
    for (uint8_t r = 1; r <= 10; ++r) {
      testkit::EveRoute route;
      route.Slot = r;
      for (int k = 0; k < 10; ++k) route.Points.push_back({k * 40, k * 20});
      npc.Routes.push_back(route);
    }
    m.Npcs.push_back(npc);
  }
  for (uint16_t e = 1; e <= 150; ++e) {
    testkit::EveEvent event;
    event.Index = e;
    event.EveFlags = 3;
    // The conditions and results make up most of the member: 150 * 30 * 30 is 135000 results, at
    // 22 bytes each (see Fields) about 2.97 million bytes.
    for (uint8_t c = 1; c <= 30; ++c) {
      testkit::EveCondition cdn;
      cdn.Fields = {c, 5, 100, 1, 7, 3, -9, 1, 40000, 0};
      cdn.Results.assign(30, {c, 4, 1, 2, 12, 0, 50, 0, 255, 0});
      event.Conditions.push_back(cdn);
    }
    m.Events.push_back(event);
  }
  return testkit::WriteEveMember(m);
}

// The static is built on the first call. Both benchmarks call this before their loop, so building
// is not timed.
const std::vector<uint8_t>& Member() {
  static const std::vector<uint8_t> member = WorstMember();
  return member;
}

// Reads the head of an NPC: fixed fields and two lists, each led by a one-byte count. With the 10
// entries each that WorstMember writes, it takes 52 bytes. A count of zero skips its loop.
void Head(base::ByteReader& in, uint32_t& sum) {
  in.Skip(20);
  sum += in.ReadU8() + static_cast<uint32_t>(in.ReadI32() + in.ReadI32());
  for (uint8_t n = in.ReadU8(); n > 0; --n) sum += in.ReadU8();
  for (uint8_t n = in.ReadU8(); n > 0; --n) sum += in.ReadU8();
  sum += in.ReadU8();
}

// Reads the ten fields, 22 bytes, that a condition and a result have in common. The widths match
// the order of the values in WorstMember; the -9 there falls on a signed 32-bit field.
void Fields(base::ByteReader& in, uint32_t& sum) {
  sum += in.ReadU8() + in.ReadU8() + in.ReadU16() + in.ReadU16() + in.ReadU16() + in.ReadU8();
  sum += static_cast<uint32_t>(in.ReadI32()) + in.ReadU8() + static_cast<uint32_t>(in.ReadI32()) + in.ReadU32();
}

// The member's fields read one by one and dropped (the sections this member
// leaves empty are only counted).
uint32_t Walk(std::span<const uint8_t> bytes) {
  base::ByteReader in(bytes);
  uint32_t sum = in.ReadU16() + in.ReadU16();
  // A count that drives a loop is read in a statement of its own, since the operands of a sum have
  // no fixed order of evaluation.
  for (uint16_t n = in.ReadU16(); n > 0; --n) {
    sum += in.ReadU16();
    Head(in, sum);
    sum += static_cast<uint32_t>(in.ReadI32()) + in.ReadU8() + in.ReadU8() + in.ReadU16() + in.ReadU8() + in.ReadU8();
    for (uint8_t p = in.ReadU8(); p > 0; --p) sum += static_cast<uint32_t>(in.ReadI32() + in.ReadI32() + in.ReadI32());
    sum += in.ReadU8() + in.ReadU8() + static_cast<uint32_t>(in.ReadI32() + in.ReadI32()) + in.ReadU16() + in.ReadU8();
    // Takes a route as one block of 92 bytes and touches only the first, so this part costs less
    // than reading field by field.
    for (uint8_t r = in.ReadU8(); r > 0; --r) sum += in.ReadBytes(92)[0];
    sum += in.ReadU16() + in.ReadU16() + static_cast<uint32_t>(in.ReadI32());
  }
  // Reading the counts alone is enough only while these sections are empty; entries in them would
  // be taken for the fields that follow.
  for (int s = 0; s < 3; ++s) sum += in.ReadU16();  // doors, mines, goods
  for (uint16_t n = in.ReadU16(); n > 0; --n) {
    sum += in.ReadU16() + in.ReadU8();
    in.Skip(20);
    for (uint8_t c = in.ReadU8(); c > 0; --c) {
      Fields(in, sum);
      for (uint8_t r = in.ReadU8(); r > 0; --r) Fields(in, sum);
    }
  }
  for (int s = 0; s < 6; ++s) sum += in.ReadU16();  // the sections after the events
  return sum;
}

void ReadMember(benchmark::State& state) {
  const auto& member = Member();
  for (auto _ : state) {
    // A new scene for each pass, so its allocation and release are part of the measured time.
    auto scene = std::make_unique<events::TWY_Scene>();
    base::ByteReader in(member);
    events::TEveReadState read;
    if (!events::ReadEveFile(in, *scene, read)) state.SkipWithError("the member did not read");
    // Bytes left over would mean the reader stopped early and did less work than the walk.
    if (in.Remaining() != 0) state.SkipWithError("the member was not read to its end");
    benchmark::DoNotOptimize(scene.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * member.size()));
}

void WalkMember(benchmark::State& state) {
  const auto& member = Member();
  // Using the sum keeps the reads from being optimised away; its value has no meaning.
  for (auto _ : state) benchmark::DoNotOptimize(Walk(member));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * member.size()));
}

// These names replace the function names, and main must repeat them letter for letter.
BENCHMARK(ReadMember)->Name("eve/read the largest member")->Unit(benchmark::kMillisecond);
BENCHMARK(WalkMember)->Name("eve/walk it with the byte reader")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"eve/read the largest member", "eve/walk it with the byte reader", "eve member vs bare walk", 1.5}});
}
