/*
 * Builds the Big5 word lists once and uses them to judge names, to test texts and to mask chat
 * lines. A trail byte can equal an ASCII character or a lead byte, so a plain byte search can hit
 * across two characters. WordAbsent avoids this by stepping through the text character by
 * character, while the mask makes a byte map first and drops hits that begin on a trail byte. The
 * overloads without a staff flag ask for the local account and pass the answer on.
 */
#include "shell/frame/word_filter.h"

#include <algorithm>
#include <array>

#include "base/big5_text.h"
#include "gamedb/rules/staff_rights.h"
#include "player/local_player_seam.h"

namespace shell {
namespace {

// Meaningful only at the start of a character, because a trail byte can be above 0x80 too.
bool IsLead(char c) { return static_cast<uint8_t>(c) > 0x80; }

// Every character of the UTF-8 text as its own Big5 entry.
void AddEachCharacter(std::vector<std::string>& out, std::string_view utf8) {
  const std::string big5 = base::Big5Text(utf8);
  for (size_t i = 0; i < big5.size();) {
    // A lead byte with nothing after it is taken alone.
    const size_t n = IsLead(big5[i]) && i + 1 < big5.size() ? 2 : 1;
    out.push_back(big5.substr(i, n));
    i += n;
  }
}

// A letter in the four forms players type it in: half- and full-width, upper
// and lower case.
std::array<std::string, 4> LetterForms(char upper) {
  // Expects A to Z; the lower-case letter is found by its distance from 'A'.
  const char lower = static_cast<char>(upper - 'A' + 'a');
  auto full = [](char c) {
    // U+FF21..FF3A upper, U+FF41..FF5A lower, three bytes in UTF-8.
    const char32_t cp = c >= 'a' ? 0xFF41 + (c - 'a') : 0xFF21 + (c - 'A');
    // For 'A', U+FF21 becomes the bytes EF BC A1.
    std::string u8{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (cp & 0x3F))};
    return base::Big5Text(u8);
  };
  // FullWidth picks entries 2 and 3 by index, so this order must stay.
  return {std::string(1, upper), std::string(1, lower), full(upper), full(lower)};
}

// Every mix of the forms of the word's letters.
void AddEveryMix(std::vector<std::string>& out, std::string_view word) {
  // Starts from one empty head, and each letter multiplies the list by four: "GM" ends as 4 x 4 =
  // 16 entries. The letters must be upper case, as LetterForms requires.
  std::vector<std::string> mixes{""};
  for (char c : word) {
    std::vector<std::string> next;
    for (const std::string& head : mixes)
      for (const std::string& form : LetterForms(c)) next.push_back(head + form);
    mixes = std::move(next);
  }
  out.insert(out.end(), mixes.begin(), mixes.end());
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Letters in full width; other characters stay.
std::string FullWidth(std::string_view ascii) {
  std::string out;
  for (char c : ascii) {
    if (!IsLetter(c)) {
      out += c;
      continue;
    }
    // Enough to tell the cases apart, since c is a letter here and 'Z' comes before 'a' in ASCII.
    const bool upper = c <= 'Z';
    out += LetterForms(upper ? c : static_cast<char>(c - 'a' + 'A'))[upper ? 2 : 3];
  }
  return out;
}

// An English word as players write it: lower, upper, capitalised, and the
// full-width lower and upper forms.
void AddEnglishSpellings(std::vector<std::string>& out, std::string_view lower) {
  std::string upper(lower);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  std::string capital(lower);
  // Leading dots are skipped, so ".com" becomes ".Com" and not an unchanged copy of itself.
  const size_t first = capital.find_first_not_of(".");
  if (first != std::string::npos) capital[first] = upper[first];
  for (const std::string& s : {std::string(lower), upper, capital, FullWidth(lower), FullWidth(upper)})
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
}

TWordLists BuildLists() {
  TWordLists l;
  AddEveryMix(l.StaffMarks, "GM");
  AddEveryMix(l.StaffMarks, "GN");
  for (std::string_view s : {"fuck", "FUCK", "Fuck"}) l.StaffMarks.emplace_back(s);

  // Characters that break the look of a name or pretend to be frames.
  AddEachCharacter(l.Symbols,
                   "─│┌┐└┘├┤┬┴┼═║╔╗╚╝╠╣╦╩╬╞╪╡╒╤╕╘╧╛╓╥╖╙╨╜╳╱╲"
                   "▁▂▃▄▅▆▇█▏▎▍▌▋▊▉▔▕▓■□▲△▼▽◆◇○◎●★☆◢◣◥◤"
                   "－，。、；：？！…‥﹐﹑﹒﹔﹕﹖﹗｜︱︳（）｛｝〔〕【】《》〈〉「」『』"
                   "＃＆＊※§〃＋＝＜＞～＿￣／＼＄％＠‵′"
                   "↑↓←→↖↗↙↘∞∴∵≒≡≦≧√⊥∠∟⊿∩∪∫∮⊕⊙♀♂");
  // Single bytes the wire and the chat markup treat apart.
  for (std::string_view s : {"'", "\"", ",", ";", "%", "\\", "|", "/", "*", "=", "<", ">", "#", "&", "^", "~", "`"})
    l.Symbols.emplace_back(s);

  for (std::string_view w :
       {"幹",   "幹你", "幹您", "操你", "肏",   "他媽", "你媽", "媽的", "靠北", "靠夭", "靠么", "雞掰",  "機掰", "屌",
        "懶叫", "王八", "混蛋", "白痴", "白癡", "智障", "腦殘", "低能", "賤人", "賤貨", "爛貨", "婊子",  "畜生", "狗娘",
        "去死", "廢物", "垃圾", "屁眼", "妓女", "強姦", "性交", "做愛", "陰莖", "陰道", "比特", "邱比特"})
    l.Words.push_back(base::Big5Text(w));
  for (std::string_view w : {"fuck", "shit", "bitch", "asshole", "cunt", "dick", "bastard", "pussy", "whore"})
    AddEnglishSpellings(l.Words, w);
  // Web addresses: advertising other sites in names and chat.
  for (std::string_view w : {"www.", ".com", ".net", ".tw", "http"}) AddEnglishSpellings(l.Words, w);

  // The mask covers these before it looks for main-list words, so the second character of "樹幹" is
  // not starred.
  for (std::string_view w : {"幹嘛", "樹幹", "通天塔"}) l.Protected.push_back(base::Big5Text(w));
  // Both are needed: a name with the longer word also contains the shorter one, and each main-list
  // entry that occurs must be excused by itself.
  for (std::string_view w : {"邱比特", "比特"}) l.Exempt.push_back(base::Big5Text(w));
  return l;
}

bool IsExempt(const std::string& entry) {
  const std::vector<std::string>& exempt = WordLists().Exempt;
  return std::find(exempt.begin(), exempt.end(), entry) != exempt.end();
}

// False when an entry of the list occurs and is not excused.
bool ListAllows(std::string_view name, const std::vector<std::string>& list, bool staff) {
  // An exempt entry excuses only itself; the search goes on, and another entry in the same name
  // still refuses it.
  for (const std::string& entry : list)
    if (!WordAbsent(name, entry) && !(staff && IsExempt(entry))) return false;
  return true;
}

// Control bytes count as blanks too. The casts matter where char is signed: Big5 bytes would be
// negative there and would be trimmed away.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && static_cast<uint8_t>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<uint8_t>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// 't' a single-byte character, 'h' a lead byte, 'e' its trail byte.
std::string CharacterMap(std::string_view text) {
  // "A幹B" gives "thet": one letter, a lead and trail pair, one letter.
  std::string map(text.size(), 't');
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsLead(text[i])) continue;
    map[i] = 'h';
    if (i + 1 < text.size()) map[++i] = 'e';
  }
  return map;
}

