#pragma once

#include "report/ReportHeading.h"
#include "output/ReportPrinter.h"
#include "tests/report/ControllerFixture.h"
#include "tests/support/EventWait.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace KTestPrint {

// The text of a PDF file (one page, or all of them for page 0), read back with pdftotext.
inline QString PdfText(const QString &path, int page = 0, bool layout = false)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), args);
    if (!tool.waitForFinished(KTest::kHangGuardMs) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The number of pages of a PDF file, from pdfinfo; -1 when it cannot be read.
inline int PdfPageCount(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {path});
    if (!tool.waitForFinished(KTest::kHangGuardMs) || tool.exitCode() != 0)
        return -1;
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// A US Letter PDF at 300 dpi with quarter-inch margins, as a printer set to print to a file.
inline std::unique_ptr<QPdfWriter> MakePdfWriter(const QString &path)
{
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(300);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    return writer;
}

// The paged test report with rows "ROW 000", "ROW 001", ... and values 10, 11, ..., a
// footnote and, when set, extra heading lines (the notice page).
class CPrintTestReport : public KTestCtl::CPagedTestReport
{
public:
    CPrintTestReport(const KTestSel::SurveyFixture &f, int rowCount) : CPagedTestReport(f)
    {
        SetPages({0});
        for (int i = 0; i < rowCount; ++i) {
            rows.append(QStringLiteral("ROW %1").arg(i, 3, 10, QLatin1Char('0')));
            rowValues.append(QString::number(10 + i));
        }
        footnote = QStringLiteral("Test footnote");
    }
    void GetExtraHeading(QStringList &out) override { out = extraHeading; }
    void GetHeadingInfo(QStringList &out) override { out = headingLines; }
    void SetHighlight(const CRange &rows) { m_highlightRows = rows; }

    QStringList extraHeading;
    QStringList headingLines;
};

// A survey and a computed test report.
struct PrintFixture
{
    explicit PrintFixture(int rowCount = 5) : report(survey, rowCount)
    {
        report.Recompute();
    }
    CReportHeading Heading() { return CReportHeading(report); }

    KTestSel::SurveyFixture survey;
    CPrintTestReport report;
    QTemporaryDir dir;
};

} // namespace KTestPrint
