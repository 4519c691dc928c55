/*
 * Loads, resolves, saves, imports and exports the combos a survey keeps in its groups file. A read
 * goes from ReadComboFile through ComboFile::ReadDefinitions and TakeDefinitions to ResolveWith,
 * which gives members the survey's media codes by name and sets aside combos with no member found.
 * m_combos, m_names and m_fileMembers stay parallel by position. A save writes FileDefinitions,
 * which puts the set-aside combos after the listed ones. Choice and remembered-combo files are
 * read as names and turned into store positions by PositionsNamed.
 */
#include "selection/ComboStore.h"
#include "selection/SelectionChoice.h"

#include "common/HelpSite.h"
#include "common/KelvoError.h"
#include "common/PlainFile.h"
#include "common/SaveFile.h"
#include "common/UserNotifier.h"
#include "selection/ComboFile.h"
#include "selection/SurveyDataFolder.h"
#include "survey/SurveyBase.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSet>

namespace {

const char kLaterVersion[] = "The combos were created from a later version of Kelvo.\n"
                             "Please upgrade your version of Kelvo by visiting our web site at\n";
const char kUnresolved[] = "Some Combos or Media Could Not Be Loaded.";
const char kNotValid[] = "This is not a valid combo file";
const char kUpgrade[] = "Please Upgrade Your Version of Kelvo";
const char kCurrentCombos[] = "the current combo selections";

// Members read from a file: the name, code 0 until resolved, count 0, width 1, kind 11.
CItemList MembersFromNames(const QStringList &names)
{
    CItemList members;
    for (const QString &name : names)
        members.Add(name, 0, 0, 1, 11);
    return members;
}

// Reads a combo file whole (a regular file of at most the combo files' bound) and opens the
// buffer on its bytes for the file readers.
KPlainFile::EResult ReadComboFile(const QString &path, QBuffer &buffer)
{
    QByteArray bytes;
    // The buffer is opened even when the read fails, so callers always get an open device; only
    // the result tells them whether it holds the file.
    const KPlainFile::EResult result = KPlainFile::ReadWhole(path, bytes, ComboFile::kMaxFileSize);
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return result;
}

// Reads a choice or remembered-combos file; false when it does not exist or cannot be read.
bool ReadLinesOf(const QString &path, QStringList &lines)
{
    QBuffer file;
    // A missing or refused file gives false with no message.
    if (ReadComboFile(path, file) != KPlainFile::EResult::Read)
        return false;
    return ComboFile::ReadLines(file, lines);
}

} // namespace

CComboStore::CComboStore(IUserNotifier *notifier)
    : m_notifier(notifier)
{
}

CComboStore::~CComboStore() = default;

IUserNotifier &CComboStore::Notifier() const
{
    return m_notifier ? *m_notifier : AppNotifier();
}

CComboStore::ReadResult CComboStore::ReadAndResolve(const CSurveyBase *survey, const QString &path, bool quiet,
                                                    int *version)
{
    QBuffer file;
    switch (ReadComboFile(path, file)) {
    case KPlainFile::EResult::Missing:
        return ReadResult::Missing;
    case KPlainFile::EResult::Refused:
        if (!quiet)
            Notifier().ShowMessage(QStringLiteral("Error opening ") + path);
        return ReadResult::Refused;
    case KPlainFile::EResult::Read:
        break;
    }
    CComboDefinitions definitions;
    const CComboFileStatus status = ComboFile::ReadDefinitions(file, definitions);
    // The later-version message is shown even when quiet; only the open and damaged messages
    // honour it.
    if (status.kind == CComboFileStatus::LaterVersion) {
        Notifier().ShowMessage(QLatin1String(kLaterVersion) + HelpSiteAddress());
        return ReadResult::Refused;
    }
    if (status.kind == CComboFileStatus::Damaged) {
        if (!quiet)
            Notifier().ShowMessage(QStringLiteral("%1:\n%2\n%3").arg(QLatin1String(kNotValid), path, status.error));
        return ReadResult::Refused;
    }
    if (version)
        *version = status.version;
    // The store changes only from here on, so a refused file leaves its combos and its survey as
    // they were.
    m_survey = survey;
    TakeDefinitions(definitions);
    // Members the survey lacks do not refuse the file: their combos are kept for the file and the
    // user is only told.
    if (!ResolveMembers(survey))
        Notifier().ShowMessage(QLatin1String(kUnresolved));
    return ReadResult::Read;
}

