#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;

// "Options and Settings": up to seven labelled check boxes and a note. Values are looked up
// by label after OK.
class CCheckOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxOptions = 7;
    // The widest the note makes the dialog, in pixels; longer note lines wrap.
    static constexpr int MaxNoteWidth = 900;

    explicit CCheckOptionsDlg(QWidget *parent = nullptr);

    void SetCaption(const QString &caption) { m_caption = caption; }
    void SetNote(const QString &note) { m_note = note; }
    // Nothing when include is false or the label is empty. Options beyond seven are not shown
    // and keep their values.
    void AddOption(const QString &label, bool value, bool include = true);
    // The value of the last option with the label; false when there is none.
    bool GetValue(const QString &label) const;
    bool HasLabel(const QString &label) const { return m_labels.contains(label); }

    QCheckBox *CheckBox(int i) const { return m_boxes.value(i); }
    QLabel *NoteLabel() const { return m_noteLabel; }

    void accept() override;
    void setVisible(bool visible) override;

private:
    void Fill();

    QString m_caption;
    QString m_note;
    QStringList m_labels;
    QList<bool> m_values;
    QList<QCheckBox *> m_boxes;
    QLabel *m_noteLabel = nullptr;
};
