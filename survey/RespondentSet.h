#pragma once

#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

// Two integers and two parallel lists of numbers that travel with a respondent set. It is
// emptied with the set; no selection reads or fills it.
struct CIntPairList
{
    int first = 0;
    int second = 0;
    QList<uint> firstValues;
    QList<uint> secondValues;

    void Clear()
    {
        firstValues.clear();
        secondValues.clear();
    }
};

// A set of respondents of one survey: respondent numbers in the order they were added, and for
// each the item code (or zip number) through which it entered the set. Sets are plain values;
// every selection of the survey takes an input set and fills an output set, which may be the
// same object.
class CRespondentSet
{
public:
    // The respondents as a bitmap over a survey of `size` respondents, kept by the survey's
    // selections while the set is unchanged. Only sets in ascending order without repeats
    // have one (their order is the bitmap's order).
    struct Bits
    {
        int size = 0;
        bool ascending = false;
        std::vector<uint64_t> words;
    };

    void Add(uint respondent, uint code)
    {
        Materialize();
        m_bits.reset();
        m_respondents.append(respondent);
        m_codes.append(code);
    }

    // Both lists become copies of the other set's (the pair list stays as it is).
    void Copy(const CRespondentSet &other)
    {
        if (&other == this)
            return;
        m_respondents = other.m_respondents;
        m_codes = other.m_codes;
        m_bits = other.m_bits;
        m_pending = other.m_pending;
        m_pendingCode = other.m_pendingCode;
        m_pendingCount = other.m_pendingCount;
    }

    void Append(const CRespondentSet &other)
    {
        Materialize();
        other.Materialize();
        m_bits.reset();
        if (&other == this) {
            QList<uint> respondents = m_respondents;
            QList<uint> codes = m_codes;
            m_respondents.append(respondents);
            m_codes.append(codes);
            return;
        }
        m_respondents.append(other.m_respondents);
        m_codes.append(other.m_codes);
    }

    void Clear()
    {
        m_bits.reset();
        m_pending = false;
        m_respondents.clear();
        m_codes.clear();
        m_pairs.Clear();
    }

    int Count() const { return m_pending ? m_pendingCount : static_cast<int>(m_respondents.size()); }
    bool IsEmpty() const { return Count() == 0; }

    uint RespondentAt(int i) const { return Respondents().at(i); }
    uint CodeAt(int i) const { return Codes().at(i); }
    const QList<uint> &Respondents() const
    {
        Materialize();
        return m_respondents;
    }
    const QList<uint> &Codes() const
    {
        Materialize();
        return m_codes;
    }

    CIntPairList &PairList() { return m_pairs; }
    const CIntPairList &PairList() const { return m_pairs; }

    // Replaces both lists at once (used by the survey's selections).
    void Assign(QList<uint> respondents, QList<uint> codes)
    {
        m_bits.reset();
        m_pending = false;
        m_respondents = std::move(respondents);
        m_codes = std::move(codes);
    }

    // Makes the set the `count` respondents of an ascending bitmap, each entered through
    // `code`. The lists are written out only when something reads them: counting and
    // weighting a selection read the bitmap alone.
    void AssignBits(std::shared_ptr<const Bits> bits, uint code, int count)
    {
        m_respondents.clear();
        m_codes.clear();
        m_bits = std::move(bits);
        m_pending = true;
        m_pendingCode = code;
        m_pendingCount = count;
    }

    // The same respondents in the same order (the codes they entered by aside).
    bool HasSameRespondents(const CRespondentSet &other) const
    {
        if (Count() != other.Count())
            return false;
        if (m_bits && other.m_bits && m_bits->ascending && other.m_bits->ascending)
            return m_bits->size == other.m_bits->size && m_bits->words == other.m_bits->words;
        return Respondents() == other.Respondents();
    }

    const std::shared_ptr<const Bits> &CachedBits() const { return m_bits; }
    void SetCachedBits(std::shared_ptr<const Bits> bits) const { m_bits = std::move(bits); }

private:
    void Materialize() const
    {
        if (!m_pending)
            return;
        m_pending = false;
        QList<uint> respondents(m_pendingCount);
        uint *data = respondents.data();
        qsizetype k = 0;
        const std::vector<uint64_t> &words = m_bits->words;
        for (size_t i = 0; i < words.size(); ++i) {
            uint64_t w = words[i];
            while (w) {
                data[k++] = static_cast<uint>(i * 64 + static_cast<size_t>(__builtin_ctzll(w)));
                w &= w - 1;
            }
        }
        m_respondents = std::move(respondents);
        m_codes = QList<uint>(m_pendingCount, m_pendingCode);
    }

    // While m_pending is set, the lists are empty and m_bits (ascending) holds the respondents.
    mutable QList<uint> m_respondents;
    mutable QList<uint> m_codes;
    CIntPairList m_pairs;
    mutable std::shared_ptr<const Bits> m_bits;
    mutable bool m_pending = false;
    uint m_pendingCode = 0;
    int m_pendingCount = 0;
};
