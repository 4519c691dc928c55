#pragma once

#include <QString>

#include <functional>

class CDesktopShellOpener;
class IShellOpener;
class IUserNotifier;

// Opens documents, web pages and the sibling programs through the desktop and, when that
// fails, tells the user which reader is missing or that the file is not there.
class CDocLauncher
{
public:
    // The kinds of file a launcher opens; any other number is treated as a program.
    enum EKind { PdfDocument = 0, WordDocument = 1, ExcelWorkbook = 2, Program = 3 };

    // No folder; the kind is passed to OpenFile directly.
    CDocLauncher(IUserNotifier &notifier, IShellOpener &opener);
    // Files in the sub-folder of the program's folder (the program's folder itself for an
    // empty sub-folder), opened as the kind.
    CDocLauncher(int kind, const QString &subFolder, IUserNotifier &notifier, IShellOpener &opener);
    virtual ~CDocLauncher() = default;

    // OpenFile (the launcher's kind, folder + file name, no message of the caller's).
    virtual bool Open(const QString &fileName);
    // True when the desktop opened (or, for a program, started) the path; otherwise the
    // caller's message is shown, or when there is none the missing-reader report, and false.
    virtual bool OpenFile(int kind, const QString &path, const QString &message);
    virtual QString GetFolder() const { return m_folder; }
    // The kind's missing-reader message when the file exists; the not-found message when it
    // does not.
    virtual void ReportMissingReader(int kind, const QString &path);
    virtual void ReportNotFound(const QString &path);

    // The message of the kind shown when no program opens the existing file at the path.
    static QString MissingReaderMessage(int kind, const QString &path);

private:
    QString m_folder;
    int m_kind = Program;
    IUserNotifier &m_notifier;
    IShellOpener &m_opener;
};

// The survey's facts document beside the survey file: folder + the survey file's title +
// extension (with its dot).
QString SurveyDocumentPath(const QString &surveyPath, const QString &extension);
// Opens the facts document: the PDF first, and when there is no PDF (after its report) the
// Word document. Returns whether one opened.
bool OpenSurveyFacts(const QString &surveyPath, IUserNotifier &notifier, IShellOpener &opener);

// What the user is told when the desktop took a file and then ended without opening it: the
// text of a file refused at once (an export's "Saved as ...", a document's missing-reader
// message of the kind it was opened as); for any other file, that no program could open it.
QString LateOpenFailureMessage(const QString &path);

// Has the desktop's opener show its work as the busy pointer, and tell what it ended without
// opening through the function given: a file as LateOpenFailureMessage says, a help page with
// its address. The pointer stays busy until that message or the viewer.
void ShowDesktopOpenerWork(CDesktopShellOpener &opener, std::function<void(const QString &text)> tell);
