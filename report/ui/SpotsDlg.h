#pragma once

#include "report/ReportHost.h"

#include <QDialog>

#include <memory>

class IUserNotifier;
class QLabel;
class QLineEdit;
class QPushButton;
class QRect;

// The edit of one schedule row, a small window without caption: the row's number of ads, its
// cost per ad and, for the kinds that have one, its exposure index, each in an edit that takes
// up to nine digits. "Find Cost Point Objective" asks for an objective and puts the cost per ad
// that meets it, at the ads and exposure index typed, into the cost edit (only there: the row
// changes when the report reads the texts after OK).
class CSpotsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSpotsDlg(const CScheduleRowRequest &request, QWidget *parent = nullptr,
                       IUserNotifier *notifier = nullptr);
    ~CSpotsDlg() override;

    // Centres the dialog over its parent (or the screen), then moves it to the top that
    // SpotsDialogTop gives for a click at the screen height clickY in rows lineHeight high.
    void PlaceAt(int clickY, int lineHeight);
    // The three texts as they stand.
    CScheduleRowReply GetTexts() const;

    QLineEdit *AdsEdit() const { return m_ads; }
    QLineEdit *CostEdit() const { return m_cost; }
    QLineEdit *ExposureEdit() const { return m_exposure; }

    // Runs the objective prompt and, on OK, fills the cost edit.
    void OnFindCostPoint();

private:
    // Writes the value into the edit, rounded to a whole number.
    static void SetNumber(QLineEdit *edit, double value);

    CScheduleRowRequest m_request;
    QLineEdit *m_ads;
    QLineEdit *m_cost;
    QLineEdit *m_exposure;
    IUserNotifier *m_notifier;
    std::unique_ptr<IUserNotifier> m_ownNotifier;
};

// The top of the row edit of dialogHeight for a click at the screen height clickY: below the
// clicked row (clickY + lineHeight) when clickY is further than the dialog's height from the
// work area's height, else above it (clickY - lineHeight - dialogHeight). With a work area at
// the top of the screen, that is: above the row when the click is near the area's bottom.
int SpotsDialogTop(int clickY, int lineHeight, int dialogHeight, const QRect &workArea);

// An edit for the schedule dialogs: right-aligned, taking digits only, at most nine of them, so
// that every number typed fits an int.
QLineEdit *MakeDigitsEdit(const QString &objectName, QWidget *parent);
