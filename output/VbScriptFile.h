#pragma once

#include "common/TextList.h"

#include <QByteArray>
#include <QString>

class IExportOpener;
class QDateTime;
class IUserNotifier;

// The text as a script string literal: control characters (line breaks, tabs and the like)
// become blanks so that no text can start a line of script of its own, every double quote is
// doubled, and the whole is put between double quotes. An empty text gives "".
QString QuoteVbsString(const QString &text);

// The text with every control character replaced by a blank.
QString BlankControlCharacters(const QString &text);

// The text in the Windows Western code page (1252). Characters 0 to 255 keep their byte, so
// 8-bit texts read as Latin-1 come back unchanged; the typographic characters of the code page
// (euro sign, curly quotes, dashes...) get their byte; anything else becomes "?".
QByteArray ToWindows1252(const QString &text);

// The text with the characters 0x80 to 0x9F read as the Windows Western code page means them
// (0x93 a left double quote): how the script's texts look once the script has run.
QString FromWindows1252Latin1(const QString &text);

// Creates a new empty file with a unique name in the temporary folder, exclusively, and
// returns its name; the extension (with its dot) ends the name. The file is kept for the
// caller to fill. Raises "Could not save to " and the folder, then ": " and the system's reason
// ("No such file or directory"), when no file can be created.
QString MakeTempFileName(const QString &extension);

// Creates a new temporary file as MakeTempFileName does and writes the bytes through the file
// it created (never reopening the name); returns its name. On a failed write the file is
// removed and "Could not save to " and its name raised, then ": " and the system's reason
// ("No space left on device").
QString WriteTempFile(const QString &extension, const QByteArray &bytes);

// Removes the program's own temporary files of earlier runs (scripts, data files, workbooks:
// plain files named "kelvo", six characters and an extension, owned by the user) that were
// last changed more than a day before now. Returns how many went.
int RemoveStaleTempFiles(const QDateTime &now);

// A file name (without extension) after a report's title: the title with the characters a
// file name cannot hold (separators, wildcards, control characters) turned into blanks, runs
// of blanks made one, and without leading dots or blanks; "Kelvo Report" when nothing is left.
QString FileNameOfTitle(const QString &title);

// Creates a new empty file in the folder named after the title, exclusively, and returns its
// name: FileNameOfTitle, then the extension (with its dot); when that file exists, " (2)",
// " (3)" and so on go before the extension, so no file already there is touched. Raises
// "Could not save to " and the folder when no file can be created.
QString MakeFreeFileName(const QString &folder, const QString &title, const QString &extension);

// The lines of a script, written to a new temporary file and handed to the desktop.
class CVbScriptFile : public CTextList
{
public:
    // program: a command that runs the script, or empty; extension with its dot (".vbs").
    CVbScriptFile(const QString &program, const QString &extension,
                  IExportOpener *opener = nullptr, IUserNotifier *notifier = nullptr);

    virtual void SetQuiet(bool quiet) { m_quiet = quiet; }
    // Writes the lines, each ending in a carriage return and line feed, in the Windows Western
    // code page to a new temporary file (kept) and opens it: the script itself, or the file
    // named by SetOpenedFile. True when the file was written and the desktop accepted it.
    // A script that cannot be written is told: the failure (the file or the folder, and the
    // system's reason), then advice on the temporary folder.
    // When the desktop does not open it, and unless quiet, the user is told: the script's
    // command "failed", or where the file named by SetOpenedFile was saved.
    virtual bool Run();

    // The file the desktop opens in place of the script (a workbook made from the same steps);
    // empty opens the script. SetOpens(false) writes the script and opens nothing.
    void SetOpenedFile(const QString &path) { m_openedFile = path; }
    void SetOpens(bool opens) { m_opens = opens; }
    // The name the last Run wrote the script to; empty before.
    QString FileName() const { return m_fileName; }
    // The whole script text as written.
    QByteArray ScriptBytes() const;

    QString CommandPrefix() const { return m_commandPrefix; }
    QString Extension() const { return m_extension; }
    IUserNotifier &Notifier() const;

private:
    QString m_commandPrefix;
    QString m_extension;
    bool m_quiet = false;
    bool m_opens = true;
    QString m_openedFile;
    QString m_fileName;
    IExportOpener *m_opener;
    IUserNotifier *m_notifier;
};
