/*
 * Builds the cost point dialog: a digits edit preset to 100 and three buttons whose clicks end it
 * with a Result code. The two apply buttons store the edit's number before closing.
 */
#include "report/ui/CostPointDlg.h"

#include "common/Numbers.h"
#include "report/ui/SpotsDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CCostPointDlg::CCostPointDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("costPointDialog"));
    setWindowTitle(QStringLiteral("Cost Point Objective"));
    m_edit = MakeDigitsEdit(QStringLiteral("objectiveEdit"), this);
    m_edit->setText(QStringLiteral("100"));
    // Selecting the preset text lets the first keystroke replace it.
    m_edit->selectAll();

    auto *all = new QPushButton(QStringLiteral("Apply to All"), this);
    all->setObjectName(QStringLiteral("applyToAllButton"));
    // Enter chooses Apply to All. The other buttons have auto-default off, so having the focus
    // does not make them take Enter.
    all->setDefault(true);
    auto *selections = new QPushButton(QStringLiteral("Apply to Selections"), this);
    selections->setObjectName(QStringLiteral("applyToSelectionsButton"));
    selections->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, [this] { EndWith(ApplyToAll); });
    connect(selections, &QPushButton::clicked, this, [this] { EndWith(ApplyToSelections); });
    connect(cancel, &QPushButton::clicked, this, &CCostPointDlg::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Cost Point Objective  $"), this), 0, 0);
    layout->addWidget(m_edit, 0, 1, 1, 2);
    layout->addWidget(all, 1, 0);
    layout->addWidget(selections, 1, 1);
    layout->addWidget(cancel, 1, 2);
}

void CCostPointDlg::EndWith(Result result)
{
    // The text is read only when an apply button ends the dialog. Cancel skips this, so the
    // objective stays at its initial 0.
    m_objective = KNum::Atof(m_edit->text());
    done(result);
}
