// The training's lines of the journal: each problem started and ended, and
// each answer with its judgement and the hint it got.
#pragma once

#include <string>
#include <string_view>

namespace talmo {

// Seconds of the time of day since `start` (across midnight too).
long SecondsSince(long start);

// The problem of kind 1 … 26 begins: its number, what it shows with the
// panel its questions refer to, and its figure.
void JournalProblemStart(int kind);
// An answer to question `question` (from 0) as typed (CP866 markup), its
// result, the hint (markup; empty for none) and the seconds since the
// question was put.
void JournalAnswer(int question, const std::string& text, std::string_view result, const std::string& hint,
                   long seconds);
// The problem in hand ends with `result`, the seconds since it began.
void JournalProblemEnd(std::string_view result);

}  // namespace talmo
