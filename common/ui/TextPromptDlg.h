#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for one line of text (such as a project name). OK makes the typed text the answer;
// Cancel leaves the answer empty.
class CTextPromptDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CTextPromptDlg(QWidget *parent = nullptr);

    // The window title, shown over the box as its prompt; an empty caption keeps the default
    // title and no prompt.
    void SetCaption(const QString &caption);
    QString GetText() const { return m_answer; }

    QLineEdit *Edit() const { return m_edit; }

    void accept() override;

private:
    QString m_answer;
    QString m_caption;
    QLabel *m_prompt;
    QLineEdit *m_edit;
};
