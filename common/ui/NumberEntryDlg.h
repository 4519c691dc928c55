#pragma once

#include <QDialog>

#include <memory>

class IUserNotifier;
class QLabel;
class QLineEdit;

// A prompt for one whole number from 0 to 100,000: a caption, a label before the edit, a
// description below it, and the edit starting with the given text. OK takes the number only
// when the edit holds one in that range; otherwise a message says what is wanted and the
// prompt stays open.
class CNumberEntryDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Lowest = 0;
    static constexpr int Highest = 100000;

    CNumberEntryDlg(const QString &caption, const QString &label, const QString &initialText,
                    const QString &description, QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);
    ~CNumberEntryDlg() override;

    // The number taken by OK (0 before).
    int GetValue() const { return m_value; }
    QLineEdit *Edit() const { return m_edit; }

    void accept() override;

private:
    // Shows the message and puts the user back in the edit.
    void Refuse(const QString &message);

    int m_value = 0;
    QLineEdit *m_edit;
    IUserNotifier *m_notifier;
    std::unique_ptr<IUserNotifier> m_ownNotifier;
};
