#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace KTest {

// Points HOME, the XDG folders and the settings store at a fresh temporary folder for its
// lifetime, so a test sees an empty documents folder and empty settings. The previous
// environment comes back when it ends.
class CTempHome
{
public:
    CTempHome();
    ~CTempHome();
    CTempHome(const CTempHome &) = delete;
    CTempHome &operator=(const CTempHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString documents() const; // the documents folder (may not exist yet)

private:
    QTemporaryDir m_dir;
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

} // namespace KTest
