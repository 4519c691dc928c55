/*
 * Carries out the mix-in options commands on the data sets that a CThirdPartyLocator finds in the
 * survey's folder. ListDataSets reads every set only to label it by kind. SelectedNames turns
 * chosen rows back into set names through those labels, so the list must be built before rows are
 * chosen. The default choice is written to or removed from the locator's default file with KSave.
 * CreateAverage feeds line-format sets to an averager and makes the result the default. Failures
 * reach the user as notifier messages rather than as exceptions.
 */
#include "survey/ThirdPartyMixinOptions.h"

#include "common/KelvoError.h"
#include "common/PathName.h"
#include "common/SaveFile.h"
#include "common/UserNotifier.h"
#include "survey/ThirdPartyAverager.h"
#include "survey/ThirdPartyData.h"

#include <QFile>

CThirdPartyMixinOptions::CThirdPartyMixinOptions(const QString &folder, const QString &fileTitle,
                                                 IUserNotifier &notifier)
    : m_locator(folder, fileTitle), m_folder(m_locator.Folder()), m_notifier(notifier)
{
}

QString CThirdPartyMixinOptions::SetPath(const QString &name) const
{
    // Case resolution lets a name given in other letter case find the existing file.
    return ResolvePathCase(m_folder + name + KRatings::ThirdPartyFileExtension());
}

void CThirdPartyMixinOptions::ReadAnyDataSet(const QString &path, CThirdPartyData &set)
{
    // Any version other than 2.0, including the 0 returned for a file that cannot be opened, takes
    // the binary path, where a failed open raises.
    if (CThirdPartyData::ReadDataVersion(path) == 2.0) {
        set.ReadLineDataSet(path);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CKelvoError(QStringLiteral("Error opening ") + path);
    // The records are read by position with no survey, which is enough to tell a set's kind.
    set.ReadBinaryRecords(file, path);
}

bool CThirdPartyMixinOptions::ListDataSets()
{
    m_labels.clear();
    const QStringList names = m_locator.ListDataSets();
    if (names.isEmpty()) {
        m_notifier.ShowMessage(QStringLiteral("This Feature is Only Supported for Newer Files"));
        return false;
    }
    const QString extension = KRatings::ThirdPartyFileExtension();
    for (const QString &name : names) {
        QString kind;
        try {
            CThirdPartyData set;
            // A set that fails to read is labelled rather than ending the listing; only
            // CKelvoError is caught here.
            ReadAnyDataSet(ResolvePathCase(m_folder + name), set);
            kind = set.IsPpm() ? QStringLiteral("PPM") : QStringLiteral("DIARY");
        } catch (const CKelvoError &) {
            kind = QStringLiteral("UNREADABLE");
        }
        const qsizetype dot = name.indexOf(extension);
        // The label drops the extension and adds the kind, so "abc_03_2004.arb" of a PPM set
        // becomes "abc_03_2004 (PPM)".
        m_labels.append((dot < 0 ? name : name.left(dot)) + QStringLiteral(" (") + kind + QLatin1Char(')'));
    }
    return true;
}

QString CThirdPartyMixinOptions::NameOfLabel(const QString &label)
{
    // The last parenthesis is used, so a name that holds its own "(" keeps it: "a(1) (DIARY)"
    // gives "a(1)".
    const qsizetype open = label.lastIndexOf(QLatin1Char('('));
    QString name = open < 0 ? label : label.left(open);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

QStringList CThirdPartyMixinOptions::SelectedNames(const QList<int> &rows) const
{
    QStringList names;
    // Walking the labels rather than the rows keeps names in list order, ignores rows past the
    // list and lists a repeated row once.
    for (int row = 0; row < m_labels.size(); ++row) {
        if (rows.contains(row))
            names.append(NameOfLabel(m_labels.at(row)));
    }
    return names;
}

bool CThirdPartyMixinOptions::SetDefault(const QString &name)
{
    const QString failed = QStringLiteral("Error saving to initialization file; default not set");
    try {
        const QString path = m_locator.DefaultFilePath();
        QString reason;
        // The name is written as Latin-1, the same encoding DefaultChoice reads it back with.
        const KSave::EResult result = KSave::Write(path, name.toLatin1(), &reason);
        if (result == KSave::EResult::Saved)
            return true;
        m_notifier.ShowMessage(KSave::FailureText(result, path, failed, reason));
    } catch (const CKelvoError &) {
        m_notifier.ShowMessage(failed);
    }
    return false;
}

bool CThirdPartyMixinOptions::SetDefaultLatest()
{
    try {
        const QString path = m_locator.DefaultFilePath();
        QString reason;
        // A failed removal is reported, yet the command still returns true, so the window closes
        // either way.
        if (!KSave::Remove(path, &reason))
            m_notifier.ShowMessage(KSave::CouldNotSaveTo(path, reason));
    } catch (const CKelvoError &e) {
        m_notifier.ShowMessage(e.text());
    }
    return true;
}

bool CThirdPartyMixinOptions::SetDefaultSelected(const QStringList &names)
{
    // Setting a default needs exactly one name; none or several are refused with the same message.
    if (names.size() != 1) {
        m_notifier.ShowMessage(QStringLiteral("You Must Select a Single Item!"));
        return false;
    }
    return SetDefault(names.first());
}

bool CThirdPartyMixinOptions::CreateAverage(const QStringList &names)
{
    if (names.isEmpty()) {
        m_notifier.ShowMessage(QStringLiteral("You Must Select at Least One Item!"));
        return false;
    }
    QString market;
    try {
        CThirdPartyAverager averager(m_notifier);
        bool previousPpm = false;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            // The market comes from each name in turn, so the output file and the new default use
            // the last selected name's first three characters.
            market = name.left(3);
            const QString path = SetPath(name);
            // A missing file is not rejected here; it reaches ReadLineDataSet, which raises
            // because it cannot be opened.
            if (CThirdPartyData::ReadDataVersion(path) != 2.0 && QFile::exists(path))
                throw CKelvoError(name + QStringLiteral(" is in the older format, which cannot be averaged."));
            CThirdPartyData set;
            set.ReadLineDataSet(path);
            // Each set is compared with the one before it, so every selected set must be of the
            // same kind.
            if (i > 0 && set.IsPpm() != previousPpm)
                throw CKelvoError(QStringLiteral("You are not allowed to average Diary and PPM items together.\n"
                                                 "Please make sure your selections are one or the other."));
            previousPpm = set.IsPpm();
            averager.AddSet(set);
        }
        averager.Finish(m_folder + market + QStringLiteral("_avg") + KRatings::ThirdPartyFileExtension());
    } catch (const CKelvoError &e) {
        m_notifier.ShowMessage(e.text());
        return false;
    }
    // The average becomes the default only after it was written; SetDefault reports its own
    // failure.
    return SetDefault(market + QStringLiteral("_avg"));
}