// Calls `mark` at every occurrence of `word` in `work` that starts a character.
template <class F>
void ForEachOccurrence(const std::string& work, const std::string& map, const std::string& word, F mark) {
  // An empty word would also divide by zero in the bound below.
  if (word.empty()) return;
  size_t from = 0;
  for (size_t tries = work.size() / word.size() + 1; tries > 0; --tries) {
    const size_t at = work.find(word, from);
    if (at == std::string::npos) return;
    // A hit on a trail byte joins halves of two neighbouring characters and is no real occurrence.
    if (map[at] != 'e') mark(at);
    from = at + 1;
  }
}

}  // namespace

const TWordLists& WordLists() {
  // Built at the first call. BuildLists must not reach WordLists() itself, for instance through
  // IsExempt, because entering this initialisation again is undefined.
  static const TWordLists lists = BuildLists();
  return lists;
}

bool WordAbsent(std::string_view text, std::string_view word) {
  if (text.empty() || word.empty()) return true;
  if (word.size() > 1 && !IsLead(word[0])) return text.find(word) == std::string_view::npos;
  // Steps over whole characters, so no comparison starts on a trail byte.
  for (size_t i = 0; i < text.size(); i += IsLead(text[i]) ? 2 : 1) {
    if (word.size() == 1) {
      // The backslash is 0x5C, which is also the trail byte of 功 (A5 5C); the lead-byte test keeps
      // that character from counting as one.
      if (!IsLead(text[i]) && text[i] == word[0]) return false;
    } else if (IsLead(text[i]) && text.substr(i, word.size()) == word) {
      return false;
    }
  }
  return true;
}

