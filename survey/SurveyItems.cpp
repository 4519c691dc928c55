/*
 * Lists a loaded survey's items by kind or name into a CItemList, and answers bounds-checked
 * lookups of per-code media data, fields, weights and per-respondent values. Each listing method
 * empties the list first and then adds matching items through AddItem. Kind 8 lists the separate
 * zip items, kind 0 lists the demographic kinds, kind 11 has its names cut by MediaNames, and kind
 * 13 may gain the single kind-39 item.
 */
#include "survey/Survey.h"

#include "common/ItemList.h"
#include "common/KelvoError.h"
#include "common/TextHelpers.h"
#include "common/UserNotifier.h"
#include "common/Constants.h"

// The survey's item lists and the numbers of its media lines.

namespace {
const QString kInternetName = KConst::InternetNoEmailItem;
} // namespace


namespace {
template <class T>
T At(const std::vector<T> &v, int i, T fallback)
{
    // Any index outside the vector, including a negative one, yields the fallback instead of
    // undefined access.
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : fallback;
}
} // namespace

// An unknown code reads as 1, so the answer is false.
bool CSurvey::MediaT2IsTwo(int code) const { return At(m_pdMark, code, 1) == 2; }
int CSurvey::MediaT3(int code) const { return At(m_pdClass, code, 1); }
int CSurvey::ComboPart1(int code) const { return At(m_comboPart1, code, -1); }
int CSurvey::ComboPart2(int code) const { return At(m_comboPart2, code, -1); }
// -99 marks a code beyond the media-type table.
int CSurvey::MediaType(int code) const { return At(m_mediaType, code, -99); }

void CSurvey::AddItem(CItemList &list, const Item &item) const
{
    list.Add(NameOf(item), item.code, item.count, item.width, item.kind);
}

bool CSurvey::IsDemographicKind(int kind) const
{
    // These five kinds make up "demographic" for DemographicItems and for ItemsOfKind(0).
    return kind == 0 || kind == 4 || kind == 9 || kind == 10 || kind == 12;
}

CardField CSurvey::Field(int code) const
{
    return At(m_fields, code, CardField());
}

double CSurvey::Weight(int respondent) const
{
    return At(m_weights, respondent, 0.0);
}

const CSurvey::Column *CSurvey::ColumnOf(int code) const
{
    if (code < 0 || static_cast<size_t>(code) >= m_columns.size())
        return nullptr;
    return &m_columns[static_cast<size_t>(code)];
}

double CSurvey::Value(int respondent, int code) const
{
    const Column *col = ColumnOf(code);
    // An unknown code or a respondent outside 0 to m_respondentCount - 1 reads as 0.
    if (!col || respondent < 0 || respondent >= m_respondentCount)
        return 0.0;
    const size_t r = static_cast<size_t>(respondent);
    switch (col->type) {
    case Column::Type::Bits: return col->Matches(r) ? 1.0 : 0.0;
    case Column::Type::Int8: return col->small[r];
    case Column::Type::Int32: return col->whole[r];
    default: return col->real[r];
    }
}

double CSurvey::ZipEquals(int respondent, int zip) const
{
    const int number = At(m_zipNumbers, respondent, 0);
    // Without a zip line, every respondent reads as 0, whatever m_zipNumbers holds.
    return m_hasZipLine && respondent >= 0 && respondent < m_respondentCount && number == zip ? 1.0 : 0.0;
}

void CSurvey::DemographicItems(CItemList &list) const
{
    list.RemoveAll();
    for (const Item &item : m_items) {
        if (IsDemographicKind(static_cast<int>(item.kind)))
            AddItem(list, item);
    }
}

void CSurvey::AllItems(CItemList &list, int clean) const
{
    list.RemoveAll();
    for (const Item &item : m_items)
        AddItem(list, item);
    // Only a clean value of 1 strips the media names; any other value leaves the names as stored.
    if (clean == 1)
        MediaNames(list);
}

void CSurvey::ItemsByName(const QString &name, CItemList &list) const
{
    list.RemoveAll();
    // The names are compared in upper case, so "radio" matches "Radio".
    const QString wanted = UpperLatin1(name);
    for (const Item &item : m_items) {
        if (UpperLatin1(NameOf(item)) == wanted)
            AddItem(list, item);
    }
}

void CSurvey::ItemsOfKind(int kind, CItemList &list) const
{
    list.RemoveAll();
    // Zips are kept in m_zips, not m_items, so kind 8 is served from there alone.
    if (kind == 8) {
        for (const Item &zip : m_zips)
            AddItem(list, zip);
        return;
    }
    if (kind == 0) {
        DemographicItems(list);
        return;
    }
    for (const Item &item : m_items) {
        if (static_cast<int>(item.kind) == kind)
            AddItem(list, item);
    }
    if (kind == 11)
        MediaNames(list);
    else if (kind == 13)
        AddInternetItem(list);
}

void CSurvey::Kind15to38Items(CItemList &list) const
{
    list.RemoveAll();
    for (const Item &item : m_items) {
        if (IsKind15to38(static_cast<int>(item.kind)))
            AddItem(list, item);
    }
}

void CSurvey::MediaNames(CItemList &list) const
{
    bool cut = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        QString name = list.GetName(i);
        // Names without a "|" are left untouched. "Radio X (AM)|abc" is cut to "Radio X (AM)",
        // then at its last "(" to "Radio X ", and trimmed to "Radio X".
        const qsizetype bar = name.indexOf(QLatin1Char('|'));
        if (bar < 0)
            continue;
        name.truncate(bar);
        const qsizetype paren = name.lastIndexOf(QLatin1Char('('));
        if (paren >= 0)
            name.truncate(paren);
        list.SetName(i, name.trimmed());
        cut = true;
    }
    // SetSize gets m_mediaCount only when at least one name was cut.
    if (cut)
        list.SetSize(m_mediaCount);
}

void CSurvey::AddInternetItem(CItemList &list) const
{
    // If the list already holds the internet item by name, it is not added twice.
    if (list.FindCode(kInternetName, -1) != -1)
        return;
    const Item *found = nullptr;
    int count = 0;
    for (const Item &item : m_items) {
        if (item.kind == 39) {
            found = &item;
            ++count;
        }
    }
    // The item is added only when exactly one kind-39 item exists. None, or two or more, add
    // nothing.
    if (count == 1)
        AddItem(list, *found);
}

bool CSurvey::HasInternetMedia() const
{
    for (const Item &item : m_items) {
        if (item.kind == 39)
            return true;
    }
    CItemList mediaDay;
    // When no kind-39 item exists, the answer falls back on the kind-13 listing, which may add
    // that item.
    ItemsOfKind(13, mediaDay);
    return mediaDay.FindCode(kInternetName, -1) > 0;
}

void CSurvey::ToMstIndexes(QList<uint> &codes) const
{
    for (uint &code : codes)
        code += static_cast<uint>(m_mediaCount);
}

bool CSurvey::KindThirteenCountIs5or6() const
{
    try {
        CItemList list;
        ItemsOfKind(13, list);
        return list.GetCount() == 5 || list.GetCount() == 6;
    } catch (const CKelvoError &error) {
        AppNotifier().ShowMessage(error.text());
        return false;
    }
}
