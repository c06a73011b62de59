#include "widgets/text/message_markup.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

#include "base/big5_text.h"

namespace widgets {
namespace {

constexpr int32_t kCloseLen = 3;
constexpr size_t kSoundNameLen = 7;

bool MessageMarkupIsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

// Kind and opening-tag length of the tag whose "#" is at At; false for no tag.
bool ReadTag(std::string_view t, size_t At, uint8_t& Kind, int32_t& TagLen) {
  if (At + 1 >= t.size()) return false;
  TagLen = 2;
  switch (std::toupper(static_cast<unsigned char>(t[At + 1]))) {
    case 'B':
      Kind = mkBold;
      return true;
    case 'R':
      Kind = mkRed;
      return true;
    case 'S':
      Kind = mkSound;
      TagLen = 2 + static_cast<int32_t>(kSoundNameLen);
      return true;
    case 'P':
      Kind = mkPlain;
      return true;
    case 'N':
      Kind = mkName;
      return true;
    case 'E':
      Kind = mkBreak;
      return true;
    case 'G':
      Kind = mkGuild;
      return true;
    case 'F':
      break;
    default:
      return false;
  }
  const char d1 = At + 2 < t.size() ? t[At + 2] : '\0';
  const char d2 = At + 3 < t.size() ? t[At + 3] : '\0';
  int face = 1;
  if (d1 == '1' && d2 >= '0' && d2 <= '6') {
    face = 10 + (d2 - '0');
    TagLen = 4;
  } else if (MessageMarkupIsDigit(d1)) {
    // 0 and a lone 1 stand for face 1, the digit still part of the tag.
    face = d1 >= '2' ? d1 - '0' : 1;
    TagLen = 3;
  }
  Kind = static_cast<uint8_t>(mkFace1 + face - 1);
  return true;
}

int32_t ToPos(size_t v) { return static_cast<int32_t>(std::min<size_t>(v, std::numeric_limits<int32_t>::max())); }

struct RawPair {
  TMarkupRec Rec;
  size_t Open = 0, Close = 0;
};

std::vector<RawPair> FindPairs(std::string_view t) {
  std::vector<RawPair> pairs;
  for (size_t i = 0; i < t.size() && pairs.size() < kMarkupSlots; ++i) {
    if (t[i] != '#' || (i > 0 && t[i - 1] == '/')) continue;
    RawPair p;
    if (!ReadTag(t, i, p.Rec.Kind, p.Rec.TagLen)) continue;
    const size_t body = i + static_cast<size_t>(p.Rec.TagLen);
    if (body > t.size()) continue;
    const char close[] = {'/', '#', t[i + 1]};
    const size_t c = t.find(std::string_view(close, 3), body);
    if (c == std::string_view::npos) continue;
    p.Rec.EndLen = kCloseLen;
    p.Open = i;
    p.Close = c;
    if (p.Rec.Kind == mkSound) p.Rec.Sound = std::string(t.substr(i + 2, kSoundNameLen));
    pairs.push_back(std::move(p));
  }
  return pairs;
}

// Every position at or after At moves right by Len; a range that encloses At
// grows with it.
void ShiftAfter(TMarkupTable& m, int32_t At, int32_t Len) {
  for (TMarkupRec& r : m) {
    if (r.Kind == mkNone) break;
    if (r.StartPos >= At) {
      r.StartPos += Len;
      r.EndPos += Len;
    } else if (r.EndPos > At) {
      r.EndPos += Len;
    }
  }
}

}  // namespace

std::string ParseMarkup(std::string_view Text, TMarkupTable& Markup, const TMarkupValues& Values) {
  Markup = {};
  const std::vector<RawPair> pairs = FindPairs(Text);
  // Tags may share bytes (a tag inside a sound name, two openings closed by
  // one tag): every byte of any tag goes, once.
  std::vector<bool> removed(Text.size(), false);
  for (const RawPair& p : pairs) {
    std::fill_n(removed.begin() + static_cast<std::ptrdiff_t>(p.Open), p.Rec.TagLen, true);
    std::fill_n(removed.begin() + static_cast<std::ptrdiff_t>(p.Close), kCloseLen, true);
  }
  std::string out;
  std::vector<size_t> kept(Text.size() + 1, 0);  // kept bytes before each raw position
  for (size_t i = 0; i < Text.size(); ++i) {
    kept[i] = out.size();
    if (!removed[i]) out.push_back(Text[i]);
  }
  kept[Text.size()] = out.size();
  for (size_t k = 0; k < pairs.size(); ++k) {
    Markup[k] = pairs[k].Rec;
    Markup[k].StartPos = ToPos(kept[pairs[k].Open + static_cast<size_t>(pairs[k].Rec.TagLen)] + 1);
    Markup[k].EndPos = ToPos(kept[pairs[k].Close] + 1);
  }
  for (size_t k = 0; k < pairs.size(); ++k) {
    const TMarkupRec r = Markup[k];
    std::string insert;
    if (r.Kind == mkName) {
      insert = EscapeMarkup(Values.PlayerName);
    } else if (r.Kind == mkBreak) {
      insert = "\r";
    } else if (r.Kind == mkGuild) {
      if (Values.CastleHolder.empty()) {
        Markup = {};  // the ranges belonged to the text that is gone
        return base::Big5Text("目前無組織佔領此城");
      }
      insert = EscapeMarkup(Values.CastleHolder);
    }
    if (insert.empty()) continue;
    const size_t at = std::min<size_t>(static_cast<size_t>(std::max(r.StartPos, 1) - 1), out.size());
    out.insert(at, insert);
    ShiftAfter(Markup, r.StartPos, ToPos(insert.size()));
  }
  return out;
}

std::string EscapeMarkup(std::string_view Value) {
  static const std::string kWideHash = base::Big5Text("＃");
  std::string out;
  for (size_t i = 0; i < Value.size(); ++i) {
    const auto b = static_cast<unsigned char>(Value[i]);
    if (b >= 0x81 && b <= 0xFE) {
      // A lead byte without its trail is dropped: it would swallow the
      // template's next byte.
      if (i + 1 < Value.size() && IsTrail(static_cast<unsigned char>(Value[i + 1]))) {
        out.append(Value.substr(i, 2));
        ++i;
      }
    } else if (b == '#') {
      out += kWideHash;
    } else if (b < 0x20 || b == 0x7F) {
      out.push_back(' ');
    } else {
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

bool PlainSoundName(std::string_view Name) {
  if (Name.empty() || Name.size() > 10) return false;
  return std::all_of(Name.begin(), Name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace widgets
