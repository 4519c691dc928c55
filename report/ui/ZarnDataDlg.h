#pragma once

#include "report/ReportHost.h"

#include <QDialog>

#include <memory>

class IUserNotifier;
class QLabel;
class QLineEdit;

// "Zarn Data": the buying values of one medium, its cost per ad, its user rating and its number
// of ads, each field shown as the request asks. OK checks the entries (KZarnData::Check): a
// refused entry is named in a message and the dialog stays open with the texts in place.
class CZarnDataDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CZarnDataDlg(const CZarnDataRequest &request, QWidget *parent = nullptr,
                          IUserNotifier *notifier = nullptr);
    ~CZarnDataDlg() override;

    // The checked values, read after OK.
    const CZarnDataReply &GetValues() const { return m_values; }

    QLineEdit *CostEdit() const { return m_cost; }
    QLineEdit *RatingEdit() const { return m_rating; }
    QLineEdit *AdsEdit() const { return m_ads; }

    void accept() override;

private:
    CZarnDataRequest m_request;
    CZarnDataReply m_values;
    QLineEdit *m_cost;
    QLineEdit *m_rating;
    QLineEdit *m_ads;
    IUserNotifier *m_notifier;
    std::unique_ptr<IUserNotifier> m_ownNotifier;
};
