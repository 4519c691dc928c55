#pragma once

// Decoding respondents' card images into the survey's match bits, values, weights and zip
// fields, and the field readers it uses.

#include "survey/Survey.h"
#include "survey/SurveyRecords.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace KSurveyFile {

// Reads a field of width bytes with atof rules. Returns true with the value in whole when it
// is an integer that an int32 holds exactly (and not -0); otherwise false with the value in real.
bool ParseField(const char *p, int width, int32_t &whole, double &real);
// The weight field times 100, computed from the decimal text so that "0.29" gives exactly 29.
double ParseWeight100(const char *p, int width);
// Market codes (columns 8 to 10) compared as the records show them or upper-cased.
bool SameMarket(const char *a, const char *b);
// Why a survey of this many items and respondents is refused: their names and values would take
// more than their budget (CReaderMemory::ValueBudget).
QString ValuesOverBudget(size_t items, size_t respondents);

} // namespace KSurveyFile

// Decodes runs of respondents' card images into the items' match bits, counts and values, and
// into the weights and the zip fields. Runs of 64 respondents (one bitmap word) are
// independent: any of them may be decoded at once on different threads, each with its own slot.
//
// An item's values of 0 and 1 are answered by its match bits alone. The first value of any
// other whole number gives the item a column of them (bytes for fields of one or two columns,
// which hold -9 to 99 at most; else 32-bit integers), zero-filled, where only those values are
// written: a 0 left where a match bit is set is a 1, filled in at the end. The first value that
// is not a whole number gives it a column of such values with a bitmap of where they stand; at
// the end the item's values are all put into that column.
class CSurvey::CDecoder
{
public:
    struct Slot
    {
        std::vector<uint> counts;                   // by item, the values above 0
        size_t wrongCard = KSurveyFile::kNowhere;   // the first record whose card is not the one expected
        std::optional<int> wrongCardNumber;         // the card that record holds, none where out of place
        size_t otherMarket = KSurveyFile::kNowhere; // the first record with another market code
        size_t firstZero = KSurveyFile::kNowhere;   // the first zero byte of the block
        bool outOfMemory = false;
        bool overBudget = false; // a value column would have passed the budget
        // The first value (by respondent, then item) that is not a finite number or is larger
        // than its columns hold written as digits, and that value.
        size_t unusableRespondent = KSurveyFile::kNowhere;
        size_t unusableItem = 0;
        double unusable = 0;
    };

    // The value columns made while decoding may take what the items' names and match bits
    // leave of the budget.
    CDecoder(CSurvey &survey, size_t threads);

    Slot &operator[](size_t s) { return m_slots[s]; }
    size_t Slots() const { return m_slots.size(); }
    // Whether a run found a fault (a wrong card, no memory, values over their bound): every
    // slot then stops at its next run, and the load fails.
    bool Stopped() const { return m_stop.load(std::memory_order_relaxed); }
    // Whether the checks found a record whose card is not the one expected. Chunks are still
    // checked after any other fault, which does not depend on what follows in the file.
    bool WrongCard() const { return m_wrongCard.load(std::memory_order_relaxed); }
    // The first record's market code.
    const char *FirstMarket() const { return m_firstMarket; }

    // Decodes count respondents from first on, whose records begin at text and may be read
    // kReadPast bytes beyond their end; first is a multiple of 64. With checks, the records'
    // card numbers are checked and their market codes and bytes scanned as well.
    void Decode(size_t s, const char *text, size_t first, size_t count, bool checks);

    // The weights decoded, respondent by respondent.
    const double *Weights() const { return reinterpret_cast<const double *>(m_weights.data()); }
    // The zip field of respondent r.
    const char *ZipField(size_t r) const { return m_zips.data() + r * m_zipWidth; }

    // After every run: the counts, and each item's values in the column of their kind. Values
    // over their bound, and a value that is no usable number, fail the load; no memory throws
    // std::bad_alloc.
    void Finish();

private:
    struct Block
    {
        size_t start = 0; // the first of its 64 columns, from a respondent's first record
        std::vector<std::pair<uint32_t, uint8_t>> items; // one-column items and their columns in it
    };

    void DecodeRun(Slot &slot, const char *text, size_t first, size_t run);
    // Item k's values for run respondents from first on, one at a time.
    void DecodeItem(Slot &slot, size_t k, const char *text, size_t first, size_t run);
    // Keeps respondent r's value of item k as the slot's first unusable one where it comes
    // before the one it has.
    static void Unusable(Slot &slot, size_t r, size_t k, double value);
    // The column of item k that made[k] points to, made by make() under the lock by the first
    // thread that asks for it.
    template <class T, class Make>
    T *MadeOnce(std::atomic<T *> *made, size_t k, Make make);
    // Makes a value column of bytes with make() and charges them to the value columns' budget,
    // or throws COverBudget where they would pass it and std::bad_alloc where there is no
    // memory (nothing is charged then); under m_mutex.
    template <class Make>
    void Charge(size_t bytes, Make make);
    void *IntStore(size_t k);
    double *RealStore(size_t k);
    // The card number of every record, the market codes and the zero bytes of count respondents'
    // records from first on; the slot keeps the first of each over all the chunks it was given.
    void Check(Slot &slot, const char *text, size_t first, size_t count);

    CSurvey &m_survey;
    const size_t m_n, m_words, m_stride, m_items;
    std::vector<Slot> m_slots;
    std::vector<Block> m_blocks;
    std::vector<uint32_t> m_wider;
    std::mutex m_mutex; // guards the making of value columns and their budget
    size_t m_budget = 0, m_used = 0; // bytes the value columns may take, and take
    std::atomic<bool> m_stop{false}, m_wrongCard{false};
    std::unique_ptr<std::atomic<void *>[]> m_intStore;
    std::unique_ptr<std::atomic<double *>[]> m_realStore;
    std::vector<std::vector<uint64_t>> m_realAt;
    CBigBuffer m_weights; // doubles, by respondent
    CBigBuffer m_zips;    // the zip fields' bytes, by respondent
    size_t m_weightField = 0, m_zipField = 0, m_zipWidth = 0;
    char m_firstMarket[3] = {};
    // Columns 78 to 80 of each card of a respondent, in order, where it stands as usual: a
    // blank and its two digits (usual where the card is from 10 to 99).
    struct CardEnd
    {
        bool usual = false;
        char tens = 0, ones = 0;
    };
    std::vector<CardEnd> m_cardEnds;
    const bool m_avx2 = KSurveyFile::HasAvx2();
};
