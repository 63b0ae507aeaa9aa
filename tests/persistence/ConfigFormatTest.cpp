/*
 * Checks the settings text format in both directions: ReadConfigText turns text into an ordered
 * map of sections, WriteConfigText turns the map back into text, and OneLine keeps a value on one
 * line. The reader adds to the map and the key list it is given, so a test that wants a clean
 * result declares its own. Describe flattens a map into one string, which lets a single comparison
 * cover the sections, the keys, the values and their order.
 */
#include <gtest/gtest.h>

#include "persistence/Corvane/Configuration/ConfigFormat.h"

using namespace Corvane::Configuration;

namespace {
// "[Section] key=value; ..." for every section in order.
std::string Describe(const ConfigSections& sections) {
  std::string text;
  // An empty section still gives its bare header, so "[Game]" differs from a map without that
  // section.
  for (const auto& [section, keys] : sections) {
    text += "[" + section + "]";
    for (const auto& [key, value] : keys) text += " " + key + "=" + value + ";";
  }
  return text;
}

// One input text with the Describe form it must give; complete is false where the reader had to
// stop early.
struct ReadCase {
  const char* name;
  const char* text;
  const char* sections;
  bool complete;
};
}  // namespace

TEST(ConfigFormat, ReadsByTheFileRules) {
  // A value ends at the second quote and is then trimmed: in A "say "hi"" the reader takes "say "
  // and stores "say". A repeated key changes the value where the key already stands, hence A=3
  // before B=2.
  const ReadCase cases[] = {
      {"key and quoted value", "[Game]\nVolume \"0.5\"\n", "[Game] Volume=0.5;", true},
      {"header with leading spaces", "[Game]\nVolume \"1\"\n\n  [Input]\nUse \"E\"\n", "[Game] Volume=1;[Input] Use=E;",
       true},
      {"header with spaces inside", "[My Section]\nA \"1\"", "[My Section] A=1;", true},
      {"empty value ignored", "[Game]\nVolume \"\"\nSensitivity \"2\"", "[Game] Sensitivity=2;", true},
      {"blank value ignored", "[Game]\nVolume \"   \"", "[Game]", true},
      {"empty key ignored", "[Game]\n\"0.5\"", "[Game]", true},
      {"value before any header ignored", "Volume \"0.5\"\n[Game]\nA \"1\"", "[Game] A=1;", true},
      {"repeated key keeps the last value in the first place", "[Game]\nA \"1\"\nB \"2\"\nA \"3\"",
       "[Game] A=3; B=2;", true},
      {"repeated section continues it", "[Game]\nA \"1\"\n[Input]\nU \"E\"\n[Game]\nB \"2\"",
       "[Game] A=1; B=2;[Input] U=E;", true},
      {"malformed line stops the reading", "[Game]\nA \"1\"\nthis is no setting\nB \"2\"", "[Game] A=1;", false},
      {"bare header text is malformed", "[Game\nA \"1\"", "", false},
      {"windows line ends", "[Game]\r\nA \"1\"\r\n\r\n[Input]\r\nU \"E\"\r\n", "[Game] A=1;[Input] U=E;", true},
      {"spaces around key and value trimmed", "[Game]\n\t Key   \"  a b  \"  ", "[Game] Key=a b;", true},
      {"unclosed quote keeps the rest", "[Game]\nA \"1", "[Game] A=1;", true},
      {"text after the closing quote is dropped", "[Game]\nA \"1\" \"2\" tail", "[Game] A=1;", true},
      {"value cut at a quote inside", "[Game]\nA \"say \"hi\"\"", "[Game] A=say;", true},
      {"empty file", "", "", true},
      {"header alone makes an empty section", "[Graphic]", "[Graphic]", true},
  };
  for (const ReadCase& c : cases) {
    ConfigSections sections;
    std::vector<std::string> keys;
    const ConfigReadResult result = ReadConfigText(c.text, sections, keys);
    EXPECT_EQ(Describe(sections), c.sections) << c.name;
    EXPECT_EQ(result.complete, c.complete) << c.name;
  }
}

TEST(ConfigFormat, AMalformedLineIsNamedByItsNumberAndText) {
  ConfigSections sections;
  std::vector<std::string> keys;
  const ConfigReadResult result = ReadConfigText("[Game]\n\nA \"1\"\n  oops  \n", sections, keys);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(result.badLine, 4u);
  EXPECT_EQ(result.badText, "oops");
}

TEST(ConfigFormat, ReadingKeepsEarlierEntriesAndListsEveryKeyRead) {
  ConfigSections sections;
  std::vector<std::string> keys;
  ReadConfigText("[Game]\nA \"1\"\nB \"2\"", sections, keys);
  ReadConfigText("[Game]\nA \"5\"\n[Input]\nUse \"E\"\nEmpty \"\"", sections, keys);
  EXPECT_EQ(Describe(sections), "[Game] A=5; B=2;[Input] Use=E;");
  // The list records entries as they are read, so A appears twice, while Empty is missing because
  // its value was ignored.
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "A", "Use"}));
}

TEST(ConfigFormat, WritesSectionsAndQuotedValuesInMapOrder) {
  ConfigSections sections;
  sections["Game"]["Volume"] = "0.8";
  sections["Game"]["Sensitivity"] = "2";
  sections["Graphic"]["PostP_Grain"] = "True";
  sections["Graphic"]["GraphicQuality"] = "3";
  // The flag decides only the empty line between sections; neither form puts one after the last.
  EXPECT_EQ(WriteConfigText(sections, true),
            "[Game]\nVolume \"0.8\"\nSensitivity \"2\"\n\n[Graphic]\nPostP_Grain \"True\"\nGraphicQuality \"3\"\n");
  EXPECT_EQ(WriteConfigText(sections, false),
            "[Game]\nVolume \"0.8\"\nSensitivity \"2\"\n[Graphic]\nPostP_Grain \"True\"\nGraphicQuality \"3\"\n");

  // Both forms read back to the same map.
  for (bool blankLines : {true, false}) {
    ConfigSections back;
    std::vector<std::string> keys;
    EXPECT_TRUE(ReadConfigText(WriteConfigText(sections, blankLines), back, keys).complete);
    EXPECT_EQ(Describe(back), Describe(sections));
  }
}

TEST(ConfigFormat, LineBreaksInValuesBecomeOneSpace) {
  EXPECT_EQ(OneLine("a\nb"), "a b");
  EXPECT_EQ(OneLine("a\r\nb"), "a b");
  // A "\r\n" pair counts as one break, but "\n\n" is two and leaves two spaces.
  EXPECT_EQ(OneLine("a\rb\n\nc"), "a b  c");
  EXPECT_EQ(OneLine("plain"), "plain");
}
