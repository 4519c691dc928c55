/*
 * Checks that CIncomeLabelList::Shorten turns survey income category names into compact
 * thousand-based labels, keeping one label per name in the same order. It also checks that
 * JoinTokens joins tokens with spaces.
 */
#include "survey/IncomeLabelList.h"

#include <gtest/gtest.h>

namespace {

TEST(IncomeLabelList, ShortensSurveyIncomeNames)
{
    const struct
    {
        const char *name;
        const char *shortened;
    } cases[] = {
        {"$25,000-$34,999", "25K-35K"},
        {"UNDER $10,000", "< 10K"},
        {"$150,000 OR MORE", "150K+"},
        {"INCOME--$50,000 - $74,999", "50K-75K"},
        {"HH INCOME--UNDER $15,000", "< 15K"},
        {"a--b--$1,000", "B 1000K"},     // cut after the first "--" only; 1000 is not above 1000
        {"$999-$1,001", "999K-1K"},      // 1001 ends in 1: raised to 1002, then thousands
        {"$100,000 or more", "100K OR MORE"}, // the words are replaced before upper-casing
        {"", ""},
    };
    QStringList names;
    for (const auto &c : cases)
        names.append(QString::fromLatin1(c.name));
    CIncomeLabelList list(names);
    list.Shorten();
    // Shorten must keep exactly one label for each name, in the same order.
    ASSERT_EQ(list.Labels().size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(list.Labels().at(i), QString::fromLatin1(cases[i].shortened)) << cases[i].name;
}

TEST(IncomeLabelList, JoinTokens)
{
    EXPECT_EQ(CIncomeLabelList::JoinTokens({}), QString());
    EXPECT_EQ(CIncomeLabelList::JoinTokens({"25K"}), QStringLiteral("25K"));
    // "+" joins the token before it with no space, other tokens are separated by one space, and an
    // empty list gives an empty string.
    EXPECT_EQ(CIncomeLabelList::JoinTokens({"0K", "5K", "+", "X"}), QStringLiteral("0K 5K+ X"));
}

} // namespace
