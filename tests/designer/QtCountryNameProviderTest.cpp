// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/QtCountryNameProvider.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <QLocale>

#include "designer/CountryTable.h"

namespace {

// Sets an environment variable for the scope and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : fName(name) {
        if (const char* old = std::getenv(name)) fOld = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (fOld) {
            ::setenv(fName, fOld->c_str(), 1);
        } else {
            ::unsetenv(fName);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* fName;
    std::optional<std::string> fOld;
};

// Ends the process with 0 when the provider gives the name, else with 1 after
// telling the name it gave.
void ExitWithCountryNameCheck(const std::optional<std::string>& expected) {
    const std::optional<std::string> name = QtCountryNameProvider().CountryName();
    std::fprintf(stderr, "country name: %s\n", name ? name->c_str() : "(none)");
    std::fflush(stderr);
    std::_Exit(name == expected ? 0 : 1);
}

// Qt reads the locale from the environment once, at its first use, and this
// process has used it already. So each row runs in a new process started
// with the row's environment ("threadsafe" death tests re-execute the test
// program; "fast" ones would fork this process and keep its locale).
class SystemCountryName : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, fStyle); }

private:
    std::string fStyle = GTEST_FLAG_GET(death_test_style);
};

TEST_F(SystemCountryName, FollowsTheLocaleOfTheEnvironment) {
    const struct {
        const char* locale;
        std::optional<std::string> name;
    } cases[] = {
        {"de_DE.UTF-8", "Germany"},        {"en_US.UTF-8", "United States"}, {"ko_KR.UTF-8", "Korea (South)"},
        {"cs_CZ.UTF-8", "Czech Republic"}, {"fr_FR.UTF-8", "France"},        {"C.UTF-8", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedEnv lang("LANG", c.locale);
        const ScopedEnv all("LC_ALL", c.locale);
        EXPECT_EXIT(ExitWithCountryNameCheck(c.name), ::testing::ExitedWithCode(0), "");
    }
}

// Every territory Qt knows, turned into the table's spelling. The rows that
// none reaches are the table's own oddities (sea satellites, parts of a
// country, the second "Canada"); any other row left out means a territory
// that names it in another spelling lacks its alias.
TEST(QtCountryNames, EveryTableRowThatQtKnowsIsReached) {
    EXPECT_EQ(QtCountryNameProvider::TableName(QLocale::AnyTerritory), std::nullopt);
    std::vector<bool> reached(CountryCount, false);
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t) {
        const std::optional<std::string> name =
            QtCountryNameProvider::TableName(static_cast<QLocale::Territory>(t));
        ASSERT_TRUE(name) << t;
        const int row = FindCountryIndex(*name);
        if (row >= 0) reached[static_cast<size_t>(row)] = true;
    }
    std::vector<std::string_view> unreached;
    for (int i = 0; i < CountryCount; ++i) {
        if (!reached[static_cast<size_t>(i)]) unreached.push_back(CountryTable[static_cast<size_t>(i)].Name);
    }
    const std::vector<std::string_view> expected{"Australian Antarctic Territory",
                                                 "Barbuda",
                                                 "Canada",
                                                 "French Antilles",
                                                 "Guantanamo Bay",
                                                 "INMARSAT (Atlantic-East)",
                                                 "INMARSAT (Atlantic-West)",
                                                 "INMARSAT (Indian)",
                                                 "INMARSAT (Pacific)",
                                                 "Nevis",
                                                 "Rota Island",
                                                 "Saipan Island",
                                                 "Tinian Island"};
    EXPECT_EQ(unreached, expected);
}

}  // namespace
