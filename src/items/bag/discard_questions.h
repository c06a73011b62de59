#pragma once
// The discard and recycle questions, one set for bag items and worn items.
#include <string>

namespace items {

enum class TDiscardQuestion {
  Recycle,      // "將物品丟至回收桶即會消滅, 確定嗎? "
  Vanish,       // "此物品丟棄即會消滅, 確定嗎? "
  LowLevel,     // under level 10, before the vanish question
  ShortOnline,  // not enough time online, before the vanish question
};

// The question's Big5 text.
std::string DiscardQuestion(TDiscardQuestion question);

}  // namespace items
