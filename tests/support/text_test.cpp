/*
 * Tests two ways to cut text to a fixed field with a terminator. Text fields drop a character that
 * the end would split, provided the whole text is valid UTF-8, while key fields keep the bytes up
 * to the end. Each way has a function that returns the cut and one that copies it into a field,
 * and one table checks that both agree.
 */
#include "support/text.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace satchel {
namespace {

struct FieldCase {
    // Names the case in the message of a failed check.
    const char* what;
    std::string text;
    std::size_t size;  ///< Of the field, terminator included.
    // At most size - 1 bytes, since the terminator needs one.
    std::string kept;
};

// Multi-byte characters are spelled out, so that the table shows where each one begins.
const std::vector<FieldCase> kFieldCases = {
    {"ASCII", "abcdef", 4, "abc"},
    {"ASCII that fits", "abc", 4, "abc"},
    {"a 2-byte character across the end", "abc\xC3\xA9", 5, "abc"},
    {"a 3-byte character across the end, 1 byte in", "abc\xE2\x82\xAC", 5, "abc"},
    {"a 3-byte character across the end, 2 bytes in", "abc\xE2\x82\xAC", 6, "abc"},
    {"a 4-byte character across the end, 1 byte in", "a\xF0\x9F\x98\x80z", 3, "a"},
    {"a 4-byte character across the end, 3 bytes in", "a\xF0\x9F\x98\x80z", 5, "a"},
    {"the largest character, across the end", "a\xF4\x8F\xBF\xBFz", 4, "a"},
    {"a character that ends with the field", "ab\xC3\xA9z", 5, "ab\xC3\xA9"},
    {"a 4-byte character that ends with the field", "a\xF0\x9F\x98\x80z", 6, "a\xF0\x9F\x98\x80"},
    {"characters whole to the end", "\xC3\xA9\xC3\xA9", 5, "\xC3\xA9\xC3\xA9"},
    {"invalid after the cut", "ab\xC3\xA9z\xFF", 4, "ab\xC3"},
    {"a stray continuation byte",
     "a\x80"
     "b\xC3\xA9",
     5,
     "a\x80"
     "b\xC3"},
    {"an overlong form",
     "\xC0\xAF"
     "a\xC3\xA9",
     5,
     "\xC0\xAF"
     "a\xC3"},
    {"an overlong 3-byte form",
     "\xE0\x9F\xBF"
     "a\xC3\xA9",
     6,
     "\xE0\x9F\xBF"
     "a\xC3"},
    {"an overlong 4-byte form",
     "\xF0\x8F\xBF\xBF"
     "a\xC3\xA9",
     7,
     "\xF0\x8F\xBF\xBF"
     "a\xC3"},
    {"a character broken off by another",
     "\xE2\x82"
     "ab\xC3\xA9",
     6,
     "\xE2\x82"
     "ab\xC3"},
    {"a surrogate",
     "\xED\xA0\x80"
     "a\xC3\xA9",
     6,
     "\xED\xA0\x80"
     "a\xC3"},
    {"above U+10FFFF",
     "\xF4\x90\x80\x80"
     "a\xC3\xA9",
     7,
     "\xF4\x90\x80\x80"
     "a\xC3"},
    {"a lead byte of no character",
     "\xF5\x80\x80\x80"
     "a\xC3\xA9",
     7,
     "\xF5\x80\x80\x80"
     "a\xC3"},
    {"a sequence that the text ends inside", "\xC3\xA9\xC3", 2, "\xC3"},
    {"invalid, but short enough to keep whole", "a\xFF", 3, "a\xFF"},
    {"empty", "", 4, ""},
    {"a field of 1 byte", "abc", 1, ""},
    {"a field of 1 byte, invalid text", "\xFF", 1, ""},
};

/// Checks the cut of each case, and that the copy into a field writes nothing outside it.
void ExpectFieldsHold(const std::vector<FieldCase>& cases, std::string (*cut)(std::string_view, std::size_t),
                      void (*copy)(std::span<char>, std::string_view)) {
    for (const auto& [what, text, size, kept] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(cut(text, size), kept);

        // A guard byte on either side of the field shows a write outside it.
        std::vector<char> record(size + 2, '#');
        // The span leaves out the first and last byte of the record, so the copy learns the
        // field's size from the span alone.
        copy(std::span{record}.subspan(1, size), text);
        // Read as a C string, so the copy has to write the terminator as well; the record is
        // filled with # and holds no zero of its own.
        EXPECT_EQ(std::string(record.data() + 1), kept);
        EXPECT_EQ(record.front(), '#');
        EXPECT_EQ(record.back(), '#');
    }
}

// In a field of 5, abc and a 2-byte character need 6 bytes with the terminator, so only abc is
// kept. Validity is judged on the whole text: one FF byte after the cut is enough to have ab C3 A9
// z cut by bytes, to ab C3 in a field of 4. Text that fits is kept whole, valid or not.
TEST(TextField, KeepsWholeCharactersOfValidUtf8AndCutsOtherTextsByBytes) {
    ExpectFieldsHold(kFieldCases, CutToField, CopyToField);
}

// The same 2-byte character in a field of 5 now leaves abc C3. No case depends on whether the text
// is valid.
TEST(KeyField, KeepsTheFieldsBytesEvenWhereTheyEndInsideACharacter) {
    const std::vector<FieldCase> cases = {
        {"ASCII", "abcdef", 4, "abc"},
        {"ASCII that fits", "abc", 4, "abc"},
        {"a 2-byte character across the end", "abc\xC3\xA9", 5, "abc\xC3"},
        {"a 3-byte character across the end, 2 bytes in", "abc\xE2\x82\xAC", 6, "abc\xE2\x82"},
        {"a 4-byte character across the end, 3 bytes in", "a\xF0\x9F\x98\x80z", 5, "a\xF0\x9F\x98"},
        {"a character that ends with the field", "ab\xC3\xA9z", 5, "ab\xC3\xA9"},
        {"a key that already ends inside a character", "ab\xC3", 4, "ab\xC3"},
        {"invalid text",
         "a\x80"
         "bc",
         4,
         "a\x80"
         "b"},
        {"empty", "", 4, ""},
        {"a field of 1 byte", "abc", 1, ""},
    };
    ExpectFieldsHold(cases, CutKeyToField, CopyKeyToField);
}

}  // namespace
}  // namespace satchel
