#pragma once
// The HTML fragment that shows one change of a page: the words deleted and inserted, with a few
// unchanged words around each place and "…" for what lies between. A long run of changes is
// folded behind <details>, its <summary> saying how large it is, so one rewritten page does not
// bury the rest of the report. The check makes it once, when it finds the change, and the report
// inserts it as it is: every word in it is escaped here.
#include "check/word_diff.h"

#include <string>

namespace orvelle::check {

// Changed words (deleted plus inserted) of one run beyond which the run is folded.
inline constexpr std::size_t kFoldedRunWords = 40;

std::u16string ChangeHtml(const WordDiff& diff);

}  // namespace orvelle::check
