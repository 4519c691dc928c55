#pragma once

#include "common/SaveFile.h"
#include "selection/SelectionSetKinds.h"

#include <QList>

// Saved selections kept as files "NAME.EXT" in one folder per kind. Names are listed
// lower-cased without extension; a set is found whatever the letter case of its file name.
class CSelectionFileSet : public CSelectionSetKinds
{
public:
    struct Kind
    {
        QString name;
        QString folder; // with a trailing separator
        QString extension; // with its dot
    };

    explicit CSelectionFileSet(const QList<Kind> &kinds);

    // The six kinds of a survey's data folder: "Zipcodes", "Cities", "Counties", "Media",
    // "Targets" and "Zarn Projects". Raises the folder errors of the user data folder.
    static CSelectionFileSet ForSurvey(const QString &surveyFileTitle);

    void GetKinds(QStringList &names) const override;
    void GetSetNames(const QString &kind, QStringList &names) const override;
    QStringList DeleteSets(const QString &kind, const QStringList &names) override;
    int FindKind(const QString &kind) const override;

private:
    QList<Kind> m_kinds;
};

// The saved sets of one selection mode (".ums" media, ".uts" targets) in a survey's data
// folder.
class CSelectionSetFiles
{
public:
    CSelectionSetFiles(const QString &surveyFileTitle, const QString &extension);

    // The folder, created on demand; raises the folder errors of the user data folder.
    QString Folder() const;
    // The saved set names, upper-cased, each once, without extension, in name order.
    QStringList SetNames() const;
    // The file of a set: an existing file whose name differs only in letter case is used.
    QString SetPath(const QString &name) const;
    // The set's lines, upper-cased. Raises "Error opening " with the path when it cannot be read.
    QStringList ReadSet(const QString &name) const;
    // Writes the lines as the set, replacing a set of that name whole, and says how it went.
    [[nodiscard]] KSave::EResult WriteSet(const QString &name, const QStringList &lines) const;

    const QString &Extension() const { return m_extension; }

private:
    QString m_title;
    QString m_extension;
};
