/*
 * Checks CGzFileStream, which writes and reads gzip-compressed files made of 32-bit little-endian
 * integers, length-prefixed texts and raw blocks. Files it writes are inflated with zlib directly
 * and compared byte by byte. Hand-made damaged files must make reads throw a CKelvoError naming
 * the path, and ErrorOf turns that error into its text. A stream is opened before use and finished
 * by Close or by its destructor.
 */
#include "common/GzFileStream.h"
#include "common/KelvoError.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

namespace {

// Reads through zlib alone, apart from the class under test; gzread returns 0 at the end and a
// negative value on error, and both stop the loop.
QByteArray Inflate(const QString &path)
{
    gzFile f = gzopen(QFile::encodeName(path).constData(), "rb");
    QByteArray out;
    char buf[4096];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        out.append(buf, n);
    gzclose(f);
    return out;
}

// Returns an empty string when nothing throws, so an empty result means the call succeeded.
QString ErrorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const CKelvoError &e) {
        return e.text();
    }
    return QString();
}

class GzFileStreamTest : public ::testing::Test
{
protected:
    // Each test gets its own folder, which is removed when the fixture is destroyed.
    QTemporaryDir dir;
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(GzFileStreamTest, WritesTheDocumentedLayout)
{
    const QString path = Path("layout.gz");
    {
        CGzFileStream s;
        s.OpenWrite(path);
        s.WriteInt(-1);
        s.WriteString(QString());
        s.WriteString(QString(1023, QLatin1Char('x')));
        s.WriteString(QStringLiteral("AB"));
        s.Close();
    }
    const QByteArray raw = Inflate(path);
    // -1 is ffffffff; an empty text is a zero length with no bytes after it; 1023 = 0x3ff is
    // stored as ff030000; "AB" follows its length 02000000.
    QByteArray expected = QByteArray::fromHex("ffffffff" "00000000" "ff030000");
    expected += QByteArray(1023, 'x');
    expected += QByteArray::fromHex("02000000") + "AB";
    EXPECT_EQ(raw, expected);

    CGzFileStream r;
    r.OpenRead(path);
    int v = 0;
    // Starting from "old" shows that reading an empty text replaces what was there.
    QString text = QStringLiteral("old");
    EXPECT_EQ(r.ReadInt(&v), 4);
    EXPECT_EQ(v, -1);
    r.ReadString(text);
    EXPECT_EQ(text, QString());
    r.ReadString(text);
    EXPECT_EQ(text, QString(1023, QLatin1Char('x')));
    r.ReadString(text);
    EXPECT_EQ(text, QStringLiteral("AB"));
}

TEST_F(GzFileStreamTest, OpenFailuresNameThePath)
{
    CGzFileStream s;
    const QString missing = Path("missing.kelvo");
    // A missing file gives " not found!" and leaves the stream closed.
    EXPECT_EQ(ErrorOf([&] { s.OpenRead(missing); }), missing + QStringLiteral(" not found!"));
    EXPECT_FALSE(s.IsOpen());
    // A folder exists but gzopen cannot read it as a file.
    EXPECT_EQ(ErrorOf([&] { s.OpenWrite(dir.path()); }), QStringLiteral("Found %1 but could not open it!").arg(dir.path()));
}

TEST_F(GzFileStreamTest, RefusesTextsLongerThanTheFormatAllows)
{
    CGzFileStream s;
    s.OpenWrite(Path("long.gz"));
    // 1024 is one more than the largest length the format allows.
    EXPECT_FALSE(ErrorOf([&] { s.WriteString(QString(1024, QLatin1Char('y'))); }).isEmpty());
}

// Every damaged input ends in an error that names the file, never in a crash or a short value.
TEST_F(GzFileStreamTest, DamagedInputEndsInAnError)
{
    // Writes the given bytes compressed, so the reader decodes exactly them; this lets each case
    // set its length prefix and payload directly.
    auto gzWithPrefix = [&](const char *name, const QByteArray &raw) {
        const QString path = Path(name);
        CGzFileStream s;
        s.OpenWrite(path);
        s.WriteBlock(raw.constData(), static_cast<int>(raw.size()));
        s.Close();
        return path;
    };
    struct Case
    {
        const char *name;
        QString path;
        const char *reason;
    };
    QByteArray full;
    for (int i = 0; i < 5000; ++i)
        full += QByteArray::number(i * 7919 % 10007) + ' ';
    // Holds a valid 16-byte text (prefix 0x10), whose compressed bytes are cut or changed below.
    const QString whole = gzWithPrefix("whole.gz", QByteArray::fromHex("10000000") + full.left(16));
    QFile wholeFile(whole);
    wholeFile.open(QIODevice::ReadOnly);
    const QByteArray gz = wholeFile.readAll();

    const QString plain = Path("plain.kelvo");
    KTest::CSurveyBuilder::WriteRaw(plain, QByteArray::fromHex("02000000") + "AB");
    const QString cut = Path("cut.gz");
    // Cutting the compressed bytes in half means the stream ends before its data does.
    KTest::CSurveyBuilder::WriteRaw(cut, gz.left(gz.size() / 2));
    // The trailer's checksum of the text changed: zlib's fault, named once with the file.
    QByteArray badCheck = gz;
    // The gzip trailer ends with the CRC-32 and then the size, four bytes each, so this flips bits
    // in the first byte of the CRC.
    badCheck[badCheck.size() - 8] = static_cast<char>(badCheck[badCheck.size() - 8] ^ 0x5a);
    const QString checked = Path("check.gz");
    KTest::CSurveyBuilder::WriteRaw(checked, badCheck);
    const QString empty = Path("empty.gz");
    KTest::CSurveyBuilder::WriteRaw(empty, QByteArray());

    const Case cases[] = {
        {"negative length", gzWithPrefix("neg.gz", QByteArray::fromHex("ffffffff")), "a text length of -1 is outside 0 to 1023"},
        {"length 1024", gzWithPrefix("big.gz", QByteArray::fromHex("00040000") + QByteArray(1024, 'a')),
         "a text length of 1024 is outside 0 to 1023"},
        {"text shorter than its length", gzWithPrefix("short.gz", QByteArray::fromHex("05000000") + "abc"),
         "the file ends early"},
        {"length itself cut", gzWithPrefix("cutint.gz", QByteArray::fromHex("0500")), "the file ends early"},
        {"not gzip", plain, "it is not a gzip file"},
        {"empty file", empty, "it is not a gzip file"},
        {"compressed stream cut in half", cut, "the file ends early"},
        {"checksum wrong", checked, "incorrect data check"},
    };
    for (const Case &c : cases) {
        CGzFileStream s;
        s.OpenRead(c.path);
        QString text;
        const QString error = ErrorOf([&] { s.ReadString(text); });
        // Each error reads "Could not read <path>: <reason>".
        EXPECT_EQ(error, QStringLiteral("Could not read %1: %2").arg(c.path, QString::fromLatin1(c.reason))) << c.name;
    }
}

TEST_F(GzFileStreamTest, BlocksAreReadWholeOrRefused)
{
    const QString path = Path("block.gz");
    {
        CGzFileStream s;
        s.OpenWrite(path);
        s.WriteBlock("0123456789", 10);
        s.Close();
    }
    {
        CGzFileStream s;
        s.OpenRead(path);
        EXPECT_EQ(s.ReadBlock(qint64(10)), QByteArray("0123456789"));
    }
    // Too long by one, negative, and 2^40 bytes are all refused with an error naming the path,
    // never with a short block.
    for (qint64 length : {qint64(11), qint64(-1), qint64(1) << 40}) {
        CGzFileStream s;
        s.OpenRead(path);
        EXPECT_TRUE(ErrorOf([&] { s.ReadBlock(length); }).startsWith(QStringLiteral("Could not read ") + path)) << length;
    }
}

TEST_F(GzFileStreamTest, ClosesOnDestructionAndIgnoresNeverOpened)
{
    {
        // Destroying a stream that was never opened must do nothing that fails.
        CGzFileStream never;
    }
    const QString path = Path("closed.gz");
    {
        CGzFileStream s;
        s.OpenWrite(path);
        s.WriteInt(7);
    } // the destructor finishes the file
    CGzFileStream r;
    r.OpenRead(path);
    int v = 0;
    r.ReadInt(&v);
    EXPECT_EQ(v, 7);
}

} // namespace
