// A chart template file as the graph window's Load Template reads it; a template that loads is
// saved again, as the window does when the user keeps it.
#include "chart/GraphTemplate.h"
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Run(const uint8_t *data, size_t size)
{
    const QString path = KFuzz::WriteInput(QStringLiteral("fuzz.tpl"), data, size);
    KFuzz::CCheckingNotifier notifier;
    CGraphTemplate graph;
    if (graph.Load(path, size % 2 == 0, notifier))
        graph.Save(KFuzz::ScratchFolder() + QStringLiteral("saved.tpl"), notifier);
}

} // namespace

KELVO_FUZZ_MAIN(graph_template, Run)