bool IsStaffAccount() {
  const uint8_t kind = gamedb::StaffKindOf(static_cast<int32_t>(player::LocalPlayerId()));
  return kind >= 105 && kind <= 107;
}

bool NameHasBannedWord(std::string_view name) { return NameHasBannedWord(name, IsStaffAccount()); }

bool NameHasBannedWord(std::string_view name, bool staff) {
  if (name.empty()) return true;
  const TWordLists& l = WordLists();
  // Searched as raw bytes and refused for staff accounts too; the flag only excuses exempt entries
  // in the two lists below.
  for (const std::string& mark : l.StaffMarks)
    if (name.find(mark) != std::string_view::npos) return false;
  return ListAllows(name, l.Symbols, staff) && ListAllows(name, l.Words, staff);
}

bool PassesWordList(std::string_view text) {
  // Protected words give no cover here, nor in names: "樹幹" fails through "幹", while the mask
  // leaves it alone.
  for (const std::string& entry : WordLists().Words)
    if (!WordAbsent(text, entry)) return false;
  return true;
}

void MaskBannedWords(std::string_view text, std::string& result) { MaskBannedWords(text, result, IsStaffAccount()); }

void MaskBannedWords(std::string_view text, std::string& result, bool staff) {
  // A copy of its own, so result may be the very string that text views.
  const std::string trimmed(TrimBlanks(text));
  if (trimmed.empty() || staff) {
    // A text of blanks alone comes back as it was, not emptied; a staff line is trimmed but not
    // masked.
    result = trimmed.empty() ? std::string(text) : trimmed;
    return;
  }
  // Made once and valid throughout, because the marks below overwrite bytes without moving any.
  const std::string map = CharacterMap(trimmed);
  std::string work = trimmed;
  const TWordLists& l = WordLists();
  // Must run before the main list: "樹幹" becomes "1111" in the working copy, and "幹" is then no
  // longer found in it.
  for (const std::string& word : l.Protected)
    ForEachOccurrence(work, map, word, [&](size_t at) { std::fill_n(work.begin() + at, word.size(), '1'); });
  for (const std::string& word : l.Words) {
    ForEachOccurrence(work, map, word, [&](size_t at) {
      for (size_t i = at; i < at + word.size(); ++i)
        if (work[i] != '1') work[i] = '*';
    });
  }
  // Only the stars are carried over from the working copy, so the '1' placeholders never reach the
  // chat line.
  result = trimmed;
  for (size_t i = 0; i < work.size(); ++i)
    if (work[i] == '*') result[i] = '*';
}

}  // namespace shell
