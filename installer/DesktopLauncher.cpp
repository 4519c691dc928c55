/*
 * Builds freedesktop launcher entries and writes them to disk. Every value passes through
 * KeyFileString, which escapes backslash, tab, line feed and carriage return and refuses any other
 * control character. LauncherExecValue first quotes the program path for the command line.
 * LauncherText joins the escaped values into the entry text, and CreateShortcut writes that text
 * to the link path plus the extension, with mode 0755.
 */
#include "installer/DesktopLauncher.h"

#include "installer/WholeFile.h"

#include <QFileInfo>

namespace {

const char kExtension[] = ".desktop";

// A value as a key file string: backslash and the three white-space controls escaped; none
// when the text holds another control character.
std::optional<QString> KeyFileString(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default:
            if (c.category() == QChar::Other_Control)
                return std::nullopt;
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<QString> LauncherExecValue(const QString &program)
{
    // Worked example: the path /opt/a$b%c becomes "/opt/a\$b%%c" here. Because it holds "%", the
    // env prefix is added, and KeyFileString then doubles the backslash, giving /usr/bin/env
    // "/opt/a\\$b%%c".
    QString quoted(QLatin1Char('"'));
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%'); // a literal percent sign, not a field code
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // This tests the raw path, and the prefix goes in after the closing quote, so the env word
    // stays unquoted.
    if (program.contains(QLatin1Char('%')))
        quoted.prepend(QLatin1String("/usr/bin/env "));
    return KeyFileString(quoted);
}

std::optional<QByteArray> LauncherText(const QString &program, const QString &name,
                                       const QString &description, const QString &icon)
{
    const std::optional<QString> exec = LauncherExecValue(program);
    const std::optional<QString> folder = KeyFileString(QFileInfo(program).absolutePath());
    const std::optional<QString> nameValue = KeyFileString(name);
    const std::optional<QString> comment = KeyFileString(description);
    const std::optional<QString> iconValue = KeyFileString(icon);
    if (!exec || !folder || !nameValue || !comment || !iconValue)
        return std::nullopt;
    QString text = QLatin1String("[Desktop Entry]\nType=Application\nName=") + *nameValue
                   + QLatin1String("\nComment=") + *comment + QLatin1String("\nExec=") + *exec
                   + QLatin1String("\nPath=") + *folder + QLatin1Char('\n');
    // This tests the raw icon: an empty one would escape to an empty value and write a blank Icon
    // line.
    if (!icon.isEmpty())
        text += QLatin1String("Icon=") + *iconValue + QLatin1Char('\n');
    return text.toUtf8();
}

bool CreateShortcut(const QString &target, const QString &link, const QString &description,
                    const QString &icon, QString *reason)
{
    // The link's own file name, without its folders, becomes the launcher's Name line.
    const QString name = QFileInfo(link).fileName();
    const std::optional<QByteArray> text = LauncherText(target, name, description, icon);
    if (!text) {
        if (reason)
            *reason = QStringLiteral("its path cannot be written in a launcher");
        return false;
    }
    return WriteWholeFile(link + QLatin1String(kExtension), *text, 0755, reason);
}
