// The readers of the fuzz programs (fuzz/) run on the files they are fuzzed from and on the
// damaged files fuzzing found: each file either loads or ends in its message, never worse.
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"
#include "selection/SurveyDataFolder.h"
#include "survey/Survey.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the reader on the file; the message it raised, or "" when it read the data.
QString Outcome(const QString &reader, const QString &path)
{
    const KFuzz::Reader read = KFuzz::FindReader(reader);
    if (!read) {
        ADD_FAILURE() << "no reader " << reader.toStdString();
        return QString();
    }
    const QByteArray bytes = ReadBytes(path);
    try {
        read(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    } catch (const CKelvoError &error) {
        return error.text();
    }
    return QString();
}

// Every seed is a good file of its reader, made by the program's own writers, the survey
// builder and the sample generator.
TEST(FuzzReaders, EverySeedLoads)
{
    const QDir corpus(QStringLiteral(KELVO_FUZZ_CORPUS));
    const QStringList readers = corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(readers.isEmpty());
    for (const QString &reader : readers) {
        const QDir seeds(corpus.filePath(reader));
        for (const QString &seed : seeds.entryList(QDir::Files))
            EXPECT_EQ(Outcome(reader, seeds.filePath(seed)), QString()) << reader.toStdString() << "/"
                                                                       << seed.toStdString();
    }
}

// The inputs fuzzing found, each with what the reader must make of it: "" loads; otherwise
// the message, where {scratch} stands for the folder the input is written to and {survey}
// for the fuzz survey's data folder.
struct FoundCase
{
    const char *reader;
    const char *file;
    const char *message;
};

const FoundCase kFound[] = {
    {nullptr, nullptr, nullptr},
};

TEST(FuzzReaders, FoundInputsLoadOrGiveTheirMessage)
{
    const QDir cases(QStringLiteral(KELVO_FUZZ_CASES));
    for (const FoundCase &c : kFound) {
        if (!c.reader)
            continue;
        const QString path = cases.filePath(QLatin1String(c.reader) + QLatin1Char('/') + QLatin1String(c.file));
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        QString expected = QString::fromLatin1(c.message);
        expected.replace(QLatin1String("{scratch}"), KFuzz::ScratchFolder());
        expected.replace(QLatin1String("{survey}"), SurveyDataFolder(KFuzz::Survey().FileTitle()));
        EXPECT_EQ(Outcome(QLatin1String(c.reader), path), expected) << c.reader << "/" << c.file;
    }
}

} // namespace
