/*
 * Turns the organisation's job messages into state on the local player: which job runs, its
 * experience and level, its start tick and the pose shown. RegisterOrganWorkMessages ties the
 * message numbers to three families, duty, production and feather, where one message updates
 * experience, another starts the work and a third stops it. The handlers share JobStartTick,
 * JobDuration and JobUnits on the player, so a later start overwrites what an earlier one of
 * another family left there.
 */
#include "guild/organ_work.h"

#include <string>

#include "actors/hum_manage.h"
#include "base/fault.h"
#include "net/message_groups.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace guild {

namespace {

using player::TPlayer;

// A kind the player's tables do not hold is the body's fault, not an index.
template <class Table>
typename Table::value_type& Job(Table& table, uint8_t kind, const char* what) {
  // Kind 0 means no job, as StopJob sets it, so entry 0 is refused too. Callers run this before
  // they store the kind, so a bad body throws with the player's fields unchanged.
  if (kind == 0 || kind >= table.size()) throw RangeFault(std::string(what) + " kind " + std::to_string(kind));
  return table[kind];
}

void ShowWorkers(TPlayer& p, bool shown) {
  p.WorkerFigureCount = shown ? kWorkerFigures : 0;
  p.WorkerTick = platform::GetClock().TickCount();
}

// The kind comes by reference so that one routine ends either job. The record's experience and
// level stay in their table.
void StopJob(TPlayer& p, uint8_t& kind, bool freeWorkers) {
  kind = 0;
  if (freeWorkers) ShowWorkers(p, false);
  p.SetAction(kIdleAction);
}

void RevDuty(TPlayer& p, const net::BodyReader& body) {
  if (body.Sub() == 50) {
    const net::OrganIndexValue value = net::OrganIndexValue::Decode(body);
    Job(p.VillageJobs, value.Index, "duty").JobExp = value.Value;
    p.VillageJobKind = value.Index;
    return;
  }
  const net::OrganWork work = net::OrganWork::Decode(body);
  TPlayer::TJobRecord& job = Job(p.VillageJobs, work.Record, "duty");
  p.VillageJobKind = work.Record;
  job.JobExp = work.Value;
  // The duty's level travels in Word, while production takes it from Byte. The cast keeps the low
  // eight bits: 300 would become 44.
  job.JobLevel = static_cast<uint8_t>(work.Word);
  p.JobStartTick = platform::GetClock().TickCount();
}

void RevProduction(TPlayer& p, const net::BodyReader& body) {
  if (body.Sub() == 54) {
    const net::OrganIndexValue value = net::OrganIndexValue::Decode(body);
    Job(p.WorkJobs, value.Index, "production").JobExp = value.Value;
    p.WorkJobKind = value.Index;
    return;
  }
  const net::OrganWork work = net::OrganWork::Decode(body);
  TPlayer::TJobRecord& job = Job(p.WorkJobs, work.Record, "production");
  p.WorkJobKind = work.Record;
  job.JobExp = work.Value;
  job.JobLevel = work.Byte;
  p.JobStartTick = platform::GetClock().TickCount();
  p.JobDuration = work.Record == 1 ? kRecruitingMs : kMakingMs;
  p.JobUnits = work.Word;
  const bool recruiting = work.Record == 1;
  p.StartPose(recruiting ? kRecruitingPose : kMakingPose, 255);
  // Making passes false here, which also removes figures left by an earlier recruiting job.
  ShowWorkers(p, recruiting);
}

void RevFeather(TPlayer& p, const net::BodyReader& body) {
  if (body.Sub() == 57) {
    // Only the experience changes; the level stays as the last 39/58 set it.
    Feather().Exp = net::OrganId::Decode(body).Id;
    return;
  }
  const net::OrganWork work = net::OrganWork::Decode(body);
  Feather() = {work.Value, work.Byte};
  p.JobStartTick = platform::GetClock().TickCount();
  p.JobDuration = kFeatherMs;
  p.JobUnits = work.Word;
  p.MakingFeather = true;
  p.StartPose(kFeatherPose, 255);
}

}  // namespace

FeatherRecord& Feather() {
  static FeatherRecord record;
  return record;
}

MainWorkRecord& MainWork() {
  static MainWorkRecord record;
  return record;
}

void RegisterOrganWorkMessages(net::TFConnect& connect) {
  const auto on = [&connect](int sub, void (*handler)(TPlayer&, const net::BodyReader&)) {
    connect.RegisterReceiver(net::MsgOrganization, sub, [handler](const net::BodyReader& body) {
      // The people are looked up at each message, so handlers can be registered before any exist;
      // until then messages are dropped.
      actors::THumManage* people = actors::HumManage();
      if (people) handler(player::LocalPlayerOf(*people), body);
    });
  };
  for (int sub : {50, 51}) on(sub, RevDuty);
  on(53, [](TPlayer& p, const net::BodyReader&) { StopJob(p, p.VillageJobKind, true); });
  for (int sub : {54, 55}) on(sub, RevProduction);
  on(56, [](TPlayer& p, const net::BodyReader&) { StopJob(p, p.WorkJobKind, true); });
  for (int sub : {57, 58}) on(sub, RevFeather);
  on(59, [](TPlayer& p, const net::BodyReader&) {
    p.MakingFeather = false;
    p.SetAction(kIdleAction);
  });
}

}  // namespace guild
