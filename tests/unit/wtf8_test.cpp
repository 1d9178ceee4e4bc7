#include "cmdline/platform/wtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace cmdline::platform {
namespace {

std::string converted(const char16_t* units) {
  std::string out(toWtf8(units, nullptr), '\0');
  EXPECT_EQ(toWtf8(units, out.data()), out.size());
  return out;
}

// The conversion is checked when compiled, too.
static_assert(toWtf8(u"\u00fc\u20ac", nullptr) == 5);

TEST(Wtf8, ValidTextIsUtf8AndALoneSurrogateKeepsItsCodePoint) {
  const struct {
    const char16_t* units;
    std::string bytes;
  } cases[] = {
      {u"", ""},
      {u"build -f", "build -f"},
      {u"\u00fc \u20ac \u65e5\u672c \u0100",
       "\xc3\xbc \xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac \xc4\x80"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},  // a surrogate pair
      {u"\u07ff\u0800\uffff", "\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf"},
      // Lone surrogates: a high one at the end or before a letter, a low one, a reversed pair.
      {u"a\xd83d", "a\xed\xa0\xbd"},
      {u"\xd83dx", "\xed\xa0\xbdx"},
      {u"\xde00", "\xed\xb8\x80"},
      {u"\xde00\xd83d", "\xed\xb8\x80\xed\xa0\xbd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(converted(c.units), c.bytes);
  }
}

}  // namespace
}  // namespace cmdline::platform
