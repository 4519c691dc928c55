#pragma once

#include <QFontDialog>

// The font dialog of the drawn graphs: the chosen font carries the chosen size.
class CPlainFontDialog : public QFontDialog
{
    Q_OBJECT
public:
    explicit CPlainFontDialog(QWidget *parent = nullptr);

    // The current font, its size given in tenths of a point in the returned height.
    virtual QFont GetChosenFont(int *tenthsOfPoint = nullptr) const;
};

// The font dialog of the footer text: no size choice; the size is always 10 points.
class CFooterFontDlg : public QFontDialog
{
    Q_OBJECT
public:
    explicit CFooterFontDlg(QWidget *parent = nullptr);

    virtual void HideControl(QWidget *control);
    // The current font at 10 points.
    QFont ChosenFont() const;
    bool IsSizeChoiceHidden() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<QWidget *> SizeControls() const;
};
