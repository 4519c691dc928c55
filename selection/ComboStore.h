#pragma once

#include "common/ItemList.h"
#include "selection/ComboFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CSurveyBase;
class IUserNotifier;

// The user's combos of one survey: named groups of media that reports treat like one medium.
// Each combo is an item list of its member media; the names run parallel to the combos. The
// combos are kept per survey in "m_groups.cbg" in the survey's data folder and resolved
// against the survey's media by name whenever they are loaded.
//
// A survey of another issue may lack some members. Such members, and combos none of whose
// members the survey has, stay out of the lists but stay in the file: the store keeps every
// combo's members as the file names them and writes them back, with the unresolved combos
// after the others, whenever it saves.
//
// Messages (a later version, members the survey lacks, a damaged file, the overwrite question
// of an import or export) go to the notifier given at construction, or to the program's
// notifier when none is given.
class CComboStore
{
public:
    explicit CComboStore(IUserNotifier *notifier = nullptr);
    virtual ~CComboStore();

    // Reads the definitions at path for the survey and resolves the members against its media.
    // Nothing is written, except that a version 1 file is converted: the survey's
    // "m_groups.cbg" is rewritten as version 2 with every combo, quietly, as far as it can be.
    // False when the file is missing (the store is then emptied for the survey), when it
    // cannot be opened, when its version is later than this program's, or when it is damaged;
    // such a file is refused with a message and changes no file, and a store already loaded
    // for that survey keeps its combos.
    virtual bool Load(const CSurveyBase *survey, const QString &path);
    // Load of the survey's own "m_groups.cbg".
    virtual bool LoadForSurvey(const CSurveyBase *survey);

    // Replaces the names; there must be one per combo.
    virtual void SetNames(const QStringList &names);
    // The name at the position, "" outside the names.
    virtual QString GetName(int position) const;
    // The store positions that the choice list for that number of media names (-2: the general
    // list "combos.cbs"). A missing or empty file names none; a file of a later version names
    // none and tells the user to upgrade.
    virtual QList<int> LoadComboSelection(int numberOfMedia) const;
    virtual void RemoveAt(int position);
    // Removes every combo of the lists; the combos the survey could not resolve stay for the file.
    virtual void RemoveAll();
    // The path of "m_groups.cbg" for a survey file title.
    static QString GroupsFilePath(const QString &surveyFileTitle);
    // Writes the combos to the survey's "m_groups.cbg" (version 2), whole or not at all: each
    // with the members its file named, then the combos the survey could not resolve. On
    // failure tells the user "Could not save to " with the path and returns false.
    virtual bool Save(const CSurveyBase *survey);
    // 3 for every chosen combo plus its number of members; positions outside the store count
    // nothing.
    virtual int CountDefinitionLines(const QList<uint> &chosen) const;
    // The position of the first name equal to it (case-sensitive), -1 when none.
    virtual int IndexOf(const QString &name) const;
    // The choice list for a number of media: "combos.cbs" for -2, else "combos_N.cbs", in the
    // survey's data folder; "" when the store has no survey.
    virtual QString CombosFilePath(int numberOfMedia) const;
    // Gives every member the code of the survey's basic medium of its name; members the survey
    // lacks leave the lists, and combos left without members leave them with their names (the
    // file keeps both). True when every member was found.
    virtual bool ResolveMembers(const CSurveyBase *survey);

    // The remembered combos of the last selection of an arity ("combos_N.sel").
    QString ComboSelectionPath(int arity) const;
    // The store positions the remembered combos name, in store order; none when the file is
    // missing. One pass over the store with the names hashed, so that long lists open at once.
    QList<int> ReadComboSelection(int arity) const;
    // Remembers the names; raises "Could not save to " with the path when it cannot.
    void WriteComboSelection(int arity, const QStringList &names) const;

    // Replaces the survey's combos by those of the file at path. The file is checked first; a
    // file that is not a valid combo file is refused ("This is not a valid combo file") and
    // changes nothing. When the store holds a combo and the survey has a combo file, the user is
    // asked "Are you sure you want to overwrite the current combo selections?": No changes
    // nothing. True when the combos were replaced.
    bool Import(const QString &path);
    // Copies the survey's combo file, as last saved, to path, asking before an existing file is
    // replaced. True when copied.
    bool Export(const QString &path);

    // --- The combos ---
    int GetCount() const { return int(m_combos.size()); }
    const CItemList &GetCombo(int position) const;
    QList<uint> MemberCodes(int position) const;
    QStringList MemberNames(int position) const;
    const QStringList &Names() const { return m_names; }
    // Appends a combo under a name (the Combo Builder's new combos).
    void Add(const QString &name, const CItemList &members);
    const CSurveyBase *GetSurvey() const { return m_survey; }

    // The name table of a survey's basic media (types 9 and up to 4 except -10): each name
    // with its item code, the later item winning for equal names.
    static QHash<QString, uint> BasicMediaCodes(const CSurveyBase *survey);

private:
    enum class ReadResult { Read, Missing, Refused };
    // Reads and resolves a file into the store without writing anything; quiet suppresses
    // the damaged-file message (the caller has its own). version: the file's version line.
    ReadResult ReadAndResolve(const CSurveyBase *survey, const QString &path, bool quiet, int *version = nullptr);
    void TakeDefinitions(const CComboDefinitions &definitions);
    bool ResolveWith(const QHash<QString, uint> &codes);
    // Every combo as the file keeps it: the listed ones with their file members, then the
    // unresolved ones.
    CComboDefinitions FileDefinitions() const;
    bool WriteFile(const CSurveyBase *survey) const;
    // Empties the lists and forgets the unresolved combos.
    void Clear();
    // The positions of the names that the lines hold, in store order.
    QList<int> PositionsNamed(const QStringList &lines) const;
    IUserNotifier &Notifier() const;
    QString SurveyFile(const QString &fileName) const;

    IUserNotifier *m_notifier;
    QList<CItemList> m_combos;
    QStringList m_names;
    QList<QStringList> m_fileMembers; // per combo, its members as the file names them
    CComboDefinitions m_unresolved;   // combos none of whose members the survey has
    const CSurveyBase *m_survey = nullptr;
};

// What CopyWithConfirm did.
enum class ECopyResult { Copied, SourceMissing, Declined, Failed };

// Copies source over destination, whole or not at all. A missing source tells the user
// "Could not find <source>.  Copy Failed"; with ask set and an existing destination, asks
// "Are you sure you want to overwrite <shownName>?" first.
ECopyResult CopyWithConfirm(const QString &source, const QString &destination, const QString &shownName,
                            bool ask, IUserNotifier &notifier);
