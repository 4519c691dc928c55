#pragma once

#include "report/ReportBase.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace KTestSel {

// A survey of four respondents (weights stored times 100):
//   r0 w 1  MALE    AGE 18-34  OWNS HOME  WAAA (cume and most often)
//   r1 w 2  FEMALE             OWNS HOME  WAAA
//   r2 w 3  MALE               OWNS HOME  WBBB (cume and most often)
//   r3 w 4  FEMALE  AGE 18-34             WAAA, WBBB (cume), WBBB (most often)
// Media: WAAA radio (1), WBBB radio (9), NEWS print (2), KTV television news (3). Nobody
// reads NEWS or watches KTV. All adults: 1000 persons; AGE 18-34: r0, r3 = 500 persons.
// With exposureFirst an exposure item EXPOSURE 1 (type 5, which no media choice offers)
// comes before WAAA. Each fixture has its own home, so the documents folder starts empty.
struct SurveyFixture
{
    explicit SurveyFixture(const QString &title = QStringLiteral("ABC105"), bool exposureFirst = false)
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        age = b.AddItem(0, "AGE 18-34");
        owns = b.AddItem(0, "OWNS HOME");
        QList<KTest::CSurveyBuilder::Media> block = {{"WAAA", 1}, {"WBBB", 9}, {"NEWS", 2}, {"KTV", 3}};
        if (exposureFirst)
            block.prepend({"EXPOSURE 1", 5});
        const QList<int> media = b.AddMediaBlock(block);
        const int first = exposureFirst ? 1 : 0;
        waaa = media[first];
        wbbb = media[first + 1];
        news = media[first + 2];
        ktv = media[first + 3];
        const int mst = static_cast<int>(media.size()); // most-often code = cume code + M

        for (const char *w : {"1", "2", "3", "4"})
            b.AddRespondent(QString::fromLatin1(w));
        const int sex[] = {male, female, male, female};
        for (int r = 0; r < 4; ++r)
            b.SetValue(r, sex[r], 1);
        for (int r : {0, 3})
            b.SetValue(r, age, 1);
        for (int r : {0, 1, 2})
            b.SetValue(r, owns, 1);
        for (int r : {0, 1, 3})
            b.SetValue(r, waaa, 1);
        for (int r : {2, 3})
            b.SetValue(r, wbbb, 1);
        b.SetValue(0, waaa + mst, 1);
        b.SetValue(2, wbbb + mst, 1);
        b.SetValue(3, wbbb + mst, 1);

        path = b.WriteTo(dir.path(), title);
        survey = std::make_unique<CSurvey>(path, true);
        survey->AllAdults(adults);
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
        bases.Build(&wideArea, 0);
    }

    // The survey's folder of remembered choices and projects.
    QString DataFolder() const
    {
        return home.documents() + QStringLiteral("/Kelvo/Selections/") + survey->FileTitle() + QLatin1Char('/');
    }

    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A caption area where every caption fits.
    const CMeasuredCaptionArea wideArea{[](const QString &) { return 0; }, 1};
    KTest::CTempHome home;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
    int male = 0, female = 0, age = 0, owns = 0, waaa = 0, wbbb = 0, news = 0, ktv = 0;
};

// A report with one row per chosen medium and nothing else; arities as the test sets them.
class CSelectionTestReport : public CReportBase
{
public:
    explicit CSelectionTestReport(const SurveyFixture &f) : CReportBase(f.survey.get(), f.adults, f.bases)
    {
        m_title = QStringLiteral("Selection Test");
        m_columns.append(CColumnItem(0.6, QStringLiteral("Station"), 0, false));
        m_columns.append(CColumnItem(0.4, QStringLiteral("Persons"), 2, false));
        m_pages.AddPage(QStringLiteral("Cume Persons"), 1, 0);
    }

    int GetRowCount() const override { return rowCount; }
    void FillCells() override { ComputeBaseTotals(); }
    void GetSelectionLines(QStringList &out) override
    {
        out.append(QStringLiteral("Media:\t") + m_media.Names().join(QStringLiteral(", ")));
        out.append(QStringLiteral("Targets:\t") + m_targets.Names().join(QStringLiteral(", ")));
    }
    int GetTargetArity() override { return targetArity; }
    int GetMediaArity() override { return mediaArity; }

    using CReportBase::m_cells;
    using CReportBase::m_chosenCombos;
    using CReportBase::m_combos;
    using CReportBase::m_media;
    using CReportBase::m_ratings;
    using CReportBase::m_rates;
    using CReportBase::m_targets;
    using CReportBase::m_thirdParty;

    int rowCount = 0;
    int targetArity = 1;
    int mediaArity = -1;
};

// Every candidate of a list named, in order.
inline QStringList NamesAt(const CItemList &list, const QList<uint> &positions)
{
    QStringList names;
    for (uint p : positions)
        names.append(list.GetName(static_cast<int>(p)));
    return names;
}

// The candidates of the names, and their positions: a scripted dialog's reply.
inline CSelectionReply Pick(const CItemList &candidates, const QStringList &names)
{
    CSelectionReply reply;
    for (const QString &name : names) {
        for (int i = 0; i < candidates.GetCount(); ++i) {
            if (candidates.GetName(i) == name) {
                reply.chosen.AddFrom(candidates, i);
                reply.positions.append(static_cast<uint>(i));
            }
        }
    }
    return reply;
}

} // namespace KTestSel
