// Columns as the protocol counts them (UTF-16 code units) against the bytes the show's readers
// see, and file: URIs to paths and back.
#include <gtest/gtest.h>

#include "lsp/file_uri.h"
#include "lsp/text_lines.h"

namespace sirvane {
namespace {

TEST(TextPositions, ColumnsCountUtf16UnitsAndStrayBytesAsOne) {
  struct Case {
    std::string line;
    size_t byte;
    int column;
  };
  const Case cases[] = {
      {"print 'x'", 7, 7},
      {"print '\xC3\xA9t\xC3\xA9' 'x'", 12, 10},  // é is two bytes, one unit
      {"print '\xF0\x9F\x8E\xA4' 'x'", 11, 9},    // a microphone: four bytes, two units
      {"print '\xE9t\xE9' 'x'", 9, 9},            // Latin-1 bytes: one unit each
      {"print '\xC3' 'x'", 8, 8},                 // a sequence cut short
      {"cls", 10, 3},                             // past the end: the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Utf16Column(c.line, c.byte), c.column);
    EXPECT_EQ(ByteOffset(c.line, c.column), std::min(c.byte, c.line.size()));
  }
}

TEST(TextPositions, LinesEndAtLineFeedsWithTheirCarriageReturnsDropped) {
  const TextLines lines("cls\r\nend\n\nquit");
  ASSERT_EQ(lines.Count(), 4u);
  EXPECT_EQ(lines.Line(0), "cls");
  EXPECT_EQ(lines.Line(1), "end");
  EXPECT_EQ(lines.Line(2), "");
  EXPECT_EQ(lines.Line(3), "quit");
  EXPECT_EQ(lines.Line(4), "");
}

TEST(FileUri, PathsAndUrisRoundTrip) {
  EXPECT_EQ(PathOfUri("file:///home/me/My%20Show/menu.sys"), std::filesystem::path("/home/me/My Show/menu.sys"));
  EXPECT_EQ(PathOfUri("file://localhost/show/a.qap"), std::filesystem::path("/show/a.qap"));
  EXPECT_EQ(PathOfUri("file:///show/../show/./a.qap"), std::filesystem::path("/show/a.qap"));
  EXPECT_EQ(UriOfPath("/home/me/My Show/100%.qap"), "file:///home/me/My%20Show/100%25.qap");
  EXPECT_EQ(PathOfUri(UriOfPath("/a b/c#d.qap")), std::filesystem::path("/a b/c#d.qap"));
  for (const char* notAFile : {"untitled:Untitled-1", "http://host/a.qap", "file:relative.qap", "file:///a%00b.qap"}) {
    EXPECT_FALSE(PathOfUri(notAFile)) << notAFile;
  }
}

}  // namespace
}  // namespace sirvane
