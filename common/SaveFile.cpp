#include "common/SaveFile.h"

#include "common/KelvoError.h"

#include <QSaveFile>

namespace KSave {

EResult Write(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return EResult::NotOpened;
    QSaveFile file(path);
    // Unbuffered: a buffered write would only reach the disk inside commit(), which then
    // renames the short file over the old one although the write failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return EResult::NotOpened;
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            file.cancelWriting();
            return EResult::NotWritten;
        }
        done += written;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return EResult::NotWritten;
    }
    return file.commit() ? EResult::Saved : EResult::NotWritten;
}

bool TryWriteWhole(const QString &path, const QByteArray &bytes)
{
    return Write(path, bytes) == EResult::Saved;
}

void WriteWhole(const QString &path, const QByteArray &bytes)
{
    if (!TryWriteWhole(path, bytes))
        throw CKelvoError(CouldNotSaveTo(path));
}

QString CouldNotSaveTo(const QString &path)
{
    return QStringLiteral("Could not save to ") + path;
}

} // namespace KSave
