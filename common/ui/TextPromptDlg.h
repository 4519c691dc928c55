#pragma once

#include <QDialog>

class QLineEdit;

// Asks for one line of text (such as a project name). OK makes the typed text the answer;
// Cancel leaves the answer empty.
class CTextPromptDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CTextPromptDlg(QWidget *parent = nullptr);

    // The window title; an empty caption keeps the default one.
    void SetCaption(const QString &caption);
    QString GetText() const { return m_answer; }

    QLineEdit *Edit() const { return m_edit; }

    void accept() override;

private:
    QString m_answer;
    QString m_caption;
    QLineEdit *m_edit;
};
