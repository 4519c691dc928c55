#pragma once

#include "report/CalculatorValues.h"

#include <QDialog>

#include <array>
#include <memory>

class IShellOpener;
class IUserNotifier;
class QLabel;
class QLineEdit;

// "Advertising Campaign Settings": the nine lines of the ad budget calculator, each a label and
// a value, of which the three percentages can be edited. Moving into or out of a percentage
// recalculates every line; Enter moves on to the next percentage (the last back to the first);
// typed text that is not a plain number is named in a message. OK recalculates and keeps the
// values; Cancel (Escape) leaves them to the caller as they were.
class CAdCampaignSettingsDlg : public QDialog
{
    Q_OBJECT
public:
    CAdCampaignSettingsDlg(const CCalculatorValues &values, IShellOpener &helpOpener, QWidget *parent = nullptr,
                           IUserNotifier *notifier = nullptr);
    ~CAdCampaignSettingsDlg() override;

    // The values as the dialog holds them (after OK: recalculated from the edits).
    void GetValues(CCalculatorValues &values) const { values = m_values; }

    // Reads the three percentages from their edits (as atof reads them) and computes the rest.
    void Recalculate();
    // Shows every line's label and value.
    void FillControls();
    // Recalculates, refills and selects the whole text of the line's edit.
    void SelectAllText(int row);
    // Names typed text of the line's edit that is not a plain number in a message.
    void CheckNumber(int row);

    QLineEdit *ValueEdit(int row) const { return m_edits.at(static_cast<size_t>(row)); }
    QLabel *RowLabel(int row) const { return m_labels.at(static_cast<size_t>(row)); }

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The percentage line whose edit has the focus, or -1.
    int FocusedPercentRow() const;

    CCalculatorValues m_values;
    IShellOpener &m_helpOpener;
    IUserNotifier *m_notifier;
    std::unique_ptr<IUserNotifier> m_ownNotifier;
    std::array<QLabel *, CCalculatorValues::kCount> m_labels{};
    std::array<QLineEdit *, CCalculatorValues::kCount> m_edits{};
    // A message is up: the focus moves it causes change nothing.
    bool m_showingMessage = false;
};
