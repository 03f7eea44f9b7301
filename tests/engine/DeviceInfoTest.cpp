/*
 * Checks two readings of the machine's state: the user's language and country, and whether a
 * network route leads out. The pure functions parseLocale and hasDefaultRoute get text literals,
 * so these checks don't depend on the host. locale() reads the process environment instead, so its
 * test saves four variables, walks down their order of precedence, and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/DeviceInfo.h"

using namespace engine;

TEST(DeviceInfoTest, ParsesLocaleNames) {
  struct Case {
    const char* value;
    const char* language;
    const char* country;
  };
  // A hyphen separates as an underscore does, the encoding and the @ part are dropped, and case is
  // normalised: EN_us gives en and US. C and POSIX name no language, so both fields stay empty.
  const Case cases[] = {{"pt_BR.UTF-8", "pt", "BR"},
                        {"de_DE@euro", "de", "DE"},
                        {"en", "en", ""},
                        {"sr_RS.UTF-8@latin", "sr", "RS"},
                        {"es-419", "es", "419"},
                        {"C.UTF-8", "", ""},
                        {"POSIX", "", ""},
                        {"", "", ""},
                        {"EN_us", "en", "US"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.value);
    device::Locale l = device::parseLocale(c.value);
    EXPECT_EQ(l.language, c.language);
    EXPECT_EQ(l.country, c.country);
  }
}

TEST(DeviceInfoTest, LocaleComesFromLanguageThenLcAllThenLcMessagesThenLang) {
  // The "\x01" mark stands for a variable that was not set, so restore can tell that from one set
  // to an empty text and unset it again.
  auto keep = [](const char* n) {
    return std::getenv(n) ? std::string(std::getenv(n)) : std::string("\x01");
  };
  std::string all = keep("LC_ALL"), messages = keep("LC_MESSAGES"), lang = keep("LANG"),
              language = keep("LANGUAGE");
  ::unsetenv("LANGUAGE");
  ::setenv("LANG", "fr_FR.UTF-8", 1);
  ::setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
  ::setenv("LC_ALL", "", 1);  // set but empty: skipped
  EXPECT_EQ(device::locale().language, "it");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(device::locale().country, "FR");
  ::setenv("LC_ALL", "ja_JP", 1);
  EXPECT_EQ(device::locale().language, "ja");
  // GNU's list of preferences goes first, its first known entry; a C locale turns it off.
  ::setenv("LANGUAGE", ":xx1:pt_BR:fr", 1);
  // The empty entry before the first colon and xx1 are both passed over, so pt_BR is taken and fr
  // is not reached.
  EXPECT_EQ(device::locale().language, "pt");
  EXPECT_EQ(device::locale().country, "BR");
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(device::locale().language, "");
  auto restore = [](const char* n, const std::string& v) {
    if (v == "\x01")
      ::unsetenv(n);
    else
      ::setenv(n, v.c_str(), 1);
  };
  restore("LC_ALL", all);
  restore("LC_MESSAGES", messages);
  restore("LANG", lang);
  restore("LANGUAGE", language);
}

TEST(DeviceInfoTest, ADefaultRouteOffLoopbackMeansConnected) {
  const char* header =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  std::string withDefault = std::string(header) +
                            "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                            "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  std::string localOnly =
      std::string(header) + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  // This default row differs from the one above only in its flags, 0002 for 0003: the bit for "up"
  // is clear.
  std::string downDefault =
      std::string(header) + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
  std::string zeros(32, '0');
  std::string v6Default = zeros + " 00 " + zeros +
                          " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
  // An all-zero destination is not enough: this row on lo has one too, yet must not count as a way
  // out.
  std::string v6Reject =
      zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200 lo\n";
  EXPECT_TRUE(device::hasDefaultRoute(withDefault, ""));
  EXPECT_FALSE(device::hasDefaultRoute(localOnly, ""));
  EXPECT_FALSE(device::hasDefaultRoute(downDefault, v6Reject));
  EXPECT_TRUE(device::hasDefaultRoute(localOnly, v6Default));
  EXPECT_FALSE(device::hasDefaultRoute("", ""));
}
