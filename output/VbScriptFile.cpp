#include "output/VbScriptFile.h"

#include "common/KelvoError.h"
#include "common/SaveFile.h"
#include "common/UserNotifier.h"
#include "output/ExportOpener.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <unistd.h>

#include <memory>

namespace {

// Characters of the Windows Western code page at bytes 0x80 to 0x9F; 0 where the code page
// leaves the byte undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

const QString kFolderAdvice = QStringLiteral(
    "Please verify that this folder is writeable or re-map\n"
    "your temporary folder.  If you do not understand\n"
    "this message, please contact your system administrator.");

// The temporary folder as the user set it, even when it does not exist (so that a failure
// names it); the system's otherwise.
QString TempFolder()
{
    const QString folder = qEnvironmentVariable("TMPDIR");
    return folder.isEmpty() ? QDir::tempPath() : QDir::cleanPath(folder);
}

// A new, exclusively created, kept temporary file with the extension, open for writing.
std::unique_ptr<QTemporaryFile> CreateTempFile(const QString &extension)
{
    auto file = std::make_unique<QTemporaryFile>(TempFolder() + QStringLiteral("/kelvoXXXXXX")
                                                 + extension);
    file->setAutoRemove(false);
    if (!file->open())
        throw CKelvoError(KSave::CouldNotSaveTo(TempFolder(), file->errorString()));
    return file;
}

} // namespace

QString BlankControlCharacters(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    return out;
}

QString QuoteVbsString(const QString &text)
{
    QString out = BlankControlCharacters(text);
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QByteArray ToWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x100) {
            out.append(static_cast<char>(u));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == u) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(byte);
    }
    return out;
}

QString FromWindows1252Latin1(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && u < 0xA0 && kHighControls[u - 0x80] != 0)
            c = QChar(kHighControls[u - 0x80]);
    }
    return out;
}

QString MakeTempFileName(const QString &extension)
{
    auto file = CreateTempFile(extension);
    const QString name = file->fileName();
    file->close();
    return name;
}

QString WriteTempFile(const QString &extension, const QByteArray &bytes)
{
    auto file = CreateTempFile(extension);
    const QString name = file->fileName();
    const bool written = file->write(bytes) == bytes.size() && file->flush();
    // The system's reason, read before closing tries the write again.
    QString reason = written ? QString() : file->errorString();
    // Closing writes what is still buffered once more, and a failing close (a full disk found
    // only then) counts as a failed write too.
    file->close();
    if (!written || file->error() != QFileDevice::NoError) {
        if (reason.isEmpty())
            reason = file->errorString();
        // Removed by its name: the file object would try its failed write again while closing
        // and keep the file when that failed.
        QFile::remove(name);
        throw CKelvoError(KSave::CouldNotSaveTo(name, reason));
    }
    return name;
}

int RemoveStaleTempFiles(const QDateTime &now)
{
    // The names QTemporaryFile makes from "kelvoXXXXXX" and an extension.
    static const QRegularExpression ownName(QStringLiteral("^kelvo[A-Za-z0-9]{6}\\.[A-Za-z0-9]+$"));
    const QDateTime before = now.addDays(-1);
    const uint user = ::getuid();
    int removed = 0;
    const QFileInfoList entries = QDir(TempFolder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || entry.ownerId() != user)
            continue;
        if (!ownName.match(entry.fileName()).hasMatch() || entry.lastModified() >= before)
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

QString FileNameOfTitle(const QString &title)
{
    QString base;
    for (const QChar c : title) {
        const bool unfit = c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c);
        base += unfit ? QLatin1Char(' ') : c;
    }
    // Leading dots would hide the file (or, alone, name the folder or its parent).
    base = base.simplified();
    while (base.startsWith(QLatin1Char('.')) || base.startsWith(QLatin1Char(' ')))
        base.remove(0, 1);
    if (base.isEmpty())
        base = QStringLiteral("Kelvo Report");
    return base;
}

QString MakeFreeFileName(const QString &folder, const QString &title, const QString &extension)
{
    const QString base = FileNameOfTitle(title);
    const QDir dir(folder);
    for (int n = 1; n < 1000; ++n) {
        const QString name = dir.filePath(n == 1 ? base + extension
                                                 : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(extension));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            return name;
        }
        if (!file.exists())
            break;
    }
    throw CKelvoError(QStringLiteral("Could not save to ") + QDir::cleanPath(folder) + QLatin1Char('/'));
}

CVbScriptFile::CVbScriptFile(const QString &program, const QString &extension,
                             IExportOpener *opener, IUserNotifier *notifier)
    : m_commandPrefix(program.isEmpty() ? QString() : program + QLatin1Char(' ')),
      m_extension(extension),
      m_opener(opener),
      m_notifier(notifier)
{
}

IUserNotifier &CVbScriptFile::Notifier() const
{
    return m_notifier ? *m_notifier : AppNotifier();
}

QByteArray CVbScriptFile::ScriptBytes() const
{
    QByteArray data;
    for (const QString &line : *this) {
        data += ToWindows1252(line);
        data += "\r\n";
    }
    return data;
}

bool CVbScriptFile::Run()
{
    m_fileName.clear();
    try {
        m_fileName = WriteTempFile(m_extension, ScriptBytes());
    } catch (const CKelvoError &error) {
        // The file (or the folder, when no file could be made there) and the system's reason.
        Notifier().ShowMessage(error.text() + QStringLiteral("\n\n") + kFolderAdvice);
        return false;
    }

    if (!m_opens)
        return false;
    const QString opened = m_openedFile.isEmpty() ? m_fileName : m_openedFile;
    IExportOpener *opener = m_opener ? m_opener : AppExportOpener();
    if (opener && opener->OpenFile(opened))
        return true;
    if (!m_quiet) {
        // A file made in place of the script (the workbook) is there for the user to open
        // another way; only a script that could not be run has failed.
        Notifier().ShowMessage(m_openedFile.isEmpty() ? m_commandPrefix + opened + QStringLiteral(" failed")
                                                      : SavedButNotOpenedMessage(opened));
    }
    return false;
}
