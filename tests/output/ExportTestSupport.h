#pragma once

#include "output/ExcelScriptRecord.h"
#include "output/ExportOpener.h"
#include "report/ExportTarget.h"
#include "tests/support/EventWait.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace KTest {

// What follows the failure when a script cannot be written to the temporary folder.
inline const QString kTempFolderAdvice = QStringLiteral("Please verify that this folder is writeable or re-map\n"
                                                        "your temporary folder.  If you do not understand\n"
                                                        "this message, please contact your system administrator.");

// Records the files handed to the desktop instead of opening them.
class CRecordingOpener : public IExportOpener
{
public:
    bool OpenFile(const QString &path) override
    {
        opened.append(path);
        return accept;
    }
    QStringList opened;
    bool accept = true;
};

// Points the temporary folder (TMPDIR) at a fresh folder for its lifetime.
class CScopedTempFolder
{
public:
    explicit CScopedTempFolder(const QString &path = QString())
        : m_saved(qgetenv("TMPDIR")), m_hadValue(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path.isEmpty() ? m_dir.path() : path));
    }
    ~CScopedTempFolder()
    {
        if (m_hadValue)
            qputenv("TMPDIR", m_saved);
        else
            qunsetenv("TMPDIR");
    }
    QString path() const { return m_dir.path(); }
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_hadValue;
};

inline QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One member of a zip file, through the unzip tool; empty when it is missing.
inline QByteArray UnzipMember(const QString &zipPath, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath, member});
    if (!unzip.waitForFinished(KTest::kHangGuardMs) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

// The member names of a zip file.
inline QStringList ZipMembers(const QString &zipPath)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zipPath});
    if (!unzip.waitForFinished(KTest::kHangGuardMs))
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A workbook as the steps it is built from: the cell texts by one-based row and column (of
// every sheet alike) and the charts.
struct SRecordedWorkbook
{
    QMap<QPair<int, int>, QString> cells;
    QList<CExcelChartStep> charts;
};

inline SRecordedWorkbook RecordedWorkbook(const CExcelScriptRecord &record)
{
    SRecordedWorkbook book;
    for (const CExcelStep &step : record.Steps()) {
        if (step.kind == CExcelStep::CellValue)
            book.cells.insert({step.row, step.column}, step.text);
        else if (step.kind == CExcelStep::Chart)
            book.charts.append(step.chart);
    }
    return book;
}

// Records the calls a report's export makes, one text per call.
class CRecordingTarget : public CExportTarget
{
public:
    void AddTitleBlock(const QStringList &lines) override { log << "title " + lines.join("|"); }
    void AddTextRow(const QStringList &texts) override { log << "headings " + texts.join("|"); }
    void AddRow(const CExportRow &row) override
    {
        QStringList texts;
        for (const CExportCell &cell : row)
            texts << cell.GetText();
        log << "row " + texts.join("|");
    }
    void AddSheet(const QString &name) override { log << "sheet " + name; }
    void SelectSheet(int index) override { log << QString("select %1").arg(index); }
    void SetStartRow(int row) override { log << QString("start %1").arg(row); }
    void SetChartHeaderRows(int count) override { log << QString("header rows %1").arg(count); }
    bool ChartsRequested() const override { return requested; }
    void EnableCharts(bool enable) override { log << QString("charts %1").arg(enable); }
    void MarkChartRow(const CExportSheet &request) override
    {
        QStringList kinds, values;
        for (uint kind : request)
            kinds << QString::number(kind);
        for (uint column : request.ValueColumns())
            values << QString::number(column);
        log << QString("mark kinds %1 values %2 label %3 %4")
                   .arg(kinds.join(","), values.join(","))
                   .arg(request.GetLabelColumn())
                   .arg(request.GetTitle());
    }
    void AddChart() override { log << "chart"; }
    void AddFootnoteLines(const QStringList &lines) override { log << "footnotes " + lines.join("|"); }

    QStringList log;
    bool requested = false;
};

} // namespace KTest
