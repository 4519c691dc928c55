#include "common/SettingsLineStream.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/ItemList.h"

void CSettingsLineStream::PutDouble(double value)
{
    append(KNum::Format("%f", value));
}

void CSettingsLineStream::PutInt(int value)
{
    append(KNum::Format("%d", value));
}

void CSettingsLineStream::PutUIntArray(const QList<uint> &values)
{
    PutInt(static_cast<int>(values.size()));
    for (uint v : values)
        PutInt(static_cast<int>(v));
}

void CSettingsLineStream::PutIntArray(const QList<int> &values)
{
    PutInt(static_cast<int>(values.size()));
    for (int v : values)
        PutInt(v);
}

void CSettingsLineStream::PutDoubleArray(const QList<double> &values)
{
    PutInt(static_cast<int>(values.size()));
    for (double v : values)
        PutDouble(v);
}

void CSettingsLineStream::PutStringArray(const QStringList &texts)
{
    PutInt(static_cast<int>(texts.size()));
    append(texts);
}

void CSettingsLineStream::PutItemList(const CItemList &items)
{
    PutInt(items.GetCount());
    for (int i = 0; i < items.GetCount(); ++i) {
        const ItemEntry e = items.GetAt(i);
        PutInt(static_cast<int>(e.code));
        append(e.name);
        PutInt(static_cast<int>(e.count));
        PutInt(static_cast<int>(e.kind));
        PutInt(static_cast<int>(e.width));
    }
}

void CSettingsLineStream::Require(qsizetype lines) const
{
    if (lines > size() - m_cursor)
        throw CKelvoError(KNum::Format("The settings file ends early: line %lld is missing",
                                       static_cast<long long>(size() + 1)));
}

qsizetype CSettingsLineStream::GetCount(qsizetype linesPerElement)
{
    const int count = GetInt();
    if (count < 0)
        throw CKelvoError(KNum::Format("The settings file holds a bad count (%d) at line %lld",
                                       count, static_cast<long long>(m_cursor)));
    Require(count * linesPerElement);
    return count;
}

void CSettingsLineStream::GetUIntArray(QList<uint> &values)
{
    values.clear();
    const qsizetype n = GetCount(1);
    for (qsizetype i = 0; i < n; ++i)
        values.append(static_cast<uint>(GetInt()));
}

void CSettingsLineStream::GetIntArray(QList<int> &values)
{
    values.clear();
    const qsizetype n = GetCount(1);
    for (qsizetype i = 0; i < n; ++i)
        values.append(GetInt());
}

void CSettingsLineStream::GetDoubleArray(QList<double> &values)
{
    values.clear();
    const qsizetype n = GetCount(1);
    for (qsizetype i = 0; i < n; ++i)
        values.append(GetDouble());
}

void CSettingsLineStream::GetStringArray(QStringList &texts)
{
    texts.clear();
    const qsizetype n = GetCount(1);
    for (qsizetype i = 0; i < n; ++i)
        texts.append(GetString());
}

void CSettingsLineStream::GetItemList(CItemList &items)
{
    items.RemoveAll();
    const qsizetype n = GetCount(5);
    for (qsizetype i = 0; i < n; ++i) {
        const uint code = static_cast<uint>(GetInt());
        const QString name = GetString();
        const uint count = static_cast<uint>(GetInt());
        const uint kind = static_cast<uint>(GetInt());
        const uint width = static_cast<uint>(GetInt());
        items.Add(name, code, count, width, kind);
    }
}

int CSettingsLineStream::GetInt()
{
    return KNum::Atoi(GetString());
}

double CSettingsLineStream::GetDouble()
{
    return KNum::Atof(GetString());
}

QString CSettingsLineStream::GetString()
{
    Require(1);
    return at(m_cursor++);
}