void CComboStore::TakeDefinitions(const CComboDefinitions &definitions)
{
    m_names = definitions.names;
    m_fileMembers = definitions.members;
    // ResolveWith appends to m_unresolved, so it must start empty here or combos set aside by an
    // earlier load would be written twice.
    m_unresolved = {};
    m_combos.clear();
    for (const QStringList &members : definitions.members)
        m_combos.append(MembersFromNames(members));
}

void CComboStore::Clear()
{
    RemoveAll();
    // Unlike RemoveAll, this also drops the set-aside combos, so a later save writes none of them.
    m_unresolved = {};
}

bool CComboStore::Load(const CSurveyBase *survey, const QString &path)
{
    int version = 0;
    switch (ReadAndResolve(survey, path, false, &version)) {
    case ReadResult::Missing:
        // A missing file empties the store for this survey and still reports false.
        m_survey = survey;
        Clear();
        return false;
    case ReadResult::Refused:
        // The store keeps what it holds for its survey; combos of another survey do not stay.
        if (survey != m_survey) {
            m_survey = survey;
            Clear();
        }
        return false;
    case ReadResult::Read:
        break;
    }
    // An old file becomes version 2 at once, every combo kept. A file that cannot be
    // converted now (a read-only folder) is still read next time, so nothing is said.
    if (version == 1)
        WriteFile(survey);
    return true;
}

bool CComboStore::LoadForSurvey(const CSurveyBase *survey)
{
    if (!survey)
        return false;
    return Load(survey, GroupsFilePath(survey->FileTitle()));
}

void CComboStore::SetNames(const QStringList &names)
{
    // On a count mismatch the old names stay.
    if (names.size() != m_combos.size())
        throw CKelvoError(QStringLiteral("Combo names do not match the combos"));
    m_names = names;
}

QString CComboStore::GetName(int position) const
{
    return position >= 0 && position < m_names.size() ? m_names[position] : QString();
}

QList<int> CComboStore::LoadComboSelection(int numberOfMedia) const
{
    const QString path = CombosFilePath(numberOfMedia);
    QBuffer file;
    if (path.isEmpty() || ReadComboFile(path, file) != KPlainFile::EResult::Read)
        return {};
    QStringList names;
    const CComboFileStatus status = ComboFile::ReadChoice(file, names);
    if (status.kind == CComboFileStatus::LaterVersion)
        Notifier().ShowMessage(QLatin1String(kUpgrade));
    // A later-version file gives no names, so no positions come back.
    return PositionsNamed(names);
}

QList<int> CComboStore::PositionsNamed(const QStringList &lines) const
{
    // Positions come in store order, and every combo of a wanted name counts: names A,B,A and
    // lines A give 0 and 2.
    const QSet<QString> wanted(lines.cbegin(), lines.cend());
    QList<int> positions;
    for (int i = 0; i < m_names.size(); ++i)
        if (wanted.contains(m_names[i]))
            positions.append(i);
    return positions;
}

void CComboStore::RemoveAt(int position)
{
    // A position outside the combos changes nothing.
    if (position < 0 || position >= GetCount())
        return;
    m_combos.removeAt(position);
    m_names.removeAt(position);
    if (position < m_fileMembers.size())
        m_fileMembers.removeAt(position);
}

void CComboStore::RemoveAll()
{
    m_combos.clear();
    m_names.clear();
    m_fileMembers.clear();
}

QString CComboStore::GroupsFilePath(const QString &surveyFileTitle)
{
    return FileInFolder(SurveyDataFolder(surveyFileTitle), QLatin1String(ComboFile::kGroupsFileName));
}

CComboDefinitions CComboStore::FileDefinitions() const
{
    CComboDefinitions definitions;
    definitions.names = m_names;
    for (int i = 0; i < GetCount(); ++i)
        definitions.members.append(i < m_fileMembers.size() ? m_fileMembers[i] : m_combos[i].Names());
    // The set-aside combos go last, so each save moves them to the end of the file.
    definitions.names += m_unresolved.names;
    definitions.members += m_unresolved.members;
    return definitions;
}

