#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

namespace KTest {

// Puts a stand-in for the desktop's opener program (xdg-open) first on the search path for the
// life of the object; the stand-in runs the shell script given and records its argument. In the
// script, "wait_gate" waits until the test opens the gate.
class CFakeOpenerProgram
{
public:
    explicit CFakeOpenerProgram(const QByteArray &body) : m_savedPath(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nhere=\"$(dirname \"$0\")\"\nprintf '%s' \"$1\" > \"$here/argument\"\n"
                     "wait_gate() { while [ ! -e \"$here/gate\" ]; do sleep 0.05; done; }\n"
                     + body + "\ntouch \"$here/ended\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_savedPath);
    }
    ~CFakeOpenerProgram() { qputenv("PATH", m_savedPath); }
    CFakeOpenerProgram(const CFakeOpenerProgram &) = delete;
    CFakeOpenerProgram &operator=(const CFakeOpenerProgram &) = delete;

    // True once the script ran to its end (a script that exits early never says so).
    bool Ended() const { return QFile::exists(m_dir.filePath(QStringLiteral("ended"))); }
    void OpenGate() const { QFile(m_dir.filePath(QStringLiteral("gate"))).open(QIODevice::WriteOnly); }

    QString Argument() const
    {
        QFile file(m_dir.filePath(QStringLiteral("argument")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedPath;
};

} // namespace KTest
