// All dynamic memory of the program: blocks of at most 65528 bytes that are
// never null (exhausted memory ends the program with the sorry.inf report),
// the two shared 364-byte scratch blocks, and the string helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace talmo {

constexpr unsigned long kLargestBlock = 65528;
constexpr int kScratchSize = 364;

// The two scratch blocks of kScratchSize bytes, in the base layer's record.
char* scratchText();
uint8_t* scratchImage();

void* Allocate(unsigned long size);
void FreeBlock(void* block);
char* StrDup(const char* text);
void StrAppend(char*& text, const char* tail);
void SplitFileName(const char* name, char*& base, char*& extension);
// Text for HTML: & < > " ' as character references.
std::string HtmlEscaped(std::string_view text);

// Test seam: the run time refuses any block larger than `freeBytes` and
// reports `freeBytes` as its largest free block. Negative: no limit.
void SetRuntimeFreeLimitForTesting(long freeBytes);

}  // namespace talmo
