#pragma once

#include "reports/profile/QuickProfileModel.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"
#include "survey/ThirdPartyData.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <QTemporaryDir>

#include <memory>

namespace KTestQuick {

// What a Quick Profile survey holds beside its fixed items.
struct QuickOptions
{
    int homeOwnerItems = 1;  // items named "HOME OWNER--DWELLING UNIT--OWNED"
    int homeValueItems = 7;  // kind-14 items: one fewer than the eight brackets
    int mediaDayItems = 4;   // kind-13 items; the fourth holds the miles driven
    bool withRatings = false;
};

// Four respondents (weights stored times 100, so weight 1 is 100 persons):
//
//   resp weight sex age    ethnicity  education      owner income   home value miles  cume        most often
//   r0   1      M   18-34  WHITE      H.S. OR LESS   yes   < 15K    hv0        10     WAAA        WAAA
//   r1   3      F   35-54  BLACK      H.S. GRADUATE  yes   15K-25K  hv1        20     WAAA        -
//   r2   2      M   55+    HISPANIC   SOME COLLEGE   no    25K-35K  hv2        0      WAAA, NEWS  NEWS
//   r3   4      F   18-34  WHITE      COLLEGE DEGREE no    15K-25K  hv1        30     NEWS        -
//
// WAAA is a radio station (type 1), NEWS print (type 2). Base (all adults) 1000 persons;
// the WAAA cume audience r0, r1, r2 weighs 600 (60.0 %), with 100, 300 and 200 persons in the
// first three brackets of income, age and home value.
//
// The outside ratings set, when written, gives WAAA a cume of 5 (500 persons) in the first
// daypart.
struct QuickSurvey
{
    explicit QuickSurvey(const QuickOptions &options = QuickOptions())
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        for (const char *name : {"AGE 18-34", "AGE 35-54", "AGE 55+"})
            ages.append(b.AddItem(0, QLatin1String(name)));
        for (const char *name : {"WHITE", "BLACK", "HISPANIC", "ASIAN", "OTHER"})
            ethnicity.append(b.AddItem(0, QLatin1String(name)));
        for (const char *name : {"H.S. OR LESS", "H.S. GRADUATE", "SOME COLLEGE", "COLLEGE DEGREE", "ADVANCED DEGREE"})
            education.append(b.AddItem(0, QLatin1String(name)));
        for (int i = 0; i < options.homeOwnerItems; ++i)
            owners.append(b.AddItem(0, QStringLiteral("HOME OWNER--DWELLING UNIT--OWNED")));
        for (const char *name : {"HHI--UNDER $15,000", "HHI--$15,000-$24,999", "HHI--$25,000-$34,999"})
            income.append(b.AddItem(4, QLatin1String(name)));
        for (int i = 0; i < options.homeValueItems; ++i)
            homeValue.append(b.AddItem(14, QStringLiteral("HOME VALUE %1").arg(i + 1)));
        for (int i = 0; i < options.mediaDayItems; ++i)
            mediaDay.append(b.AddItem(13, QStringLiteral("MEDIA DAY %1").arg(i + 1), 3));
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"NEWS", 2}});
        waaa = media[0];
        news = media[1];
        const int mst = static_cast<int>(media.size());

        for (const char *w : {"1", "3", "2", "4"})
            b.AddRespondent(QLatin1String(w));
        const int sex[] = {male, female, male, female};
        const int age[] = {0, 1, 2, 0};
        const int race[] = {0, 1, 2, 0};
        const int school[] = {0, 1, 2, 3};
        const int hhi[] = {0, 1, 2, 1};
        const int miles[] = {10, 20, 0, 30};
        for (int r = 0; r < 4; ++r) {
            b.SetValue(r, sex[r], 1);
            b.SetValue(r, ages[age[r]], 1);
            b.SetValue(r, ethnicity[race[r]], 1);
            b.SetValue(r, education[school[r]], 1);
            b.SetValue(r, income[hhi[r]], 1);
            if (!homeValue.isEmpty())
                b.SetValue(r, homeValue[std::min<int>(hhi[r], homeValue.size() - 1)], 1);
            if (mediaDay.size() >= 4)
                b.SetValue(r, mediaDay[3], miles[r]);
        }
        for (int r : {0, 1})
            for (int code : owners)
                b.SetValue(r, code, 1);
        for (int r : {0, 1, 2})
            b.SetValue(r, waaa, 1);
        for (int r : {2, 3})
            b.SetValue(r, news, 1);
        b.SetValue(0, waaa + mst, 1);
        b.SetValue(2, news + mst, 1);
        path = b.WriteTo(dir.path(), QStringLiteral("ABC105"));

        if (options.withRatings) {
            CThirdPartyData set;
            set.SetVersion(2.0);
            set.SetTitle(QStringLiteral("TEST MARKET FALL"));
            set.SetPopulation(100000);
            set.SetKeyNames({QStringLiteral("WAAA")});
            for (int d = 0; d < KRatings::kDaypartCount; ++d) {
                set.SetValue(QStringLiteral("WAAA"), 0, d, d == 0 ? 5 : 50);
                set.SetValue(QStringLiteral("WAAA"), 1, d, 1);
            }
            set.WriteLineDataSet(dir.filePath(QStringLiteral("abc_09_2004.arb")));
        }

        survey = std::make_unique<CSurvey>(path, true);
        survey->AllAdults(adults);
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
        bases.Build(&wideArea, 0);
    }

    std::unique_ptr<CQuickProfileModel> Model(KTest::CScriptedReportHost &host, bool media = true) const
    {
        std::unique_ptr<CQuickProfileKind> kind;
        if (media)
            kind = std::make_unique<CQuickMediaKind>();
        else
            kind = std::make_unique<CQuickTargetKind>();
        return std::make_unique<CQuickProfileModel>(*survey, adults, bases, std::move(kind), host);
    }

    // The scripted answer that chooses the candidate with this code.
    KTest::CScriptedReportHost::SelectionAnswer Choose(const CQuickProfileModel &model, int code) const
    {
        KTest::CScriptedReportHost::SelectionAnswer answer;
        const CItemList &candidates = model.Candidates();
        for (int i = 0; i < candidates.GetCount(); ++i) {
            if (candidates.GetCode(i) == static_cast<uint>(code)) {
                answer.reply.chosen.AddFrom(candidates, i);
                answer.reply.positions.append(static_cast<uint>(i));
            }
        }
        return answer;
    }

    const CMeasuredCaptionArea wideArea{[](const QString &) { return 0; }, 1};
    KTest::CTempHome home;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
    int male = 0, female = 0, waaa = 0, news = 0;
    QList<int> ages, ethnicity, education, owners, income, homeValue, mediaDay;
};

// The labels of a figure list, and its values rounded to one decimal as text.
inline QStringList Labels(const CQuickSeriesList &figures)
{
    QStringList out;
    for (const CQuickSeriesItem &figure : figures)
        out.append(figure.GetLabel());
    return out;
}

inline QStringList Values(const CQuickSeriesList &figures)
{
    QStringList out;
    for (const CQuickSeriesItem &figure : figures)
        out.append(QString::number(figure.GetValue(), 'f', 1));
    return out;
}

} // namespace KTestQuick
