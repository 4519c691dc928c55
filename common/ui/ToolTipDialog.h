#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>

class QAbstractButton;
class QImage;
class QLabel;
class QPainter;

// The tip window of a CToolTipDialog: a plain-text, word-wrapped tip (at most 200 pixels of
// text wide, 10 pixels of margin left and right and 5 above and below) for each control the
// dialog registers, shown when the pointer rests on the control and hidden after three times
// the desktop's usual tip display time.
class CDialogToolTip : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxTipWidth = 200;
    static constexpr int MarginX = 10;
    static constexpr int MarginY = 5;

    explicit CDialogToolTip(QDialog *dialog);
    ~CDialogToolTip() override;

    virtual void RemoveTool(QWidget *control);
    virtual void AddTool(QWidget *control, const QString &text);
    // The dialog's child control of that object name; unknown names are ignored.
    virtual void AddTool(const QString &controlName, const QString &text);

    QString ToolText(const QWidget *control) const { return m_tips.value(control); }
    int ToolCount() const { return m_tips.size(); }
    int AutoPopDelay() const { return m_autoPop; }

    // Shows the tip of a registered control at a screen position; false for other controls.
    bool ShowTip(QWidget *control, const QPoint &globalPos);
    void HideTip();
    bool IsTipShown() const;
    QString ShownText() const;
    QLabel *TipWindow() const { return m_tip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog *m_dialog;
    QHash<const QWidget *, QString> m_tips;
    QLabel *m_tip = nullptr;
    QTimer m_popTimer;
    int m_autoPop = 0;
};

// The base of the program's own dialogs: it owns a CDialogToolTip, created when the dialog is
// first shown (OnInitDialog), and draws owner-drawn push buttons from button pictures whose
// key colours (pure red, green and blue) take the desktop's button colours.
class CToolTipDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CToolTipDialog(QWidget *parent = nullptr);
    ~CToolTipDialog() override;

    CDialogToolTip *ToolTip() const { return m_toolTip; }

    virtual void RemoveToolTip(QWidget *control);
    virtual void RemoveToolTip(const QString &controlName);
    virtual void AddToolTip(QWidget *control, const QString &text);
    virtual void AddToolTip(const QString &controlName, const QString &text);
    // Every dialog registers its tool tips here; called once, from OnInitDialog.
    virtual void AddToolTips() = 0;

    // Paints an owner-drawn button: with an empty base name the default push-button look,
    // otherwise the picture base name + "D" while the button is down, base name + "U" when it
    // is up, recoloured and stretched over (0, 0, width, height).
    virtual void DrawBitmapButton(QAbstractButton *button, const QString &baseName, int width, int height,
                                  QPainter &painter);
    // Replaces every pixel of exactly pure red, green or blue by the desktop's button face,
    // button highlight and button shadow colour.
    virtual void RecolorBitmap(QImage &image) const;
    virtual void StretchBitmap(QPainter &painter, const QImage &image, int x, int y, int width,
                               int height) const;

    // How an owner-drawn button of this dialog is painted: the base draws the picture named by
    // the button's "bitmapName" property. Dialogs that name their pictures otherwise override it.
    virtual void DrawItem(QAbstractButton *button, QPainter &painter);

    bool IsInitialised() const { return m_initialised; }

    // The default look of a push button, as the style draws it.
    static void DrawDefaultButton(QAbstractButton *button, QPainter &painter);

protected:
    // Runs once, just before the dialog is first shown: creates the tip window and calls
    // AddToolTips. A dialog that decides here not to open calls EndDuringInit.
    virtual bool OnInitDialog();
    // Ends the dialog with the result as soon as it is up (a dialog cannot end while opening).
    void EndDuringInit(int result);
    bool EndedDuringInit() const { return m_endedDuringInit; }

public:
    void setVisible(bool visible) override;

private:
    CDialogToolTip *m_toolTip = nullptr;
    bool m_initialised = false;
    bool m_endedDuringInit = false;
};
