// The line stream the program keeps its lists and projects in: the file is read, then taken
// apart value by value in the order a project file holds them, until the lines run out.
#include "common/ItemList.h"
#include "common/KelvoError.h"
#include "common/SettingsLineStream.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Run(const uint8_t *data, size_t size)
{
    const QString path = KFuzz::WriteInput(QStringLiteral("lines.txt"), data, size);
    CSettingsLineStream stream;
    stream.ReadLines(path, size % 2 ? CTextList::KeepCase : CTextList::UpperCase, true);
    stream.GetDouble();
    CItemList items;
    stream.GetItemList(items);
    QStringList texts;
    stream.GetStringArray(texts);
    QList<double> doubles;
    stream.GetDoubleArray(doubles);
    QList<uint> uints;
    stream.GetUIntArray(uints);
    QList<int> ints;
    stream.GetIntArray(ints);
    stream.GetInt();
    stream.GetString();
}

} // namespace

KELVO_FUZZ_MAIN(settings_lines, Run)
