/*
 * Finds the outside ratings data set file for a survey. Init makes the folder end in a separator,
 * then Resolve tries the user's default choice, then the latest of the market's newer sets, then
 * the file named after the survey title. The first non-empty path wins and is stored after
 * letter-case resolution. Only the fallback to the plain name clears the preferred flag, and only
 * Init sets it back.
 */
#include "survey/ThirdPartyLocator.h"

#include "common/FileList.h"
#include "common/Numbers.h"
#include "common/PathName.h"
#include "common/UserFolders.h"
#include "survey/ThirdPartyData.h"

#include <QFile>

namespace {

// True when the name, joined to a folder, names a file in that folder: no separator, and not
// "." or "..".
bool StaysInFolder(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".")
           && name != QLatin1String("..");
}

} // namespace

QString CThirdPartyLocator::DefaultFilePath() const
{
    return GetUserDataFolder(m_title) + QStringLiteral("default_arb.dat");
}

void CThirdPartyLocator::ListDataSets(QStringList &out) const
{
    // The pattern asks for market code, underscore, two characters, underscore, four characters,
    // then anything before the extension; for market "abc" it matches both "abc_03_2004.arb" and
    // "abc_03_2004b.arb".
    const CFileList files(m_folder + MarketCode() + QStringLiteral("_??_????*") +
                          KRatings::ThirdPartyFileExtension());
    out = files;
}

QStringList CThirdPartyLocator::ListDataSets() const
{
    QStringList out;
    ListDataSets(out);
    return out;
}

QString CThirdPartyLocator::LatestDataSet() const
{
    const QStringList names = ListDataSets();
    if (names.isEmpty())
        return QString();
    qsizetype best = 0;
    for (qsizetype i = 1; i < names.size(); ++i) {
        // The comparison is strict, so among names with equal period keys the earliest listed one
        // is kept.
        if (PeriodKey(names.at(i)) > PeriodKey(names.at(best)))
            best = i;
    }
    // Listed names carry no folder, so it is joined back on here.
    return m_folder + names.at(best);
}

void CThirdPartyLocator::Init(const QString &folder, const QString &title)
{
    m_folder = folder;
    if (!m_folder.isEmpty() && !m_folder.endsWith(kPathSeparator))
        m_folder += kPathSeparator;
    m_title = title;
    // Resolve can only clear this flag, so it is set again before each fresh resolution.
    m_preferred = true;
    Resolve();
}

void CThirdPartyLocator::Resolve()
{
    QString path = DefaultChoice();
    if (path.isEmpty())
        path = LatestDataSet();
    if (path.isEmpty()) {
        path = PlainName();
        m_preferred = false;
    }
    m_path = ResolvePathCase(path);
}

QString CThirdPartyLocator::DefaultChoice() const
{
    QFile file(DefaultFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line = file.readLine();
    // Both line-ending bytes are stripped, so a file saved with either ending yields the bare
    // name.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // A name that would lead out of the survey's folder is no choice, as if there were no file.
    const QString name = QString::fromLatin1(line);
    if (!StaysInFolder(name))
        return QString();
    return m_folder + name + KRatings::ThirdPartyFileExtension();
}

QString CThirdPartyLocator::PlainName() const
{
    return m_folder + m_title + KRatings::ThirdPartyFileExtension();
}

int CThirdPartyLocator::PeriodKey(const QString &name)
{
    // The positions assume a three-character market code with underscores at 3 and 6: in
    // "abc_03_2004.arb" the year sits at 7 to 10 and the period at 4 to 5.
    return KNum::Atoi(name.mid(7, 4) + name.mid(4, 2));
}
