#pragma once

#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <QMap>
#include <QTemporaryDir>

#include <memory>

namespace KTestTrend {

// One respondent of a period file: weight (x100 persons), sex, the media it has cume and most
// often, and the demographic items it has.
struct Person
{
    const char *weight;
    bool male;
    QStringList cume;
    QStringList mostOften;
    QStringList items = {};
};

// Writes dir/TITLE.kelvo with MALE, FEMALE and the extra demographic items, then a radio block
// of the media named.
inline void WritePeriod(const QString &dir, const QString &title, const QStringList &media, const QList<Person> &people,
                 const QStringList &items = {})
{
    KTest::CSurveyBuilder b;
    b.SetHeader("Abc Town", "Spring", "Line three", "Line four");
    const int male = b.AddItem(0, "MALE");
    const int female = b.AddItem(0, "FEMALE");
    QMap<QString, int> codes;
    for (const QString &item : items)
        codes[item] = b.AddItem(0, item);
    QList<KTest::CSurveyBuilder::Media> block;
    for (const QString &name : media)
        block.append({name, 1});
    const QList<int> mediaCodes = b.AddMediaBlock(block);
    for (const Person &p : people) {
        const int r = b.AddRespondent(QString::fromLatin1(p.weight));
        b.SetValue(r, p.male ? male : female, 1);
        for (const QString &name : p.cume)
            b.SetValue(r, mediaCodes[media.indexOf(name)], 1);
        for (const QString &name : p.mostOften)
            b.SetValue(r, mediaCodes[media.indexOf(name)] + static_cast<int>(media.size()), 1);
        for (const QString &item : p.items)
            b.SetValue(r, codes[item], 1);
    }
    b.WriteTo(dir, title);
}

// The market ABC103 to ABC403, 1,000 persons in every period (500 men, 500 women):
//
//   ABC103  WAAA cume r0 (M, 40) + r1 (F, 60) = 100; most often r0 = 40
//   ABC203  no WAAA (WBBB only)
//   ABC303  no WAAA
//   ABC403  WAAA cume r0 (M, 100) + r1 (F, 300) = 400; most often r0 = 100
//
// Read over ABC103-ABC403: cume 100, 200*, 300*, 400 (ratings 10.0 ... 40.0 over each period's
// own base of 1,000); most often 40, 60*, 80*, 100. Men: cume 40, 60, 80, 100 over 500 men
// (8.0, 12.0, 16.0, 20.0); women: cume 60, 140, 220, 300 over 500 (12.0, 28.0, 44.0, 60.0).
struct TrendMarket
{
    TrendMarket()
    {
        const QStringList middle = {"WBBB"};
        WritePeriod(dir.path(), "ABC103", {"WAAA", "WBBB"},
                    {{"0.4", true, {"WAAA"}, {"WAAA"}}, {"0.6", false, {"WAAA"}, {}},
                     {"4.6", true, {}, {}}, {"4.4", false, {}, {}}});
        for (const char *title : {"ABC203", "ABC303"})
            WritePeriod(dir.path(), title, middle, {{"5", true, {"WBBB"}, {}}, {"5", false, {}, {}}});
        WritePeriod(dir.path(), "ABC403", {"WAAA", "WBBB"},
                    {{"1", true, {"WAAA"}, {"WAAA"}}, {"3", false, {"WAAA"}, {}},
                     {"4", true, {}, {}}, {"2", false, {}, {}}});
        Open("ABC403");
    }

    void Open(const QString &title)
    {
        survey = std::make_unique<CSurvey>(dir.filePath(title + ".kelvo"), true);
        survey->AllAdults(adults);
        bases = CBaseLabelDisplay();
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
        bases.Build(&wideArea, 0);
    }

    const CMeasuredCaptionArea wideArea{[](const QString &) { return 0; }, 1};
    KTest::CTempHome home;
    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
};

} // namespace KTestTrend
