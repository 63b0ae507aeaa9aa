/*
 * Checks which addresses OpenURL accepts, using a headless Application that only stores the
 * accepted address in lastOpenedURL.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

TEST(OpenURL, OnlyPlainWebAddressesAreAcceptedAndHeadlessTheyAreOnlyRemembered) {
  engine::LogCapture log;
  engine::Application app(engine::AppPaths::Under("/tmp/kurune-openurl"), /*headless=*/true);
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b",
                              "https://x.test/\n; rm -rf ~", "ftp://x.test", "", "HTTPS//x"}) {
    EXPECT_FALSE(app.OpenURL(refused)) << refused;
  }
  // A refused address must not be remembered either.
  EXPECT_EQ(app.lastOpenedURL(), "");
  EXPECT_TRUE(log.Contains("only http and https addresses are opened"));
  EXPECT_TRUE(app.OpenURL("https://kurune.test/privacy?lang=zh&x=$(id)"));
  // Characters with a meaning to a shell come back unchanged, neither escaped nor expanded.
  EXPECT_EQ(app.lastOpenedURL(), "https://kurune.test/privacy?lang=zh&x=$(id)");
  EXPECT_TRUE(app.OpenURL("http://kurune.test"));
}

}  // namespace
