/*
 * Runs the selection dialog for a report's request and fills the reply. The overload that takes a
 * parent builds the base (the request's own base, or the survey's adults) and a dialog, then hands
 * over to the overload that takes a dialog. That overload configures the dialog from the request,
 * runs it modally and reads the results back. When translation applies, positions cross between
 * the request's candidates and the survey's basic media by item code.
 */
#include "report/ui/SelectionRequestRunner.h"

#include "common/KelvoError.h"
#include "report/ReportHost.h"
#include "report/ReportSelections.h"
#include "selection/ComboStore.h"
#include "selection/SelectionChoice.h"
#include "selection/ui/SelectionDlg.h"
#include "survey/RespondentSet.h"
#include "survey/SurveyBase.h"

bool RunSelectionRequest(const CSelectionRequest &request, CSelectionReply &reply, QWidget *parent)
{
    // Without a survey no dialog can be built, so the call returns false and leaves the reply
    // untouched.
    if (!request.survey)
        return false;
    CRespondentSet base;
    if (request.base)
        base.Copy(*request.base);
    else
        request.survey->AllAdults(base);
    CSelectionDlg dialog(*request.survey, base, request.caption, parent);
    return RunSelectionRequest(dialog, request, reply);
}

bool RunSelectionRequest(CSelectionDlg &dialog, const CSelectionRequest &request, CSelectionReply &reply)
{
    // The dialog reloads the store it is lent; the report has read its own store just before.
    CComboStore combos;
    QList<uint> comboPositions = request.chosenCombos;
    // The dialog edits a local copy of the store and of the chosen positions, so the request's own
    // store and list stay as they were, even after OK.
    if (request.combos) {
        combos = *request.combos;
        dialog.SetUserCombos(&combos, &comboPositions);
    }
    const CItemList candidates = request.candidates ? *request.candidates : CItemList();
    // A media choice without the given list shows the survey's selectable media; the request
    // and the reply speak of positions in the candidates, which the item codes translate.
    const bool media = request.mode == CSelectionRequest::Media;
    const bool translate = media && !request.useGivenMediaList && request.survey;
    CItemList shown;
    if (translate)
        KSelection::CollectBasicMedia(*request.survey, shown);
    dialog.SetMediaMode(media);
    dialog.SetItems(candidates,
                    translate ? MapPositionsByCode(request.preselected, candidates, shown) : request.preselected);
    dialog.SetCategories(request.categories);
    dialog.SetArity(request.arity == 0 ? -2 : request.arity);
    dialog.EnableMediaColumns(request.enableMediaColumns);
    if (request.lowBaseFlags)
        dialog.SetLowBaseInfo(request.lowBaseNote, *request.lowBaseFlags, request.minimumRespondents);
    if (request.useGivenMediaList)
        dialog.UseGivenMediaList();
    if (request.showLoadProject)
        dialog.ShowLoadProjectButton();

    int result = 0;
    // An error of the caught type ends the request with false, and no reply field is written.
    try {
        result = dialog.DoModal();
    } catch (const CKelvoError &) {
        return false; // the dialog has told the user
    }
    // These are read before the result is checked, so they reach the caller after Cancel too.
    reply.minimumChanged = dialog.ThresholdChanged();
    reply.newMinimum = dialog.GetNewThreshold();
    reply.loadProjectChosen = dialog.WasLoadProjectChosen();
    if (result != QDialog::Accepted)
        return false;
    dialog.GetResult(reply.chosen, reply.positions);
    // The positions the dialog returns index the shown basic media, so they are turned back into
    // candidate positions, the reverse of the mapping on the way in.
    if (translate)
        reply.positions = MapPositionsByCode(reply.positions, shown, candidates);
    reply.chosenCombos = request.combos ? comboPositions : QList<uint>();
    return true;
}
