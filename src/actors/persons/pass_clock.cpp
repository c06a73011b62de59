/*
 * Keeps one tick count and one date-time per thread while a pass is open, each fetched on first
 * request and dropped when the pass ends.
 */
#include "actors/persons/pass_clock.h"

#include "platform/system/clock.h"

namespace actors {

namespace {

struct TPassReading {
  bool Open = false;
  bool HasTick = false;
  bool HasNow = false;
  uint32_t Tick = 0;
  double Now = 0;
  uint64_t Number = 0;
};

thread_local TPassReading t_pass;
thread_local uint64_t t_passesOpened = 0;

}  // namespace

// A nested pass has opened_ false, so it neither renews the readings nor ends the outer pass.
// Numbers start at 1, leaving 0 for "no pass".
TPeoplePass::TPeoplePass() : opened_(!t_pass.Open) {
  if (opened_) t_pass = TPassReading{.Open = true, .Number = ++t_passesOpened};
}

TPeoplePass::~TPeoplePass() {
  if (opened_) t_pass = TPassReading{};
}

uint32_t PassTickCount() {
  if (!t_pass.Open) return platform::GetClock().TickCount();
  if (!t_pass.HasTick) {
    t_pass.Tick = platform::GetClock().TickCount();
    t_pass.HasTick = true;
  }
  return t_pass.Tick;
}

double PassNow() {
  if (!t_pass.Open) return platform::GetClock().Now();
  if (!t_pass.HasNow) {
    t_pass.Now = platform::GetClock().Now();
    t_pass.HasNow = true;
  }
  return t_pass.Now;
}

uint64_t PeoplePassNumber() { return t_pass.Open ? t_pass.Number : 0; }

}  // namespace actors
