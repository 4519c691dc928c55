#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPrintDialog>

#include <memory>

class CReportPrinter;
class IUserNotifier;
class QPaintDevice;
class QPdfWriter;
class QPrinter;

// The print dialog of the report windows, over a printer of its own: pages always print in
// portrait, and the "Selection" choice is offered only when rows are selected. Where no
// printer is set up, the printer starts out writing a PDF file (the usual way of printing a
// report on Linux) named after the report's title in the documents folder, so that printing
// another report does not offer the file of the one before. Page ranges are not offered:
// every page of a report is printed.
class CKelvoPrintDialog : public QPrintDialog
{
    Q_OBJECT
public:
    // Dialog flags: the selection choice is greyed.
    enum : int { NoSelection = 0x4 };

    static const QString LandscapeMessage;
    static const QString JobName;

    CKelvoPrintDialog(bool setupOnly, int flags, QWidget *parent = nullptr, const QString &reportTitle = QString());
    ~CKelvoPrintDialog() override;

    // Pages from and to, also as the smallest and largest pages offered.
    virtual void SetPageRange(int from, int to);
    // Forces portrait (with the landscape message) and names the print job; the printer is
    // ready to be painted on.
    virtual QPrinter *StartPrintJob(IUserNotifier &notifier);
    // Switches the printer to portrait; with warn the user is told first.
    virtual void ForcePortrait(bool warn, IUserNotifier &notifier);

    // Hides the page choices after the dialog has set up its widgets for showing.
    void setVisible(bool visible) override;

    // Whether the user chose to print the selected rows only.
    bool IsSelectionChosen() const;
    // The PDF file offered for a report: its title made a file name (FileNameOfTitle) with
    // ".pdf", in the documents folder.
    static QString ProposedOutputFile(const QString &reportTitle);
    QPrinter &Printer() const { return *m_printer; }

    // "Prints the Current Report\n(to <printer>)".
    static QString PrintToolTipText(const QString &printerName);
    // The default printer's name; "PDF file" when no printer is set up.
    static QString DefaultPrinterName();
    // Whether any printer is set up on this computer.
    static bool HasPrinters();

private:
    // Owned by a child object, so that it outlives the dialog's own clean-up.
    QPrinter *m_printer = nullptr;
};

// One print job on a dialog's printer. A printer prints on itself; a PDF file is drawn in memory
// with the printer's page layout and resolution, and replaces the file whole only once the
// document has ended well: on a full disk or a failed end the old file stays as it was.
class CPrintJob
{
public:
    explicit CPrintJob(QPrinter &printer);
    ~CPrintJob();
    CPrintJob(const CPrintJob &) = delete;
    CPrintJob &operator=(const CPrintJob &) = delete;

    // What the pages are painted on.
    QPaintDevice &Device();
    // Ends the pages' document and, for a PDF file, writes the file. False, after telling the
    // user ("Could not save to " and the file, or that printing could not be finished), when
    // the document did not reach its printer or file.
    bool Finish(CReportPrinter &pages, IUserNotifier &notifier);

private:
    QPrinter &m_printer;
    QString m_pdfPath;
    QByteArray m_pdf;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
};
