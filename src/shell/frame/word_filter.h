#pragma once
// The word filter of player-given names and typed texts: a name check, a text
// check and the chat mask. Everything is Big5 and matches only on character
// boundaries; game-master accounts may use two exempt words and chat unmasked.
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct TWordLists {
  std::vector<std::string> StaffMarks;  // plain substrings
  std::vector<std::string> Symbols;
  std::vector<std::string> Words;      // the main list
  std::vector<std::string> Protected;  // harmless words holding main-list entries
  std::vector<std::string> Exempt;     // allowed in names of game-master accounts
};
// Built once, in Big5.
const TWordLists& WordLists();

// True when `word` does not occur in `text`: a one-byte word only as a
// single-byte character, a word starting with a double-byte character only at
// a character start, any other word anywhere. True for an empty text or word.
bool WordAbsent(std::string_view text, std::string_view word);

// The local player's account is a game master's.
bool IsStaffAccount();

// True when the name is acceptable (also known as the name check).
bool NameHasBannedWord(std::string_view name);
bool NameHasBannedWord(std::string_view name, bool staff);
// True when the text holds no main-list entry.
bool PassesWordList(std::string_view text);
// The chat line trimmed, with main-list words (outside protected words)
// replaced by "*" byte for byte.
void MaskBannedWords(std::string_view text, std::string& result);
void MaskBannedWords(std::string_view text, std::string& result, bool staff);

}  // namespace shell
