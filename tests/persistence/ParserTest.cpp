/*
 * Pins down which texts Parser::Convert accepts for each tested type and what it returns for the
 * rest. Text that does not fit as a whole gives an empty optional, except for Color, where bad
 * text gives transparent black. Numbers and booleans may have blanks around them, while strings
 * are kept untouched. ColorToHtml is the way back and is checked against Convert.
 */
#include <gtest/gtest.h>

#include "persistence/Corvane/Helper/Parser.h"

using Corvane::Helper::Parser;
using engine::Color;
using engine::KeyCode;

TEST(Parser, ReadsNumbersInTheirUsualTextForms) {
  EXPECT_EQ(Parser::Convert<int>("42"), 42);
  EXPECT_EQ(Parser::Convert<int>("  -7 "), -7);
  EXPECT_EQ(Parser::Convert<int>("+3"), 3);
  EXPECT_EQ(Parser::Convert<uint8_t>("255"), uint8_t{255});
  // The lowest int16_t, whose magnitude 32768 would not fit as a positive value.
  EXPECT_EQ(Parser::Convert<int16_t>("-32768"), int16_t{-32768});
  EXPECT_EQ(Parser::Convert<int64_t>("-9000000000"), int64_t{-9000000000});
  EXPECT_EQ(Parser::Convert<uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(Parser::Convert<float>("0.8"), 0.8f);
  EXPECT_EQ(Parser::Convert<float>(" 2 "), 2.0f);
  EXPECT_EQ(Parser::Convert<double>("-1.5e3"), -1500.0);
}

TEST(Parser, GivesNoValueForTextThatIsNotTheAskedNumber) {
  // "1.5" and "12abc" begin with a good number, so reading must not stop early and return 1 or 12.
  for (const char* text : {"", " ", "abc", "1.5", "12abc", "0x10", "++1", "1 2"}) {
    EXPECT_FALSE(Parser::Convert<int>(text)) << text;
  }
  EXPECT_FALSE(Parser::Convert<uint8_t>("256"));
  EXPECT_FALSE(Parser::Convert<uint32_t>("-1"));
  EXPECT_FALSE(Parser::Convert<int8_t>("128"));
  EXPECT_FALSE(Parser::Convert<float>("0,8"));
  EXPECT_FALSE(Parser::Convert<float>("1.0f"));
}

TEST(Parser, ReadsBooleansInAnyLetterCaseAndNothingElse) {
  EXPECT_EQ(Parser::Convert<bool>("True"), true);
  EXPECT_EQ(Parser::Convert<bool>("FALSE"), false);
  EXPECT_EQ(Parser::Convert<bool>(" true "), true);
  EXPECT_FALSE(Parser::Convert<bool>("1"));
  EXPECT_FALSE(Parser::Convert<bool>("yes"));
}

TEST(Parser, ReadsOneCharacterAndTextAsItStands) {
  EXPECT_EQ(Parser::Convert<char>("x"), 'x');
  EXPECT_FALSE(Parser::Convert<char>("xy"));
  EXPECT_FALSE(Parser::Convert<char>(""));
  EXPECT_EQ(Parser::Convert<std::string>("  as is "), "  as is ");
}

TEST(Parser, ReadsColoursFromTheirHtmlFormAndFallsBackToTransparentBlack) {
  // The last two digits are alpha: hex 80 is 128, hence 128/255.
  EXPECT_EQ(Parser::Convert<Color>("#FF000080"), (Color{1, 0, 0, 128.0f / 255.0f}));
  EXPECT_EQ(Parser::Convert<Color>("#00ff00ff"), (Color{0, 1, 0, 1}));
  // Eight hex digits after the # are required, so the form without alpha is refused as well.
  for (const char* bad : {"", "FF0000FF", "#FF0000", "#FF0000FG", "#FF0000FF0", "red"}) {
    EXPECT_EQ(Parser::Convert<Color>(bad), Color::clear()) << bad;
  }
}

TEST(Parser, WritesColoursThatReadBack) {
  const Color colour{0.2f, 0.4f, 0.6f, 1.0f};
  // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, in hex 33, 66 and 99.
  EXPECT_EQ(Parser::ColorToHtml(colour), "#336699FF");
  // Parts outside 0 to 1 are clamped: 2 gives FF and -1 gives 00.
  EXPECT_EQ(Parser::ColorToHtml(Color{2.0f, -1.0f, 0.0f, 0.0f}), "#FF000000");
  EXPECT_EQ(Parser::ColorToHtml(*Parser::Convert<Color>("#336699FF")), "#336699FF");
}

TEST(Parser, ReadsKeyCodesByTheirExactName) {
  EXPECT_EQ(Parser::Convert<KeyCode>("Mouse0"), KeyCode::Mouse0);
  EXPECT_EQ(Parser::Convert<KeyCode>("None"), KeyCode::None);
  EXPECT_FALSE(Parser::Convert<KeyCode>("mouse0"));
  EXPECT_FALSE(Parser::Convert<KeyCode>("Nothing"));
}

TEST(Parser, GivesNoValueForTypesTheGameDoesNotStoreAsText) {
  // A type without a conversion must still compile and yield no value.
  struct Unknown {};
  EXPECT_FALSE(Parser::Convert<Unknown>("anything"));
}
