#pragma once
// A scripted game server on 127.0.0.1 for end-to-end tests. It speaks the
// wire format on its own (frames F4 44 + 16-bit little-endian length,
// every byte XORed with the stream key) without the client's code, so the two
// check each other. The test steps it from its own thread: each Step accepts,
// reads, and runs the script as far as it can go. Every wait is bounded in
// steps and in real time, and a server past its limits stops by itself and
// records why.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// The built-in stream key the client uses too.
constexpr uint8_t kLoopbackStreamKey = 0x6E;

// What an expected body must hold: fields at byte offsets and, optionally,
// its exact size.
class BodyPattern {
 public:
  // The group byte only; add fields to say more.
  explicit BodyPattern(uint8_t group);
  BodyPattern(uint8_t group, uint8_t sub);
  static BodyPattern Exact(std::string body);

  BodyPattern& U8(size_t offset, uint8_t value);
  BodyPattern& U16(size_t offset, uint16_t value);  // little-endian
  BodyPattern& U32(size_t offset, uint32_t value);  // little-endian
  BodyPattern& Bytes(size_t offset, std::string bytes);
  BodyPattern& Size(size_t size);

  // Empty when the body matches, else what differs.
  std::string Mismatch(std::string_view body) const;
  std::string Describe() const;

 private:
  BodyPattern() = default;
  struct Field {
    size_t Offset;
    std::string Bytes;
  };
  std::vector<Field> fields_;
  std::optional<size_t> size_;
};

// A stretch of the conversation the server holds by its own rules (a fight
// that answers each round): each Step it hears the client's frames read since
// it last heard, at the clock's tick, and says what to send and whether it is
// over. The frames it hears are passed over by the steps after it.
class LoopbackTalk {
 public:
  virtual ~LoopbackTalk() = default;
  struct Reply {
    std::vector<std::string> Bodies;
    bool Over = false;
  };
  virtual Reply Hear(const std::vector<std::string>& frames, uint32_t tick) = 0;
};

class LoopbackScript {
 public:
  // Waits for the client's next frame and checks its body.
  LoopbackScript& Expect(BodyPattern pattern);
  // Waits for a client frame that matches, passing over the frames before it.
  LoopbackScript& Await(BodyPattern pattern);
  // One frame.
  LoopbackScript& Send(std::string body);
  // Several frames in one write, so the client reads them together.
  LoopbackScript& SendFrames(std::vector<std::string> bodies);
  // The frames of these bodies, written in pieces cut at the given offsets of
  // their joined bytes: one piece per Step, so the client reads each alone.
  LoopbackScript& SendSplit(std::vector<std::string> bodies, std::vector<size_t> cuts);
  // Bytes written as they are (scrambled, but not framed).
  LoopbackScript& SendRaw(std::string bytes);
  // Frames whose bodies are made when the step is reached, in one write: a
  // body that carries what the client sent earlier.
  using BodiesMaker = std::function<std::vector<std::string>()>;
  LoopbackScript& SendMade(BodiesMaker make);
  // Waits until the clock has moved `ms` past the moment the step began.
  LoopbackScript& Wait(uint32_t ms);
  // Waits for `count` client frames that each match one of the patterns,
  // passing over the frames between them, or for `ms` to pass, whichever
  // comes first.
  LoopbackScript& AwaitFor(std::vector<BodyPattern> patterns, uint32_t ms, uint32_t count = 1);
  // Closes the client's connection; a later Expect or Send waits for the next one.
  LoopbackScript& Close();
  // Hands the conversation to `talk` until it is over; what it says is
  // written before any later step's frames.
  LoopbackScript& Converse(std::shared_ptr<LoopbackTalk> talk);
  // Starts `talk` beside the steps after it: from here on it hears every
  // Step (with the frames read since it last heard), even after the script's
  // end, and what it says goes out with the standing answers, until it is
  // over or the connection goes. The steps go on at once.
  LoopbackScript& Alongside(std::shared_ptr<LoopbackTalk> talk);
  // A standing answer: whenever the client sends a matching frame, at any point
  // of the script and after its end, the server writes these bodies, one frame
  // each. The steps still see the frame.
  LoopbackScript& Answer(BodyPattern pattern, std::vector<std::string> bodies);
  // A standing answer made from the frame it answers (a move the server
  // relays back with the client's own cells).
  using AnswerMaker = std::function<std::vector<std::string>(const std::string& body)>;
  LoopbackScript& AnswerWith(BodyPattern pattern, AnswerMaker make);

