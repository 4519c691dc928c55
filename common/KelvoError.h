#pragma once

#include <QString>
#include <stdexcept>

// The error every operation raises when it has a message for the user. Command handlers
// catch it (and std::exception), show text() in a message box with OK and abandon the command.
class CKelvoError : public std::runtime_error
{
public:
    explicit CKelvoError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};
