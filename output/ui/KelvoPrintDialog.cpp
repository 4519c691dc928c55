#include "output/ui/KelvoPrintDialog.h"

#include "common/SaveFile.h"
#include "common/UserNotifier.h"
#include "output/ReportPrinter.h"
#include "output/VbScriptFile.h"

#include <QDir>
#include <QLabel>
#include <QPageLayout>
#include <QPdfWriter>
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

// The dialog's printer, set up before the dialog reads it: where no printer is set up it
// writes a PDF file, named after the report in the documents folder.
QPrinter *MakePrinter(const QString &reportTitle)
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setCopyCount(1);
    printer->setPageOrientation(QPageLayout::Portrait);
    if (!CKelvoPrintDialog::HasPrinters()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(CKelvoPrintDialog::ProposedOutputFile(reportTitle));
    }
    return printer;
}

} // namespace

const QString CKelvoPrintDialog::LandscapeMessage =
    QStringLiteral("Kelvo no longer supports landscape printing.\nThe report will be printed in portrait instead");
const QString CKelvoPrintDialog::JobName = QStringLiteral("Kelvo Print Job");

CKelvoPrintDialog::CKelvoPrintDialog(bool setupOnly, int flags, QWidget *parent, const QString &reportTitle)
    : QPrintDialog(MakePrinter(reportTitle), parent)
{
    m_printer = printer();
    new CPrinterOwner(m_printer, this);
    setObjectName(QStringLiteral("printDialog"));
    setOption(QAbstractPrintDialog::PrintToFile, true);
    setOption(QAbstractPrintDialog::PrintSelection, !(flags & NoSelection));
    // Every page of a report is printed; a page range is not offered.
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (setupOnly)
        setOption(QAbstractPrintDialog::PrintShowPageSize, true);
}

CKelvoPrintDialog::~CKelvoPrintDialog() = default;

void CKelvoPrintDialog::setVisible(bool visible)
{
    QPrintDialog::setVisible(visible);
    if (!visible)
        return;
    // Every page of a report is printed: the choices of a page range, of page numbers and
    // of the current page would print nothing different, so they are not shown. The dialog
    // sets up its choices each time it is shown, hence here.
    for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit", "printCurrentPage"}) {
        if (auto *widget = findChild<QWidget *>(QLatin1String(name)))
            widget->hide();
    }
    if (auto *widget = findChild<QWidget *>(QStringLiteral("to")))
        if (auto *box = widget->parentWidget()) {
            // The "to" between the two page numbers.
            for (QLabel *label : box->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                if (label->buddy() == widget || label->text() == QLatin1String("to"))
                    label->hide();
        }
}

QString CKelvoPrintDialog::ProposedOutputFile(const QString &reportTitle)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(FileNameOfTitle(reportTitle) + QStringLiteral(".pdf"));
}

bool CKelvoPrintDialog::HasPrinters()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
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

CPrintJob::CPrintJob(QPrinter &printer) : m_printer(printer), m_buffer(&m_pdf)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    m_pdfPath = printer.outputFileName();
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    QPageLayout layout = printer.pageLayout();
    if (printer.fullPage())
        layout.setMode(QPageLayout::FullPageMode);
    m_writer->setPageLayout(layout);
    m_writer->setResolution(printer.resolution());
    m_writer->setPdfVersion(printer.pdfVersion());
    m_writer->setTitle(printer.docName());
    m_writer->setCreator(printer.creator());
}

CPrintJob::~CPrintJob() = default;

QPaintDevice &CPrintJob::Device()
{
    if (m_writer)
        return *m_writer;
    return m_printer;
}

bool CPrintJob::Finish(CReportPrinter &pages, IUserNotifier &notifier)
{
    const bool ended = pages.End();
    if (!m_writer) {
        if (!ended)
            notifier.ShowMessage(QStringLiteral("Printing could not be finished."));
        return ended;
    }
    if (!ended || !KSave::TryWriteWhole(m_pdfPath, m_pdf)) {
        notifier.ShowMessage(KSave::CouldNotSaveTo(m_pdfPath));
        return false;
    }
    return true;
}
