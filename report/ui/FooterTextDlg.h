#pragma once

#include "report/ui/TextElement.h"

#include <QDialog>

class QLineEdit;

// "New Footer Text": the two lines and the font of a page text element.
class CFooterTextDlg : public QDialog
{
    Q_OBJECT
public:
    CFooterTextDlg(const CTextElement &element, QWidget *parent = nullptr);

    // The edited element, for the caller.
    void GetResult(CTextElement &element) const { element.CopyFrom(m_element); }

    QLineEdit *Line1() const { return m_line1; }
    QLineEdit *Line2() const { return m_line2; }
    // The "&Font" button: a font dialog without size choice; OK takes its font.
    void OnFont();
    void accept() override;

protected:
    // Runs the font dialog; true for OK. Tests replace it.
    virtual bool RunFontDialog(QFont &font);

private:
    CTextElement m_element;
    QLineEdit *m_line1 = nullptr;
    QLineEdit *m_line2 = nullptr;
};
