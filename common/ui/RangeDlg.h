#pragma once

#include "common/Range.h"
#include "common/ui/ToolTipDialog.h"

#include <QStringList>

#include <memory>

class IUserNotifier;
class QListWidget;

// Lets the user choose a start and an end among range labels such as age brackets
// ("18-24", "65+"): the start list shows the part before the "-" or "+", the end list the part
// after it. The two picks may come in either order.
class CRangeDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    explicit CRangeDlg(const QString &caption = QStringLiteral("Age Range"), QWidget *parent = nullptr,
                       IUserNotifier *notifier = nullptr);
    ~CRangeDlg() override;

    // Emptied, then the range labels from the chosen start to the chosen end, inclusive.
    virtual void GetSelectedLabels(QStringList &out) const;
    virtual CRange GetRange() const { return m_range; }
    virtual QString GetStartLabel() const;
    virtual QString GetEndLabel() const;
    virtual void SetLabels(const QStringList &labels) { m_labels = labels; }
    virtual void SetInitialLabels(const QString &start, const QString &end);
    // Fills the list with the labels; every label equal to the selected one becomes current,
    // so with duplicates the last one wins.
    virtual void FillList(const QString &selected, const QStringList &labels, QListWidget *list);
    // For each label: without "-" or "+" start and end are the whole label; otherwise the text
    // before and after the first of them, an empty end becoming "PLUS".
    static void SplitRangeLabels(const QStringList &labels, QStringList &starts, QStringList &ends);

    QListWidget *StartList() const { return m_startList; }
    QListWidget *EndList() const { return m_endList; }

    void AddToolTips() override;
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    CRange m_range;
    QStringList m_labels;
    QStringList m_starts;
    QStringList m_ends;
    QString m_caption;
    QString m_initialStart;
    QString m_initialEnd;
    QListWidget *m_startList;
    QListWidget *m_endList;
    IUserNotifier *m_notifier;
    std::unique_ptr<IUserNotifier> m_ownNotifier;
};
