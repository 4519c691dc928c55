#include "app/DocLauncher.h"

#include "app/DesktopExportOpener.h"
#include "output/ExportOpener.h"

#include "common/ShellOpener.h"
#include "common/Constants.h"
#include "common/HelpSite.h"
#include "common/PathName.h"
#include "common/UserNotifier.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace {
// The missing-reader message of each document handed to the desktop in this run, by its
// absolute path, for the desktop's late answer that it did not open it after all.
QHash<QString, QString> &DocumentMessages()
{
    static QHash<QString, QString> messages;
    return messages;
}
} // namespace

CDocLauncher::CDocLauncher(IUserNotifier &notifier, IShellOpener &opener)
    : m_notifier(notifier), m_opener(opener)
{
}

CDocLauncher::CDocLauncher(int kind, const QString &subFolder, IUserNotifier &notifier, IShellOpener &opener)
    : m_kind(kind), m_notifier(notifier), m_opener(opener)
{
    // The program's folder, with its trailing separator, then the sub-folder.
    QString folder = GetProgramFilePath(QString());
    if (!folder.endsWith(kPathSeparator))
        folder += kPathSeparator;
    m_folder = folder + subFolder;
}

bool CDocLauncher::Open(const QString &fileName)
{
    return OpenFile(m_kind, m_folder + fileName, QString());
}

bool CDocLauncher::OpenFile(int kind, const QString &path, const QString &message)
{
    // Files are found whatever the letter case of their names.
    const QString found = ResolvePathCase(path);
    bool opened = false;
    if (kind == Program) {
        opened = m_opener.StartProgram(found);
    } else if (QFileInfo::exists(found)) {
        const QString absolute = QFileInfo(found).absoluteFilePath();
        DocumentMessages().insert(absolute, MissingReaderMessage(kind, found));
        opened = m_opener.OpenUrl(QUrl::fromLocalFile(absolute));
    }
    if (opened)
        return true;
    if (!message.isEmpty())
        m_notifier.ShowMessage(message);
    else
        ReportMissingReader(kind, found);
    return false;
}

QString CDocLauncher::MissingReaderMessage(int kind, const QString &path)
{
    switch (kind) {
    case PdfDocument:
        // No reader is downloaded for the user here: the desktop chooses the program that opens
        // PDF files, so the message names the file that none could open.
        return NoProgramOpensMessage(path, QStringLiteral("the PDF document"));
    case WordDocument:
        return QStringLiteral("Microsoft Word is Required to Read this Document.");
    case ExcelWorkbook:
        return QStringLiteral("Microsoft Excel is Required to Read this Document.");
    default:
        return QStringLiteral("Unknown Reader");
    }
}

void CDocLauncher::ReportMissingReader(int kind, const QString &path)
{
    if (!QFileInfo::exists(path)) {
        ReportNotFound(path);
        return;
    }
    m_notifier.ShowMessage(MissingReaderMessage(kind, path));
}

void CDocLauncher::ReportNotFound(const QString &path)
{
    m_notifier.ShowMessage(path + QStringLiteral(" not found.  Please contact technical support"));
}

QString SurveyDocumentPath(const QString &surveyPath, const QString &extension)
{
    const CPathName name(surveyPath);
    return name.GetFolder() + name.GetTitle() + extension;
}

bool OpenSurveyFacts(const QString &surveyPath, IUserNotifier &notifier, IShellOpener &opener)
{
    CDocLauncher launcher(notifier, opener);
    const QString pdf = SurveyDocumentPath(surveyPath, QStringLiteral(".pdf"));
    if (launcher.OpenFile(CDocLauncher::PdfDocument, pdf, QString()))
        return true;
    // The PDF is there but nothing opens it: the Word document would not help, and the user
    // has been told which file could not be opened.
    if (QFileInfo::exists(ResolvePathCase(pdf)))
        return false;
    return launcher.OpenFile(CDocLauncher::WordDocument, SurveyDocumentPath(surveyPath, QStringLiteral(".dot")),
                             QString());
}

QString LateOpenFailureMessage(const QString &path)
{
    if (CDesktopExportOpener::IsExportFile(path))
        return SavedButNotOpenedMessage(path);
    const QString known = DocumentMessages().value(QFileInfo(path).absoluteFilePath());
    if (!known.isEmpty())
        return known;
    return NoProgramOpensMessage(QDir::toNativeSeparators(path));
}

void ShowDesktopOpenerWork(CDesktopShellOpener &opener, std::function<void(const QString &text)> tell)
{
    opener.SetBusy(CDesktopShellOpener::ShowBusyPointer);
    opener.SetFailure([tell = std::move(tell)](const QUrl &url) {
        const QString address = url.toString();
        // Help pages are the only addresses the program opens; a help site may be a folder.
        if (url.isLocalFile() && !address.startsWith(HelpSiteAddress()))
            tell(LateOpenFailureMessage(url.toLocalFile()));
        else
            tell(HelpPageNotOpenedMessage(address));
    });
}
