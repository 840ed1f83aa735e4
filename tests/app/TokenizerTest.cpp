/*
 * Feeds single command lines to the tokenizer and compares the words or the error it returns. Good
 * lines must give the exact words and an empty error, bad ones the exact error and no words at
 * all. Both tests walk a table, so a new rule needs only a new row.
 */
#include "app/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

struct Split {
  const char* line;
  std::vector<std::string> words;
};

// Inside quotes a backslash escapes only a quote or another backslash, so \n stays two characters.
// An empty pair of quotes gives an empty word, while blanks alone give none. Outside quotes a
// backslash is ordinary.
TEST(TokenizerTest, SplitsWordsAndKeepsQuotedSpaces) {
  const Split cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"scene", {"scene"}},
      {"  step   5  ", {"step", "5"}},
      {"step\t5", {"step", "5"}},
      {"step 5\r", {"step", "5"}},
      {R"(text "Canvas/Main Menu/Title")", {"text", "Canvas/Main Menu/Title"}},
      {R"(type Field "")", {"type", "Field", ""}},
      {R"(type Field "say \"hi\"")", {"type", "Field", R"(say "hi")"}},
      {R"(type Field "back\\slash")", {"type", "Field", R"(back\slash)"}},
      {R"(type Field "keep \n as is")", {"type", "Field", R"(keep \n as is)"}},
      {R"(type Field "ends with \\")", {"type", "Field", R"(ends with \)"}},
      // Quotes inside a word are ordinary characters, so JSON without spaces needs no quoting.
      {R"(set A B c ["x","y"])", {"set", "A", "B", "c", R"(["x","y"])"}},
      {R"(set A B c {"k":1})", {"set", "A", "B", "c", R"({"k":1})"}},
      {R"(set A B c "{\"k\": \"a b\"}")", {"set", "A", "B", "c", R"({"k": "a b"})"}},
      {R"(a\"b)", {R"(a\"b)"}},
      {R"("a" "b")", {"a", "b"}},
      {"caf\xc3\xa9 \"\xc3\xa9t\xc3\xa9\"", {"caf\xc3\xa9", "\xc3\xa9t\xc3\xa9"}},
  };
  for (const Split& c : cases) {
    Tokens tokens = Tokenize(c.line);
    EXPECT_EQ(tokens.error, "") << c.line;
    EXPECT_EQ(tokens.words, c.words) << c.line;
  }
}

struct Malformed {
  const char* line;
  const char* error;
};

// Columns count from 1. In the first row "type " and "Field " take columns 1 to 11, so the quote
// is at 12. For a stray character the column is its own: in "a"b the b is at 4.
TEST(TokenizerTest, RefusesMalformedQuotingWithoutWords) {
  const Malformed cases[] = {
      {R"(type Field "open)", "unterminated quote starting at column 12"},
      {R"(type Field "escaped end\")", "unterminated quote starting at column 12"},
      {R"(")", "unterminated quote starting at column 1"},
      {R"("a"b)", "a closing quote must be followed by a space (column 4)"},
      {R"(x "a""b")", "a closing quote must be followed by a space (column 6)"},
  };
  for (const Malformed& c : cases) {
    Tokens tokens = Tokenize(c.line);
    EXPECT_EQ(tokens.error, c.error) << c.line;
    // Good words before the fault are dropped too, so a caller cannot run half a command.
    EXPECT_TRUE(tokens.words.empty()) << c.line;
  }
}

}  // namespace
}  // namespace gw
