#pragma once

#include <clocale>
#include <string>

namespace KTest {

// Switches LC_ALL to a decimal-comma locale for its lifetime when the machine has one.
class CCommaLocale
{
public:
    CCommaLocale()
    {
        m_old = std::setlocale(LC_ALL, nullptr);
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                break;
            }
        }
    }
    ~CCommaLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    CCommaLocale(const CCommaLocale &) = delete;
    CCommaLocale &operator=(const CCommaLocale &) = delete;
    bool active() const { return m_active; }

private:
    std::string m_old;
    bool m_active = false;
};

} // namespace KTest
