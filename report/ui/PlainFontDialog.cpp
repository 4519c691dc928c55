/*
 * Two font dialogs, both forced to Qt's own widgets. CPlainFontDialog reports the current font's
 * size in tenths of a point. CFooterFontDlg fixes the size at 10 points and hides the size label,
 * its field and the size list each time it is shown.
 */
#include "report/ui/PlainFontDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>

CPlainFontDialog::CPlainFontDialog(QWidget *parent) : QFontDialog(parent)
{
    setObjectName(QStringLiteral("plainFontDialog"));
    // A native dialog has no Qt child widgets, so SizeControls would find nothing in it.
    setOption(QFontDialog::DontUseNativeDialog);
}

QFont CPlainFontDialog::GetChosenFont(int *tenthsOfPoint) const
{
    const QFont font = currentFont();
    if (tenthsOfPoint)
        *tenthsOfPoint = static_cast<int>(font.pointSizeF() * 10.0 + 0.5);
    return font;
}

CFooterFontDlg::CFooterFontDlg(QWidget *parent) : QFontDialog(parent)
{
    setObjectName(QStringLiteral("footerFontDialog"));
    setOption(QFontDialog::DontUseNativeDialog);
    QFont font = currentFont();
    font.setPointSize(10);
    setCurrentFont(font);
}

void CFooterFontDlg::HideControl(QWidget *control)
{
    if (control)
        control->hide();
}

QList<QWidget *> CFooterFontDlg::SizeControls() const
{
    // The size label, its edit field and the size list (the last of the three lists).
    QList<QWidget *> controls;
    for (QLabel *label : findChildren<QLabel *>()) {
        // The '&' is removed first, so a label reading "&Size" also matches.
        if (label->text().remove(QLatin1Char('&')).compare(QLatin1String("Size"), Qt::CaseInsensitive) == 0) {
            controls.append(label);
            if (label->buddy())
                controls.append(label->buddy());
        }
    }
    const QList<QListView *> lists = findChildren<QListView *>();
    // The third QListView found is taken as the size list; with fewer than three lists, none is
    // added.
    if (lists.size() >= 3)
        controls.append(lists.at(2));
    return controls;
}

void CFooterFontDlg::showEvent(QShowEvent *event)
{
    // The base handler runs first, and the size controls are hidden again on every show.
    QFontDialog::showEvent(event);
    for (QWidget *control : SizeControls())
        HideControl(control);
}

bool CFooterFontDlg::IsSizeChoiceHidden() const
{
    const QList<QWidget *> controls = SizeControls();
    // If no size control was found, the size choice does not count as hidden.
    if (controls.isEmpty())
        return false;
    for (QWidget *control : controls) {
        if (control->isVisible())
            return false;
    }
    return true;
}

QFont CFooterFontDlg::ChosenFont() const
{
    QFont font = currentFont();
    // Any size the dialog holds is replaced by 10 points.
    font.setPointSize(10);
    return font;
}
