#include "reports/planning/AdBudgetCalculatorReport.h"

#include "common/ui/PopupMenu.h"
#include "output/ExportOpener.h"
#include "report/ui/ReportGrid.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/reports/planning/BuyingPowerFixture.h"
#include "window/ui/ReportDlg.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

using KTestRanker::Pick;

namespace {

// The calculator's window opened on WAAA and CAT1, the host answering its settings; null when
// it did not open.
std::unique_ptr<CReportDlg> OpenOnWaaaCat1(KTestBuyingPower::BuyingPowerSurvey &s, KTest::CScriptedReportHost &host)
{
    auto owned = std::make_unique<CAdBudgetCalculatorReport>(s.survey.get(), s.adults, s.bases);
    host.selections.append({true, Pick(owned->MediaCandidates(), {"WAAA"})});
    host.selections.append({true, Pick(owned->TargetCandidates(), {"CAT1"})});
    auto window = std::make_unique<CReportDlg>(std::move(owned), s.bases, CLogoImage(), false, &host);
    if (!window->Open())
        window.reset();
    return window;
}

} // namespace

// The calculator in its window: choosing the Customization page asks for the percentages
// again and the window comes back to the list, its page menu checking the list's page.
TEST(AdBudgetCalculatorWindow, CustomizationAsksAgainAndShowsTheList)
{
    KTestBuyingPower::BuyingPowerSurvey s;
    KTest::CScriptedReportHost host;
    host.campaignPercents = {std::array<double, 3>{40, 2, 10}, std::array<double, 3>{20, 2, 10}};
    const std::unique_ptr<CReportDlg> opened = OpenOnWaaaCat1(s, host);
    ASSERT_TRUE(opened);
    CReportDlg &window = *opened;
    window.show();
    CReportGrid *grid = window.Grid();
    ASSERT_EQ(grid->GetCell(17, 1).CellDisplayText(), "$120");

    window.Controller().ChangePage(CAdBudgetCalculatorReport::kCustomizationPage);
    EXPECT_EQ(host.campaignRequests.size(), 2);
    EXPECT_EQ(window.Controller().CurrentPage(), 0);
    EXPECT_TRUE(window.PageMenu().IsChecked(CReportController::PageCommand(0)));
    EXPECT_FALSE(window.PageMenu().IsChecked(CReportController::PageCommand(1)));
    // 20 % of $750 is $150; 4 customers give $600; 10 % of it $60.
    EXPECT_EQ(grid->GetCell(17, 1).CellDisplayText(), "$60");
}

// The calculator has no respondent column: with "Show Respondent Based Column" off, Clip as
// Text and Export to Excel hold each line's label and its value, under no head row, as the grid
// shows them. WAAA's CAT1 spenders are 200 persons spending $750 each a year; with 40, 2 and
// 10 per cent: margin $300 (40 % of 750), 4 customers (2 % of 200), revenue $1,200 (4 x 300),
// advertising $120 (10 % of 1,200).
TEST(AdBudgetCalculatorWindow, CopiesHoldEveryLinesValue)
{
    KTestBuyingPower::BuyingPowerSurvey s;
    KTest::CScriptedReportHost host;
    host.campaignPercents = {std::array<double, 3>{40, 2, 10}};
    const std::unique_ptr<CReportDlg> opened = OpenOnWaaaCat1(s, host);
    ASSERT_TRUE(opened);
    CReportDlg &window = *opened;
    window.Report().SetShowRespondentColumn(false);
    window.RunCommand(CReportController::CmdRecompute);

    const QStringList values = {"$750", "40.0%", "$300", "200", "2.0%", "4", "$1,200", "10.0%", "$120"};
    QStringList lines;
    for (int k = 0; k < CCalculatorValues::kCount; ++k)
        lines << "\t" << QLatin1String(CalculatorRowLabels[k].label) + "\t" + values[k];

    window.RunCommand(33060); // Clip as Text
    const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
    qsizetype at = -1;
    for (qsizetype i = 1; i + lines.size() <= copied.size() && at < 0; ++i)
        at = copied.mid(i, lines.size()) == lines ? i : -1;
    ASSERT_GT(at, 0) << copied.join('\n').toStdString();
    // The heading's last line comes right before the lines: no head row between.
    EXPECT_NE(copied[at - 1], "\t");

    // The workbook's sheet: each label in column A and its value, as a number, in column B of
    // the same row.
    KTest::CRecordingOpener opener;
    SetAppExportOpener(&opener);
    window.RunCommand(32980);
    SetAppExportOpener(nullptr);
    ASSERT_EQ(opener.opened.size(), 1);
    const QString sheet = QString::fromUtf8(KTest::UnzipMember(opener.opened[0], "xl/worksheets/sheet1.xml"));
    const QString strings = QString::fromUtf8(KTest::UnzipMember(opener.opened[0], "xl/sharedStrings.xml"));
    QStringList shared;
    const QRegularExpression text("<si><t[^>]*>([^<]*)</t></si>");
    for (auto it = text.globalMatch(strings); it.hasNext();)
        shared << it.next().captured(1);
    const double numbers[] = {750, 0.4, 300, 200, 0.02, 4, 1200, 0.1, 120};
    for (int k = 0; k < CCalculatorValues::kCount; ++k) {
        SCOPED_TRACE(CalculatorRowLabels[k].label);
        const qsizetype label = shared.indexOf(QLatin1String(CalculatorRowLabels[k].label));
        ASSERT_GE(label, 0);
        const QRegularExpression labelCell(QStringLiteral("<c r=\"A(\\d+)\"[^>]*t=\"s\"[^>]*><v>%1</v></c>").arg(label));
        const QRegularExpressionMatch found = labelCell.match(sheet);
        ASSERT_TRUE(found.hasMatch());
        const QRegularExpression valueCell(QStringLiteral("<c r=\"B%1\"[^>]*><v>([^<]*)</v></c>").arg(found.captured(1)));
        const QRegularExpressionMatch value = valueCell.match(sheet);
        ASSERT_TRUE(value.hasMatch()) << sheet.toStdString();
        EXPECT_DOUBLE_EQ(value.captured(1).toDouble(), numbers[k]);
    }
}
