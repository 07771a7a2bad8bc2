/*
 * Hands out the program's memory blocks and ends the program with a report when one cannot be had,
 * so callers need no test for null. Allocate refuses oversized requests itself and passes the
 * others to RuntimeAllocate; either failure goes to ReportOutOfMemory, which does not return. The
 * string helpers build on Allocate, and their results are the caller's to release with FreeBlock.
 */
#include "base/memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/base_state.h"
#include "base/exit.h"
#include "platform/cp866.h"

namespace talmo {

namespace {

// The suffix of "байт" by the last decimal digit of the number before it.
const char* const kByteSuffix[10] = {"ов"_cp866, "", "а"_cp866, "а"_cp866, "а"_cp866,
                                     "ов"_cp866, "ов"_cp866, "ов"_cp866, "ов"_cp866, "ов"_cp866};

const char* ByteSuffix(unsigned long n) { return kByteSuffix[n % 10]; }

void* RuntimeAllocate(unsigned long size) {
  const long runtimeFreeLimit = baseState().runtimeFreeLimit;
  // The limit applies to each block singly and is not used up. The sign is tested first, since a
  // negative limit cast to unsigned would be huge.
  if (runtimeFreeLimit >= 0 && size > static_cast<unsigned long>(runtimeFreeLimit)) return nullptr;
  // malloc(0) may return null, which would be taken for exhausted memory.
  return std::malloc(size == 0 ? 1 : size);
}

// The largest block the run time would still give, found by halving.
unsigned long RuntimeLargestFree() {
  const long runtimeFreeLimit = baseState().runtimeFreeLimit;
  if (runtimeFreeLimit >= 0) return static_cast<unsigned long>(runtimeFreeLimit);
  // A block of `lo` bytes can be had, and one above `hi` cannot. The middle is rounded up so that
  // the range always shrinks: with lo 0 and hi 1, rounding down would try 0 forever.
  unsigned long lo = 0, hi = kLargestBlock;
  while (lo < hi) {
    const unsigned long mid = (lo + hi + 1) / 2;
    if (void* p = std::malloc(mid)) {
      std::free(p);
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

[[noreturn]] void ReportOutOfMemory(unsigned long size, bool tooLarge) {
  static const char* const kAttempt = "Была сделана попытка заказать блок памяти размером в"_cp866;
  static const char* const kApology = "Извините, но работу программы пришлось прервать"_cp866;
  // The report is built in the shared scratch block, as no new memory can be counted on here.
  char* const report = scratchText();
  exitState().exitMessage = "\nНЕХВАТКА ОПЕРАТИВНОЙ ПАМЯТИ...  См. файл SORRY.INF\n"_cp866;
  if (tooLarge) {
    std::snprintf(report, kScratchSize, "%57s %lu байт%s;\n%s.\n%52s.\n\n"_cp866, kAttempt, size,
                  ByteSuffix(size), "увы, связный блок такого размера выделен быть не может"_cp866,
                  kApology);
  } else {
    const unsigned long freeBytes = RuntimeLargestFree();
    std::snprintf(report, kScratchSize, "%57s %lu байт%s;\n%s %lu байт%s.\n%52s.\n\n"_cp866,
                  kAttempt, size, ByteSuffix(size),
                  "максимальный же свободный блок имел размер в"_cp866, freeBytes,
                  ByteSuffix(freeBytes), kApology);
  }
  if (std::FILE* f = std::fopen("sorry.inf", "w")) {
    std::fputs(report, f);
    std::fclose(f);
  }
  ExitProgram(5);
}

}  // namespace

void* Allocate(unsigned long size) {
  if (size > kLargestBlock) ReportOutOfMemory(size, true);
  void* block = RuntimeAllocate(size);
  if (!block) ReportOutOfMemory(size, false);
  return block;
}

void FreeBlock(void* block) { std::free(block); }

char* StrDup(const char* text) {
  const size_t n = std::strlen(text);
  char* copy = static_cast<char*>(Allocate(n + 1));
  std::memcpy(copy, text, n + 1);
  return copy;
}

// `text` must be a block from Allocate, as it is freed and replaced. The old block goes last, so
// `tail` may point into it.
void StrAppend(char*& text, const char* tail) {
  const size_t a = std::strlen(text), b = std::strlen(tail);
  char* joined = static_cast<char*>(Allocate(a + b + 1));
  std::memcpy(joined, text, a);
  std::memcpy(joined + a, tail, b + 1);
  FreeBlock(text);
  text = joined;
}

// Splits at the last dot into two new blocks. The extension keeps its dot and is 2 to 4 characters
// long with it: "report.txt" gives "report" and ".txt". Otherwise it is an empty string, not null.
void SplitFileName(const char* name, char*& base, char*& extension) {
  const size_t n = std::strlen(name);
  const char* dot = std::strrchr(name, '.');
  const size_t d = dot ? static_cast<size_t>(dot - name) : n;
  base = static_cast<char*>(Allocate(d + 1));
  std::memcpy(base, name, d);
  base[d] = 0;
  if (dot && n - d >= 2 && n - d <= 4) {
    extension = StrDup(dot);
  } else {
    extension = static_cast<char*>(Allocate(1));
    extension[0] = 0;
  }
}

void SetRuntimeFreeLimitForTesting(long freeBytes) { baseState().runtimeFreeLimit = freeBytes; }

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace talmo
