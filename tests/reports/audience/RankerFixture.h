#pragma once

#include "common/AppSettings.h"
#include "common/Constants.h"
#include "output/ReportGridPrinter.h"
#include "reports/audience/RankerReport.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"
#include "survey/ThirdPartyData.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace KTestRanker {

// A builder survey written to a temporary folder under a temporary home and loaded, with all
// adults as the base.
struct LoadedSurvey
{
    void Load(const KTest::CSurveyBuilder &b) { Open(b.WriteTo(dir.path(), QStringLiteral("ABC105"))); }
    // Loads a survey file already written.
    void Open(const QString &file)
    {
        path = file;
        survey = std::make_unique<CSurvey>(path, true);
        survey->AllAdults(adults);
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
        bases.Build(&wideArea, 0);
    }

    const CMeasuredCaptionArea wideArea{[](const QString &) { return 0; }, 1};
    KTest::CTempHome home;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
};

// Five respondents (weights stored times 100, so weight 1 is 100 persons):
//
//   resp  weight  sex  AGE 18-34  cume                                most often
//   r0    1       M    yes        WAAA, WCCC, WBBB*G                  WAAA
//   r1    2       F    yes        WAAA, WBBB, WCCC, WAAA*G            WBBB
//   r2    3       M    no         WAAA, WBBB, NEWS, WAAA*G            WAAA, WBBB, NEWS
//   r3    4       F    yes        WBBB, NEWS, WBBB*G, WCCG            NEWS
//   r4    5       M    yes        NEWS, WBBB*G                        -
//
// Media: WAAA, WBBB, WCCC radio stations (type 1), NEWS print (2), ZERO television news (3,
// nobody), WAAA*G, WBBB*G and WCCG group stations (9). NOBODY is a demographic nobody has.
// Base (all adults) W_b = 1500, target AGE 18-34 W_t = 100 + 200 + 400 + 500 = 1200,
// target share S = 0.8.
//
// The outside ratings set, when written, holds WAAA and WBBB, and the names WBBB*G and WCCG
// (so that combos of them count as combos of stations); its values are in hundreds:
//   WAAA cume 10, AQH 4; WBBB cume 30, AQH 1 in the first daypart (Mon-Sun 6am-Midnight).
struct RankerSurvey : LoadedSurvey
{
    explicit RankerSurvey(bool withRatings = false, bool showNonRadio = false)
    {
        CAppSettings().WriteBool(QString(KConst::ShowNonRadioInMixIn), showNonRadio);

        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        target = b.AddItem(0, "AGE 18-34");
        nobody = b.AddItem(0, "NOBODY");
        const QList<int> media = b.AddMediaBlock(
            {{"WAAA", 1}, {"WBBB", 1}, {"WCCC", 1}, {"NEWS", 2}, {"ZERO", 3}, {"WAAA*G", 9}, {"WBBB*G", 9}, {"WCCG", 9}});
        waaa = media[0];
        wbbb = media[1];
        wccc = media[2];
        news = media[3];
        zero = media[4];
        waaaG = media[5];
        wbbbG = media[6];
        wccg = media[7];
        const int mst = static_cast<int>(media.size());

        for (const char *w : {"1", "2", "3", "4", "5"})
            b.AddRespondent(QString::fromLatin1(w));
        const int sex[] = {male, female, male, female, male};
        for (int r = 0; r < 5; ++r)
            b.SetValue(r, sex[r], 1);
        for (int r : {0, 1, 3, 4})
            b.SetValue(r, target, 1);
        const QList<QList<int>> cume = {{waaa, wccc, wbbbG},
                                        {waaa, wbbb, wccc, waaaG},
                                        {waaa, wbbb, news, waaaG},
                                        {wbbb, news, wbbbG, wccg},
                                        {news, wbbbG}};
        const QList<QList<int>> mostOften = {{waaa}, {wbbb}, {waaa, wbbb, news}, {news}, {}};
        for (int r = 0; r < 5; ++r) {
            for (int code : cume[r])
                b.SetValue(r, code, 1);
            for (int code : mostOften[r])
                b.SetValue(r, code + mst, 1);
        }
        if (withRatings) {
            CThirdPartyData set;
            set.SetVersion(2.0);
            set.SetTitle(QStringLiteral("TEST MARKET FALL"));
            set.SetPopulation(150000);
            set.SetKeyNames({QStringLiteral("WAAA"), QStringLiteral("WBBB"), QStringLiteral("WBBB*G"),
                             QStringLiteral("WCCG")});
            for (int d = 0; d < KRatings::kDaypartCount; ++d) {
                set.SetValue(QStringLiteral("WAAA"), 0, d, d == 0 ? 10 : 50);
                set.SetValue(QStringLiteral("WAAA"), 1, d, d == 0 ? 4 : 50);
                set.SetValue(QStringLiteral("WBBB"), 0, d, d == 0 ? 30 : 50);
                set.SetValue(QStringLiteral("WBBB"), 1, d, d == 0 ? 1 : 50);
                for (const char *name : {"WBBB*G", "WCCG"}) {
                    set.SetValue(QLatin1String(name), 0, d, 50);
                    set.SetValue(QLatin1String(name), 1, d, 50);
                }
            }
            set.WriteLineDataSet(dir.filePath(QStringLiteral("abc_09_2004.arb")));
        }
        Load(b);
    }

