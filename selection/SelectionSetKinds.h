#pragma once

#include <QString>
#include <QStringList>

// The kinds of saved selections (zip codes, cities, media, targets ...) and the saved sets of
// each, as the Selection Manager sees them.
class CSelectionSetKinds
{
public:
    virtual ~CSelectionSetKinds() = default;

    // The kind names in list order.
    virtual void GetKinds(QStringList &names) const = 0;
    // Emptied, then the names of the kind's saved sets; none for an unknown kind.
    virtual void GetSetNames(const QString &kind, QStringList &names) const = 0;
    // Deletes the named sets of the kind. Returns the names that were not there (nothing is
    // deleted for them); a set that is there but cannot be deleted is passed over.
    virtual QStringList DeleteSets(const QString &kind, const QStringList &names) = 0;
    // The position of the kind with exactly that name, -1 when none.
    virtual int FindKind(const QString &kind) const = 0;
};
