/*
 * Runs the Change Survey dialog modally, copies its choice and native flag back whatever the
 * outcome, and returns whether it was accepted.
 */
#include "app/ui/SurveyChooser.h"

#include "survey/ui/ChangeSurveyDlg.h"

bool CChangeSurveyChooser::Choose(CSurveyFileLocator &record, bool &native, QWidget *parent)
{
    CChangeSurveyDlg dialog(record, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    native = dialog.IsNativeSurvey();
    dialog.GetChoice(record);
    return ok;
}