  struct Step {
    enum class Kind : uint8_t { Expect, Await, Write, Wait, Close, AwaitFor, Converse, Alongside } What = Kind::Write;
    std::optional<BodyPattern> Pattern;
    std::vector<BodyPattern> Alternatives;  // AwaitFor
    std::vector<std::string> Pieces;        // Write: raw frame bytes, one write each
    uint32_t Ms = 0;
    uint32_t Count = 1;                  // AwaitFor: matching frames to wait for
    BodiesMaker Make;                    // Write: the bodies, made when the step runs
    std::shared_ptr<LoopbackTalk> Talk;  // Converse, Alongside
  };
  const std::vector<Step>& Steps() const { return steps_; }
  struct Rule {
    BodyPattern Pattern;
    std::vector<std::string> Frames;
    AnswerMaker Make;  // when set, the bodies come from it instead
  };
  const std::vector<Rule>& Rules() const { return rules_; }

 private:
  std::vector<Step> steps_;
  std::vector<Rule> rules_;
};

// A frame as the wire carries it before scrambling.
std::string LoopbackFrame(std::string_view body);

class LoopbackServer {
 public:
  struct Options {
    uint8_t StreamKey = kLoopbackStreamKey;
    uint32_t MaxSteps = 200000;
    uint32_t MaxRealMs = 20000;  // from construction
    size_t MaxReadPerStep = 4u << 20;
    // The transcript keeps this many lines at most; a measure of the
    // program's memory keeps none.
    size_t TranscriptLines = 20000;
  };

  struct Received {
    std::string Body;
    uint32_t Tick;  // the clock's tick when the frame was read
  };

  struct TranscriptLine {
    bool FromClient;
    uint32_t Tick;
    std::string Bytes;  // frames and raw writes, unscrambled
    std::string Note;   // instead of bytes: the connection came or went
  };

  explicit LoopbackServer(LoopbackScript script);
  LoopbackServer(LoopbackScript script, Options options);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  uint16_t Port() const { return port_; }
  std::string Host() const { return "127.0.0.1"; }

  // Accepts, reads and runs the script as far as it goes. False once the
  // script has ended (run out, failed or over its limits); the client's
  // connection then stays open, idle, until the server is destroyed.
  bool Step();
  bool Done() const { return done_; }
  // The script ran to its end without a failure.
  bool Passed() const { return done_ && failures_.empty(); }
  const std::vector<std::string>& Failures() const { return failures_; }
  // Whether a client is connected now.
  bool ClientConnected() const { return client_ >= 0; }

  // Every frame read from the client, in order, with its time.
  const std::vector<Received>& Frames() const { return frames_; }
  const std::vector<TranscriptLine>& Transcript() const { return transcript_; }
  // The transcript as text: "C>" lines from the client, "S>" lines from the
  // server, each with its tick and bytes in hex (long frames shortened).
  std::string TranscriptHex() const;

 private:
  void Fail(std::string why);
  void Finish();
  void AcceptPending();
  void ReadPending();
  void CutFrames();
  void DropClient(bool byClient);
  enum class Written : uint8_t { All, Later, Failed };
  Written WriteSome(std::string_view plain);
  bool RunStep();
  bool AnswerRules();
  void HearBeside();
  void Record(bool fromClient, std::string bytes, std::string note = {});
  bool OutOfTime() const;

  LoopbackScript script_;
  Options options_;
  int listener_ = -1;
  int client_ = -1;
  uint16_t port_ = 0;
  size_t stepIndex_ = 0;
  size_t pieceIndex_ = 0;
  std::optional<uint32_t> waitStart_;
  size_t expectIndex_ = 0;  // frames_ already matched
  uint32_t awaitSeen_ = 0;  // matches the running AwaitFor has seen
  uint32_t steps_ = 0;
  uint64_t startMs_ = 0;
  bool done_ = false;
  std::string inbox_;  // unscrambled bytes not yet cut
  // The piece being written, scrambled, and how much of it the socket took.
  bool writing_ = false;
  std::string outbox_;
  size_t outboxSent_ = 0;
  uint64_t stalledSince_ = 0;
  std::vector<Received> frames_;
  // Standing answers: frames_ already matched against the rules, the answer
  // frames still to write, and whether the outbox holds one of them.
  size_t ruleIndex_ = 0;
  std::deque<std::string> answers_;
  bool answering_ = false;
  bool talkOver_ = false;  // the running Converse step waits for its last words to go out
  // The talks started by Alongside steps and the frames each has heard.
  struct Beside {
    std::shared_ptr<LoopbackTalk> Talk;
    size_t Heard = 0;
  };
  std::vector<Beside> beside_;
  std::vector<TranscriptLine> transcript_;
  std::vector<std::string> failures_;
};

// Calls `step` (one client frame and one server Step, as the test wants them)
// until `until` holds, at most `maxRounds` times and `maxRealMs` of real time;
// rounds that change nothing wait a millisecond for the kernel. Answers
// whether `until` held.
bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& until, uint32_t maxRounds = 5000,
               uint32_t maxRealMs = 10000);

}  // namespace testkit