    int male = 0, female = 0, target = 0, nobody = 0;
    int waaa = 0, wbbb = 0, wccc = 0, news = 0, zero = 0, waaaG = 0, wbbbG = 0, wccg = 0;
};

// The Ranker with its combo store open to the test.
class CTestRanker : public CRankerReport
{
public:
    explicit CTestRanker(const RankerSurvey &s) : CRankerReport(s.survey.get(), s.adults, s.bases) {}

    // Adds a combo of the named media to the survey's combos; returns its store position.
    int AddCombo(const QString &name, const QStringList &members)
    {
        if (m_combos.GetSurvey() != m_survey)
            m_combos.LoadForSurvey(m_survey);
        CItemList items;
        for (const QString &member : members) {
            const int code = m_mediaCandidates.FindCode(member, -1);
            items.Add(member, static_cast<uint>(code), 0, 0, 11);
        }
        m_combos.Add(name, items);
        // Saved as the Combo Builder does: the report reads the file before each choice.
        m_combos.Save(m_survey);
        return m_combos.GetCount() - 1;
    }
};

// The candidates of the names, in the order named: the reply of a scripted dialog.
inline CSelectionReply Pick(const CItemList &candidates, const QStringList &names, const QList<uint> &combos = {})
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
    reply.chosenCombos = combos;
    return reply;
}

// Chooses the media (and combos) and the targets through the host, as the window does.
inline void Choose(CReportBase &report, KTest::CScriptedReportHost &host, const QStringList &media,
                   const QStringList &targets, const QList<uint> &combos = {})
{
    report.SetHost(&host);
    host.selections.append({true, Pick(report.MediaCandidates(), media, combos)});
    host.selections.append({true, Pick(report.TargetCandidates(), targets)});
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets());
}

inline void Choose(CReportBase &report, KTest::CScriptedReportHost &host, const QStringList &media,
                   const QString &target, const QList<uint> &combos = {})
{
    Choose(report, host, media, QStringList{target}, combos);
}

// Shows the page and computes it.
inline void ShowPage(CReportBase &report, int page)
{
    report.Pages().SetCurrentPage(page);
    report.Recompute();
}

// The display texts of the page's rows (the rows the page has, in grid order).
inline QList<QStringList> PageTexts(const CReportBase &report)
{
    QList<QStringList> rows;
    const CGridTable &cells = report.Cells();
    for (int row = 0; row < report.GetPageRowCount() && row < cells.GetRowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < cells.GetColumnCount(); ++column)
            texts.append(cells.Cell(row, column).CellDisplayText());
        rows.append(texts);
    }
    return rows;
}

// The column heads of the page.
inline QStringList Heads(const CReportBase &report)
{
    QStringList heads;
    for (const CColumnItem &column : report.Columns())
        heads.append(column.GetLabel(true));
    return heads;
}

// The width fractions of the report's columns, in order.
inline QList<double> Widths(const CReportBase &report)
{
    QList<double> widths;
    for (const CColumnItem &column : report.Columns())
        widths.append(column.GetWidthFraction());
    return widths;
}

// One column of rows of texts.
inline QStringList Column(const QList<QStringList> &rows, int column)
{
    QStringList out;
    for (const QStringList &row : rows)
        out.append(row.value(column));
    return out;
}

// The rows as the grid shows them: a top row shown as a line first, then the page's rows.
inline QList<QStringList> ShownTexts(CReportBase &report)
{
    QList<QStringList> rows;
    const CPrintedGrid grid = CPrintedGrid::FromReport(report);
    for (int item = 0; item < grid.ItemCount(); ++item) {
        QStringList texts;
        for (const CReportCell &cell : grid.Cells(static_cast<uint>(item)))
            texts.append(cell.CellDisplayText());
        rows.append(texts);
    }
    return rows;
}

// The candidates of the names, as the members of a combo.
inline CItemList MembersOf(const CItemList &candidates, const QStringList &names)
{
    return Pick(candidates, names).chosen;
}

} // namespace KTestRanker
