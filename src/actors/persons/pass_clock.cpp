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
};

thread_local TPassReading t_pass;

}  // namespace

TPeoplePass::TPeoplePass() : opened_(!t_pass.Open) {
  if (opened_) t_pass = TPassReading{.Open = true};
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

}  // namespace actors
