#include "output/ui/KelvoPrintDialog.h"

#include "common/UserNotifier.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

// Deletes the dialog's printer when the dialog's children go, after the dialog itself.
class CPrinterOwner : public QObject
{
public:
    CPrinterOwner(QPrinter *printer, QObject *parent) : QObject(parent), m_printer(printer) {}

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

const QString CKelvoPrintDialog::LandscapeMessage =
    QStringLiteral("Kelvo no longer supports landscape printing.\nThe report will be printed in portrait instead");
const QString CKelvoPrintDialog::JobName = QStringLiteral("Kelvo Print Job");

CKelvoPrintDialog::CKelvoPrintDialog(bool setupOnly, int flags, QWidget *parent)
    : QPrintDialog(new QPrinter(QPrinter::HighResolution), parent)
{
    m_printer = printer();
    new CPrinterOwner(m_printer, this);
    setObjectName(QStringLiteral("printDialog"));
    m_printer->setCopyCount(1);
    m_printer->setPageOrientation(QPageLayout::Portrait);
    setOption(QAbstractPrintDialog::PrintToFile, true);
    setOption(QAbstractPrintDialog::PrintSelection, !(flags & NoSelection));
    // Every page of a report is printed; a page range is not offered.
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (setupOnly)
        setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    if (!HasPrinters()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        SetFallbackFileName(QString());
    }
}

CKelvoPrintDialog::~CKelvoPrintDialog() = default;

bool CKelvoPrintDialog::HasPrinters()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void CKelvoPrintDialog::SetFallbackFileName(const QString &path)
{
    QString file = path;
    if (file.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        file = QDir(folder).filePath(QStringLiteral("Kelvo Report.pdf"));
    }
    if (m_printer->outputFormat() == QPrinter::PdfFormat)
        m_printer->setOutputFileName(file);
}

void CKelvoPrintDialog::SetPageRange(int from, int to)
{
    setMinMax(from, to);
    setFromTo(from, to);
}

QPrinter *CKelvoPrintDialog::StartPrintJob(IUserNotifier &notifier)
{
    if (m_printer->pageLayout().orientation() == QPageLayout::Landscape)
        ForcePortrait(true, notifier);
    m_printer->setDocName(JobName);
    return m_printer;
}

void CKelvoPrintDialog::ForcePortrait(bool warn, IUserNotifier &notifier)
{
    if (warn)
        notifier.ShowMessage(LandscapeMessage);
    m_printer->setPageOrientation(QPageLayout::Portrait);
}

bool CKelvoPrintDialog::IsSelectionChosen() const
{
    return testOption(QAbstractPrintDialog::PrintSelection) && printRange() == QAbstractPrintDialog::Selection;
}

QString CKelvoPrintDialog::PrintToolTipText(const QString &printerName)
{
    return QStringLiteral("Prints the Current Report\n(to %1)").arg(printerName);
}

QString CKelvoPrintDialog::DefaultPrinterName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? QStringLiteral("PDF file") : name;
}
