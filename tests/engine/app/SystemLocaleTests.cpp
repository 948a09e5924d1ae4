/*
 * Checks against a table of locale names that the language is the lower-cased part before "_", "-"
 * or ".", and that "C", "POSIX" and an empty name have none.
 */
#include "engine/app/SystemLocale.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemLocale, TheLanguageOfALocaleNameIsItsLowerCaseCode) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"zh_CN.UTF-8", "zh"}, {"zh-Hans", "zh"}, {"ZH_tw", "zh"},
                 {"en_US", "en"},       {"fr", "fr"},      {"C", ""},
                 {"POSIX", ""},         {"C.UTF-8", ""},   {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(SystemLocale::LanguageOf(c.locale), c.language) << c.locale;
    }
}

} // namespace
} // namespace engine