bool CComboStore::WriteFile(const CSurveyBase *survey) const
{
    // TryWriteWhole reports failure by its result, which Save turns into a message.
    return KSave::TryWriteWhole(GroupsFilePath(survey->FileTitle()), ComboFile::DefinitionsText(FileDefinitions()));
}

bool CComboStore::Save(const CSurveyBase *survey)
{
    if (!survey)
        return false;
    if (!WriteFile(survey)) {
        Notifier().ShowMessage(KSave::CouldNotSaveTo(GroupsFilePath(survey->FileTitle())));
        return false;
    }
    return true;
}

int CComboStore::CountDefinitionLines(const QList<uint> &chosen) const
{
    int lines = 0;
    for (uint position : chosen)
        if (position < uint(GetCount()))
            lines += 3 + m_combos[int(position)].GetCount();
    return lines;
}

int CComboStore::IndexOf(const QString &name) const
{
    return int(m_names.indexOf(name));
}

QString CComboStore::SurveyFile(const QString &fileName) const
{
    if (!m_survey)
        return QString();
    return FileInFolder(SurveyDataFolder(m_survey->FileTitle()), fileName);
}

QString CComboStore::CombosFilePath(int numberOfMedia) const
{
    // Any number but -2, even a negative one, is put into the numbered file name.
    if (numberOfMedia == -2)
        return SurveyFile(QLatin1String(ComboFile::kAllChoiceFileName));
    return SurveyFile(QString::asprintf(ComboFile::kChoiceFilePattern, numberOfMedia));
}

QHash<QString, uint> CComboStore::BasicMediaCodes(const CSurveyBase *survey)
{
    QHash<QString, uint> codes;
    if (!survey)
        return codes;
    CItemList media;
    KSelection::CollectBasicMedia(*survey, media);
    for (int i = 0; i < media.GetCount(); ++i)
        codes.insert(media.GetName(i), media.GetCode(i));
    return codes;
}

bool CComboStore::ResolveMembers(const CSurveyBase *survey)
{
    return ResolveWith(BasicMediaCodes(survey));
}

bool CComboStore::ResolveWith(const QHash<QString, uint> &codes)
{
    // One pass: the resolved combos move to new lists, the others aside for the file.
    bool allFound = true;
    QList<CItemList> combos;
    QStringList names;
    QList<QStringList> fileMembers;
    combos.reserve(m_combos.size());
    for (int c = 0; c < GetCount(); ++c) {
        const CItemList &combo = m_combos[c];
        // The file members stay whole even when some members are dropped below, so a save still
        // writes them all.
        const QStringList members = c < m_fileMembers.size() ? m_fileMembers[c] : combo.Names();
        CItemList resolved;
        for (int m = 0; m < combo.GetCount(); ++m) {
            const auto found = codes.constFind(combo.GetName(m));
            if (found == codes.constEnd()) {
                allFound = false;
                // A missing member is dropped from the combo; the others keep their entries with
                // the found code.
                continue;
            }
            const ItemEntry entry = combo.GetAt(m);
            resolved.Add(entry.name, found.value(), entry.count, entry.width, entry.kind);
        }
        // Example: members TV1 and X with only TV1 known keep TV1 and give false; with neither
        // known the combo leaves the lists for m_unresolved.
        if (resolved.GetCount() == 0) {
            m_unresolved.names.append(GetName(c));
            m_unresolved.members.append(members);
            continue;
        }
        combos.append(resolved);
        names.append(GetName(c));
        fileMembers.append(members);
    }
    // All three lists are replaced together, so they stay parallel.
    m_combos = std::move(combos);
    m_names = std::move(names);
    m_fileMembers = std::move(fileMembers);
    return allFound;
}

QString CComboStore::ComboSelectionPath(int arity) const
{
    return SurveyFile(QString::asprintf(ComboFile::kSelectionFilePattern, arity));
}

