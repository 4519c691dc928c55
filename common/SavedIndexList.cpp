#include "common/SavedIndexList.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/PlainFile.h"
#include "common/UserFolders.h"
#include "common/UserNotifier.h"

#include "common/SaveFile.h"


#include <climits>
#include <cstdlib>

namespace {

const char kCannotWrite[] =
    "Could not write to your 'My Documents' folder.  Please contact your system administrator.  "
    "This error can occur if this folder is write protected.  The program will continue to "
    "operate, but your selections will NOT be saved.";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

bool CSavedIndexList::Load(const QString &subfolder, const QString &fileName)
{
    clear();
    // A folder that cannot be found or made raises its text; the command that asked shows it.
    m_path = GetUserDataFolder(subfolder) + fileName;
    QByteArray data;
    if (KPlainFile::ReadWhole(m_path, data) != KPlainFile::EResult::Read)
        return false;

    // Whitespace-separated decimal integers ("%d"); the first token that is not one ends it.
    qsizetype i = 0;
    const qsizetype n = data.size();
    while (i < n) {
        while (i < n && IsSpace(data.at(i)))
            ++i;
        if (i >= n)
            break;
        const qsizetype start = i;
        if (data.at(i) == '+' || data.at(i) == '-')
            ++i;
        const qsizetype digits = i;
        while (i < n && data.at(i) >= '0' && data.at(i) <= '9')
            ++i;
        if (i == digits || (i < n && !IsSpace(data.at(i))))
            break;
        const long long value = std::strtoll(data.mid(start, i - start).constData(), nullptr, 10);
        if (value < INT_MIN || value > UINT_MAX)
            break;
        append(static_cast<uint>(static_cast<long long>(value) & 0xFFFFFFFFLL));
    }
    return true;
}

bool CSavedIndexList::Save()
{
    if (m_path.isEmpty())
        return false;
    QString reason;
    if (isEmpty()) {
        if (KSave::Remove(m_path, &reason))
            return true;
        AppNotifier().ShowMessage(KSave::CouldNotSaveTo(m_path, reason));
        return false;
    }
    QByteArray data;
    for (uint value : std::as_const(*this))
        data += KNum::Format("%d\n", static_cast<int>(value)).toLatin1();
    // A file that already holds the list is left as it is: every choice saves its list, most
    // often the one it was offered.
    QByteArray current;
    if (KPlainFile::ReadWhole(m_path, current, data.size()) == KPlainFile::EResult::Read && current == data)
        return true;
    const KSave::EResult result = KSave::Write(m_path, data, &reason);
    if (result == KSave::EResult::Saved)
        return true;
    AppNotifier().ShowMessage(KSave::FailureText(result, m_path, QString::fromLatin1(kCannotWrite), reason));
    return false;
}

bool CSavedIndexList::CopyAndSave(const QList<uint> &values)
{
    QList<uint>::operator=(values);
    return Save();
}
