/*
 * Plays a prepared script against one TCP client at a time, without blocking for long in any call.
 * The script builders only collect steps and standing rules; the server's Step then accepts, reads
 * and unscrambles bytes, cuts them into frames, writes pending answers, and last runs script steps
 * until one has to wait. Received frames stay in one growing list, and the script, the rules and
 * the side talks each keep their own position in it, so one frame can serve all three. Script
 * writes and answers share a single outbox, so a half-written frame must be finished before other
 * bytes may go out. A failure ends the script and is kept with the number of the step it happened
 * in.
 */
#include "testkit/loopback_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "platform/system/clock.h"

namespace testkit {

namespace {

// The most bytes shown of a frame or field in messages and the transcript text; longer ones get
// their full size appended.
constexpr size_t kHexShown = 48;
// Counted from the last byte the socket took, not from the start of the write, so a large but
// moving write may take longer.
constexpr uint32_t kWriteWaitMs = 2000;

// Steady time for the limits and the stall check, kept apart from the platform clock that times
// the script's waits and stamps frames.
uint64_t RealMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

uint32_t Tick() { return platform::GetClock().TickCount(); }

// XOR undoes itself, so this both scrambles and unscrambles. Each byte depends on the key alone,
// so a stream can be converted in whatever chunks the socket delivers.
std::string Scramble(std::string_view plain, uint8_t key) {
  std::string out(plain);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return out;
}

std::string Hex(std::string_view bytes, size_t limit) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
    // Through uint8_t first: where char is signed, a byte such as 0xF4 would be negative and index
    // before the digit table.
    uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (i) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  if (bytes.size() > limit) out += " ...(" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

// Lowest byte first: 0x1234 with width 2 gives 34 12.
std::string LittleEndian(uint32_t value, size_t width) {
  std::string out;
  for (size_t i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

// ---- BodyPattern ----

BodyPattern::BodyPattern(uint8_t group) { U8(0, group); }

BodyPattern::BodyPattern(uint8_t group, uint8_t sub) : BodyPattern(group) { U8(1, sub); }

// Holds the whole body as one field at offset 0 plus its size, so a longer body with the same
// beginning does not match.
BodyPattern BodyPattern::Exact(std::string body) {
  BodyPattern pattern;
  pattern.size_ = body.size();
  pattern.fields_.push_back({0, std::move(body)});
  return pattern;
}

BodyPattern& BodyPattern::U8(size_t offset, uint8_t value) { return Bytes(offset, LittleEndian(value, 1)); }
BodyPattern& BodyPattern::U16(size_t offset, uint16_t value) { return Bytes(offset, LittleEndian(value, 2)); }
BodyPattern& BodyPattern::U32(size_t offset, uint32_t value) { return Bytes(offset, LittleEndian(value, 4)); }

// Fields add up and never replace each other: two different values at one offset make a pattern
// that nothing matches.
BodyPattern& BodyPattern::Bytes(size_t offset, std::string bytes) {
  fields_.push_back({offset, std::move(bytes)});
  return *this;
}

BodyPattern& BodyPattern::Size(size_t size) {
  size_ = size;
  return *this;
}

// The size is checked first, then the fields in the order they were added; the first difference is
// the one reported. A pattern with neither matches every body.
std::string BodyPattern::Mismatch(std::string_view body) const {
  if (size_ && body.size() != *size_) {
    return "size " + std::to_string(body.size()) + ", expected " + std::to_string(*size_);
  }
  for (const Field& field : fields_) {
    // The offset test must come first: it keeps the unsigned subtraction from wrapping and compare
    // from throwing. A 2-byte field at offset 3 of a 4-byte body leaves 1 byte, which counts as a
    // mismatch.
    if (field.Offset > body.size() || body.size() - field.Offset < field.Bytes.size() ||
        body.compare(field.Offset, field.Bytes.size(), field.Bytes) != 0) {
      return "at " + std::to_string(field.Offset) + " expected " + Hex(field.Bytes, kHexShown);
    }
  }
  return {};
}

std::string BodyPattern::Describe() const {
  std::string out;
  for (const Field& field : fields_)
    out += "[" + std::to_string(field.Offset) + "]=" + Hex(field.Bytes, kHexShown) + " ";
  if (size_) out += "size " + std::to_string(*size_);
  return out;
}

// ---- LoopbackScript ----

std::string LoopbackFrame(std::string_view body) {
  // The length field has 16 bits, so a longer body would be announced with a wrapped length and
  // break the framing of all that follows.
  if (body.size() > 0xFFFF) throw std::invalid_argument("loopback frame body too long");
  // The length counts the body without the 4 header bytes: "abc" becomes F4 44 03 00 61 62 63.
  std::string frame = "\xF4\x44" + LittleEndian(static_cast<uint32_t>(body.size()), 2);
  frame.append(body);
  return frame;
}

LoopbackScript& LoopbackScript::Expect(BodyPattern pattern) {
  Step step;
  step.What = Step::Kind::Expect;
  step.Pattern = std::move(pattern);
  steps_.push_back(std::move(step));
  return *this;
}

LoopbackScript& LoopbackScript::Await(BodyPattern pattern) {
  Step step;
  step.What = Step::Kind::Await;
  step.Pattern = std::move(pattern);
  steps_.push_back(std::move(step));
  return *this;
}

LoopbackScript& LoopbackScript::Answer(BodyPattern pattern, std::vector<std::string> bodies) {
  Rule rule{std::move(pattern), {}, {}};
  // Framed while the script is built, so a body that is too long throws here and not in the middle
  // of a run.
  for (const std::string& body : bodies) rule.Frames.push_back(LoopbackFrame(body));
  rules_.push_back(std::move(rule));
  return *this;
}

LoopbackScript& LoopbackScript::AnswerWith(BodyPattern pattern, AnswerMaker make) {
  rules_.push_back(Rule{std::move(pattern), {}, std::move(make)});
  return *this;
}

LoopbackScript& LoopbackScript::Send(std::string body) { return SendFrames({std::move(body)}); }

LoopbackScript& LoopbackScript::SendFrames(std::vector<std::string> bodies) { return SendSplit(std::move(bodies), {}); }

// Cuts count bytes of the joined frames, headers included. Bodies of 3 and 5 bytes join to 7 + 9 =
// 16 bytes; cuts 10, 4, 4, 16 then give pieces of 4, 6 and 6 bytes.
LoopbackScript& LoopbackScript::SendSplit(std::vector<std::string> bodies, std::vector<size_t> cuts) {
  std::string joined;
  for (const std::string& body : bodies) joined += LoopbackFrame(body);
  std::sort(cuts.begin(), cuts.end());
  Step step;
  size_t from = 0;
  for (size_t cut : cuts) {
    // Skips cuts at 0, repeated cuts and cuts at or past the end, which would make empty pieces.
    if (cut <= from || cut >= joined.size()) continue;
    step.Pieces.push_back(joined.substr(from, cut - from));
    from = cut;
  }
  step.Pieces.push_back(joined.substr(from));
  steps_.push_back(std::move(step));
  return *this;
}

LoopbackScript& LoopbackScript::SendRaw(std::string bytes) {
  // The step kind is Write by default, so the sending builders do not set it.
  Step step;
  step.Pieces.push_back(std::move(bytes));
  steps_.push_back(std::move(step));
  return *this;
}

LoopbackScript& LoopbackScript::SendMade(BodiesMaker make) {
  Step step;
  // With Make set the step leaves Pieces empty, and running it must test Make before it indexes
  // Pieces.
  step.Make = std::move(make);
  steps_.push_back(std::move(step));
  return *this;
}

LoopbackScript& LoopbackScript::Wait(uint32_t ms) {
  Step step;
  step.What = Step::Kind::Wait;
  step.Ms = ms;
  steps_.push_back(std::move(step));
  return *this;
}

LoopbackScript& LoopbackScript::AwaitFor(std::vector<BodyPattern> patterns, uint32_t ms, uint32_t count) {
  Step step;
  step.What = Step::Kind::AwaitFor;
  step.Alternatives = std::move(patterns);
  step.Ms = ms;
  step.Count = count;
  steps_.push_back(std::move(step));
  return *this;
}

LoopbackScript& LoopbackScript::Converse(std::shared_ptr<LoopbackTalk> talk) {
  Step step;
  step.What = Step::Kind::Converse;
  step.Talk = std::move(talk);
  steps_.push_back(std::move(step));
  return *this;
}

LoopbackScript& LoopbackScript::Alongside(std::shared_ptr<LoopbackTalk> talk) {
  Step step;
  step.What = Step::Kind::Alongside;
  step.Talk = std::move(talk);
  steps_.push_back(std::move(step));
  return *this;
}

LoopbackScript& LoopbackScript::Close() {
  Step step;
  step.What = Step::Kind::Close;
  steps_.push_back(std::move(step));
  return *this;
}

// ---- LoopbackServer ----

LoopbackServer::LoopbackServer(LoopbackScript script) : LoopbackServer(std::move(script), Options{}) {}

LoopbackServer::LoopbackServer(LoopbackScript script, Options options)
    : script_(std::move(script)), options_(options), startMs_(RealMs()) {
  // Non-blocking, so that accepting inside Step returns at once when nobody is connecting.
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("loopback server: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from outside
  address.sin_port = 0;                              // a free port
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    // The destructor does not run for a constructor that throws, which is why the socket is closed
    // by hand just before.
    throw std::runtime_error("loopback server: cannot listen");
  }
  // Binding to port 0 lets the system choose; getsockname filled in the port it chose.
  port_ = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
  Finish();
  if (client_ >= 0) ::close(client_);
}

// The server stops acting and accepts nobody more; the client's connection
// stays up until a script step or the destructor closes it, so the client can
// still read what was sent last.
void LoopbackServer::Finish() {
  // Safe to repeat: Fail, the end of the script and the destructor may all come through here, and
  // the listener is closed once.
  done_ = true;
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

void LoopbackServer::Fail(std::string why) {
  // The step index is zero-based and does not move after a failure, so it names the step that was
  // running.
  failures_.push_back("step " + std::to_string(stepIndex_) + ": " + std::move(why));
  Finish();
}

bool LoopbackServer::OutOfTime() const { return RealMs() - startMs_ > options_.MaxRealMs; }

void LoopbackServer::Record(bool fromClient, std::string bytes, std::string note) {
  // Lines past the limit are dropped without notice; the list of received frames is not affected.
  if (transcript_.size() < options_.TranscriptLines) {
    transcript_.push_back({fromClient, Tick(), std::move(bytes), std::move(note)});
  }
}

bool LoopbackServer::Step() {
  // A script with standing answers keeps answering after its end.
  if (done_ && ((script_.Rules().empty() && beside_.empty()) || !failures_.empty())) return false;
  // The limits apply only until the script ends; standing answers after it are not counted.
  if (!done_ && (++steps_ > options_.MaxSteps || OutOfTime())) {
    Fail("over the server's limits");
    return false;
  }
  AcceptPending();
  ReadPending();
  // While an answer is partly written the script must not run, as its write would land in the same
  // outbox. The result still tells whether the script is open.
  if (!AnswerRules()) return !done_;
  while (!done_ && stepIndex_ < script_.Steps().size()) {
    if (!RunStep()) break;
  }
  // Running out of steps without a failure is what counts as passing.
  if (!done_ && stepIndex_ == script_.Steps().size()) Finish();
  return !done_;
}

// Queues the answers of the frames read since the last call and writes them;
// false while one is still being written. A script write under way goes first.
bool LoopbackServer::AnswerRules() {
  // Each frame is tried once against all rules, and every rule that matches adds its answers, in
  // the order the rules were added.
  for (; ruleIndex_ < frames_.size(); ++ruleIndex_)
    for (const LoopbackScript::Rule& rule : script_.Rules())
      if (rule.Pattern.Mismatch(frames_[ruleIndex_].Body).empty()) {
        if (!rule.Make) {
          answers_.insert(answers_.end(), rule.Frames.begin(), rule.Frames.end());
          continue;
        }
        for (const std::string& body : rule.Make(frames_[ruleIndex_].Body)) answers_.push_back(LoopbackFrame(body));
      }
  if (client_ >= 0) HearBeside();
  // True lets the script go on: without a client it may still wait or close, and a script write
  // under way can only be finished by its own step. Queued answers wait for a later call.
  if (client_ < 0 || (writing_ && !answering_)) return true;
  while (!answers_.empty()) {
    // Stays set across calls while the write is unfinished, so the next call continues this answer
    // instead of taking the outbox for a script write.
    answering_ = true;
    const Written written = WriteSome(answers_.front());
    if (written == Written::Later) return false;
    answering_ = false;
    answers_.pop_front();
    if (written == Written::Failed) return false;
  }
  return true;
}

void LoopbackServer::HearBeside() {
  for (size_t i = 0; i < beside_.size();) {
    Beside& b = beside_[i];
    std::vector<std::string> heard;
    // Each talk has its own position, so talks started at different times do not take frames from
    // one another.
    for (; b.Heard < frames_.size(); ++b.Heard) heard.push_back(frames_[b.Heard].Body);
    // Called on every pass, even with no new frames, so a talk can act on the tick alone.
    LoopbackTalk::Reply reply = b.Talk->Hear(heard, Tick());
    for (const std::string& body : reply.Bodies) answers_.push_back(LoopbackFrame(body));
    if (reply.Over) {
      // Erasing moves the next talk into this index, so the index advances only when nothing was
      // erased.
      beside_.erase(beside_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void LoopbackServer::AcceptPending() {
  // One client at a time: another connection stays in the listen queue until this one is dropped.
  if (client_ >= 0 || listener_ < 0) return;
  int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  // Turns off the joining of small writes in TCP, which could hold back a short frame or merge the
  // separate pieces of a split send.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  client_ = fd;
  inbox_.clear();
  Record(true, {}, "connected");
}

// Forgets whatever belonged to this connection: partial input, the unfinished write, queued
// answers and side talks. Frames already cut stay, with the positions in them, so later steps can
// still match them.
void LoopbackServer::DropClient(bool byClient) {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
  inbox_.clear();
  writing_ = false;
  answering_ = false;
  answers_.clear();
  beside_.clear();
  Record(byClient, {}, "closed");
}

void LoopbackServer::ReadPending() {
  if (client_ < 0) return;
  char chunk[65536];
  size_t total = 0;
  // Checked before each read, so a Step may exceed the limit by less than one chunk. What is left
  // stays in the socket for the next Step.
  while (total < options_.MaxReadPerStep) {
    ssize_t n = ::recv(client_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      inbox_ += Scramble(std::string_view(chunk, static_cast<size_t>(n)), options_.StreamKey);
      total += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // End of stream or a hard error. Frames are cut first because dropping the client clears the
    // inbox, and a client may send its last frame and close at once.
    CutFrames();
    DropClient(true);
    return;
  }
  CutFrames();
}

// The server is strict: a byte stream that does not start with the marker is
// a client fault, recorded and ending the script.
void LoopbackServer::CutFrames() {
  size_t pos = 0;
  // Four bytes are the marker and the length; fewer wait for more input.
  while (inbox_.size() - pos >= 4) {
    if (static_cast<uint8_t>(inbox_[pos]) != 0xF4 || static_cast<uint8_t>(inbox_[pos + 1]) != 0x44) {
      Fail("bad marker from the client: " + Hex(inbox_.substr(pos, 8), 8));
      return;
    }
    size_t length = static_cast<uint8_t>(inbox_[pos + 2]) | static_cast<size_t>(static_cast<uint8_t>(inbox_[pos + 3]))
                                                                << 8;
    // An incomplete frame stays in the inbox. With F4 44 05 00 and 3 body bytes there, 3 < 5, so
    // it is tried again after the next read.
    if (inbox_.size() - pos - 4 < length) break;
    Record(true, inbox_.substr(pos, 4 + length));
    frames_.push_back({inbox_.substr(pos + 4, length), Tick()});
    pos += 4 + length;
  }
  // Removes the cut frames in one go, instead of shifting the inbox after each.
  inbox_.erase(0, pos);
}

// Writes what the socket takes now and keeps the rest for the next Step, so
// a client that reads only between steps (on the test's thread) is never
// waited for here; a write that makes no progress for kWriteWaitMs fails.
LoopbackServer::Written LoopbackServer::WriteSome(std::string_view plain) {
  if (!writing_) {
    // Taken only when a write starts; while one is under way the outbox goes on from where it
    // stopped, so callers must repeat the call until it is no longer Later.
    outbox_ = Scramble(plain, options_.StreamKey);
    outboxSent_ = 0;
    stalledSince_ = RealMs();
    writing_ = true;
  }
  while (outboxSent_ < outbox_.size()) {
    ssize_t n =
        ::send(client_, outbox_.data() + outboxSent_, outbox_.size() - outboxSent_, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      outboxSent_ += static_cast<size_t>(n);
      stalledSince_ = RealMs();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && RealMs() - stalledSince_ <= kWriteWaitMs) {
      // Gives the client up to a millisecond to make room, so repeated Steps do not spin.
      pollfd p{client_, POLLOUT, 0};
      ::poll(&p, 1, 1);
      return Written::Later;
    }
    // Reached on a hard send error or after too long without progress. MSG_NOSIGNAL makes a closed
    // peer show up here as an error instead of a SIGPIPE that would end the process.
    writing_ = false;
    Record(false, std::string(plain));
    Fail("could not write to the client");
    return Written::Failed;
  }
  writing_ = false;
  Record(false, std::string(plain));
  return Written::All;
}

// Runs the current step; false when it has to wait for a later Step.
bool LoopbackServer::RunStep() {
  const LoopbackScript::Step& step = script_.Steps()[stepIndex_];
  switch (step.What) {
    case LoopbackScript::Step::Kind::Expect: {
      // The position is shared by Expect, Await, AwaitFor and Converse: a frame that one of them
      // has passed is not seen by the later ones.
      if (expectIndex_ >= frames_.size()) return false;
      const std::string& body = frames_[expectIndex_++].Body;
      std::string why = step.Pattern->Mismatch(body);
      if (!why.empty()) {
        Fail("got " + Hex(body, kHexShown) + ": " + why + " (want " + step.Pattern->Describe() + ")");
        return false;
      }
      break;
    }
    case LoopbackScript::Step::Kind::Await: {
      for (; expectIndex_ < frames_.size(); ++expectIndex_)
        if (step.Pattern->Mismatch(frames_[expectIndex_].Body).empty()) break;
      // Frames that did not match are already passed over, so the next Step looks at new ones
      // only.
      if (expectIndex_ == frames_.size()) return false;
      ++expectIndex_;
      break;
    }
    case LoopbackScript::Step::Kind::Write: {
      if (client_ < 0) return false;
      if (step.Make) {
        // Made once: a write the socket takes in parts goes on from the outbox.
        std::string joined;
        if (!writing_) {
          for (const std::string& body : step.Make()) joined += LoopbackFrame(body);
          // Nothing to send: the step is over without touching the outbox.
          if (joined.empty()) break;
        }
        if (WriteSome(joined) != Written::All) return false;
        break;
      }
      if (WriteSome(step.Pieces[pieceIndex_]) != Written::All) return false;
      // The same step runs again in the next Step, with the next piece.
      if (++pieceIndex_ < step.Pieces.size()) return false;  // one piece per Step
      pieceIndex_ = 0;
      // After a split send the Step ends here too, so a following write cannot join the last
      // piece. The index is advanced by hand because returning skips the increment below.
      if (step.Pieces.size() > 1) {
        ++stepIndex_;
        return false;
      }
      break;
    }
    case LoopbackScript::Step::Kind::Wait: {
      if (!waitStart_) waitStart_ = Tick();
      // Unsigned subtraction survives a wrap of the tick: from 0xFFFFFFF0 to 0x10 is 32 ms.
      if (static_cast<uint32_t>(Tick() - *waitStart_) < step.Ms) return false;
      waitStart_.reset();
      break;
    }
    case LoopbackScript::Step::Kind::Close:
      // Unsent answers and side talks go with the connection. The listener stays open, so a later
      // step can wait for another client.
      if (client_ >= 0) DropClient(false);
      break;
    case LoopbackScript::Step::Kind::Alongside:
      // It hears from the frames still to come.
      beside_.push_back({step.Talk, frames_.size()});
      break;
    case LoopbackScript::Step::Kind::AwaitFor: {
      if (!waitStart_) waitStart_ = Tick();
      // Stops right after the match that completes the count, leaving later frames to the next
      // steps.
      for (; expectIndex_ < frames_.size() && awaitSeen_ < step.Count; ++expectIndex_)
        for (const BodyPattern& pattern : step.Alternatives)
          if (pattern.Mismatch(frames_[expectIndex_].Body).empty()) {
            ++awaitSeen_;
            // A frame counts once, even when several patterns match it.
            break;
          }
      // Running out of time is not a failure: the step ends either way, and frames passed
      // meanwhile stay passed.
      if (awaitSeen_ < step.Count && static_cast<uint32_t>(Tick() - *waitStart_) < step.Ms) return false;
      waitStart_.reset();
      awaitSeen_ = 0;
      break;
    }
    case LoopbackScript::Step::Kind::Converse: {
      // Its words go out through the answer queue, at the next Step, so they
      // keep their place before the frames of the steps after it.
      if (!answers_.empty()) return false;
      // Set when the talk said it was over; with the queue now empty its last words are out, and
      // the step can end.
      if (talkOver_) {
        talkOver_ = false;
        break;
      }
      if (client_ < 0) return false;
      std::vector<std::string> heard;
      for (; expectIndex_ < frames_.size(); ++expectIndex_) heard.push_back(frames_[expectIndex_].Body);
      LoopbackTalk::Reply reply = step.Talk->Hear(heard, Tick());
      for (const std::string& body : reply.Bodies) answers_.push_back(LoopbackFrame(body));
      talkOver_ = reply.Over;
      // Ends the Step even when the talk is over, so that the next one writes the queued words
      // before the script moves on.
      return false;
    }
  }
  ++stepIndex_;
  return true;
}

std::string LoopbackServer::TranscriptHex() const {
  std::string out;
  for (const TranscriptLine& line : transcript_) {
    out += line.FromClient ? "C> " : "S> ";
    out += std::to_string(line.Tick) + ": ";
    // A line shows either its note or its bytes; frames appear with their header, as in "C> 120:
    // F4 44 03 00 61 62 63".
    out += line.Note.empty() ? Hex(line.Bytes, kHexShown) : "(" + line.Note + ")";
    out += '\n';
  }
  return out;
}

bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& until, uint32_t maxRounds,
               uint32_t maxRealMs) {
  uint64_t deadline = RealMs() + maxRealMs;
  // Both limits are tested before a round, so one slow step can run past the deadline.
  for (uint32_t round = 0; round < maxRounds && RealMs() <= deadline; ++round) {
    // Tested before stepping, so a condition that already holds costs no step.
    if (until()) return true;
    step();
    if (until()) return true;
    // A short pause after each unsuccessful round gives the kernel time to move bytes between the
    // sockets.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // A last look, which also gives the answer when no round was allowed.
  return until();
}

}  // namespace testkit
