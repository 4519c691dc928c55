#pragma once

#include <QLocale>

#include <clocale>
#include <string>

namespace KTestReport {

// Switches the C library and Qt's default locale to a decimal-comma locale for one test,
// so number texts that leak the user's locale show up as failures.
class CCommaLocale
{
public:
    CCommaLocale() : m_oldQt(QLocale())
    {
        m_old = std::setlocale(LC_ALL, nullptr);
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                break;
            }
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CCommaLocale()
    {
        std::setlocale(LC_ALL, m_old.c_str());
        QLocale::setDefault(m_oldQt);
    }
    bool active() const { return m_active; }

private:
    std::string m_old;
    QLocale m_oldQt;
    bool m_active = false;
};

} // namespace KTestReport
