// The combo files: a definitions file as Import and the survey's own combos load it (read,
// resolved against the survey's media, written back), and the same bytes as the choice lists
// the combo selection reads.
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"
#include "selection/ComboStore.h"
#include "survey/Survey.h"

#include <QFile>

namespace {

void Run(const uint8_t *data, size_t size)
{
    KFuzz::CCheckingNotifier notifier;
    CComboStore store(&notifier);
    const CSurvey &survey = KFuzz::Survey();
    const QString path = KFuzz::WriteInput(QStringLiteral("combos.cbg"), data, size);
    store.Load(&survey, path);
    for (int i = 0; i < store.GetCount(); ++i)
        store.MemberNames(i);
    QFile::remove(CComboStore::GroupsFilePath(survey.FileTitle()));
    if (!store.GetSurvey())
        return; // refused: the choice lists are read only for a survey's combos

    KFuzz::WriteInput(store.CombosFilePath(-2), data, size);
    store.LoadComboSelection(-2);
    KFuzz::WriteInput(store.ComboSelectionPath(2), data, size);
    store.ReadComboSelection(2);
}

} // namespace

KELVO_FUZZ_MAIN(combos, Run)