QList<int> CComboStore::ReadComboSelection(int arity) const
{
    QStringList lines;
    const QString path = ComboSelectionPath(arity);
    // No survey or an unreadable file gives no positions.
    if (path.isEmpty() || !ReadLinesOf(path, lines))
        return {};
    return PositionsNamed(lines);
}

void CComboStore::WriteComboSelection(int arity, const QStringList &names) const
{
    const QString path = ComboSelectionPath(arity);
    if (path.isEmpty())
        throw CKelvoError(QStringLiteral("Could not save to ") + QString::asprintf(ComboFile::kSelectionFilePattern, arity));
    ComboFile::WriteLinesWhole(path, names);
}

bool CComboStore::Import(const QString &path)
{
    if (!m_survey)
        throw CKelvoError(QStringLiteral("Combos can only be imported for a survey"));
    // Check the file in a store of its own: nothing the user has changes before the answer.
    CComboStore imported(m_notifier);
    if (imported.ReadAndResolve(m_survey, path, true) != ReadResult::Read) {
        Notifier().ShowMessage(QLatin1String(kNotValid));
        return false;
    }
    const QString destination = GroupsFilePath(m_survey->FileTitle());
    // An empty store replaces an existing file without asking.
    if (GetCount() > 0 && QFileInfo::exists(destination)
        && !Notifier().AskYesNo(QStringLiteral("Are you sure you want to overwrite %1?").arg(QLatin1String(kCurrentCombos))))
        return false;
    // On failure Save has already told the user, and this store is still unchanged.
    if (!imported.Save(m_survey))
        return false;
    // m_survey and m_notifier stay this store's own; only the combos come over, set-aside ones
    // included.
    m_combos = imported.m_combos;
    m_names = imported.m_names;
    m_fileMembers = imported.m_fileMembers;
    m_unresolved = imported.m_unresolved;
    return true;
}

bool CComboStore::Export(const QString &path)
{
    if (!m_survey)
        throw CKelvoError(QStringLiteral("Combos can only be exported for a survey"));
    const ECopyResult result = CopyWithConfirm(GroupsFilePath(m_survey->FileTitle()), path, path, true, Notifier());
    // A missing source and a No were already handled by CopyWithConfirm, so only a failure gets a
    // message here.
    if (result == ECopyResult::Failed)
        Notifier().ShowMessage(QStringLiteral("%1\n%2 %3").arg(QStringLiteral("Export failed."),
                                                              QStringLiteral("Please check disk space and write access for"), path));
    return result == ECopyResult::Copied;
}

const CItemList &CComboStore::GetCombo(int position) const
{
    if (position < 0 || position >= GetCount())
        throw CKelvoError(QStringLiteral("No combo at position %1").arg(position));
    return m_combos[position];
}

QList<uint> CComboStore::MemberCodes(int position) const
{
    return GetCombo(position).Codes();
}

QStringList CComboStore::MemberNames(int position) const
{
    return GetCombo(position).Names();
}

void CComboStore::Add(const QString &name, const CItemList &members)
{
    m_combos.append(members);
    m_names.append(name);
    m_fileMembers.append(members.Names());
}

ECopyResult CopyWithConfirm(const QString &source, const QString &destination, const QString &shownName,
                            bool ask, IUserNotifier &notifier)
{
    QByteArray bytes;
    // The source is read before the question, so a missing source is reported without asking.
    const KPlainFile::EResult read = KPlainFile::ReadWhole(source, bytes, ComboFile::kMaxFileSize);
    if (read == KPlainFile::EResult::Missing) {
        notifier.ShowMessage(QStringLiteral("Could not find %1.  Copy Failed").arg(source));
        return ECopyResult::SourceMissing;
    }
    if (ask && QFileInfo::exists(destination)
        && !notifier.AskYesNo(QStringLiteral("Are you sure you want to overwrite %1?").arg(shownName)))
        return ECopyResult::Declined;
    // A source that exists but was refused gives Failed only after the question.
    if (read != KPlainFile::EResult::Read)
        return ECopyResult::Failed;
    try {
        ComboFile::WriteBytesWhole(destination, bytes);
    } catch (const CKelvoError &) {
        return ECopyResult::Failed;
    }
    return ECopyResult::Copied;
}
