#pragma once

#include "common/ui/ToolTipDialog.h"
#include "survey/ThirdPartyMixinOptions.h"

#include <memory>

class CSurveyBase;
class IUserNotifier;
class QListWidget;

// The "Third Party Mix-in Options" window: lists the outside ratings sets of the survey's
// market, makes the selected one (or the latest) the default, or averages several selected
// sets into a new one that becomes the default. It closes when there is no set to list and
// after every command that succeeded.
class CMixinOptionsDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    CMixinOptionsDlg(const CSurveyBase &survey, QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);
    // The survey given by its folder (ending in a separator) and file title.
    CMixinOptionsDlg(const QString &folder, const QString &fileTitle, QWidget *parent = nullptr,
                     IUserNotifier *notifier = nullptr);
    ~CMixinOptionsDlg() override;

    // Makes the named set the default; closes on success.
    virtual void SetDefault(const QString &name);
    // The names of the selected entries, top to bottom.
    virtual void GetSelectedNames(QStringList &out) const;
    virtual QListWidget *GetDataSetList() const { return m_list; }

    void OnSetDefaultLatest();
    void OnSetDefaultSelected();
    void OnCreateAverage();

    const CThirdPartyMixinOptions &Options() const { return *m_options; }
    void AddToolTips() override {}

protected:
    bool OnInitDialog() override;

private:
    void Build(const QString &folder, const QString &fileTitle);

    IUserNotifier *m_notifier;
    std::unique_ptr<IUserNotifier> m_ownNotifier;
    std::unique_ptr<CThirdPartyMixinOptions> m_options;
    QListWidget *m_list = nullptr;
};
